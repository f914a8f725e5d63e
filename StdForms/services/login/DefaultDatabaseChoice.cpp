/*
 * Backs the database operations dialog. Prepare fills the public edits from the connector's
 * settings and the database ini, and the dialog then calls ShowDatabases, Select or Create with
 * what the user typed. Select and Create check the edits and close the hotel connection. They then
 * write the page, the server login and the chosen database to the ini, reload the settings and
 * reopen the connection. Creation itself is handed to DatabaseSelection, which also refreshes the
 * security switch and status line. On the server page, databases being set is the gate: nothing
 * can be selected or created until a listing succeeded.
 */
#include "DefaultDatabaseChoice.h"

#include "ApplicationProfile.h"
#include "ConnectionString.h"
#include "DatabaseConnector.h"
#include "DatabaseSelection.h"
#include "DatabaseSettings.h"
#include "InputFailure.h"
#include "LoginContext.h"
#include "MessageService.h"
#include "SchemaMaintenance.h"
#include "SettingsStore.h"
#include "SqlDialect.h"
#include "SqlError.h"
#include "StationHome.h"
#include "TVelmoraDB.h"

#include <QDir>
#include <QFileInfo>

DefaultDatabaseChoice::DefaultDatabaseChoice(LoginContext& context, DatabaseSelection& selection)
    : ctx_(context), selection_(selection) {}

void DefaultDatabaseChoice::Prepare() {
    const DatabaseSettings& settings = ctx_.connector.settings();
    server = settings.ServerName;
    login = settings.LoginName;
    password = settings.SqlPassword;
    bool isNumber = false;
    const int type = ctx_.settings
                         .ReadDatabaseIniValue(QStringLiteral("Database"), QStringLiteral("SQL Server 2000"),
                                               QStringLiteral("1"))
                         .toInt(&isNumber);
    // The stored value picks the page: "0" gives FilePage, while any other number or a non-number
    // gives ServerPage, so "1", "2" and "abc" all land on ServerPage.
    page = !isNumber ? ServerPage : (type == FilePage ? FilePage : ServerPage);
    // Before a first start knows a server, the database file of the home works at once.
    if (page == ServerPage && server.isEmpty() && !DatabaseFiles().isEmpty())
        page = FilePage;
    // The server's databases are listed when a server is known; a failure shows when the user
    // asks for the list ("Show &DBs "), not before the dialog is on the screen.
    if (page == ServerPage && !server.isEmpty() && !login.isEmpty())
        ListDatabases();
}

QString DefaultDatabaseChoice::InitialFile() {
    // Only the file name is returned, e.g. the default "DB/VELMORA.db" gives "VELMORA.db", the
    // form DatabaseFiles lists.
    const QString file = ctx_.settings.ReadDatabaseIniValue(
        ctx_.profile.databaseSection, QStringLiteral("Veri Tabanı Dosyası"), QStringLiteral("DB/VELMORA.db"));
    return QFileInfo(StationHome::withSlashes(file)).fileName();
}

QString DefaultDatabaseChoice::InitialDatabase() {
    return ctx_.settings.ReadDatabaseIniValue(DatabaseSettings::IniServerSection,
                                              QStringLiteral("Database Name"), QStringLiteral("SERVER"));
}

QStringList DefaultDatabaseChoice::DatabaseFiles() const {
    const QDir folder(ctx_.home.ProgramFolder(QStringLiteral("DB")));
    // Files only, matching *.db, sorted by name.
    return folder.entryList({QStringLiteral("*.db")}, QDir::Files, QDir::Name);
}

void DefaultDatabaseChoice::CheckServerAndLogin() {
    MessageService& messages = ctx_.messages;
    // The server is checked first, and its failure sends the focus to the server edit; the login
    // failure names no edit.
    if (server.isEmpty())
        throw InputFailure(messages.translated(QStringLiteral("Please Enter Server Name or IP Address")),
                           ServerEdit);
    if (login.isEmpty())
        throw InputFailure(messages.translated(QStringLiteral("Please Enter SQL User Name and Password")));
}

void DefaultDatabaseChoice::ShowDatabases() {
    CheckServerAndLogin();
    // A failed listing is shown here but not thrown, so a caller must test databases to learn the
    // outcome.
    const QString failure = ListDatabases();
    if (!failure.isEmpty())
        ctx_.messages.ShowPlainMessage(failure);
}

QString DefaultDatabaseChoice::ListDatabases() {
    // Reset before connecting so that a failure leaves the list closed, which Select and Create
    // refuse on the server page.
    databases.reset();
    // A connection of its own, built from the dialog's edits rather than the stored settings, so a
    // server can be tried before it is saved.
    TVelmoraDB connection;
    try {
        connection.setConnectionString(ConnectionString::forServerLevel(login, password, server));
        databases = DatabaseConnector::hotelDatabases(connection.dialect().listDatabases(connection));
    } catch (const SqlError& error) {
        return error.text();
    }
    return {};
}

