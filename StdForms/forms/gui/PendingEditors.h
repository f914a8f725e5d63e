#pragma once

class QWidget;

// What the user typed and the window has not yet written: a record page box writes its field
// when it loses the focus, and a grid cell when the editor is left. A save, a close or a page
// change started by a key or a mnemonic leaves the focus where it is, so those first write
// (or, on cancel, drop) every such value under their page.
class PendingEditors {
public:
    // Writes every pending value under root; false when one does not read (its message is
    // shown and its box keeps the focus, to be corrected).
    static bool Commit(QWidget& root);
    // Drops every pending value under root: the boxes show their fields again, open grid
    // editors close without writing.
    static void Discard(QWidget& root);
};
