// The demo station home on a database server: the database is made with the demo hotel when
// missing, kept when it holds a hotel, and Database.Ini chooses it.
#include "DemoStationHome.h"
#include "IniFile.h"
#include "SqlConnection.h"
#include "SqlDialect.h"
#include "TestDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs only when the test database engine is Postgres. Each test gets a freshly named database on
// the server given by the VELMORA_TEST_PG* environment variables, together with a temporary
// station home folder.
class DemoServerHome : public testing::Test {
protected:
    void SetUp() override {
        if (TestDatabase::engine() != SqlEngine::Postgres)
            GTEST_SKIP() << "a home on a database server";
        const QString host = qEnvironmentVariable("VELMORA_TEST_PGHOST");
        const QString port = qEnvironmentVariable("VELMORA_TEST_PGPORT");
        const QString user = qEnvironmentVariable("VELMORA_TEST_PGUSER");
        // The demo's server settings are "host:port", the login and the database name, while hotel
        // holds the parameters for connecting straight to that database.
        server = {host + ':' + port, user, TestDatabase::uniqueName()};
        hotel = SqlConnectionParameters::postgres(host, port.toInt(), server.database, user);
    }
    void TearDown() override {
        // A skipped SetUp never fills server, so there is no database to drop.
        if (server.database.isEmpty())
            return;
        // The test database is dropped through a connection to the postgres database, because
        // Postgres refuses to drop the database a session is connected to.
        SqlConnection serverLevel(
            SqlConnectionParameters::postgres(hotel.host, hotel.port, "postgres", hotel.user));
        serverLevel.dialect().dropDatabase(serverLevel, server.database);
    }

    QTemporaryDir dir;
    DemoStationHome::Server server;
    SqlConnectionParameters hotel;
};

TEST_F(DemoServerHome, MakesTheDemoHotelOnTheServerOnceAndChoosesItInTheSettings) {
    DemoStationHome::prepareOnServer(dir.path(), server, "/dev/pts/7");
    {
        SqlConnection db(hotel);
        db.exec("UPDATE ODALAR SET ACIKLAMA = 'elle değişti' WHERE ODANO = '101'");
    }
    // The edit made between the two runs shows whether the database was kept or made again.
    DemoStationHome::prepareOnServer(dir.path(), server, "/dev/pts/9"); // the next run of the demo

    SqlConnection db(hotel);
    EXPECT_EQ(db.scalar("SELECT ACIKLAMA FROM ODALAR WHERE ODANO = '101'").toString(), "elle değişti")
        << "a database that holds a hotel is kept";
    EXPECT_GT(db.scalar("SELECT COUNT(*) FROM RES").toInt(), 0) << "the demo hotel's stays";
    EXPECT_EQ(db.scalar("SELECT HOST_ID()").toString().isEmpty(), false) << "the statements' functions";
    // The device mapping follows the latest run and stays a single row.
    QSqlQuery mapped = db.exec("SELECT VALUESTR FROM CONFIG WHERE KEYNAME = 'COM1 Aygit Yolu'");
    ASSERT_TRUE(mapped.next());
    EXPECT_EQ(mapped.value(0).toString(), "/dev/pts/9");
    EXPECT_FALSE(mapped.next());

    IniFile ini(dir.filePath("Database.Ini"));
    ini.load();
    // A value of 1 selects the server database, whose server, login and database names come from
    // server.
    EXPECT_EQ(ini.value("Database", "SQL Server 2000"), "1");
    EXPECT_EQ(ini.value("SQL Server Params", "Server Name"), server.server);
    EXPECT_EQ(ini.value("SQL Server Params", "Login Name"), server.login);
    EXPECT_EQ(ini.value("SQL Server Params", "Database Name"), server.database);
    EXPECT_EQ(ini.value("SQL Server Params", "Numeric Pswd Encrypted"), "");
    EXPECT_TRUE(QFile::exists(dir.filePath("DB/dbscript.sql")));
}

} // namespace
