#pragma once

#include "MessageService.h"
#include "TFConfirmMsgForm.h"

#include <QPointer>
#include <QString>
#include <functional>

class QWidget;

// The message operations on the screen: the message form for messages and confirmations,
// plain message boxes titled with the application's title for warnings, errors and the
// yes/no/cancel question, and input boxes.
class QtMessageService : public MessageService {
public:
    QtMessageService(const QString& applicationTitle, const StationHome& home, Clock& clock);
    // The last form goes with the service.
    ~QtMessageService() override;
    QtMessageService(const QtMessageService&) = delete;
    QtMessageService& operator=(const QtMessageService&) = delete;

    // The message form shown last (it stays until the next message replaces it).
    TFConfirmMsgForm* currentForm() const { return current_; }

protected:
    void present(MessageKind kind, const QString& text) override;
    bool ask(MessageKind kind, const QString& text) override;
    Answer askOrCancel(MessageKind kind, const QString& text) override;
    bool askText(MessageKind kind, const QString& title, const QString& prompt, QString& value) override;

private:
    // Shows the message form modally; the form's result (QDialog::Accepted for "&Evet").
    int runMessageForm(TFConfirmMsgForm::Kind formKind, MessageKind kind, const QString& text);
    void plainBox(MessageKind kind, const QString& text);

    QString title_;
    QPointer<TFConfirmMsgForm> current_;
};
