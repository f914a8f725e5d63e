/*
 * Tests how DatabaseConnector, attached to the hotel database object, opens a connection from
 * Database.Ini when a settings read needs one. There are two test databases with the hotel schema,
 * so a test can see which one a CONFIG row landed in. settingRows counts those rows over a
 * separate direct connection.
 */
#include "DatabaseConnector.h"
#include "SettingsStoreBed.h"
#include "TestDatabase.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class DatabaseConnectTest : public testing::Test, protected SettingsStoreBed {
protected:
    // The empty listing means no cluster port is found. A program end throws, so any attempt to
    // end the program fails the test instead of exiting.
    DatabaseConnectTest() {
        connector.setClusterListing([] { return QString(); });
        connector.setProgramEnd([] { throw std::logic_error("the program was ended"); });
        connector.attachHotelDatabase(db);
    }

    // Database.Ini names the given test database as the one to open.
    void pointSettingsFileAt(const TestDatabase& target) {
        const SqlConnectionParameters p = target.parameters();
        if (p.engine == SqlEngine::Sqlite) {
            settings.WriteDatabaseIniValue(u"Database"_qs, u"SQL Server 2000"_qs, u"0"_qs);
            settings.WriteDatabaseIniValue(u"Hotel"_qs, u"Veri Tabanı Dosyası"_qs, p.filePath);
            return;
        }
        settings.WriteDatabaseIniValue(u"Database"_qs, u"SQL Server 2000"_qs, u"1"_qs);
        settings.WriteDatabaseIniValue(u"SQL Server Params"_qs, u"Server Name"_qs,
                                       p.host + u':' + QString::number(p.port));
        settings.WriteDatabaseIniValue(u"SQL Server Params"_qs, u"Login Name"_qs, p.user);
        settings.WriteDatabaseIniValue(u"SQL Server Params"_qs, u"Numeric Pswd Encrypted"_qs, QString());
        settings.WriteDatabaseIniValue(u"SQL Server Params"_qs, u"Database Name"_qs, p.database);
    }

    static qint64 settingRows(const TestDatabase& target, const QString& key) {
        SqlConnection direct(target.parameters());
        return direct.scalar(u"SELECT COUNT(*) FROM CONFIG WHERE KEYNAME=?"_qs, {key}).toLongLong();
    }

    TestDatabase first{TestDatabase::Content::HotelSchema};
    TestDatabase second{TestDatabase::Content::HotelSchema};
    DatabaseConnector connector{db, settings, messages, home, profile};
};

TEST_F(DatabaseConnectTest, EveryConnectReadsTheDatabaseSettingsAgain) {
    pointSettingsFileAt(first);
    // Reading a missing key creates it with its default, so a row count of 1 shows which database
    // the read used.
    settings.ReadConfigValue(u"Sistem"_qs, u"Birinci"_qs, u"1"_qs);
    EXPECT_EQ(settingRows(first, u"Birinci"_qs), 1);
    EXPECT_TRUE(db.ConnectionString().startsWith(
        db.engine() == SqlEngine::Sqlite ? u"Provider=SQLite;"_qs : u"Provider=PostgreSQL;"_qs));

    pointSettingsFileAt(second);
    settings.ReadConfigValue(u"Sistem"_qs, u"İkinci"_qs, u"1"_qs);
    // Changing the ini does not move a connection that is already open.
    EXPECT_EQ(settingRows(first, u"İkinci"_qs), 1) << "an open connection stays where it is";

    // After closing, the next read reconnects from the ini it reads again, so the row lands in the
    // second database.
    db.close();
    settings.ReadConfigValue(u"Sistem"_qs, u"Üçüncü"_qs, u"1"_qs);
    EXPECT_EQ(settingRows(second, u"Üçüncü"_qs), 1);
    EXPECT_EQ(settingRows(first, u"Üçüncü"_qs), 0);
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(DatabaseConnectTest, DatabaseOfThisRunWinsOverTheDefault) {
    pointSettingsFileAt(first);
    const SqlConnectionParameters other = second.parameters();
    // TemporaryDatabase holds the file path for SQLite and the database name for a server. For
    // this run it wins over the ini's choice.
    connector.settings().TemporaryDatabase =
        other.engine == SqlEngine::Sqlite ? other.filePath : other.database;
    settings.ReadConfigValue(u"Sistem"_qs, u"Geçici"_qs, u"1"_qs);
    EXPECT_EQ(settingRows(second, u"Geçici"_qs), 1);
    EXPECT_EQ(settingRows(first, u"Geçici"_qs), 0);
}

} // namespace
