/*
 * Tests how DatabaseConnector decides which database the program opens: from program parameters,
 * from Database.Ini, from a local demo server found in a cluster listing, or from the database
 * dialog. Each test builds its connector through the fixture's connector(), which wires in a
 * scripted dialog and creation object, a program-end hook that throws ProgramEnded, and a fixed
 * cluster listing. LoadDatabaseSettings runs first. Then settings() is inspected, or
 * ApplyConnectionString fills the shared db, whose connection string and parameters are checked.
 * SettingsStoreBed supplies db, settings, messages, home and profile, and whatever the settings
 * store writes lands under home.
 */
#include "DatabaseConnector.h"
#include "DatabaseOperations.h"
#include "IniFile.h"
#include "SettingsCatalogue.h"
#include "SettingsStoreBed.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

namespace {

// Thrown by the program-end hook, so a cancelled start unwinds out of LoadDatabaseSettings into
// EXPECT_THROW and the test process keeps running.
struct ProgramEnded {};

// The database dialog and database creation, answering as told and counting the calls.
class ScriptedDatabaseOperations : public DatabaseOperations {
public:
    // Counts every dialog call and answers with dialogResult; its default of false means the user
    // cancelled.
    bool ShowDatabaseOperationsDialog() override {
        ++dialogs;
        return dialogResult;
    }
    // Keeps each requested name in call order, so a test can check both which databases were
    // created and how many times creation was tried.
    bool CreateSqlDatabase(const QString& name) override {
        created.append(name);
        return creationResult;
    }
    bool dialogResult = false;
    bool creationResult = true;
    int dialogs = 0;
    QStringList created;
};

// Two clusters in the column layout of a PostgreSQL cluster listing: version, name, port, status,
// owner, data folder, log. With this listing the tests expect the server RESEPSIYON:5433, which is
// the computer name joined to the second cluster's port.
const QString kLocalClusters =
    u"15 main 5432 online postgres /var/lib/postgresql/15/main /var/log/a.log\n"
    u"15 zivuzaro 5433 online postgres /var/lib/postgresql/15/zivuzaro /var/log/b.log\n"_qs;

class DatabaseConnectorTest : public testing::Test, protected SettingsStoreBed {
protected:
    // Every expected server name built from the local machine starts with this name, as in
    // RESEPSIYON:5433.
    DatabaseConnectorTest() { settings.setComputerName(u"RESEPSIYON"_qs); }

    // A connector as the program makes it, with the given program parameters.
    std::unique_ptr<DatabaseConnector> connector(const QStringList& parameters = {},
                                                 const QString& clusters = {}) {
        // Built the same way the program builds it; the three setters that follow then replace the
        // dialog, the program end and the cluster listing. With the default empty clusters no
        // local server can be found.
        auto made = std::make_unique<DatabaseConnector>(db, settings, messages, home, profile, parameters);
        made->setDatabaseOperations(&operations);
        made->setProgramEnd([] { throw ProgramEnded{}; });
        // clusters is captured by value, so the listing stays valid after connector() returns and
        // its argument is gone.
        made->setClusterListing([clusters] { return clusters; });
        return made;
    }

    QString databaseIniPath() const { return home.filePath(u"Database.Ini"_qs); }

