// The hotel schema and the demo hotel on both engines: the tables and views
// the framework and the station use, with the statements they run.
#include "HotelSchema.h"
#include "QuotedSql.h"
#include "SetupSchema.h"
#include "SqlConnection.h"
#include "SqlDateTimeValue.h"
#include "SqlDialect.h"
#include "SqlError.h"
#include "SqlScript.h"
#include "TestDatabase.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// A fixed day, so the dates the demo data and the log rows hold can be compared with known values
// rather than with the clock.
const QDate today(2025, 3, 10);

// Each test gets a fresh TestDatabase built with the hotel schema and one connection to it.
// dialect() forwards to that connection's engine helper, so the same checks run unchanged on
// SQLite and on the server.
class HotelSchemaTest : public testing::Test {
protected:
    TestDatabase database{TestDatabase::Content::HotelSchema};
    SqlConnection connection{database.parameters()};
    const SqlDialect& dialect() { return connection.dialect(); }

    // Collects the first column of every row as text, in the order the query returns them. No rows
    // gives an empty list, so a test can compare the whole result with one EXPECT_EQ.
    QStringList column(const QString& statement) {
        QStringList values;
        QSqlQuery q = connection.exec(statement);
        while (q.next())
            values.append(q.value(0).toString());
        return values;
    }
};

// The 21 names here are the count the script comparison expects for SQLite. Each failed check
// streams the missing name, so one run reports every absent table or view rather than only the
// first.
TEST_F(HotelSchemaTest, EveryTableAndViewIsThere) {
    const QStringList tables = {"ODALAR", "RES",       "REZKISI",  "MISAFIR", "ANAHTAR", "ANAHTARLOG",
                                "CONFIG", "LOG",       "SAYACLAR", "USER",    "USERD",   "ERISIM",
                                "MESAJ",  "DOVIZ",     "SUBELER",  "DEPO",    "FORMLAR", "FORMDETAY",
                                "TDMENU", "TDCONNSTR", "OTEL"};
    for (const QString& table : tables)
        EXPECT_TRUE(dialect().tableExists(connection, table)) << table.toStdString();
    for (const char* view : {"VWRESKISIMISAFIR", "LOGLISTESI"})
        EXPECT_TRUE(dialect().viewExists(connection, view)) << view;
}

// The first list holds columns the engine must number itself. The second holds key columns that
// must not be auto-numbered, so each engine's script is checked both ways.
TEST_F(HotelSchemaTest, AutomaticNumbersAreKnown) {
    const std::pair<const char*, const char*> automatic[] = {
        {"ANAHTARLOG", "ANAHTARLOGID"}, {"CONFIG", "CONFIGID"}, {"LOG", "LOGID"},     {"USER", "USERID"},
        {"USERD", "USERDID"},           {"ERISIM", "ERISIMID"}, {"MESAJ", "MESAJID"}, {"TDMENU", "MENUID"},
        {"TDCONNSTR", "TDCONNSTRID"}};
    for (const auto& [table, column] : automatic)
        EXPECT_TRUE(dialect().isAutoNumberColumn(connection, table, column)) << table;
    const std::pair<const char*, const char*> numbered[] = {
        {"RES", "KNO"}, {"FORMDETAY", "FORMDETAYID"}, {"MISAFIR", "MID"}, {"ANAHTAR", "ODANO"}};
    for (const auto& [table, column] : numbered)
        EXPECT_FALSE(dialect().isAutoNumberColumn(connection, table, column)) << table;
}

// The second identical insert must throw, which shows a uniqueness rule over program, section and
// key. After the DELETE, which writes the table name in brackets, the same insert is accepted
// again and exactly one row remains.
TEST_F(HotelSchemaTest, SettingsRowsAreUniquePerProgramSectionAndKey) {
    const QString insert = "INSERT INTO CONFIG (PROGNAME,SECTIONSTR,KEYNAME,VALUESTR) VALUES "
                           "('RIROR','Baglanti Ayarlari','Port','COM1')";
    connection.exec(insert);
    EXPECT_THROW(connection.exec(insert), SqlError);
    connection.exec(
        "DELETE FROM [CONFIG] WHERE PROGNAME='RIROR' AND SECTIONSTR='Baglanti Ayarlari' AND KEYNAME='Port'");
    connection.exec(insert);
    EXPECT_EQ(connection.scalar("SELECT COUNT(*) FROM CONFIG").toInt(), 1);
}

