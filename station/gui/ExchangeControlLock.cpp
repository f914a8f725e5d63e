/*
 * Disables the given controls when the link turns busy outside a poll, and restores them when it
 * goes idle. lock records only the controls that were enabled, so unlock re-enables exactly those.
 */
#include "ExchangeControlLock.h"

#include "EncoderLink.h"

#include <QApplication>
#include <QVariant>

namespace {
// QAction and QWidget both carry it.
const char* const Enabled = "enabled";
} // namespace

ExchangeControlLock::ExchangeControlLock(EncoderLink& link, const QList<QObject*>& controls, QObject* parent)
    : QObject(parent) {
    for (QObject* control : controls)
        controls_.append(control);
    // A poll leaves them usable: what they start waits for the poll's end (EncoderLink::runWhenIdle).
    connect(&link, &EncoderLink::busyChanged, this, [this, &link](bool busy) {
        if (!busy)
            unlock();
        else if (!link.isPolling())
            lock();
    });
}

void ExchangeControlLock::lock() {
    QWidget* focused = QApplication::focusWidget();
    for (const QPointer<QObject>& control : controls_)
        if (control && control->property(Enabled).toBool()) {
            if (control == focused)
                focused_ = focused;
            control->setProperty(Enabled, false);
            locked_.append(control);
        }
}

void ExchangeControlLock::unlock() {
    for (const QPointer<QObject>& control : locked_)
        if (control)
            control->setProperty(Enabled, true);
    locked_.clear();
    if (focused_)
        focused_->setFocus(Qt::OtherFocusReason);
    focused_ = nullptr;
}