    // Creates the missing parent folders, then an empty file. ASSERT_TRUE inside a void helper
    // returns only from the helper, not from the calling test.
    void createFile(const QString& path) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    ScriptedDatabaseOperations operations;
};

// With no Database.Ini and an empty listing, the dialog is shown once and its default false answer
// ends the program. By then the file has already been written with the catalogue defaults, and
// server mode is on.
TEST_F(DatabaseConnectorTest, FirstStartWithoutSettingsFileAsksForTheDatabaseAndCancelEndsTheProgram) {
    auto connector = this->connector();
    EXPECT_THROW(connector->LoadDatabaseSettings(), ProgramEnded);
    EXPECT_EQ(operations.dialogs, 1);
    EXPECT_TRUE(operations.created.isEmpty());
    EXPECT_TRUE(connector->settings().UseSqlServer);

    IniFile file(databaseIniPath());
    file.load();
    // The login is proposed from the environment (below).
    const QStringList read = {u"SQL Server 2000"_qs, u"Server Name"_qs, u"Numeric Pswd Encrypted"_qs,
                              u"Database Name"_qs, u"Program Tarihi Gece Raporu Alınca Değişsin"_qs};
    // Each key is looked up among the DatabaseIni entries of the catalogue, and the last match
    // wins. A key with no definition stops the test, because its default could not be compared.
    for (const QString& key : read) {
        const SettingDefinition* setting = nullptr;
        for (const SettingDefinition& s : SettingsCatalogue::all())
            if (s.place == SettingPlace::DatabaseIni && s.key == key)
                setting = &s;
        ASSERT_NE(setting, nullptr) << key.toStdString();
        EXPECT_EQ(file.value(setting->section, key), setting->defaultValue) << key.toStdString();
    }
    EXPECT_EQ(file.value(u"Database"_qs, u"SQL Server 2000"_qs), u"1"_qs);
    EXPECT_EQ(file.value(u"SQL Server Params"_qs, u"Login Name"_qs), DatabaseConnector::defaultServerLogin());
    // Group and other read bits must both be clear on the written file.
    EXPECT_EQ(QFile::permissions(databaseIniPath()) & (QFile::ReadGroup | QFile::ReadOther),
              QFile::Permissions())
        << "the file may hold a password";
}

// The server login proposed at a first start is the one the server's client library would use.
TEST(DatabaseConnectorLogin, ProposedLoginIsPgUserElseTheUserRunningTheProgram) {
    // qgetenv returns a null array when PGUSER is unset, so the value is restored only if it
    // existed. Without that check, a run without PGUSER would leave it set to an empty value.
    const QByteArray saved = qgetenv("PGUSER");
    qputenv("PGUSER", "resepsiyon");
    EXPECT_EQ(DatabaseConnector::defaultServerLogin(), u"resepsiyon"_qs);
    qunsetenv("PGUSER");
    // Without PGUSER the login falls back to the name of the effective user, taken from the
    // password database.
    const passwd* user = getpwuid(geteuid());
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(DatabaseConnector::defaultServerLogin(), QString::fromLocal8Bit(user->pw_name));
    if (!saved.isNull())
        qputenv("PGUSER", saved);
}

// A local demo server in the listing and no settings file: the connector picks computer name and
// port, login SA and the demo password. It creates RIZIVEZER without asking, shows nothing, and
// stores the demo password in Database.Ini.
TEST_F(DatabaseConnectorTest, FirstStartWithTheLocalDemoServerCreatesTheDemoDatabase) {
    auto connector = this->connector({}, kLocalClusters);
    connector->LoadDatabaseSettings();

    const DatabaseSettings& settings = connector->settings();
    EXPECT_TRUE(settings.UseSqlServer);
    EXPECT_EQ(settings.ServerName, u"RESEPSIYON:5433"_qs);
    EXPECT_EQ(settings.SqlPassword, u"47385926"_qs);
    EXPECT_EQ(settings.LoginName, u"SA"_qs);
    EXPECT_EQ(settings.DefaultDatabase, u"RIZIVEZER"_qs);
    EXPECT_EQ(operations.created, QStringList{u"RIZIVEZER"_qs});
    EXPECT_EQ(operations.dialogs, 0);
    EXPECT_TRUE(messages.shown().isEmpty());
    IniFile file(databaseIniPath());
    file.load();
    EXPECT_EQ(file.value(u"SQL Server Params"_qs, u"Demo Server Password"_qs), u"47385926"_qs);

    // With a stored password the items appear in the order Provider, User ID, Password, Persist
    // Security Info=True, Initial Catalog, Data Source.
    connector->ApplyConnectionString(db);
    EXPECT_EQ(db.ConnectionString(),
              u"Provider=PostgreSQL;User ID=SA;Password=47385926;Persist Security Info=True;"
              u"Initial Catalog=RIZIVEZER;Data Source=RESEPSIYON:5433"_qs);
}

// The demo server's password is a setting of Database.Ini (written with its default at the first
// start on that server): a site that changed it on its demo server changes it there.
TEST_F(DatabaseConnectorTest, DemoServerPasswordIsASetting) {
    // The file already names the demo server and a database, and its own demo password overrides
    // the default one.
    settings.WriteDatabaseIniValue(u"SQL Server Params"_qs, u"Server Name"_qs, u"RESEPSIYON:5433"_qs);
    settings.WriteDatabaseIniValue(u"SQL Server Params"_qs, u"Database Name"_qs, u"otel"_qs);
    settings.WriteDatabaseIniValue(u"SQL Server Params"_qs, u"Demo Server Password"_qs, u"61524837"_qs);
    auto connector = this->connector({}, kLocalClusters);
    connector->LoadDatabaseSettings();
    EXPECT_EQ(connector->settings().SqlPassword, u"61524837"_qs);
}

TEST_F(DatabaseConnectorTest, DemoDatabaseIsTriedOnceWhenItCannotBeCreated) {
    // Creation fails and LoadDatabaseSettings runs twice. Creation is still tried only once and
    // only one plain message is shown, and the database name is left empty instead of naming a
    // database that does not exist.
    operations.creationResult = false;
    auto connector = this->connector({}, kLocalClusters);
    connector->LoadDatabaseSettings();
    connector->LoadDatabaseSettings();
    EXPECT_EQ(operations.created, QStringList{u"RIZIVEZER"_qs});
    EXPECT_EQ(messages.texts(MessageKind::PlainMessage).size(), 1);
    EXPECT_TRUE(connector->settings().DefaultDatabase.isEmpty());
}

// The demo server's login and password go together; another server gets the login its client
// library would use and no password.
TEST_F(DatabaseConnectorTest, DefaultLoginAndPasswordBelongToTheLocalDemoServerOnly) {
    // merkez:5432 is not the local demo server, so the password stays empty, the login comes from
    // defaultServerLogin, and no database is created.
    settings.WriteDatabaseIniValue(u"SQL Server Params"_qs, u"Server Name"_qs, u"merkez:5432"_qs);
    settings.WriteDatabaseIniValue(u"SQL Server Params"_qs, u"Database Name"_qs, u"otel"_qs);
    auto connector = this->connector({}, kLocalClusters);
    connector->LoadDatabaseSettings();
    EXPECT_EQ(connector->settings().SqlPassword, QString());
    EXPECT_EQ(connector->settings().LoginName, DatabaseConnector::defaultServerLogin());
    EXPECT_TRUE(operations.created.isEmpty());
}

TEST_F(DatabaseConnectorTest, LocalServerIsLookedForOnlyWhileTheSettingsFileLacksServerOrPassword) {
    int listings = 0;
    auto connector = this->connector({}, kLocalClusters);
    // Counts the listings. The first load finds a server but no password in the file, so it lists
    // once and fills in the local server's password.
    connector->setClusterListing([&listings] {
        ++listings;
        return kLocalClusters;
    });
    settings.WriteDatabaseIniValue(u"SQL Server Params"_qs, u"Server Name"_qs, u"RESEPSIYON:5433"_qs);
    settings.WriteDatabaseIniValue(u"SQL Server Params"_qs, u"Database Name"_qs, u"otel"_qs);
    connector->LoadDatabaseSettings();
    EXPECT_EQ(connector->settings().SqlPassword, u"47385926"_qs)
        << "the missing password of the local server";
    EXPECT_EQ(listings, 1);

    connector->LoadDatabaseSettings(); // every connect reads the file again; the listing is kept
    EXPECT_EQ(listings, 1);

    // A fresh connector with no clusters of its own, but the file now holds both server and
    // password, so its listing is never called.
    auto complete = this->connector();
    complete->setClusterListing([&listings] {
        ++listings;
        return kLocalClusters;
    });
    complete->LoadDatabaseSettings();
    EXPECT_EQ(listings, 1) << "server and password both stored: nothing to look for";
}

TEST_F(DatabaseConnectorTest, DatabaseFileFromTheSettingsFile) {
    // File mode with no database file yet: the dialog appears and its cancel ends the program.
    settings.WriteDatabaseIniValue(u"Database"_qs, u"SQL Server 2000"_qs, u"0"_qs);
    auto connector = this->connector();
    EXPECT_THROW(connector->LoadDatabaseSettings(), ProgramEnded) << "no file yet: the dialog, then cancel";
    EXPECT_EQ(operations.dialogs, 1);

    // Once DB/VELMORA.db exists under home, ApplyConnectionString uses it without a second dialog,
    // as the final dialog count of 1 shows.
    createFile(home.filePath(u"DB/VELMORA.db"_qs));
    connector->ApplyConnectionString(db);
    // Joined with no separator, so home.root() is expected to end with one.
    const QString path = home.root() + u"DB/VELMORA.db"_qs;
    EXPECT_EQ(db.ConnectionString(),
              u"Provider=SQLite;Data Source="_qs + path + u";Persist Security Info=False"_qs);
    EXPECT_EQ(db.parameters().filePath, path);
    // The display name is the full path, while ConnectionDatabaseName gives only the file name
    // taken from the connection.
    EXPECT_EQ(connector->DatabaseDisplayName(), path);
    EXPECT_EQ(DatabaseConnector::ConnectionDatabaseName(db), u"VELMORA.db"_qs);
    EXPECT_EQ(operations.dialogs, 1);
}

// One parameter names a database file, and three or four name database, server, login and an
// optional password in server mode. A file found in home's DB folder is kept relative, for example
// Hotel2.db becomes DB/Hotel2.db. An absolute path stays as given, and a name found nowhere
// becomes absolute against the current folder. No case writes Database.Ini or opens the dialog.
TEST_F(DatabaseConnectorTest, CommandLineNamesTheDatabaseAndLeavesTheSettingsFileAlone) {
    createFile(home.filePath(u"DB/Hotel2.db"_qs));
    QTemporaryDir elsewhere;
    const QString absolute = elsewhere.filePath(u"Yedek.DB"_qs);
    createFile(absolute);
    struct Case {
        QStringList parameters;
        bool server;
        QString database, serverName, login, password;
        QStringList plainMessages;
    };
    const Case cases[] = {
        {{u"Hotel2.db"_qs}, false, u"DB/Hotel2.db"_qs, {}, {}, {}, {}},
        {{absolute}, false, absolute, {}, {}, {}, {}},
        // Found nowhere: kept as typed for the start-up's one message, which names it.
        {{u"Hotel3.DB"_qs}, false, QFileInfo(u"Hotel3.DB"_qs).absoluteFilePath(), {}, {}, {}, {}},
        {{u"RIROR"_qs, u"SRV"_qs, u"sa"_qs}, true, u"RIROR"_qs, u"SRV"_qs, u"sa"_qs, {}, {}},
        {{u"otel"_qs, u"db1"_qs, u"kasa"_qs, u"gizli"_qs},
         true,
         u"otel"_qs,
         u"db1"_qs,
         u"kasa"_qs,
         u"gizli"_qs,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameters.join(u' ').toStdString());
        // Cleared per case so plainMessages compares only what this case's LoadDatabaseSettings
        // showed.
        messages.clearShown();
        auto connector = this->connector(c.parameters);
        connector->LoadDatabaseSettings();
        const DatabaseSettings& settings = connector->settings();
        EXPECT_EQ(settings.UseSqlServer, c.server);
        EXPECT_EQ(settings.DefaultDatabase, c.database);
        EXPECT_EQ(settings.ServerName, c.serverName);
        EXPECT_EQ(settings.LoginName, c.login);
        EXPECT_EQ(settings.SqlPassword, c.password);
        EXPECT_EQ(messages.texts(MessageKind::PlainMessage), c.plainMessages);
    }
    EXPECT_FALSE(QFile::exists(databaseIniPath()));
    EXPECT_EQ(operations.dialogs, 0);
}

TEST_F(DatabaseConnectorTest, ServerParametersFromTheCommandLineWithoutPasswordGiveNoPasswordItem) {
    // With no password parameter, the connection string has no Password item and Persist Security
    // Info is False, unlike the demo server's True.
    auto connector = this->connector({u"RIROR"_qs, u"SRV"_qs, u"sa"_qs});
    connector->ApplyConnectionString(db);
    EXPECT_EQ(
        db.ConnectionString(),
        u"Provider=PostgreSQL;User ID=sa;Persist Security Info=False;Initial Catalog=RIROR;Data Source=SRV"_qs);
    EXPECT_EQ(db.parameters().password, QString());
    EXPECT_EQ(DatabaseConnector::ConnectionDatabaseName(db), u"RIROR"_qs);
    EXPECT_EQ(connector->DatabaseDisplayName(), QString()) << "nothing follows the server name";
    EXPECT_FALSE(QFile::exists(databaseIniPath()));
}

TEST_F(DatabaseConnectorTest, DisplayNameWithoutConnection) {
    // Before LoadDatabaseSettings the display name is the fixed placeholder, and a db with no
    // connection yields an empty database name.
    auto connector = this->connector();
    EXPECT_EQ(connector->DatabaseDisplayName(), u"No Database Selected"_qs);
    EXPECT_EQ(DatabaseConnector::ConnectionDatabaseName(db), QString());
}

} // namespace
