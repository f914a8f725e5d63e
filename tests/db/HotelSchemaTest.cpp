// The hotel schema on both engines: the tables the framework and the station
// use, with the statements they run.
#include "HotelSchema.h"
#include "SqlConnection.h"
#include "SqlDialect.h"
#include "SqlError.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

namespace {

class HotelSchemaTest : public testing::Test {
protected:
    TestDatabase database{TestDatabase::Content::HotelSchema};
    SqlConnection connection{database.parameters()};
    const SqlDialect& dialect() { return connection.dialect(); }
};

TEST_F(HotelSchemaTest, SettingsRowsAreUniquePerProgramSectionAndKey) {
    const QString insert = "INSERT INTO CONFIG (PROGNAME,SECTIONSTR,KEYNAME,VALUESTR) VALUES "
                           "('RIROR','Baglanti Ayarlari','Port','COM1')";
    connection.exec(insert);
    EXPECT_THROW(connection.exec(insert), SqlError);
    connection.exec(
        "DELETE FROM [CONFIG] WHERE PROGNAME='RIROR' AND SECTIONSTR='Baglanti Ayarlari' AND KEYNAME='Port'");
    connection.exec(insert);
    EXPECT_EQ(connection.scalar("SELECT COUNT(*) FROM CONFIG").toInt(), 1);
    EXPECT_TRUE(dialect().isAutoNumberColumn(connection, "CONFIG", "CONFIGID"));
}

TEST_F(HotelSchemaTest, LogTakesTheFrameworkInsert) {
    connection.exec("INSERT INTO LOG (TARIH,SAAT,[TABLE],[USER],ISLEM,KAYITNO,DEGISIKLIK) VALUES  (" +
                    dialect().SqlDateLiteral(QDate(2024, 3, 5)) +
                    ",'14:20:00','ANAHTAR','ADMIN(ÖNBÜRO)','Ekle','101','')");
    EXPECT_EQ(connection.scalar("SELECT [USER] FROM [LOG] WHERE [TABLE]='ANAHTAR'").toString(),
              "ADMIN(ÖNBÜRO)");
    EXPECT_TRUE(dialect().isAutoNumberColumn(connection, "LOG", "LOGID"));
}

TEST_F(HotelSchemaTest, CountersKeyedByTableName) {
    connection.exec("INSERT INTO SAYACLAR ([TABLENAME],SIRANO) VALUES('ODALAR',2)");
    EXPECT_THROW(connection.exec("INSERT INTO SAYACLAR ([TABLENAME],SIRANO) VALUES('ODALAR',2)"), SqlError);
    connection.exec("UPDATE SAYACLAR SET SIRANO = ISNULL(SIRANO,0) + 1 WHERE [TABLENAME] = 'ODALAR'");
    EXPECT_EQ(connection.scalar("SELECT SIRANO FROM SAYACLAR WHERE [TABLENAME] = 'ODALAR'").toInt(), 3);
}

TEST_F(HotelSchemaTest, ServerScriptCarriesItsPlaceholders) {
    const QString script = HotelSchema::script(SqlEngine::Postgres);
    EXPECT_TRUE(script.contains("OTELADI"));
    EXPECT_TRUE(script.contains("DATADIR"));
}

} // namespace
