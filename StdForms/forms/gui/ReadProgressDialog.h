#pragma once
// The progress of a long read of a window's list: a dialog of the window, shown once the
// read has taken half a second, whose button stops the read. The dataset calls StillWanted
// while it waits for its rows and Finished when they came or the read stopped.
#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QString>
#include <functional>

class QWidget;

class ReadProgressDialog : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 ShowAfterMs = 500;
    using Translate = std::function<QString(const QString&)>;

    ReadProgressDialog(QWidget& window, Translate translate);
    ~ReadProgressDialog() override;

    // Keeps the window painted while a read runs and shows the dialog once the read has
    // run long enough; false once the user stopped it.
    bool StillWanted(qint64 elapsedMs);
    void Finished();
    // The dialog while it is shown.
    QProgressDialog* Dialog() const { return dialog_; }

private:
    QWidget& window_;
    Translate translate_;
    QPointer<QProgressDialog> dialog_;
};