TEST_F(HotelSchemaTest, LogRowsAppearInTheLogList) {
    // The date literal comes from the dialect, because each engine spells a date differently.
    // TABLE and USER are bracketed because they are reserved words in SQL.
    connection.exec("INSERT INTO LOG (TARIH,SAAT,[TABLE],[USER],ISLEM,KAYITNO,DEGISIKLIK) VALUES  (" +
                    dialect().SqlDateLiteral(today) +
                    ",'14:20:00','ANAHTAR','ADMIN(ÖNBÜRO)','Ekle','101','')");
    // The view exposes LOG's USER column as KULLANICI and TABLE as TABLOADI, and the Turkish
    // letters in the user name must come back unchanged.
    QSqlQuery q = connection.exec("SELECT KULLANICI, TABLOADI, TARIH FROM LOGLISTESI");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "ADMIN(ÖNBÜRO)");
    EXPECT_EQ(q.value(1).toString(), "ANAHTAR");
    // fromVariant reads whatever form the engine stored the date in, so a date-only value compares
    // as midnight of that day.
    EXPECT_EQ(SqlDateTimeValue::fromVariant(q.value(2)), today.startOfDay());
}

TEST_F(HotelSchemaTest, CountersAndFirstUsers) {
    connection.exec("INSERT INTO SAYACLAR ([TABLENAME],SIRANO) VALUES('ODALAR',2)");
    // A second counter row for the same table name is refused, so SAYACLAR keeps at most one
    // counter per table.
    EXPECT_THROW(connection.exec("INSERT INTO SAYACLAR ([TABLENAME],SIRANO) VALUES('ODALAR',2)"), SqlError);
    // ISNULL must be understood by both engines; 2 + 1 gives the 3 checked next.
    connection.exec("UPDATE SAYACLAR SET SIRANO = ISNULL(SIRANO,0) + 1 WHERE [TABLENAME] = 'ODALAR'");
    EXPECT_EQ(connection.scalar("SELECT SIRANO FROM SAYACLAR WHERE [TABLENAME] = 'ODALAR'").toInt(), 3);

    // GENEL is inserted with YGRUBU 1, while S leaves YGRUBU unset. ISNULL(YGRUBU,0)=0 therefore
    // picks out S alone.
    connection.exec(
        "INSERT INTO [USER] (KODU,ADI,YETKISI,YGRUBU,SUBEID,ZIDAVE,STOK,SANTRAL,POS,MUHASEBE,ZNT,"
        "PERSONEL,RAPORLAR,SATINALMA,ZNTGIRISIZNI) VALUES ('GENEL','GENEL',7,1,1,1,1,1,1,1,1,1,1,1,1)");
    connection.exec("INSERT INTO [USER] (KODU,ADI,DIL,GRUBU,YETKISI,SUBEID,ZIDAVE,ZNT,PERSONEL) VALUES  "
                    "('S','Supervisor','','GENEL',7,1,1,1,1)");
    EXPECT_EQ(column("SELECT KODU FROM [USER] WHERE ISNULL(YGRUBU,0)=0 AND KODU='S'"), QStringList{"S"});
    const QString userId = connection.scalar("SELECT USERID FROM [USER] WHERE KODU='S'").toString();
    // The "0" is joined onto the id text, so an id of 2 becomes 02 and still reads as the number
    // 2. The time literal is built by the dialect from the "HH:MM:SS" pattern.
    connection.exec("INSERT INTO ERISIM (USERID,TARIH,SAAT,SUBEID,STATU) VALUES (0" + userId + "," +
                    dialect().SqlDateLiteral(today) + "," +
                    dialect().SqlTimeLiteral("HH:MM:SS", QTime(8, 30, 5)) + ",0,'A') ");
    // timeFromVariant undoes the engine's stored form, so 08:30:05 must survive the round trip to
    // the second.
    EXPECT_EQ(SqlDateTimeValue::timeFromVariant(
                  connection.scalar("SELECT SAAT FROM ERISIM WHERE USERID=0" + userId)),
              QTime(8, 30, 5));
}

