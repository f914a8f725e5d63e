#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;

// The one message form of the program: a message with "&Evet" alone (a plain message),
// with "&Evet" and "&Hayır" (a confirmation), or with "&Vazgeç" too (a confirmation that can be
// called off: Esc calls it off there, and "&Hayır" ends the form with NoResult). A new form is
// made for every message.
class TFConfirmMsgForm : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Message, Confirmation, ConfirmationOrCancel };
    // The result of "&Hayır" on a confirmation that can be called off.
    static constexpr int NoResult = 2;

    static constexpr int DesignWidth = 473;
    static constexpr int DesignHeight = 129;

    explicit TFConfirmMsgForm(Kind kind, QWidget* parent = nullptr);

    // The text to show; the label receives it (translated, see below) when the form is shown.
    void setMessage(const QString& text) { message_ = text; }
    QString message() const { return message_; }

    // Turns a text into the user's language; unset means the text is shown as it is.
    using Translator = std::function<QString(const QString&)>;
    void setTranslator(Translator translator) { translator_ = std::move(translator); }

    // Run when the label is double-clicked (only set for a language other than Turkish):
    // returns the corrected translation to show.
    void setRetranslateHook(std::function<QString(const QString&)> hook) { retranslate_ = std::move(hook); }

    QLabel* messageLabel() const { return lblMsg_; }
    QPushButton* yesButton() const { return btnPost_; }
    QPushButton* noButton() const { return btnNo_; }
    QPushButton* cancelButton() const { return btnCancel_; }

    // Extra height for a text: 30 pixels for every whole 50 characters.
    static int extraHeightFor(const QString& text) { return int(text.size() / 50) * 30; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString message_;
    Translator translator_;
    std::function<QString(const QString&)> retranslate_;
    bool sized_ = false;
    QLabel* lblMsg_;
    QPushButton* btnPost_;
    QPushButton* btnNo_;
    QPushButton* btnCancel_;
};
