/*
 * Lets the station change the hotel database it works in and create new databases on the server. A
 * picked file or server database reopens the hotel connection for this run and rereads the
 * settings and the security switch. Any change, including one made in the operations dialog, then
 * looks the logged-in user up again. Creation checks the name and runs the creation script batch
 * by batch over the separate server_ connection. It then installs the compatibility functions and
 * offers the new database as the default. Every window goes through windows_; without it the
 * dialog and the pickers do nothing.
 */
#include "DatabaseSelection.h"

#include "ApplicationProfile.h"
#include "ConnectionString.h"
#include "CurrentUserState.h"
#include "DatabaseConnector.h"
#include "DatabaseCreationScript.h"
#include "DatabaseSettings.h"
#include "DatabaseWindows.h"
#include "InputFailure.h"
#include "LoginContext.h"
#include "MessageService.h"
#include "PasswordChecks.h"
#include "SettingsStore.h"
#include "SqlDialect.h"
#include "SqlError.h"
#include "SqlScript.h"
#include "SqlStatements.h"
#include "StationHome.h"
#include "StatusLine.h"
#include "TDDSet.h"
#include "TFSDM.h"
#include "UserPasswords.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <memory>

namespace {
// An error of a batch among the first lines of the script (the database itself) is shown in a box.
constexpr int kShownErrorLines = 20;

// Marks the time the database dialog is open.
class ChoosingDatabase {
public:
    // Raises the connector's choosing-database flag for the life of the guard; the destructor
    // lowers it on every exit from the scope, including an exception thrown out of the dialog.
    explicit ChoosingDatabase(DatabaseConnector& connector) : connector_(connector) {
        connector_.setChoosingDatabase(true);
    }
    ~ChoosingDatabase() { connector_.setChoosingDatabase(false); }
    ChoosingDatabase(const ChoosingDatabase&) = delete;
    ChoosingDatabase& operator=(const ChoosingDatabase&) = delete;

private:
    DatabaseConnector& connector_;
};
} // namespace

DatabaseSelection::DatabaseSelection(LoginContext& context, PasswordChecks& passwords, StatusLine& status)
    : ctx_(context), passwords_(passwords), status_(status) {}

// Returns at once when the system password check fails. Otherwise the settings cache is cleared
// even after a cancelled dialog, so later reads see whatever the dialog wrote.
void DatabaseSelection::ChangeDefaultDatabase() {
    if (!passwords_.CheckSystemPassword())
        return;
    ShowDatabaseOperationsDialog();
    ctx_.settings.ClearSettingsCache();
}

bool DatabaseSelection::ShowDatabaseOperationsDialog() {
    const ChoosingDatabase choosing(ctx_.connector);
    // Without windows the dialog counts as cancelled, and no user lookup happens.
    const bool changed = windows_ && windows_->ShowDatabaseOperations();
    if (changed)
        LookUpUserAgain();
    return changed;
}

void DatabaseSelection::SelectHotelDatabase() {
    if (!windows_)
        return;
    // Settings are reloaded first so that the UseSqlServer test below follows the stored
    // configuration.
    ctx_.connector.LoadDatabaseSettings();
    MessageService& messages = ctx_.messages;
    QString name;
    if (!ctx_.connector.settings().UseSqlServer) {
        const std::optional<QString> file =
            windows_->PickDatabaseFile(ctx_.home.ProgramFolder(QStringLiteral("DB")));
        if (!file)
            return;
        const QString fileName = QFileInfo(*file).fileName();
        // This is a substring test on the upper-cased name, so "hotel.db" and "HOTEL.DB" both
        // pass; a failing name throws before anything changes.
        if (!fileName.toUpper().contains(QStringLiteral(".DB")))
            throw InputFailure(
                messages.translated(QStringLiteral("DB Uzantılı Database Dosyası Seçmelisiniz")));
        // The file is always opened from the station's DB folder, wherever it was picked.
        ctx_.connector.settings().TemporaryDatabase = QStringLiteral("DB/") + fileName;
        // The hotel connection is reopened on the temporary database before the user lookup, which
        // queries that database.
        ReopenHotelDatabase();
        LookUpUserAgain();
        return;
    }

    QStringList names;
    // A listing failure is shown but does not stop the choice: the picker still opens, with an
    // empty list.
    try {
        const DatabaseSettings& settings = ctx_.connector.settings();
        server_.setConnectionString(
            ConnectionString::forServerLevel(settings.LoginName, settings.SqlPassword, settings.ServerName));
        names = DatabaseConnector::hotelDatabases(server_.dialect().listDatabases(server_));
    } catch (const SqlError& error) {
        messages.ShowMessageDialog(error.text());
    }
    // Closed on both paths so the server-level connection is not held while the picker is on the
    // screen.
    server_.close();
    const std::optional<QString> chosen = windows_->PickServerDatabase(names);
    // A cancelled or empty choice leaves the current database untouched.
    if (!chosen || chosen->isEmpty())
        return;
    if (!messages.AskYesNoCancel(messages.translated(QStringLiteral("Geçici Olarak ")) + *chosen +
                                 messages.translated(QStringLiteral(" Çalışacaksınız. Emin misiniz ? "))))
        return;
    // Only this run's temporary database changes; the stored default stays as it was.
    ctx_.connector.settings().TemporaryDatabase = *chosen;
    ReopenHotelDatabase();
    LookUpUserAgain();
}

