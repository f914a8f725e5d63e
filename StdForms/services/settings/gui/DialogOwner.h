#pragma once

#include <QPointer>
#include <QWidget>

// The window whose handler is running: the messages and questions it raises open as its children,
// above it, even when it stays on top of other windows. Without one, the active window owns them.
class DialogOwner {
public:
    // Makes window the owner while the scope lasts; the previous owner comes back after it.
    class Scope {
    public:
        explicit Scope(QWidget* window);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        QPointer<QWidget> previous_;
    };

    // The top-level window a dialog opened now belongs to; null when no window is there.
    static QWidget* current();
    // Makes dialog a child dialog of the current owner, kept above it.
    static void adopt(QWidget* dialog);

private:
    static QPointer<QWidget>& owner();
};
