/*
 * Checks two ways of choosing the hotel database. DatabaseSelection switches the current run to
 * another database, while DefaultDatabaseChoice writes the default into the database ini and
 * reconnects. The ServerCreation fixture covers creating a new server database from dbscript.sql.
 * Each test runs against SQLite files in the home's DB folder or against a database server, as
 * LoginTestBed::OnServer() reports, and skips what applies only to the other.
 */
#include "DatabaseSelection.h"
#include "ClosedLocalPort.h"
#include "CurrentUserState.h"
#include "DatabaseConnector.h"
#include "DefaultDatabaseChoice.h"
#include "HotelSchema.h"
#include "InputFailure.h"
#include "LoginTestBed.h"
#include "PasswordHasher.h"
#include "QuotedSql.h"
#include "SettingsStore.h"
#include "SqlConnection.h"
#include "SqlDialect.h"

#include <gtest/gtest.h>

namespace {

// A second hotel database: a file in the home's DB folder, or a database on the server.
class OtherDatabase {
public:
    // On the server, a TestDatabase with the hotel schema is made and held in server_. Otherwise
    // the file OTHER.db is created in the home's DB folder and given the hotel schema.
    explicit OtherDatabase(LoginTestBed& bed) {
        if (LoginTestBed::OnServer()) {
            server_ = std::make_unique<TestDatabase>(TestDatabase::Content::HotelSchema);
            name = server_->name();
            parameters = server_->parameters();
        } else {
            name = "OTHER.db";
            parameters = SqlConnectionParameters::sqliteFile(bed.home.ProgramFolder("DB") + name);
            SqlConnection::createSqliteFile(parameters.filePath);
            SqlConnection connection(parameters);
            HotelSchema::create(connection);
        }
    }
    // Each statement runs on its own new connection to the other database.
    void Exec(const QString& statement) {
        SqlConnection connection(parameters);
        connection.exec(statement);
    }
    QString name;
    SqlConnectionParameters parameters;

private:
    std::unique_ptr<TestDatabase> server_;
};

// Switches to the other database for this run, answering the questions on the way.
void SelectOther(LoginTestBed& bed, const OtherDatabase& other) {
    // The queued choice answers the picker. A file is offered from an unrelated folder, and on the
    // server the question that follows is answered yes.
    if (LoginTestBed::OnServer())
        bed.windows.serverChoices.enqueue(other.name);
    else
        bed.windows.fileChoices.enqueue("/somewhere/else/" + other.name);
    if (LoginTestBed::OnServer())
        bed.messages.answerYes();
    bed.services->databases().SelectHotelDatabase();
}

TEST(DatabaseSelection, SelectHotelDatabaseWorksThereForThisRunOnly) {
    LoginTestBed bed;
    OtherDatabase other(bed);
    SelectOther(bed, other);
    const DatabaseSettings& settings = bed.sdm->Connector().settings();
    // A file is always taken from the DB folder, wherever it was picked.
    EXPECT_EQ(settings.TemporaryDatabase, LoginTestBed::OnServer() ? other.name : "DB/" + other.name);
    // The insert through the session's connection reaches only the other database: it counts 1
    // there and 0 in the default one.
    bed.sdm->DB().exec("INSERT INTO DOVIZ (KODU,ADI) VALUES ('XX','TEST')");
    SqlConnection check(other.parameters);
    EXPECT_EQ(check.scalar("SELECT COUNT(*) FROM DOVIZ WHERE KODU='XX'").toInt(), 1);
    EXPECT_EQ(bed.Value("SELECT COUNT(*) FROM DOVIZ WHERE KODU='XX'"), "0");
    if (LoginTestBed::OnServer()) {
        EXPECT_TRUE(bed.windows.listedDatabases.contains(other.name, Qt::CaseInsensitive));
    }

    // The next start opens the default database again.
    bed.services.reset();
    bed.sdm.reset();
    TFSDM next(bed.messages, bed.home, bed.profile);
    next.Start();
    EXPECT_TRUE(next.Connector().settings().TemporaryDatabase.isEmpty());
}

TEST(DatabaseSelection, OnlyDatabaseFilesAreTaken) {
    if (LoginTestBed::OnServer())
        GTEST_SKIP() << "database files only";
    LoginTestBed bed;
    // A .txt file must be refused with an InputFailure and leave no temporary database set.
    bed.windows.fileChoices.enqueue("/tmp/notes.txt");
    try {
        bed.services->databases().SelectHotelDatabase();
        ADD_FAILURE() << "a text file was taken";
    } catch (const InputFailure& failure) {
        EXPECT_EQ(failure.text(), QStringLiteral("DB Uzantılı Database Dosyası Seçmelisiniz"));
    }
    EXPECT_TRUE(bed.sdm->Connector().settings().TemporaryDatabase.isEmpty());
}

// After a change of database the user's rights are those of the new database.
TEST(DatabaseSelection, UserIsLookedUpAgainInTheNewDatabase) {
    LoginTestBed bed;
    bed.AddUser("G", "", 7, {}, true);
    bed.AddUser("U", "PW", 1, "G");
    bed.LogIn("U", "PW");
    // U's own level is 1, yet he gets 7, the level of his group G.
    ASSERT_EQ(bed.sdm->CurrentUser.rightsLevel, 7);

    OtherDatabase other(bed);
    // The same hasher's hash of "PW" is stored in the other database, so U's password matches
    // there.
    const QString hash = bed.services->hasher().Hash("PW");
    other.Exec("INSERT INTO [USER] (KODU,ADI,YETKISI,YGRUBU) VALUES ('H','Grup H',2,1)");
    other.Exec("INSERT INTO [USER] (KODU,ADI,SIFRESI,YETKISI,GRUBU,YGRUBU) VALUES ('U','Orada'," +
               QuotedSql(hash) + ",7,'H',0)");
    SelectOther(bed, other);
    const CurrentUserState& user = bed.sdm->CurrentUser;
    // The password matched in the new database, so no login form was shown.
    EXPECT_EQ(bed.windows.logins, 0);
    EXPECT_EQ(user.group, "H");
    EXPECT_EQ(user.name, "Orada");
    // In the other database U belongs to group H at level 2.
    EXPECT_EQ(user.rightsLevel, 2) << "the group's level there, not his own row's";

    // Not there with that password: the login form, and no rights meanwhile.
    other.Exec("UPDATE [USER] SET SIFRESI=" + QuotedSql(bed.services->hasher().Hash("OTHER")) +
               " WHERE KODU='U'");
    bed.sdm->Connector().settings().TemporaryDatabase.clear();
    SelectOther(bed, other);
    // With the password no longer matching, the login form is shown once and the rights level
    // drops to 0.
    EXPECT_EQ(bed.windows.logins, 1);
    EXPECT_EQ(user.rightsLevel, 0);
}

TEST(DefaultDatabaseChoice, SelectingAFileWritesTheFileKeysOnly) {
    if (LoginTestBed::OnServer())
        GTEST_SKIP() << "database files only";
    LoginTestBed bed;
    OtherDatabase other(bed);
    // The server name is read first, to show that choosing a file leaves it unchanged.
    const QString server = bed.DatabaseIni("SQL Server Params", "Server Name");
    DefaultDatabaseChoice choice(bed.services->context(), bed.services->databases());
    choice.page = DefaultDatabaseChoice::FilePage;
    EXPECT_TRUE(choice.DatabaseFiles().contains(other.name));
    // Answering no makes Select return false and leaves the file key unwritten.
    bed.messages.answerNo();
    EXPECT_FALSE(choice.Select(other.name));
    EXPECT_NE(bed.DatabaseIni("Hotel", "Veri Tabanı Dosyası"), "DB/" + other.name);
    bed.messages.answerYes();
    EXPECT_TRUE(choice.Select(other.name));
    // Answering yes sets "SQL Server 2000" to 0 and the file key to the path under DB, then
    // reconnects the session to that file.
    EXPECT_EQ(bed.DatabaseIni("Database", "SQL Server 2000"), "0");
    EXPECT_EQ(bed.DatabaseIni("Hotel", "Veri Tabanı Dosyası"), "DB/" + other.name);
    EXPECT_EQ(bed.DatabaseIni("SQL Server Params", "Server Name"), server);
    EXPECT_EQ(bed.sdm->DB().parameters().filePath, other.parameters.filePath);
}

TEST(DefaultDatabaseChoice, SelectingOnTheServerStoresTheLoginWithIt) {
    if (!LoginTestBed::OnServer())
        GTEST_SKIP() << "server databases only";
    LoginTestBed bed;
    OtherDatabase other(bed);
    DefaultDatabaseChoice choice(bed.services->context(), bed.services->databases());
    // Prepare fills the list of databases that Select picks from.
    choice.Prepare();
    ASSERT_TRUE(choice.databases.has_value());
    EXPECT_TRUE(choice.databases->contains(other.name));
    bed.messages.answerYes();
    ASSERT_TRUE(choice.Select(other.name));
    EXPECT_EQ(bed.DatabaseIni("SQL Server Params", "Database Name"), other.name);
    // The default database is stored together with the login name of its parameters.
    EXPECT_EQ(bed.DatabaseIni("SQL Server Params", "Login Name"), other.parameters.user);
    EXPECT_EQ(bed.sdm->DB().parameters().database, other.name);
}

// The setup database (the translations) is no hotel: neither server list offers it. The question
// before a new default database puts the choice and the warning on two lines.
TEST(DefaultDatabaseChoice, ServerListsLeaveTheSetupDatabaseOutAndTheQuestionHasTwoLines) {
    if (!LoginTestBed::OnServer())
        GTEST_SKIP() << "server databases only";
    LoginTestBed bed;
    OtherDatabase other(bed);
    SqlConnection server(bed.database->serverParameters());
    // The setup database is created if missing. A SqlError raised because another test made it at
    // the same moment is ignored, and the assert after it checks that the database exists either
    // way.
    try {
        if (!server.dialect().databaseExists(server, DatabaseConnector::setupDatabaseName()))
            server.dialect().createDatabase(server, DatabaseConnector::setupDatabaseName());
    } catch (const SqlError&) {
        // made at the same moment by another test
    }
    ASSERT_TRUE(server.dialect().databaseExists(server, DatabaseConnector::setupDatabaseName()));
    const auto offersSetup = [](const QStringList& names) {
        return names.contains(DatabaseConnector::setupDatabaseName(), Qt::CaseInsensitive);
    };

    DefaultDatabaseChoice choice(bed.services->context(), bed.services->databases());
    choice.Prepare();
    ASSERT_TRUE(choice.databases.has_value());
    EXPECT_TRUE(choice.databases->contains(other.name));
    EXPECT_FALSE(offersSetup(*choice.databases));
    bed.messages.answerNo();
    EXPECT_FALSE(choice.Select(other.name));
    // The question is the last YesNoCancel text, with the choice and the warning separated by
    // "\n".
    EXPECT_EQ(bed.messages.texts(MessageKind::YesNoCancel).last(),
              "Açılıştaki Varsayılan Olarak Seçilen Şirket : " + other.name +
                  "\nTüm Kullanıcılar Sisteme Tekrar Girdiğinde Bu Şirkette Çalışacaklar ! Emin misiniz ?");

    bed.services->databases().SelectHotelDatabase(); // the list of a temporary choice, left without one
    EXPECT_TRUE(bed.windows.listedDatabases.contains(other.name));
    EXPECT_FALSE(offersSetup(bed.windows.listedDatabases));
}

TEST(DefaultDatabaseChoice, ServerChecksComeInOrder) {
    LoginTestBed bed;
    DefaultDatabaseChoice choice(bed.services->context(), bed.services->databases());
    choice.page = DefaultDatabaseChoice::ServerPage;
    // Returns the text of the InputFailure that Select throws, or an empty string if it throws
    // none.
    const auto failure = [&] {
        try {
            choice.Select("X");
        } catch (const InputFailure& failure) {
            return failure.text();
        }
        return QString();
    };
    EXPECT_EQ(failure(), QStringLiteral("Önce Server Adını Yazınız"));
    // A local port from closedLocalPort() gives a server that cannot be reached, so this test
    // needs no running server.
    choice.server = "127.0.0.1:" + QString::number(closedLocalPort());
    EXPECT_EQ(failure(), QStringLiteral("Önce User Adını Yazınız"));
    choice.login = "postgres";
    // With a server and a login filled in, the next missing step is choosing from the database
    // list.
    EXPECT_EQ(failure(), QStringLiteral("Önce Databaseleri Seçiniz"));
    // A server that cannot be reached: its error is shown and the list stays closed.
    choice.ShowDatabases();
    // The unreachable server leaves the list unset and shows exactly one plain message. Select
    // then still fails at the list step.
    EXPECT_FALSE(choice.databases.has_value());
    EXPECT_EQ(bed.messages.texts(MessageKind::PlainMessage).size(), 1);
    EXPECT_EQ(failure(), QStringLiteral("Önce Databaseleri Seçiniz"));
}

// "Show &DBs " with a login the server refuses asks for the user name and password.
TEST(DefaultDatabaseChoice, RefusedLoginIsToldAsSuch) {
    if (!LoginTestBed::OnServer())
        GTEST_SKIP() << "server databases only";
    LoginTestBed bed;
    DefaultDatabaseChoice choice(bed.services->context(), bed.services->databases());
    choice.Prepare();
    choice.login = "velmora_no_such_role";
    bed.messages.clearShown();
    choice.ShowDatabases();
    EXPECT_FALSE(choice.databases.has_value());
    const QStringList shown = bed.messages.texts(MessageKind::PlainMessage);
    ASSERT_EQ(shown.size(), 1);
    // The message names the refused role in quotes and asks, on a new line, for the user name and
    // password to be checked.
    EXPECT_TRUE(
        shown[0].contains("\"velmora_no_such_role\" kullanıcısının girişini reddetti.\nKullanıcı adını "
                          "ve şifresini denetleyin"))
        << shown[0].toStdString();
}

// Each test gets a fresh LoginTestBed and a prepared DefaultDatabaseChoice, plus a unique name for
// the database it creates. TearDown drops that database whether or not it was made. When SetUp
// skips, bed stays null and TearDown returns early.
class ServerCreation : public ::testing::Test {
protected:
    void SetUp() override {
        if (!LoginTestBed::OnServer())
            GTEST_SKIP() << "databases are created on the server";
        bed = std::make_unique<LoginTestBed>();
        name = TestDatabase::uniqueName();
        choice =
            std::make_unique<DefaultDatabaseChoice>(bed->services->context(), bed->services->databases());
        choice->Prepare();
    }
    void TearDown() override {
        if (!bed)
            return;
        SqlConnection server(bed->database->serverParameters());
        server.dialect().dropDatabase(server, name);
    }
    // Writes dbscript.sql into the DB folder; Create runs this script, as the tests below show.
    void WriteScript(const QString& text) {
        QFile file(bed->home.ProgramFolder("DB") + "dbscript.sql");
        file.open(QIODevice::WriteOnly);
        file.write(text.toUtf8());
    }
    // The name is passed by reference because Create can change it; a taken name comes back empty.
    QString CreateFailure(QString& newName) {
        try {
            choice->Create(newName);
        } catch (const InputFailure& failure) {
            return failure.text();
        }
        return QString();
    }

