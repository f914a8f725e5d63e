/*
 * Runs the login form's logic against the shared LoginContext. Prepare resets the current user and
 * loads the language list; Ok checks the code and password against the [USER] table, then fills
 * CurrentUserState, the language, the program folders and the logging name; Cancel and Closed
 * decide whether the program ends. Failures the form must show go out as InputFailure carrying the
 * name of the edit that gets the focus. An empty user table gets a first group and a supervisor on
 * the first Ok that reaches the database. The status line and the access record are refreshed both
 * when the form is prepared and after a login.
 */
#include "UserLogin.h"

#include "AccessRights.h"
#include "CurrentUserState.h"
#include "DatabaseConnector.h"
#include "InputFailure.h"
#include "LoginContext.h"
#include "MessageService.h"
#include "QuotedSql.h"
#include "SchemaMaintenance.h"
#include "SettingsStore.h"
#include "SqlError.h"
#include "SqlStatements.h"
#include "StationHome.h"
#include "StatusLine.h"
#include "TDDSet.h"
#include "TFSDM.h"
#include "TVelmoraDB.h"
#include "TextTranslator.h"
#include "UserPasswords.h"

#include <memory>

namespace {

// The product-module flags of the hotel suite, all switched on for the first group.
const QString kModuleFlags =
    QStringLiteral("ZIDAVE,STOK,SANTRAL,POS,MUHASEBE,ZNT,PERSONEL,RAPORLAR,SATINALMA,ZNTGIRISIZNI");

// Any spelling IsTurkish accepts, or "TURKISH", becomes "tr"; every other value, the empty one
// included, passes unchanged.
QString NormalizedLanguage(const QString& language) {
    if (TextTranslator::IsTurkish(language) || language == QStringLiteral("TURKISH"))
        return QStringLiteral("tr");
    return language;
}

} // namespace

UserLogin::UserLogin(LoginContext& context, AccessRights& rights, StatusLine& status, TDDSet& users)
    : ctx_(context), rights_(rights), status_(status), users_(users) {}

UserLogin::Preparation UserLogin::Prepare() {
    // The table is upgraded before the form or Ok reads any of its columns.
    ctx_.schema.UpgradeUserTable(users_);
    CurrentUserState& user = ctx_.user;
    Preparation preparation;
    status_.RefreshStatusLine();
    // The previous code is taken before the user fields are cleared below, so the form can offer
    // the same user again.
    if (user.loggedIn)
        preparation.code = user.code;
    rights_.RecordAccess(QStringLiteral("P"));
    user.rightsLevel = 0;
    user.code.clear();
    user.group.clear();
    user.name.clear();
    user.loggedIn = false;
    // The language list is read only with SQL Server; otherwise it stays empty.
    preparation.languageVisible = ctx_.connector.settings().UseSqlServer;
    if (preparation.languageVisible)
        preparation.languages = ReadLanguages();
    return preparation;
}

QList<UserLogin::Language> UserLogin::ReadLanguages() {
    auto read = [this] {
        QList<Language> languages;
        QSqlQuery query = ctx_.dbSetup.exec(QStringLiteral("SELECT LANGCODE, LANGNAME FROM LANGCODE"));
        while (query.next())
            languages.append({query.value(0).toString(), query.value(1).toString()});
        return languages;
    };
    // A first failure creates the setup database and retries once; a second failure goes to status
    // panel 0 and the form simply gets no languages.
    try {
        return read();
    } catch (const SqlError&) {
        // The setup database may not exist yet on this server.
        ctx_.schema.EnsureSetupDatabase();
    }
    try {
        return read();
    } catch (const SqlError& error) {
        ctx_.messages.ShowStatusText(error.text(), 0);
        return {};
    }
}

QString UserLogin::LanguageOfUser(const QString& code) {
    return ctx_.statements.SQLLookup(QStringLiteral("SELECT DIL FROM [USER] WHERE KODU = ?"), {code});
}

void UserLogin::ChooseLanguage(const QString& value) {
    SetUserLanguage(NormalizedLanguage(value));
}

void UserLogin::SetUserLanguage(const QString& language) {
    ctx_.messages.setUserLanguage(language);
    ctx_.sdm.UserLanguage = language;
}