// The cache is cleared after the reopen so that AfterDatabaseChange reads fresh values rather than
// those cached for the old database.
void DatabaseSelection::ReopenHotelDatabase() {
    ctx_.db.close();
    ctx_.db.open();
    ctx_.settings.ClearSettingsCache();
    AfterDatabaseChange();
}

void DatabaseSelection::AfterDatabaseChange() {
    // Security is on only when the stored value is exactly "1"; a missing entry yields "0" and
    // turns it off.
    ctx_.sdm.SecurityActive = ctx_.settings.ReadConfigValue(QStringLiteral("Yetkilendirme"),
                                                            QStringLiteral("Güvenlik Sistemi Devrede"),
                                                            QStringLiteral("0")) == QStringLiteral("1");
    status_.RefreshStatusLine();
}

void DatabaseSelection::LookUpUserAgain() {
    CurrentUserState& user = ctx_.user;
    // Before the first login (the dialog shown at start-up) there is nobody to look up.
    if (!user.loggedIn)
        return;
    std::unique_ptr<TDDSet> row;
    // The row is read only when found is true; a user missing from this database fails the check
    // just as a wrong password does.
    const bool found = ctx_.statements.OpenSqlDataSet(QStringLiteral("SELECT * FROM [USER] WHERE KODU = ?"),
                                                      {user.code}, row);
    // A user without a password there (NULL) is let in, as at login an empty one is.
    const bool passwordOk =
        found && (row->FieldByName(QStringLiteral("SIFRESI")).IsNull() ||
                  UserPasswords(ctx_).Matches(
                      user.code, row->FieldByName(QStringLiteral("SIFRESI")).AsString(), user.password));
    // Both failures end here, with the level at 0: no row for the user, or a stored password that
    // does not match the one kept from login.
    if (!passwordOk) {
        user.rightsLevel = 0;
        if (windows_)
            windows_->ShowLogin();
        return;
    }
    const QString group = row->FieldByName(QStringLiteral("GRUBU")).AsString();
    // An empty GRUBU makes the user his own group. For example, code "K1" with no group gets group
    // "K1", and the level then comes from his own row.
    user.group = group.isEmpty() ? user.code : group;
    user.name = row->FieldByName(QStringLiteral("ADI")).AsString();
    // The level comes from the group's row, as at login: a user's own level must not
    // override the group he belongs to.
    std::unique_ptr<TDDSet> groupRow;
    // A group without its own row in this database gives level 0.
    user.rightsLevel = ctx_.statements.OpenSqlDataSet(QStringLiteral("SELECT * FROM [USER] WHERE KODU = ?"),
                                                      {user.group}, groupRow)
                           ? groupRow->FieldByName(QStringLiteral("YETKISI")).AsInteger()
                           : 0;
    status_.RefreshStatusLine();
}

// --- databases on the server -------------------------------------------------------------

void DatabaseSelection::ConnectServer(const QString& database) {
    // Login and password come from the connector's settings, but the server name comes from the
    // database ini, defaulting to "SERVER". An empty database name gives a server-level connection
    // string. This only sets the string and does not open the connection.
    const DatabaseSettings& settings = ctx_.connector.settings();
    const QString server = ctx_.settings.ReadDatabaseIniValue(
        DatabaseSettings::IniServerSection, QStringLiteral("Server Name"), QStringLiteral("SERVER"));
    server_.setConnectionString(
        database.isEmpty()
            ? ConnectionString::forServerLevel(settings.LoginName, settings.SqlPassword, server)
            : ConnectionString::forServer(settings.LoginName, settings.SqlPassword, database, server));
}

void DatabaseSelection::WaitCursor(bool on) {
    // The cursor callback is optional; without it both calls do nothing.
    if (ctx_.statements.WaitCursor)
        ctx_.statements.WaitCursor(on);
}

bool DatabaseSelection::SqlDatabaseExists(const QString& name) {
    WaitCursor(true);
    bool exists = false;
    try {
        ConnectServer({});
        exists = server_.dialect().databaseExists(server_, name);
    } catch (const std::exception&) {
        exists = false;
    }
    // The connection is closed and the cursor restored on both outcomes, found or failed.
    server_.close();
    WaitCursor(false);
    return exists;
}

