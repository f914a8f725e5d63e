/*
 * The public Show and Ask methods each pick a MessageKind and hand it to the subclass through
 * present, ask, askOrCancel or askText. displayText decides which kinds get translated.
 * ReportError reads its two settings through the optional SettingsReader on every call. The error
 * log is an IniFile in the Errors folder, with the date as section and the time plus user code as
 * key. Status texts go only to a registered sink.
 */
#include "MessageService.h"

#include "Clock.h"
#include "IniFile.h"
#include "SettingsReader.h"
#include "StationHome.h"

#include <QFile>

MessageService::MessageService(const StationHome& home, Clock& clock) : home_(home), clock_(clock) {}

// Turkish is the source language and passes unchanged; without a translator, every language gets
// the source text.
QString MessageService::translated(const QString& text) const {
    return isTurkish() || !translator_ ? text : translator_(text);
}

QString MessageService::displayText(MessageKind kind, const QString& text) const {
    switch (kind) {
    case MessageKind::PlainMessage:
    case MessageKind::YesNoCancel:
    case MessageKind::InputBox:
    case MessageKind::PasswordBox:
        return text;
    default:
        return translated(text);
    }
}

void MessageService::ShowMessageDialog(const QString& text) {
    present(MessageKind::MessageDialog, text);
}

void MessageService::ShowPlainMessage(const QString& text) {
    present(MessageKind::PlainMessage, text);
}

bool MessageService::AskConfirmation(const QString& text) {
    return ask(MessageKind::Confirmation, text);
}

MessageService::Answer MessageService::AskConfirmationOrCancel(const QString& text) {
    return askOrCancel(MessageKind::Confirmation, text);
}

void MessageService::ShowWarning(const QString& text) {
    present(MessageKind::Warning, text);
}

void MessageService::ShowError(const QString& text) {
    present(MessageKind::Error, text);
}

bool MessageService::AskYesNoCancel(const QString& text) {
    return ask(MessageKind::YesNoCancel, text);
}

bool MessageService::InputBox(const QString& title, const QString& prompt, QString& value) {
    return askText(MessageKind::InputBox, title, prompt, value);
}

bool MessageService::PasswordBox(const QString& title, const QString& prompt, QString& value) {
    return askText(MessageKind::PasswordBox, title, prompt, value);
}

// Without a settings reader each setting is its default, so ReportError both shows and logs.
QString MessageService::setting(const QString& key, const QString& defaultValue) {
    return settings_ ? settings_->readSetting(QStringLiteral("Error Handling"), key, defaultValue)
                     : defaultValue;
}

void MessageService::ReportError(const QString& text) {
    // Only the exact text "1" turns an action on; "0", "yes" or an empty value turns it off.
    if (setting(QStringLiteral("Error Mesajlarini Goster"), QStringLiteral("1")) == QStringLiteral("1"))
        ShowError(text);
    if (setting(QStringLiteral("Error Mesajlarini Kaydet"), QStringLiteral("1")) == QStringLiteral("1"))
        AppendErrorLog(text);
}

// Fixed forms without '/', since the date also names a put-aside log file.
QString MessageService::errorLogDate(const QDate& date) {
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

QString MessageService::errorLogTime(const QTime& time) {
    return time.toString(QStringLiteral("HH:mm:ss"));
}

void MessageService::AppendErrorLog(const QString& text) {
    const QDateTime now = clock_.now();
    const QString folder = home_.ProgramFolder(QStringLiteral("Errors"));
    const QString logPath = folder + QStringLiteral("ErrorLog.Txt");
    try {
        IniFile log(logPath);
        log.load();
        log.setValue(errorLogDate(now.date()), errorLogTime(now.time()) + QStringLiteral(" : ") + userCode_,
                     text);
        log.save();
    } catch (const std::exception&) {
        // When loading or saving throws, this entry is lost and the log is renamed to
        // dd.MM.yyyyErrorLog.Txt, so the next call starts a new file.
        QFile::rename(logPath, folder + errorLogDate(now.date()) + QStringLiteral("ErrorLog.Txt"));
    }
}

void MessageService::ShowStatusText(const QString& text, int panel) {
    if (!statusSink_)
        return;
    try {
        // When the language is not Turkish, panel 0 is cleared instead of filled; other panels get
        // the text untranslated.
        statusSink_(panel, !isTurkish() && panel == 0 ? QString() : text);
    } catch (...) {
        // A status text is never worth an error of its own.
    }
}