UserLogin::OkResult UserLogin::Ok(const QString& code, const QString& password, const QString& language,
                                  bool focusInCode) {
    CurrentUserState& user = ctx_.user;
    // Cleared first, so any throw below leaves the user with rights level 0.
    user.rightsLevel = 0;
    if (code.isEmpty())
        throw InputFailure(ctx_.messages.translated(QStringLiteral("Kullanıcı Kodunu Giriniz")),
                           UserLogin::CodeEdit);
    // With the focus in the code edit, a non-empty code only moves on to the password, without
    // touching the database.
    if (focusInCode)
        return OkResult::MoveToPassword;

    // Runs before the lookup, so a first login on an empty table can already find "S".
    CreateFirstUsersIfEmpty();

    std::unique_ptr<TDDSet> row;
    // Rows with YGRUBU set, such as the group row GENEL, cannot log in; no row counts as a wrong
    // code.
    if (!ctx_.statements.OpenSqlDataSet(
            QStringLiteral("SELECT * FROM [USER] WHERE ISNULL(YGRUBU,0)=0 AND KODU = ?"), {code}, row))
        throw InputFailure(QStringLiteral("Wrong User Code !"), UserLogin::CodeEdit);
    // The code is taken from the row, so the stored spelling is used from here on.
    const QString kodu = row->FieldByName(QStringLiteral("KODU")).AsString();
    // Throws before any user field is filled.
    CheckPassword(kodu, row->FieldByName(QStringLiteral("SIFRESI")).AsString(), password);

    ApplyLanguage(language);
    user.code = kodu;
    ctx_.home.ProgramFolder(QStringLiteral("Users/") + kodu);
    const bool recordLogging =
        ctx_.settings.ReadConfigValue(QStringLiteral("Log"), QStringLiteral("Database LogTut Aktif"),
                                      QStringLiteral("1")) == QStringLiteral("1");
    // With logging on the database user reads, for example, "S (HOST1)"; with it off it is empty.
    ctx_.db.eUserCode =
        recordLogging ? kodu + QStringLiteral(" (") + ctx_.sdm.HostName + QStringLiteral(")") : QString();
    const QString group = row->FieldByName(QStringLiteral("GRUBU")).AsString();
    // A user without a group is his own group, so LevelOfGroup then reads the level of his own
    // row.
    user.group = group.isEmpty() ? kodu : group;
    user.password = password;
    user.rightsLevel = LevelOfGroup(user.group);
    user.branchList = row->FieldByName(QStringLiteral("SKODU")).AsString();
    // The branch id, code and name start empty; only the branch list is taken from the row.
    ctx_.db.eSUBEID.clear();
    user.branchId.clear();
    user.branchCode.clear();
    user.branchName.clear();
    user.name = row->FieldByName(QStringLiteral("ADI")).AsString();
    // Set only after every read above has succeeded.
    user.loggedIn = true;
    ctx_.messages.setUserCode(kodu);

    CheckUnreadMessages();
    rights_.RecordAccess(QStringLiteral("A"));
    status_.RefreshStatusLine();
    // Both hooks may be unset, so each is tested before the call.
    if (TranslateMainWindow)
        TranslateMainWindow(ctx_.sdm.UserLanguage);
    return OkResult::LoggedIn;
}

bool UserLogin::CreateFirstUsersIfEmpty() {
    std::unique_ptr<TDDSet> users;
    const bool hasRows = ctx_.statements.OpenSqlDataSet(QStringLiteral("SELECT * FROM [USER] "), users);
    // Only a query that ran and found the table empty makes the first users; a failed one
    // (already reported) must never hand out a supervisor without a password.
    if (hasRows || !users || !users->Active())
        return false;
    CreateFirstUsers();
    return true;
}