bool DatabaseSelection::CreateSqlDatabase(const QString& requested) {
    MessageService& messages = ctx_.messages;
    QString name = requested;
    if (name.isEmpty()) {
        // A cancelled box, or a name that is blank once trimmed, ends without creating anything.
        if (!messages.InputBox(
                messages.translated(QStringLiteral("Şirket Kodunu Giriniz")),
                messages.translated(QStringLiteral("Boşluk veya Noktalama İşareti Olmamalıdır")), name))
            return false;
        name = name.trimmed();
        if (name.isEmpty())
            return false;
    }
    // The name is written into a script that runs with the administrator's rights.
    if (!SqlDialect::isValidDatabaseName(name)) {
        messages.ShowPlainMessage(InvalidNameText());
        return false;
    }
    // An existing database counts as success and skips the script, the functions, the report and
    // the settings reload.
    if (SqlDatabaseExists(name))
        return true;

    WaitCursor(true);
    // On any failure of the script the connection is closed and the cursor restored before the
    // exception travels on.
    try {
        RunCreationScript(name);
    } catch (...) {
        server_.close();
        WaitCursor(false);
        throw;
    }
    server_.close();
    WaitCursor(false);
    // Success is judged by asking the server again rather than by the script, whose batch errors
    // are only reported.
    const bool created = SqlDatabaseExists(name);
    if (created)
        InstallCompatibilityFunctions(name);
    // The demo database is created without the messages and without the offer to make it the
    // default.
    if (name != DemoDatabaseName())
        ReportCreation(name, created);
    // Reloaded because ReportCreation may have written a new "Database Name" to the ini.
    ctx_.connector.LoadDatabaseSettings();
    return created;
}

void DatabaseSelection::ReportCreation(const QString& name, bool created) {
    MessageService& messages = ctx_.messages;
    if (!created) {
        messages.ShowPlainMessage(name + QStringLiteral(" Adlı Veritabanı Oluşturulamadı."));
        return;
    }
    if (messages.AskConfirmation(QStringLiteral("Make New Database Default For All Users ?")))
        ctx_.settings.WriteDatabaseIniValue(DatabaseSettings::IniServerSection,
                                            QStringLiteral("Database Name"), name);
    messages.ShowPlainMessage(name + QStringLiteral(" Named Database Successfully Created."));
}

// The functions the statements use (HOST_ID, ISNULL, ...) come with the database, so that the
// first statements in it work before any start-up step ran there.
void DatabaseSelection::InstallCompatibilityFunctions(const QString& name) {
    try {
        ConnectServer(name);
        server_.dialect().installCompatibilityFunctions(server_);
    } catch (const SqlError& error) {
        ctx_.messages.ShowPlainMessage(error.text());
    }
    server_.close();
}

void DatabaseSelection::RunCreationScript(const QString& name) {
    MessageService& messages = ctx_.messages;
    // The script is read from the station's home. When it cannot be read nothing runs, and the
    // existence check that follows reports the database as not created.
    QFile file(ctx_.home.filePath(QStringLiteral("DB/dbscript.sql")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        messages.ShowPlainMessage(QStringLiteral("Veritabanı oluşturma dosyası okunamadı: ") +
                                  file.fileName());
        return;
    }
    QStringList lines;
    QTextStream in(&file);
    // readLine drops the line endings; Batches joins the lines again with "\n".
    while (!in.atEnd())
        lines << in.readLine();
    QString dataFolder = ctx_.home.ProgramFolder(QStringLiteral("DBSQL"));
    // A trailing slash is chopped so the folder replaces DATADIR without one, e.g. ".../DBSQL/"
    // becomes ".../DBSQL".
    if (dataFolder.endsWith(QLatin1Char('/')))
        dataFolder.chop(1);

    // Batches start on a server-level connection; a batch that names a target moves the later
    // batches into that database.
    ConnectServer({});
    for (const DatabaseCreationScript::Batch& batch :
         DatabaseCreationScript::Batches(lines, name, dataFolder)) {
        if (SqlScript::isEmptyBatch(batch.text))
            continue;
        const QString target = SqlScript::connectTarget(batch.text);
        try {
            // A batch naming a target only switches the connection; its own text is not sent.
            if (!target.isEmpty()) {
                // The rest of the script works inside the new database.
                ConnectServer(target);
                server_.open();
            } else {
                SqlScript::runBatch(server_, batch.text);
            }
        } catch (const SqlError& error) {
            // An error does not stop the script: it is reported and the next batch runs.
            const QString text = QStringLiteral("Error. Command : ") + batch.text + QStringLiteral("\r") +
                                 QStringLiteral(" Message : ") + error.text();
            // Only errors of batches closed within the first 20 lines get a box. For example, a
            // batch closed by the GO at index 12 is shown, while one closed at index 40 goes only
            // to the status text.
            if (batch.goLineIndex < kShownErrorLines)
                messages.ShowPlainMessage(text);
            messages.ShowStatusText(text, 0);
        }
    }
}
