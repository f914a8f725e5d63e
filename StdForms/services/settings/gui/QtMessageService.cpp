#include "QtMessageService.h"

#include "DialogOwner.h"
#include "TFConfirmMsgForm.h"
#include "TFSifreGir.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

QtMessageService::QtMessageService(const QString& applicationTitle, const StationHome& home, Clock& clock)
    : MessageService(home, clock), title_(applicationTitle) {}

QtMessageService::~QtMessageService() {
    delete current_;
}

void QtMessageService::present(MessageKind kind, const QString& text) {
    if (kind == MessageKind::MessageDialog)
        runMessageForm(TFConfirmMsgForm::Kind::Message, kind, text);
    else
        plainBox(kind, text);
}

bool QtMessageService::ask(MessageKind kind, const QString& text) {
    if (kind == MessageKind::Confirmation)
        return runMessageForm(TFConfirmMsgForm::Kind::Confirmation, kind, text) == QDialog::Accepted;
    QMessageBox box(QMessageBox::Question, title_, displayText(kind, text),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    DialogOwner::adopt(&box);
    return box.exec() == QMessageBox::Yes;
}

MessageService::Answer QtMessageService::askOrCancel(MessageKind kind, const QString& text) {
    const int result = runMessageForm(TFConfirmMsgForm::Kind::ConfirmationOrCancel, kind, text);
    if (result == QDialog::Accepted)
        return Answer::Yes;
    return result == TFConfirmMsgForm::NoResult ? Answer::No : Answer::Cancel;
}

bool QtMessageService::askText(MessageKind kind, const QString& title, const QString& prompt,
                               QString& value) {
    if (kind == MessageKind::PasswordBox) {
        // The password prompt of the framework: the caption names what the password guards.
        TFSifreGir prompter;
        DialogOwner::adopt(&prompter);
        prompter.setWindowTitle(title);
        prompter.setPrompt(prompt);
        prompter.exec();
        if (prompter.confirmed())
            value = prompter.entry();
        return prompter.confirmed();
    }
    bool ok = false;
    const QLineEdit::EchoMode echo =
        kind == MessageKind::PasswordBox ? QLineEdit::Password : QLineEdit::Normal;
    const QString answer = QInputDialog::getText(DialogOwner::current(), title, prompt, echo,
                                                 kind == MessageKind::PasswordBox ? QString() : value, &ok);
    if (ok)
        value = answer;
    return ok;
}

int QtMessageService::runMessageForm(TFConfirmMsgForm::Kind formKind, MessageKind kind, const QString& text) {
    // The form of the previous message goes, unless it is still on the screen waiting for
    // its answer (a message raised while another one is open): that one is left to its caller.
    if (current_ && !current_->isVisible())
        delete current_;

    auto* form = new TFConfirmMsgForm(formKind);
    DialogOwner::adopt(form);
    form->setMessage(text);
    form->setTranslator([this, kind](const QString& message) { return displayText(kind, message); });
    if (!TextTranslator::IsTurkish(userLanguage()))
        form->setRetranslateHook([this](const QString& message) { return translated(message); });
    current_ = form;

    QPointer<TFConfirmMsgForm> guard(form);
    const int result = form->exec();
    // A newer message took this form's place while it was open: nobody else will free it.
    if (guard && current_ != form) {
        // The newer one opened above this one, as its child: it stays when this one goes.
        if (current_ && current_->parentWidget() == form)
            current_->setParent(nullptr);
        delete form;
    }
    return result;
}

void QtMessageService::plainBox(MessageKind kind, const QString& text) {
    const QMessageBox::Icon icon = kind == MessageKind::Warning ? QMessageBox::Warning
                                   : kind == MessageKind::Error ? QMessageBox::Critical
                                                                : QMessageBox::NoIcon;
    QMessageBox box(icon, title_, displayText(kind, text), QMessageBox::Ok);
    DialogOwner::adopt(&box);
    box.exec();
}