void UserLogin::CreateFirstUsers() {
    QString language;
    if (ctx_.connector.settings().UseSqlServer) {
        try {
            // "EN" is chosen when LANGSENTD has any row; a failed query is shown and leaves the
            // language empty.
            if (ctx_.dbSetup.exec(QStringLiteral("SELECT * FROM LANGSENTD")).next())
                language = QStringLiteral("EN");
        } catch (const SqlError& error) {
            ctx_.messages.ShowStatusText(error.text(), 0);
        }
    }
    // Nine commas give ten flags, so ",1" is repeated ten times to match the column list.
    const int flagCount = int(kModuleFlags.count(QLatin1Char(',')) + 1);
    // GENEL is a group row (YGRUBU 1, level 7) with every module flag on.
    ctx_.statements.ExecuteSqlQuietly(QStringLiteral("INSERT INTO [USER] (KODU,ADI,YETKISI,YGRUBU,SUBEID,") +
                                      kModuleFlags + QStringLiteral(") VALUES ('GENEL','GENEL',7,1,1") +
                                      QStringLiteral(",1").repeated(flagCount) + QStringLiteral(")"));
    // The supervisor joins group GENEL at level 7; no SIFRESI column is given.
    ctx_.statements.ExecuteSql(
        QStringLiteral(
            "INSERT INTO [USER] (KODU,ADI,DIL,GRUBU,YETKISI,SUBEID,ZIDAVE,ZNT,PERSONEL) VALUES  ('S',"
            "'Supervisor',?,'GENEL',7,1,1,1,1)"),
        {language});
    ctx_.messages.ShowMessageDialog(FirstUserMessage());
    SetUserLanguage(NormalizedLanguage(language));
}

void UserLogin::CheckPassword(const QString& code, const QString& stored, const QString& entry) {
    if (!UserPasswords(ctx_).Matches(code, stored, entry))
        throw InputFailure(QStringLiteral("Wrong User Password !"), UserLogin::PasswordEdit);
}

void UserLogin::ApplyLanguage(const QString& chosen) {
    // An empty choice falls back to the current user language. "EN" gives the suffix "_en" and the
    // folders RPR_en, FR3_en and FRF_en; "tr" gives no suffix.
    const QString language = NormalizedLanguage(chosen.isEmpty() ? ctx_.sdm.UserLanguage : chosen);
    SetUserLanguage(language);
    ctx_.db.eUserLang = language;
    const QString suffix =
        language == QStringLiteral("tr") ? QString() : QStringLiteral("_") + language.toLower();
    for (const char* folder : {"RPR", "FR3", "FRF"})
        ctx_.home.ProgramFolder(QLatin1String(folder) + suffix);
}

// Without a group row the level is 0, so the user logs in without rights.
int UserLogin::LevelOfGroup(const QString& group) {
    std::unique_ptr<TDDSet> row;
    if (!ctx_.statements.OpenSqlDataSet(QStringLiteral("SELECT * FROM [USER] WHERE KODU = ?"), {group}, row))
        return 0;
    return row->FieldByName(QStringLiteral("YETKISI")).AsInteger();
}

void UserLogin::CheckUnreadMessages() {
    // Off unless the setting is exactly "1"; a missing setting reads as "0".
    if (ctx_.settings.ReadConfigValue(QStringLiteral("Mesaj"),
                                      QStringLiteral("Login Yaptığında Mesajları Kontrol Et"),
                                      QStringLiteral("0")) != QStringLiteral("1"))
        return;
    const QString code = ctx_.user.code;
    SqlStatements& sql = ctx_.statements;
    sql.ExecuteSql(QStringLiteral("SELECT * FROM MESAJ WHERE ALAN = ? AND OKUNDU = 0 "), {code});
    // The count is read from the shared query sql.q that ExecuteSql used; an inactive query counts
    // as zero.
    const int unread = sql.q.Active() ? sql.q.RecordCount() : 0;
    if (unread <= 0)
        return;
    const QString question =
        QString::number(unread) + QStringLiteral(" ") +
        ctx_.messages.translated(QStringLiteral("Adet Okunmamış Mesajınız Var; Görmek İster misiniz ?"));
    // The list opens only on a yes and when the hook is set, filtered on the quoted user code.
    if (ctx_.messages.AskYesNoCancel(question) && OpenMessageList)
        OpenMessageList(QStringLiteral("ALAN = ") + QuotedSql(code));
}

bool UserLogin::Cancel() {
    // Rights are dropped before the question, even when the user then declines.
    ctx_.user.rightsLevel = 0;
    return ctx_.messages.AskConfirmation(ExitQuestion());
}

bool UserLogin::Closed() {
    // The user data set is closed on every close of the form, whatever the result.
    users_.Close();
    return !ctx_.user.loggedIn;
}