TEST_F(HotelSchemaTest, DemoHotelAnswersTheStationsQuestions) {
    // The demo rows are laid out relative to `today`. Room 107's earliest reservation, for
    // example, must check out on today plus 3 days, which is 13 March 2025.
    HotelSchema::loadDemoData(connection, today);
    EXPECT_EQ(connection.scalar("SELECT COUNT(*) FROM ODALAR").toInt(), 40);

    // Share codes of a shared in-house room, the room holder first.
    EXPECT_EQ(column("SELECT MADI1 FROM RES WHERE DURUM=" + QuotedSql("I") +
                     " AND ODANO = " + QuotedSql("204") + " ORDER BY KNO"),
              (QStringList{"", "S", "SS"}));
    // The earliest of a room's two reservations.
    QSqlQuery reservation = connection.exec(
        "SELECT KNO,ODA, CITARIHI, COUTTARIHI, COSAATI, MADI1,SHARENO From RES WHERE ODANO = " +
        QuotedSql("107") + "AND MADI1=" + QuotedSql("") + " AND DURUM=" + QuotedSql("R") + " AND " +
        "CITARIHI =(SELECT MIN(CITARIHI) FROM RES WHERE DURUM=" + QuotedSql("R") +
        " AND ODANO = " + QuotedSql("107") + ")");
    // Column 3 of the row is COUTTARIHI, the check-out date.
    ASSERT_TRUE(reservation.next());
    EXPECT_EQ(SqlDateTimeValue::dateFromVariant(reservation.value(3)), today.addDays(3));
    const QString kno = reservation.value(0).toString();
    // The stay's KNO joins it to its guests in the view; exactly one guest is expected.
    EXPECT_EQ(column("SELECT ADI FROM VWRESKISIMISAFIR WHERE KNO=0" + kno), QStringList{"Fatma Kurt"});
    // Only one reservation may match, so the MIN subquery must not tie for room 107.
    EXPECT_FALSE(reservation.next());

    // A share stay holds no room: ODA 0.
    EXPECT_EQ(connection.scalar("SELECT ODA FROM RES WHERE ODANO='206' AND DURUM='I'").toInt(), 0);
    // Room 102's next original key wraps its production number.
    EXPECT_EQ(connection.scalar("SELECT URETIMNO FROM ANAHTAR WHERE ODANO = '102'").toInt(), 63);
    // Guests with Turkish letters, in order, with their names from MISAFIR.
    const QString stay = connection.scalar("SELECT KNO FROM RES WHERE ODANO='106' AND DURUM='I'").toString();
    // ORDER BY MID lists the guests in numbering order, and every Turkish letter must survive
    // storage in both engines.
    EXPECT_EQ(column("SELECT ADI FROM MISAFIR WHERE MID IN (SELECT MID FROM REZKISI WHERE KNO=" + stay +
                     ") ORDER BY MID"),
              (QStringList{"Şükrü Aydın", "Ümit Aydın", "Işıl Aydın"}));
    // A departure time of "none" reads as midnight.
    EXPECT_EQ(
        SqlDateTimeValue::timeFromVariant(connection.scalar("SELECT COSAATI FROM RES WHERE ODANO='105'")),
        QTime(0, 0));

    // The copy key's update of the stay's key count.
    connection.exec("UPDATE ANAHTAR SET SAYISI = SAYISI + 1  WHERE ODANO = " + QuotedSql("101"));
    // The correlated subquery copies the register's count for the same stay and room into the
    // stay. After the increment above it reads 3, so the demo register held 2.
    connection.exec("UPDATE RES SET ANAHTAR=(SELECT SAYISI FROM ANAHTAR WHERE ANAHTAR.KNO=RES.KNO AND "
                    "RES.ODANO=ANAHTAR.ODANO) WHERE KNO=1");
    EXPECT_EQ(connection.scalar("SELECT ANAHTAR FROM RES WHERE KNO=1").toInt(), 3);
    // Room 204's key history: an original replaced by the current one, whose last copy failed its
    // read-back (production number, key number, result).
    QStringList history;
    // Each entry is joined as production/key/result; ordering by ANAHTARLOGID gives the order the
    // rows were written in.
    QSqlQuery keys = connection.exec(
        "SELECT URETIMNO, ANAHTARNO, SONUC FROM ANAHTARLOG WHERE ODANO='204' ORDER BY ANAHTARLOGID");
    while (keys.next())
        history << keys.value(0).toString() + "/" + keys.value(1).toString() + "/" + keys.value(2).toString();
    // Production 11 was replaced by 12, and 12's third key is the one whose result differs.
    EXPECT_EQ(history, (QStringList{"11/1/3", "12/1/3", "12/2/3", "12/3/4"}));
}

