#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <functional>

class AccessRights;
class StatusLine;
class TDDSet;
struct LoginContext;

// What the login form does: preparing it when it shows, the language of a user,
// checking a code and password and filling the logged-in user, and cancelling.
// The form itself only passes its edits in and puts the focus where a failure
// (InputFailure) says.
class UserLogin {
public:
    struct Language {
        QString code;
        QString name;
    };
    struct Preparation {
        QString code;         // put into the code edit: the user logged in before
        bool languageVisible; // the language list exists on the server only
        QList<Language> languages;
    };
    enum class OkResult { MoveToPassword, LoggedIn };
    // The edits a failure sends the focus to.
    static inline const QString CodeEdit = QStringLiteral("edKodu");
    static inline const QString PasswordEdit = QStringLiteral("edSifre");

    UserLogin(LoginContext& context, AccessRights& rights, StatusLine& status, TDDSet& users);

    // Opens the message list of the user with a filter (the list window is not part of the station).
    std::function<void(const QString& filter)> OpenMessageList;
    // Translates the main window into the chosen language.
    std::function<void(const QString& language)> TranslateMainWindow;

    Preparation Prepare();
    // The language stored for a user code (what the form shows when the code edit is left).
    QString LanguageOfUser(const QString& code);
    void ChooseLanguage(const QString& value);
    // "&Ok": throws InputFailure when the code or password is refused.
    OkResult Ok(const QString& code, const QString& password, const QString& language, bool focusInCode);
    // "&Cancel": true when the user confirms that the program ends.
    bool Cancel();
    // The form closes: true when nobody is logged in, which ends the program.
    bool Closed();

    static QString FirstUserMessage() { return QStringLiteral("As the first User Code \"S\" Added!"); }
    static QString ExitQuestion() { return QStringLiteral("Program Kapanacaktır ; Emin misiniz ?"); }

private:
    QList<Language> ReadLanguages();
    bool CreateFirstUsersIfEmpty();
    void CreateFirstUsers();
    void CheckPassword(const QString& code, const QString& stored, const QString& entry);
    void ApplyLanguage(const QString& chosen);
    void SetUserLanguage(const QString& language);
    void CheckUnreadMessages();
    int LevelOfGroup(const QString& group);

    LoginContext& ctx_;
    AccessRights& rights_;
    StatusLine& status_;
    TDDSet& users_;
};
