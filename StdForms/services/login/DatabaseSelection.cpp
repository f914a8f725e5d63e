#include "DatabaseSelection.h"

#include "ApplicationProfile.h"
#include "ConnectionString.h"
#include "CurrentUserState.h"
#include "DatabaseConnector.h"
#include "DatabaseCreationScript.h"
#include "DatabaseWindows.h"
#include "InputFailure.h"
#include "LoginContext.h"
#include "MessageService.h"
#include "PasswordChecks.h"
#include "QuotedSql.h"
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
const QString kServerSection = QStringLiteral("SQL Server Params");
// An error of a batch among the first lines of the script (the database itself) is shown in a box.
constexpr int kShownErrorLines = 20;

// Marks the time the database dialog is open.
class ChoosingDatabase {
public:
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
    : m_ctx(context), m_passwords(passwords), m_status(status) {}

void DatabaseSelection::ChangeDefaultDatabase() {
    if (!m_passwords.CheckSystemPassword())
        return;
    ShowDatabaseOperationsDialog();
    m_ctx.settings.ClearSettingsCache();
}

bool DatabaseSelection::ShowDatabaseOperationsDialog() {
    const ChoosingDatabase choosing(m_ctx.connector);
    const bool changed = m_windows && m_windows->ShowDatabaseOperations();
    if (changed)
        LookUpUserAgain();
    return changed;
}

void DatabaseSelection::SelectHotelDatabase() {
    if (!m_windows)
        return;
    m_ctx.connector.LoadDatabaseSettings();
    MessageService& messages = m_ctx.messages;
    QString name;
    if (!m_ctx.connector.settings().UseSqlServer) {
        const std::optional<QString> file =
            m_windows->PickDatabaseFile(m_ctx.home.ProgramFolder(QStringLiteral("DB")));
        if (!file)
            return;
        const QString fileName = QFileInfo(*file).fileName();
        if (!fileName.toUpper().contains(QStringLiteral(".DB")))
            throw InputFailure(
                messages.translated(QStringLiteral("DB Uzantılı Database Dosyası Seçmelisiniz")));
        // The file is always opened from the station's DB folder, wherever it was picked.
        m_ctx.connector.settings().TemporaryDatabase = QStringLiteral("DB/") + fileName;
        ReopenHotelDatabase();
        LookUpUserAgain();
        return;
    }

    QStringList names;
    try {
        const DatabaseSettings& settings = m_ctx.connector.settings();
        m_server.setConnectionString(
            ConnectionString::forServerLevel(settings.LoginName, settings.SqlPassword, settings.ServerName));
        names = m_server.dialect().listDatabases(m_server);
    } catch (const SqlError& error) {
        messages.ShowMessageDialog(error.text());
    }
    m_server.close();
    const std::optional<QString> chosen = m_windows->PickServerDatabase(names);
    if (!chosen || chosen->isEmpty())
        return;
    if (!messages.AskYesNoCancel(messages.translated(QStringLiteral("Geçici Olarak ")) + *chosen +
                                 messages.translated(QStringLiteral(" Çalışacaksınız. Emin misiniz ? "))))
        return;
    m_ctx.connector.settings().TemporaryDatabase = *chosen;
    ReopenHotelDatabase();
    LookUpUserAgain();
}

void DatabaseSelection::ReopenHotelDatabase() {
    m_ctx.db.close();
    m_ctx.db.open();
    m_ctx.settings.ClearSettingsCache();
    AfterDatabaseChange();
}

void DatabaseSelection::AfterDatabaseChange() {
    m_ctx.sdm.SecurityActive = m_ctx.settings.ReadConfigValue(QStringLiteral("Yetkilendirme"),
                                                              QStringLiteral("Güvenlik Sistemi Devrede"),
                                                              QStringLiteral("0")) == QStringLiteral("1");
    m_status.RefreshStatusLine();
}

void DatabaseSelection::LookUpUserAgain() {
    CurrentUserState& user = m_ctx.user;
    // Before the first login (the dialog shown at start-up) there is nobody to look up.
    if (!user.loggedIn)
        return;
    std::unique_ptr<TDDSet> row;
    const bool found = m_ctx.statements.OpenSqlDataSet(
        QStringLiteral("SELECT * FROM [USER] WHERE KODU=") + QuotedSql(user.code), row);
    // A user without a password there (NULL) is let in, as at login an empty one is.
    const bool passwordOk =
        found && (row->FieldByName(QStringLiteral("SIFRESI")).IsNull() ||
                  UserPasswords(m_ctx).Matches(
                      user.code, row->FieldByName(QStringLiteral("SIFRESI")).AsString(), user.password));
    if (!passwordOk) {
        user.rightsLevel = 0;
        if (m_windows)
            m_windows->ShowLogin();
        return;
    }
    const QString group = row->FieldByName(QStringLiteral("GRUBU")).AsString();
    user.group = group.isEmpty() ? user.code : group;
    user.name = row->FieldByName(QStringLiteral("ADI")).AsString();
    // The level comes from the group's row, as at login: a user's own level must not
    // override the group he belongs to.
    std::unique_ptr<TDDSet> groupRow;
    user.rightsLevel =
        m_ctx.statements.OpenSqlDataSet(
            QStringLiteral("SELECT * FROM [USER] WHERE KODU=") + QuotedSql(user.group), groupRow)
            ? groupRow->FieldByName(QStringLiteral("YETKISI")).AsInteger()
            : 0;
    m_status.RefreshStatusLine();
}

// --- databases on the server -------------------------------------------------------------

void DatabaseSelection::ConnectServer(const QString& database) {
    const DatabaseSettings& settings = m_ctx.connector.settings();
    const QString server = m_ctx.settings.ReadDatabaseIniValue(kServerSection, QStringLiteral("Server Name"),
                                                               QStringLiteral("SERVER"));
    m_server.setConnectionString(
        database.isEmpty()
            ? ConnectionString::forServerLevel(settings.LoginName, settings.SqlPassword, server)
            : ConnectionString::forServer(settings.LoginName, settings.SqlPassword, database, server));
}

void DatabaseSelection::WaitCursor(bool on) {
    if (m_ctx.statements.WaitCursor)
        m_ctx.statements.WaitCursor(on);
}

bool DatabaseSelection::SqlDatabaseExists(const QString& name) {
    WaitCursor(true);
    bool exists = false;
    try {
        ConnectServer({});
        exists = m_server.dialect().databaseExists(m_server, name);
    } catch (const std::exception&) {
        exists = false;
    }
    m_server.close();
    WaitCursor(false);
    return exists;
}

bool DatabaseSelection::CreateSqlDatabase(const QString& requested) {
    MessageService& messages = m_ctx.messages;
    QString name = requested;
    if (name.isEmpty()) {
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
    if (SqlDatabaseExists(name))
        return true;

    WaitCursor(true);
    try {
        RunCreationScript(name);
    } catch (...) {
        m_server.close();
        WaitCursor(false);
        throw;
    }
    m_server.close();
    WaitCursor(false);
    const bool created = SqlDatabaseExists(name);
    if (created)
        InstallCompatibilityFunctions(name);
    if (name != DemoDatabaseName())
        ReportCreation(name, created);
    m_ctx.connector.LoadDatabaseSettings();
    return created;
}

void DatabaseSelection::ReportCreation(const QString& name, bool created) {
    MessageService& messages = m_ctx.messages;
    if (!created) {
        messages.ShowPlainMessage(name + QStringLiteral(" Adlı Veritabanı Oluşturulamadı."));
        return;
    }
    if (messages.AskConfirmation(QStringLiteral("Make New Database Default For All Users ?")))
        m_ctx.settings.WriteDatabaseIniValue(kServerSection, QStringLiteral("Database Name"), name);
    messages.ShowPlainMessage(name + QStringLiteral(" Named Database Successfully Created."));
}

// The functions the statements use (HOST_ID, ISNULL, ...) come with the database, so that the
// first statements in it work before any start-up step ran there.
void DatabaseSelection::InstallCompatibilityFunctions(const QString& name) {
    try {
        ConnectServer(name);
        m_server.dialect().installCompatibilityFunctions(m_server);
    } catch (const SqlError& error) {
        m_ctx.messages.ShowPlainMessage(error.text());
    }
    m_server.close();
}

void DatabaseSelection::RunCreationScript(const QString& name) {
    MessageService& messages = m_ctx.messages;
    QFile file(m_ctx.home.filePath(QStringLiteral("DB/dbscript.sql")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        messages.ShowPlainMessage(QStringLiteral("Veritabanı oluşturma dosyası okunamadı: ") +
                                  file.fileName());
        return;
    }
    QStringList lines;
    QTextStream in(&file);
    while (!in.atEnd())
        lines << in.readLine();
    QString dataFolder = m_ctx.home.ProgramFolder(QStringLiteral("DBSQL"));
    if (dataFolder.endsWith(QLatin1Char('/')))
        dataFolder.chop(1);

    ConnectServer({});
    for (const DatabaseCreationScript::Batch& batch :
         DatabaseCreationScript::Batches(lines, name, dataFolder)) {
        if (SqlScript::isEmptyBatch(batch.text))
            continue;
        const QString target = SqlScript::connectTarget(batch.text);
        try {
            if (!target.isEmpty()) {
                // The rest of the script works inside the new database.
                ConnectServer(target);
                m_server.open();
            } else {
                SqlScript::runBatch(m_server, batch.text);
            }
        } catch (const SqlError& error) {
            const QString text = QStringLiteral("Error. Command : ") + batch.text + QStringLiteral("\r") +
                                 QStringLiteral(" Message : ") + error.text();
            if (batch.goLineIndex < kShownErrorLines)
                messages.ShowPlainMessage(text);
            messages.ShowStatusText(text, 0);
        }
    }
}
