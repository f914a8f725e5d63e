#include "DialogOwner.h"

#include <QApplication>

QPointer<QWidget>& DialogOwner::owner() {
    static QPointer<QWidget> window;
    return window;
}

DialogOwner::Scope::Scope(QWidget* window) : previous_(owner()) {
    owner() = window;
}

DialogOwner::Scope::~Scope() {
    owner() = previous_;
}

QWidget* DialogOwner::current() {
    // A modal dialog open above the owner (a question asking its own question) owns what comes next.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* window = owner().data())
        return window->window();
    return QApplication::activeWindow();
}

void DialogOwner::adopt(QWidget* dialog) {
    QWidget* parent = current();
    if (!parent || parent == dialog)
        return;
    dialog->setParent(parent, dialog->windowFlags() | Qt::Dialog);
    // A window manager keeps a child dialog above its parent; one that stays on top of the other
    // windows needs its dialogs to stay there too.
    if (parent->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        dialog->setWindowFlag(Qt::WindowStaysOnTopHint);
}
