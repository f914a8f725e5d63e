/*
 * Flushes or drops values still held by editors under a widget. Open grid cell editors are closed
 * first, and committed before closing when writing. Then every FieldEditorBinding either stores
 * its pending value or refreshes from its field. Commit stops at the first binding that fails,
 * which leaves the later ones unwritten.
 */
#include "PendingEditors.h"

#include "FieldEditorBinding.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QWidget>

namespace {

// Closes the open cell editor of each grid under root, first writing it when asked to.
void CloseGridEditors(QWidget& root, bool write) {
    for (QAbstractItemView* view : root.findChildren<QAbstractItemView*>()) {
        const QModelIndex current = view->currentIndex();
        QWidget* editor = current.isValid() ? view->indexWidget(current) : nullptr;
        QAbstractItemDelegate* delegate = editor ? view->itemDelegateForIndex(current) : nullptr;
        if (!delegate)
            continue;
        if (write)
            emit delegate->commitData(editor);
        // When discarding, no commitData is sent, so closing with RevertModelCache leaves the
        // model's value untouched.
        emit delegate->closeEditor(editor, write ? QAbstractItemDelegate::NoHint
                                                 : QAbstractItemDelegate::RevertModelCache);
    }
}

} // namespace

bool PendingEditors::Commit(QWidget& root) {
    CloseGridEditors(root, true);
    for (FieldEditorBinding* binding : root.findChildren<FieldEditorBinding*>())
        if (!binding->StorePending())
            return false;
    return true;
}

void PendingEditors::Discard(QWidget& root) {
    CloseGridEditors(root, false);
    for (FieldEditorBinding* binding : root.findChildren<FieldEditorBinding*>())
        binding->Refresh();
}
