#include "ReadProgressDialog.h"

#include <QCoreApplication>
#include <QWidget>

ReadProgressDialog::ReadProgressDialog(QWidget& window, Translate translate)
    : QObject(&window), window_(window), translate_(std::move(translate)) {}

ReadProgressDialog::~ReadProgressDialog() {
    delete dialog_;
}

bool ReadProgressDialog::StillWanted(qint64 elapsedMs) {
    if (!dialog_ && elapsedMs >= ShowAfterMs) {
        // No range: the length of a read is not known beforehand.
        dialog_ = new QProgressDialog(translate_(QStringLiteral("Kayıtlar okunuyor...")),
                                      translate_(QStringLiteral("İptal")), 0, 0, &window_);
        dialog_->setObjectName(QStringLiteral("ReadProgress"));
        dialog_->setWindowTitle(window_.windowTitle());
        // Nothing else of the program takes input while the read runs.
        dialog_->setWindowModality(Qt::ApplicationModal);
        dialog_->setMinimumDuration(0);
        dialog_->show();
    }
    // Until the dialog stands over the window the user's keys and clicks wait for the read.
    QCoreApplication::processEvents(dialog_ ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    return !dialog_ || !dialog_->wasCanceled();
}

void ReadProgressDialog::Finished() {
    delete dialog_;
}