    std::unique_ptr<LoginTestBed> bed;
    std::unique_ptr<DefaultDatabaseChoice> choice;
    QString name;
};

TEST_F(ServerCreation, CreatesTheDatabaseFromTheScript) {
    // The table after the last GO must never be created, as the check at the end shows.
    WriteScript(HotelSchema::script(SqlEngine::Postgres) + "\nCREATE TABLE AFTER_LAST_GO (A INT)\n");
    bed->messages.answerYes(); // make it the default
    QString newName = name;
    int steps = 0;
    // The step callback is called twice for this script.
    EXPECT_TRUE(choice->Create(newName, [&] { ++steps; }));
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(bed->services->databases().SqlDatabaseExists(name));
    EXPECT_TRUE(bed->messages.texts(MessageKind::PlainMessage)
                    .contains(name + " Named Database Successfully Created."));
    // Answering yes made the new database the default in the ini.
    EXPECT_EQ(bed->DatabaseIni("SQL Server Params", "Database Name"), name);
    SqlConnectionParameters created = bed->database->parameters();
    created.database = name;
    SqlConnection connection(created);
    EXPECT_TRUE(connection.dialect().tableExists(connection, "CONFIG"));
    EXPECT_FALSE(connection.dialect().tableExists(connection, "AFTER_LAST_GO"));
}

// "Create" in the dialog before any database was chosen, not made the default: the new database
// is the only one made, this run works in it, and the login runs there without an error.
TEST_F(ServerCreation, NewDatabaseFromTheDialogIsTheOnlyOneMadeAndTheLoginRunsInIt) {
    WriteScript(HotelSchema::script(SqlEngine::Postgres));
    // Emptying the database name leaves no database chosen. onDialog then presses "Create" inside
    // the operations dialog.
    bed->sdm->Settings().WriteDatabaseIniValue("SQL Server Params", "Database Name", "");
    bed->windows.onDialog = [&] {
        QString newName = name;
        return choice->Create(newName);
    };
    bed->messages.answerNo(); // "Make New Database Default For All Users ?"
    SqlConnection server(bed->database->serverParameters());
    const QStringList before = server.dialect().listDatabases(server);

    EXPECT_TRUE(bed->services->databases().ShowDatabaseOperationsDialog());
    EXPECT_EQ(bed->sdm->DB().parameters().database, name);
    QStringList made = server.dialect().listDatabases(server);
    // Subtracting the earlier list, the translations' database and other tests' databases must
    // leave only the new name.
    for (const QString& existing : before)
        made.removeAll(existing);
    made.removeAll("vodazadide"); // the translations' database, made once per server
    // The databases of tests running beside this one come and go.
    made.removeIf([&](const QString& other) { return other != name && other.startsWith("velmora_test_"); });
    EXPECT_EQ(made, QStringList{name});

    bed->LogIn("S", "");
    EXPECT_TRUE(bed->services->context().user.loggedIn);
    EXPECT_TRUE(bed->messages.texts(MessageKind::Error).isEmpty())
        << bed->messages.texts(MessageKind::Error).join('\n').toStdString();
    // The login in the new database must raise no error and no "Query Calismadi" dialog.
    EXPECT_TRUE(bed->messages.texts(MessageKind::MessageDialog).filter("Query Calismadi").isEmpty());
}

// "Hayır" to making the new database the default: the session goes back to the default database,
// where its users are, and the new one stays as the script made it.
TEST_F(ServerCreation, NewDatabaseNotMadeDefaultLeavesTheSessionInTheDefaultOne) {
    WriteScript(HotelSchema::script(SqlEngine::Postgres));
    bed->AddUser("AYSE", "", 3);
    QString newName = name;
    bed->messages.answerNo(); // "Make New Database Default For All Users ?"
    ASSERT_TRUE(choice->Create(newName));
    // The default question is the only confirmation asked.
    EXPECT_EQ(bed->messages.texts(MessageKind::Confirmation),
              QStringList{"Make New Database Default For All Users ?"});
    // Both the ini and the session's connection stay on the bed's own database, with no temporary
    // choice set.
    EXPECT_EQ(bed->DatabaseIni("SQL Server Params", "Database Name"), bed->database->name());
    EXPECT_EQ(bed->sdm->DB().parameters().database, bed->database->name());
    EXPECT_TRUE(bed->sdm->Connector().settings().TemporaryDatabase.isEmpty());

    bed->LogIn("AYSE", "");
    EXPECT_TRUE(bed->services->context().user.loggedIn);
    SqlConnectionParameters created = bed->database->parameters();
    created.database = name;
    SqlConnection connection(created);
    // The new database has no users, so the login above ran in the default one.
    EXPECT_EQ(connection.scalar("SELECT COUNT(*) FROM [USER]").toInt(), 0) << "no first users made there";
}

// A creation that fails is reported as such and never offered as the default.
TEST_F(ServerCreation, FailedCreationIsReportedAndNotOfferedAsDefault) {
    // An unknown option makes the creation fail. No database is left, no default question is
    // asked, only the failure message is shown, and the ini keeps its earlier value.
    WriteScript("CREATE DATABASE OTELADI WITH NO_SUCH_OPTION 1\nGO\n");
    const QString before = bed->DatabaseIni("SQL Server Params", "Database Name");
    QString newName = name;
    EXPECT_FALSE(choice->Create(newName));
    EXPECT_FALSE(bed->services->databases().SqlDatabaseExists(name));
    EXPECT_TRUE(bed->messages.texts(MessageKind::Confirmation).isEmpty())
        << "no 'make it the default' question";
    EXPECT_TRUE(
        bed->messages.texts(MessageKind::PlainMessage).contains(name + " Adlı Veritabanı Oluşturulamadı."));
    EXPECT_FALSE(bed->messages.texts(MessageKind::PlainMessage)
                     .contains(name + " Named Database Successfully Created."));
    EXPECT_EQ(bed->DatabaseIni("SQL Server Params", "Database Name"), before);
}

TEST_F(ServerCreation, NamesAreCheckedBeforeAnythingRuns) {
    WriteScript(HotelSchema::script(SqlEngine::Postgres));
    // The existing name in upper case still counts as taken, so names are compared without regard
    // to case.
    QString taken = bed->database->name().toUpper();
    EXPECT_EQ(CreateFailure(taken), QStringLiteral("Please Enter A Different Database Name"));
    EXPECT_EQ(taken, QString()) << "the taken name is emptied";
    QString empty;
    EXPECT_EQ(CreateFailure(empty), QStringLiteral("Please Enter New Database Name"));
    // A semicolon, a space and a non-ASCII letter are each refused with the same invalid-name
    // text.
    for (QString bad : {QString("x; DROP DATABASE postgres"), QString("OTEL ADI"), QString("ÇAMLIK")}) {
        EXPECT_EQ(CreateFailure(bad), DatabaseSelection::InvalidNameText()) << bad.toStdString();
    }
    // The input box of a creation without a name is checked the same way.
    bed->messages.answerText("a'b");
    EXPECT_FALSE(bed->services->databases().CreateSqlDatabase(QString()));
}

} // namespace