// The setup schema lives in its own database. LANGSENT refuses a second sentence for the same form
// and component even under a new id, and LANGSENTD refuses a second translation of one sentence
// into one language.
TEST_F(HotelSchemaTest, SetupDatabaseOffersItsLanguages) {
    TestDatabase setupDatabase;
    SqlConnection setup(setupDatabase.parameters());
    SetupSchema::create(setup);
    EXPECT_EQ(setup.scalar("SELECT COUNT(*) FROM LANGCODE").toInt(), 8);
    EXPECT_EQ(setup.scalar("SELECT LANGNAME FROM LANGCODE WHERE LANGCODE='TR'").toString(), "TURKCE");
    setup.exec("INSERT INTO LANGSENT (LANGSENTID,FORMNAME,COMPNAME,LANGSENT) VALUES "
               "(1,'FMAIN','btnKaydet','Kaydet')");
    EXPECT_THROW(setup.exec("INSERT INTO LANGSENT (LANGSENTID,FORMNAME,COMPNAME,LANGSENT) VALUES "
                            "(2,'FMAIN','btnKaydet','Kaydet')"),
                 SqlError);
    setup.exec("INSERT INTO LANGSENTD (LANGSENTID,LANGCODE,TRANSLATION,CTYPE) VALUES (1,'EN','Save',0)");
    EXPECT_THROW(
        setup.exec("INSERT INTO LANGSENTD (LANGSENTID,LANGCODE,TRANSLATION,CTYPE) VALUES (1,'EN','Store',0)"),
        SqlError);
}

// Only the server engine runs this. The script's placeholders are filled in and its batches run
// one at a time on a server connection.
TEST(HotelServerScriptTest, CreatesANamedDatabaseBatchByBatch) {
    if (TestDatabase::engine() != SqlEngine::Postgres)
        GTEST_SKIP() << "the server script is for the server";
    TestDatabase place;
    SqlConnection server(place.serverParameters());
    const QString name = TestDatabase::uniqueName();
    QString script = HotelSchema::script(SqlEngine::Postgres);
    // A unique name keeps runs from colliding on one server. Both placeholders must be replaced
    // before any batch runs.
    script.replace("OTELADI", name).replace("DATADIR", "/srv/velmora/DBSQL");
    // Batches go through runBatch one by one because the script switches databases between them.
    for (const QString& batch : SqlScript::batches(script))
        SqlScript::runBatch(server, batch);
    // Running the batches must have moved this connection into the new database, or the table
    // checks below would look at the wrong one.
    EXPECT_EQ(server.scalar("SELECT current_database()").toString(), name);
    EXPECT_TRUE(server.dialect().tableExists(server, "ANAHTARLOG"));
    EXPECT_TRUE(server.dialect().columnExists(server, "OTEL", "OTELADI"));

    // A separate connection drops the database, since `server` is itself connected to it and a
    // server does not drop the database a session is using.
    SqlConnection admin(place.serverParameters());
    admin.dialect().dropDatabase(admin, name);
}

} // namespace