bool DefaultDatabaseChoice::Select(const QString& chosen) {
    MessageService& messages = ctx_.messages;
    // The server page needs a server, a login and a listing that succeeded; the file page checks
    // only that something was chosen.
    if (page == ServerPage) {
        if (server.isEmpty())
            throw InputFailure(messages.translated(QStringLiteral("Önce Server Adını Yazınız")), ServerEdit);
        if (login.isEmpty())
            throw InputFailure(messages.translated(QStringLiteral("Önce User Adını Yazınız")));
        if (!databases)
            throw InputFailure(messages.translated(QStringLiteral("Önce Databaseleri Seçiniz")));
    }
    if (chosen.isEmpty())
        throw InputFailure(messages.translated(QStringLiteral("Önce Databaseleri Seçiniz")));
    if (!messages.AskYesNoCancel(
            messages.translated(QStringLiteral("Açılıştaki Varsayılan Olarak Seçilen Şirket : ")) + chosen +
            QLatin1Char('\n') +
            messages.translated(QStringLiteral("Tüm Kullanıcılar Sisteme Tekrar Girdiğinde Bu "
                                               "Şirkette Çalışacaklar ! Emin misiniz ?"))))
        return false;

    // The hotel connection stays closed while the settings change and is opened again by
    // UseChangedDatabase.
    ctx_.db.close();
    SettingsStore& store = ctx_.settings;
    // The page is written as a number, "0" or "1", which Prepare reads back the next time the
    // dialog shows.
    store.WriteDatabaseIniValue(QStringLiteral("Database"), QStringLiteral("SQL Server 2000"),
                                QString::number(page));
    DatabaseSettings& settings = ctx_.connector.settings();
    settings.UseSqlServer = page == ServerPage;
    // Clearing the temporary database makes the run follow the new default rather than an earlier
    // one-run choice.
    settings.TemporaryDatabase.clear();
    if (page == ServerPage) {
        // The login goes with the server and password, so the next start connects with the pair tried here.
        WriteServerSettings();
        store.WriteDatabaseIniValue(DatabaseSettings::IniServerSection, QStringLiteral("Database Name"),
                                    chosen);
    } else {
        // Files are stored under DB/, the folder DatabaseFiles lists.
        store.WriteDatabaseIniValue(ctx_.profile.databaseSection, QStringLiteral("Veri Tabanı Dosyası"),
                                    QStringLiteral("DB/") + chosen);
    }
    UseChangedDatabase();
    return true;
}

bool DefaultDatabaseChoice::Create(QString& newName, const std::function<void()>& progressStep) {
    // Lists again first. Missing edits throw, and a failed listing has already been shown, so
    // returning false is all that is left.
    ShowDatabases();
    if (!databases)
        return false;
    if (newName.isEmpty())
        throw InputFailure(QStringLiteral("Please Enter New Database Name"), NewNameEdit);
    // Compared without regard to case, so "Hotel" clashes with an existing "HOTEL"; the edit is
    // emptied before the failure is thrown.
    if (databases->contains(newName, Qt::CaseInsensitive)) {
        newName.clear();
        throw InputFailure(QStringLiteral("Please Enter A Different Database Name"), NewNameEdit);
    }
    if (!SqlDialect::isValidDatabaseName(newName))
        throw InputFailure(DatabaseSelection::InvalidNameText(), NewNameEdit);

    // The dialog's server and login are stored and reloaded before the creation, because
    // CreateSqlDatabase connects with the server name from the ini and the login from the
    // connector's settings.
    ctx_.db.close();
    ctx_.settings.WriteDatabaseIniValue(QStringLiteral("Database"), QStringLiteral("SQL Server 2000"),
                                        QString::number(ServerPage));
    DatabaseSettings& settings = ctx_.connector.settings();
    settings.UseSqlServer = true;
    settings.TemporaryDatabase.clear();
    WriteServerSettings();
    ctx_.settings.ClearSettingsCache();
    ctx_.connector.LoadDatabaseSettings();
    // The optional progress callback runs once before the creation and once after it.
    if (progressStep)
        progressStep();
    // A name the server already has would also count as created here, but the list check above has
    // already refused names in the list.
    if (!selection_.CreateSqlDatabase(newName))
        return false;
    // Not made the default: the session goes back to the default database. Only a server without
    // a default yet works in the new one for this run, never in one under a name nobody chose.
    if (settings.DefaultDatabase.isEmpty())
        settings.TemporaryDatabase = newName;
    if (progressStep)
        progressStep();
    ctx_.db.open();
    // The newly opened database is brought to its setup state before the security switch and
    // status line are refreshed.
    ctx_.schema.EnsureSetupDatabase();
    selection_.AfterDatabaseChange();
    return true;
}

void DefaultDatabaseChoice::WriteServerSettings() {
    SettingsStore& store = ctx_.settings;
    store.WriteDatabaseIniValue(DatabaseSettings::IniServerSection, QStringLiteral("Server Name"), server);
    store.WriteDatabaseIniValue(DatabaseSettings::IniServerSection, QStringLiteral("Numeric Pswd Encrypted"),
                                password);
    store.WriteDatabaseIniValue(DatabaseSettings::IniServerSection, QStringLiteral("Login Name"), login);
}

void DefaultDatabaseChoice::UseChangedDatabase() {
    // The cache is cleared before the connector reloads, so the values just written reach the
    // settings that the reopen uses.
    ctx_.settings.ClearSettingsCache();
    ctx_.connector.LoadDatabaseSettings();
    ctx_.db.open();
    selection_.AfterDatabaseChange();
}
