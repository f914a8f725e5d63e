#pragma once

#include "MessageKind.h"
#include "TextTranslator.h"

#include <QDateTime>
#include <QString>
#include <functional>

class Clock;
class SettingsReader;
class StationHome;

// Every message, confirmation, input box and status text of the program goes through here.
// This class holds the logic (translation, error reporting, the error log, status routing);
// a subclass puts the messages on the screen (dialogs) or answers them from a script (tests).
class MessageService {
public:
    using StatusSink = std::function<void(int panel, const QString& text)>;
    using Translator = std::function<QString(const QString& text)>;

    MessageService(const StationHome& home, Clock& clock);
    virtual ~MessageService() = default;
    MessageService(const MessageService&) = delete;
    MessageService& operator=(const MessageService&) = delete;

    void ShowMessageDialog(const QString& text);
    // A plain message box; its text is shown as given (callers translate where needed).
    void ShowPlainMessage(const QString& text);
    bool AskConfirmation(const QString& text); // true for "&Evet"
    void ShowWarning(const QString& text);
    void ShowError(const QString& text);
    bool AskYesNoCancel(const QString& text); // true only for yes
    // A confirmation that can be called off: "&Evet", "&Hayır" and "&Vazgeç" (also Esc).
    enum class Answer { Yes, No, Cancel };
    Answer AskConfirmationOrCancel(const QString& text);
    // Asks for one line of text preset with value; true and the answer in value when confirmed.
    bool InputBox(const QString& title, const QString& prompt, QString& value);
    bool PasswordBox(const QString& title, const QString& prompt, QString& value);

    // Shows and/or logs an error, as the two "Error Handling" settings say (read each time).
    void ReportError(const QString& text);
    // One entry in Errors/ErrorLog.Txt; a log that cannot be written is put aside under a
    // dated name so that the next error starts a new one.
    void AppendErrorLog(const QString& text);
    // Text into a panel of the main window's status bar, if one is registered; never fails.
    void ShowStatusText(const QString& text, int panel);

    // The text in the user's language: passed through the translator unless the language is Turkish.
    QString translated(const QString& text) const;

    // The text the user sees for a message: translated when the language is not Turkish,
    // apart from the plain box, the yes/no/cancel box and input boxes, which show their
    // text as given.
    QString displayText(MessageKind kind, const QString& text) const;

    void setStatusSink(StatusSink sink) { statusSink_ = std::move(sink); }
    void setSettingsReader(SettingsReader* reader) { settings_ = reader; }
    void setTranslator(Translator translator) { translator_ = std::move(translator); }
    void setUserLanguage(const QString& language) { userLanguage_ = language; }
    const QString& userLanguage() const { return userLanguage_; }
    void setUserCode(const QString& userCode) { userCode_ = userCode; }

    static QString errorLogDate(const QDate& date);
    static QString errorLogTime(const QTime& time);

protected:
    // Shows a message with one button (message dialog, plain box, warning, error).
    virtual void present(MessageKind kind, const QString& text) = 0;
    // Asks a question (confirmation, yes/no/cancel); true for yes.
    virtual bool ask(MessageKind kind, const QString& text) = 0;
    // Asks a confirmation with a third answer that calls it off; without one of its own, the
    // question is asked with yes and no only.
    virtual Answer askOrCancel(MessageKind kind, const QString& text) {
        return ask(kind, text) ? Answer::Yes : Answer::No;
    }
    // Asks for a line of text (input box, password box).
    virtual bool askText(MessageKind kind, const QString& title, const QString& prompt, QString& value) = 0;

private:
    bool isTurkish() const { return TextTranslator::IsTurkish(userLanguage_); }
    QString setting(const QString& key, const QString& defaultValue);

    const StationHome& home_;
    Clock& clock_;
    SettingsReader* settings_ = nullptr;
    StatusSink statusSink_;
    Translator translator_;
    QString userLanguage_ = QStringLiteral("tr");
    QString userCode_;
};
