/*
 * Wraps a QProgressDialog that belongs to the given window and is held through a QPointer. The
 * constructor sets the range to the row count, capped at INT_MAX. Each call to StillWanted moves
 * the bar, lets queued events run so that Cancel can be pressed, and then reports whether the user
 * cancelled.
 */
#include "ExportProgressDialog.h"

#include <QCoreApplication>
#include <QWidget>

ExportProgressDialog::ExportProgressDialog(QWidget& window, qint64 rows, const QString& text,
                                           const QString& cancelText)
    : dialog_(new QProgressDialog(text, cancelText, 0, int(qMin<qint64>(rows, INT_MAX)), &window)) {
    dialog_->setObjectName(QStringLiteral("ExportProgress"));
    dialog_->setWindowTitle(window.windowTitle());
    dialog_->setWindowModality(Qt::WindowModal);
    dialog_->setMinimumDuration(500);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setValue(0);
}

ExportProgressDialog::~ExportProgressDialog() {
    delete dialog_;
}

bool ExportProgressDialog::StillWanted(qint64 rows) {
    if (!dialog_)
        return false;
    // A window-modal dialog takes the events of its window while it counts.
    dialog_->setValue(int(qMin<qint64>(rows, dialog_->maximum())));
    QCoreApplication::processEvents();
    // The pointer is checked again because it turns null if the dialog was destroyed while
    // processEvents ran, for example together with its parent window.
    return dialog_ && !dialog_->wasCanceled();
}
