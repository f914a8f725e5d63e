// Schema maintenance: one-time steps remembered in CONFIG, scripts, table repair,
// the setup database.
#include "SchemaMaintenance.h"
#include "ServicesTestBed.h"
#include "SqlDialect.h"
#include "TDDSet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {
// dbSetup is declared before schema, so it is already built when schema takes it; schema works on
// the bed's DB, statement service, settings, messages and home folder.
struct SchemaBed : ServicesTestBed {
    TVelmoraDB dbSetup;
    SchemaMaintenance schema{db, dbSetup, statements, settings, messages, home};
    // Filled by the hook set in Record and cleared on each new Record call.
    QStringList recorded; // every statement run on DB while recording

    void Record() {
        recorded.clear();
        // The hook sees each statement before it runs, so statements that fail are recorded too,
        // as are the CONFIG reads and writes of the one-time markers.
        db.setWillExecuteHook([this](const QString& statement) { recorded << statement; });
    }
    // An empty hook stops recording; StopRecording must come before the checks so that statements
    // run by the checks are not counted.
    void StopRecording() { db.setWillExecuteHook({}); }
    // The steps the shared data module runs at start-up (the setup database apart).
    void StartUpSteps() {
        // The view is created under version "2", which the step remembers in CONFIG under the key
        // "LOGLISTESI 2 Olusturuldu".
        schema.CreateView(QStringLiteral("2"), QStringLiteral("LOGLISTESI"),
                          QStringLiteral(" SELECT LOGID,TARIH,SAAT,[USER] AS KULLANICI FROM [LOG] "), true,
                          false);
        schema.EnsureAccessTable();
        schema.EnsureFrameworkTables();
    }
    // Leaves out every statement mentioning CONFIG, because the steps read and write their markers
    // there even when the schema does not change; what remains are real schema statements.
    QStringList SchemaStatements() const {
        QStringList result;
        for (const QString& statement : recorded)
            if (!statement.contains(QStringLiteral("CONFIG")))
                result << statement;
        return result;
    }
    static void WriteFile(const QString& path, const QString& text) {
        // Creates the parent folders first, so a file can be written to a folder such as the
        // program's LANG folder that does not exist yet.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        // In this void helper a failed ASSERT returns only from the helper, not from the test.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
    void EnsureUserTable() {
        // Creates [USER] with only KODU and ADI when it is missing, so an upgrade has columns to
        // add; USER is bracketed because it is an SQL keyword.
        if (!db.dialect().tableExists(db, QStringLiteral("USER")))
            db.dialect().createTable(db, QStringLiteral("[USER]"),
                                     QStringLiteral("KODU NVARCHAR(15), ADI NVARCHAR(30)"));
    }
};

// True only when the tests run against Postgres; otherwise the database is a file, where the
// schema steps do nothing.
bool Server() {
    return TestDatabase::engine() == SqlEngine::Postgres;
}
QString Joined(const QStringList& texts) {
    return texts.join(QLatin1Char('\n'));
}
} // namespace

TEST(SchemaMaintenance, StepsRunOnceOnTheServerAndNeverOnAFile) {
    SchemaBed bed;
    bed.Record();
    bed.StartUpSteps();
    bed.StopRecording();
    if (!Server()) {
        // On a file not even a CONFIG statement may run.
        EXPECT_TRUE(bed.recorded.isEmpty()) << Joined(bed.recorded).toStdString();
        return;
    }
    // Each step's table must exist afterwards, along with the view, the added PARENT column and
    // the auto-number MENUID column.
    for (const char* table : {"FORMLAR", "FORMDETAY", "TDMENU", "TDCONNSTR", "ERISIM", "OTEL"})
        EXPECT_TRUE(bed.db.dialect().tableExists(bed.db, QString::fromLatin1(table))) << table;
    EXPECT_TRUE(bed.db.dialect().viewExists(bed.db, QStringLiteral("LOGLISTESI")));
    EXPECT_TRUE(bed.db.dialect().columnExists(bed.db, QStringLiteral("FORMDETAY"), QStringLiteral("PARENT")));
    EXPECT_TRUE(
        bed.db.dialect().isAutoNumberColumn(bed.db, QStringLiteral("TDMENU"), QStringLiteral("MENUID")));
    // Each step leaves its marker at "1"; the default "0" would show that a marker was never
    // written.
    EXPECT_EQ(bed.settings.ReadConfigValue(QStringLiteral("Guncelleme YeniTablolar"),
                                           QStringLiteral("FORMLAR Olusturuldu"), QStringLiteral("0")),
              QStringLiteral("1"));
    EXPECT_EQ(bed.settings.ReadConfigValue(QStringLiteral("Guncelleme"),
                                           QStringLiteral("LOGLISTESI 2 Olusturuldu"), QStringLiteral("0")),
              QStringLiteral("1"));
    EXPECT_TRUE(bed.messages.texts(MessageKind::Error).isEmpty());

    // A second start performs no schema statement at all.
    bed.Record();
    bed.StartUpSteps();
    bed.StopRecording();
    // With all markers present, the second start may run only CONFIG statements.
    EXPECT_TRUE(bed.SchemaStatements().isEmpty()) << Joined(bed.SchemaStatements()).toStdString();

    // Without its marker a step looks again; a table that is there already (as every table of
    // a database made by the creation script) gets no second key and no error.
    bed.db.exec(QStringLiteral("DELETE FROM CONFIG WHERE KEYNAME='FORMLAR Olusturuldu'"));
    // The settings cache still holds the deleted marker as "1"; clearing it makes the step read
    // CONFIG again and see the marker missing.
    bed.settings.ClearSettingsCache();
    bed.statusTexts.clear();
    bed.Record();
    bed.StartUpSteps();
    bed.StopRecording();
    // The step looks again but finds FORMLAR already there, so no FORMLAR statement runs, no
    // status or message text appears, and the marker is written back as "1".
    for (const QString& statement : bed.SchemaStatements())
        EXPECT_FALSE(statement.contains(QStringLiteral("FORMLAR"))) << statement.toStdString();
    EXPECT_TRUE(bed.statusTexts.isEmpty()) << Joined(bed.statusTexts).toStdString();
    EXPECT_TRUE(bed.messages.shown().isEmpty());
    EXPECT_EQ(bed.settings.ReadConfigValue(QStringLiteral("Guncelleme YeniTablolar"),
                                           QStringLiteral("FORMLAR Olusturuldu"), QStringLiteral("0")),
              QStringLiteral("1"));
}

TEST(SchemaMaintenance, TechnicalMessagesSettingMakesStepsLoud) {
    if (!Server())
        GTEST_SKIP() << "schema steps run on the server database only";
    SchemaBed bed;
    // Adding a column to a missing table fails; by default the failure goes only to the status
    // bar, as one text, and no message is shown.
    bed.schema.EnsureColumn(QStringLiteral("YOKTABLO"), QStringLiteral("A"), QStringLiteral("INT"));
    EXPECT_TRUE(bed.messages.shown().isEmpty());
    EXPECT_EQ(bed.statusTexts.size(), 1);
    // With this workstation setting at "1", the same kind of failure is shown as an error box that
    // contains the statement.
    bed.settings.WriteWorkstationConfigValue(QStringLiteral("Database Islemleri"),
                                             QStringLiteral("Teknik Hata Mesajlarini Uyar"),
                                             QStringLiteral("1"));
    bed.schema.EnsureColumn(QStringLiteral("YOKTABLO"), QStringLiteral("B"), QStringLiteral("INT"));
    const QStringList errors = bed.messages.texts(MessageKind::Error);
    ASSERT_EQ(errors.size(), 1) << Joined(errors).toStdString();
    EXPECT_TRUE(errors[0].contains(QStringLiteral("ALTER TABLE [YOKTABLO] ADD COLUMN IF NOT EXISTS B")))
        << errors[0].toStdString();
}

TEST(SchemaMaintenance, ScriptRunsItsBatchesUpToTheLastGo) {
    SchemaBed bed;
    const QString script = bed.homeFolder.filePath(QStringLiteral("deneme.sql"));
    // Four batches separated by GO lines: the second fails for lack of a table, "GO 5" still
    // counts as a separator, and the text after the last GO has no GO of its own.
    SchemaBed::WriteFile(script, QStringLiteral("CREATE TABLE SCRIPTDENEME (\n  A INT\n)\nGO\n"
                                                "INSERT INTO YOKTABLO (A) VALUES (0)\nGO\n"
                                                "INSERT INTO SCRIPTDENEME (A) VALUES (1)\nGO 5\n"
                                                "INSERT INTO SCRIPTDENEME (A) VALUES (2)\n"));
    bed.schema.RunScriptFile(script, nullptr, true);
    // Only the third batch inserted a row: the failing second batch does not stop the later ones,
    // and the last batch is never run.
    EXPECT_EQ(bed.count(QStringLiteral("SCRIPTDENEME")), 1); // the batch after the last GO is not run
    // The third argument true shows the failure as one plain message; false, below, shows nothing.
    EXPECT_EQ(bed.messages.texts(MessageKind::PlainMessage).size(), 1);

    bed.messages.clearShown();
    bed.schema.RunScriptFile(script, nullptr, false);
    EXPECT_TRUE(bed.messages.shown().isEmpty());
    // On the second run CREATE TABLE fails because the table now exists, the third batch inserts
    // again, and the count goes from 1 to 2.
    EXPECT_EQ(bed.count(QStringLiteral("SCRIPTDENEME")), 2);
}

TEST(SchemaMaintenance, RepairAddsTheMissingColumnsAndOpens) {
    SchemaBed bed;
    // The table has only two of the four persistent fields, so the repair must add NOTLAR and
    // TARIH before the set can open with four fields.
    bed.db.dialect().createTable(bed.db, QStringLiteral("ONARIM"),
                                 QStringLiteral("ONARIMID INT, ADI NVARCHAR(20)"));
    TDDSet set;
    set.SetConnection(&bed.db);
    set.eTableName = QStringLiteral("ONARIM");
    set.PersistentFields = {{QStringLiteral("ONARIMID"), FieldKind::Integer, 0},
                            {QStringLiteral("ADI"), FieldKind::String, 20},
                            {QStringLiteral("NOTLAR"), FieldKind::Memo, 0},
                            {QStringLiteral("TARIH"), FieldKind::DateTime, 0}};
    bed.schema.RepairTable(set);
    EXPECT_TRUE(set.Active());
    EXPECT_EQ(set.FieldCount(), 4);
    // The shared dataset q is left with no table name after the repair.
    EXPECT_TRUE(bed.statements.q.eTableName.isEmpty());
    EXPECT_TRUE(bed.messages.shown().isEmpty());
}

// A missing table: the question is asked, nothing is created, the first column fails.
TEST(SchemaMaintenance, RepairOfAMissingTableAsksAndFails) {
    SchemaBed bed;
    TDDSet set;
    set.SetConnection(&bed.db);
    set.eTableName = QStringLiteral("YOKTABLO");
    set.PersistentFields = {{QStringLiteral("YOKID"), FieldKind::Integer, 0}};
    // The yes answer is set in advance for the create question; even so the table is not created,
    // and opening the set raises SqlError.
    bed.messages.answerYes();
    EXPECT_THROW(bed.schema.RepairTable(set), SqlError);
    const QStringList asked = bed.messages.texts(MessageKind::YesNoCancel);
    ASSERT_EQ(asked.size(), 1);
    // The question begins with the SELECT that failed, followed by the create question and a \r
    // line break.
    EXPECT_TRUE(asked[0].startsWith(
        QStringLiteral("SELECT  * FROM [YOKTABLO] : Belirtilen Table Yok Yaratılsın mı ?\r")))
        << asked[0].toStdString();
    EXPECT_FALSE(bed.db.dialect().tableExists(bed.db, QStringLiteral("YOKTABLO")));
}

TEST(SchemaMaintenance, UserTableIsUpgradedOnce) {
    SchemaBed bed;
    // The table starts with only KODU and ADI, so every other field is missing.
    bed.EnsureUserTable();
    bed.db.exec(QStringLiteral("INSERT INTO [USER] (KODU,ADI) VALUES ('ADMIN','Yönetici')"));
    TDDSet users;
    users.SetConnection(&bed.db);
    users.eTableName = QStringLiteral("USER");
    users.PersistentFields = {{QStringLiteral("KODU"), FieldKind::String, 15},
                              {QStringLiteral("ADI"), FieldKind::String, 30},
                              {QStringLiteral("ZNT"), FieldKind::SmallInt, 0},
                              {QStringLiteral("ZIDAVE"), FieldKind::SmallInt, 0},
                              {QStringLiteral("PERSONEL"), FieldKind::SmallInt, 0},
                              {QStringLiteral("MUHASEBE"), FieldKind::SmallInt, 0}};
    bed.schema.UpgradeUserTable(users);
    EXPECT_TRUE(users.Active());
    // The upgrade adds the four SmallInt columns and sets them to 1 in the rows that were there
    // before it, here the one ADMIN row.
    EXPECT_EQ(bed.count(QStringLiteral("[USER]"),
                        QStringLiteral("ZNT=1 AND ZIDAVE=1 AND PERSONEL=1 AND MUHASEBE=1")),
              1);
    // USERID is added although it is not among the persistent fields.
    EXPECT_TRUE(bed.db.dialect().columnExists(bed.db, QStringLiteral("USER"), QStringLiteral("USERID")));

    // A row added after the first upgrade keeps NULL in ZNT: the second upgrade runs no schema
    // statement and no update, only CONFIG statements.
    bed.db.exec(QStringLiteral("INSERT INTO [USER] (KODU) VALUES ('YENI')"));
    bed.Record();
    bed.schema.UpgradeUserTable(users);
    bed.StopRecording();
    EXPECT_TRUE(bed.SchemaStatements().isEmpty());
    EXPECT_EQ(bed.count(QStringLiteral("[USER]"), QStringLiteral("ZNT IS NULL")), 1);
}

// A user table made by today's creation script has every column already: the upgrade adds none
// and puts no error into the status bar.
TEST(SchemaMaintenance, UserTableUpgradeAddsOnlyMissingColumns) {
    SchemaBed bed;
    // The table made by the bed already has ZNT, so no ALTER TABLE may run.
    ASSERT_TRUE(bed.db.dialect().columnExists(bed.db, QStringLiteral("USER"), QStringLiteral("ZNT")));
    bed.db.exec(QStringLiteral("INSERT INTO [USER] (KODU,ADI) VALUES ('ADMIN','Yönetici')"));
    TDDSet users;
    users.SetConnection(&bed.db);
    users.eTableName = QStringLiteral("USER");
    users.PersistentFields = {{QStringLiteral("KODU"), FieldKind::String, 15},
                              {QStringLiteral("ZNT"), FieldKind::SmallInt, 0}};
    bed.Record();
    bed.schema.UpgradeUserTable(users);
    bed.StopRecording();
    EXPECT_EQ(bed.statusTexts, QStringList());
    EXPECT_EQ(bed.recorded.filter(QStringLiteral("ALTER TABLE")), QStringList());
    // Although no column is added, the existing row still gets ZNT set to 1.
    EXPECT_EQ(bed.count(QStringLiteral("[USER]"), QStringLiteral("ZNT=1")), 1);
}

TEST(SchemaMaintenance, SetupDatabaseIsCreatedWithItsTablesAndTexts) {
    if (!Server())
        GTEST_SKIP() << "the setup database lives on the server";
    SchemaBed bed;
    // A unique name keeps runs apart; the setup connection is pointed at that database on the same
    // server.
    const QString name = TestDatabase::uniqueName();
    bed.schema.SetupDatabaseName = name;
    SqlConnectionParameters setup = bed.database->parameters();
    setup.database = name;
    bed.dbSetup.setParameters(setup);
    // LANGSENT.sql goes into the program's LANG folder with two inserts, each closed by GO so that
    // both batches run.
    SchemaBed::WriteFile(
        bed.home.ProgramFolder(QStringLiteral("LANG")) + QStringLiteral("LANGSENT.sql"),
        QStringLiteral(
            "INSERT INTO LANGSENT (LANGSENTID,FORMNAME,COMPNAME,LANGSENT) VALUES (5,'','','KAYDET')\n"
            "GO\n"
            "INSERT INTO LANGSENT (LANGSENTID,FORMNAME,COMPNAME,LANGSENT) VALUES (17,'','','SIL')\n"
            "GO\n"));
    bed.schema.EnsureSetupDatabase();
    for (const auto& shown : bed.messages.shown())
        ADD_FAILURE() << shown.text.toStdString();
    // The setup database gets its fixed language codes: eight rows, TR among them.
    EXPECT_EQ(bed.dbSetup.scalar(QStringLiteral("SELECT COUNT(*) FROM LANGCODE")).toInt(), 8);
    EXPECT_EQ(
        bed.dbSetup.scalar(QStringLiteral("SELECT LANGNAME FROM LANGCODE WHERE LANGCODE='TR'")).toString(),
        QStringLiteral("TURKCE"));
    // The LANGSENT counter lives in the setup database, so it is read through dbSetup.
    EXPECT_EQ(bed.statements.NextCounterValueOn(QStringLiteral("LANGSENT"), &bed.dbSetup), 27);
    EXPECT_TRUE(bed.dbSetup.dialect().isAutoNumberColumn(bed.dbSetup, QStringLiteral("LANGSENTD"),
                                                         QStringLiteral("LANGSENTDID")));

    // Once it exists, nothing more than the question is asked.
    bed.Record();
    bed.schema.EnsureSetupDatabase();
    bed.StopRecording();
    // The hook is on DB, not dbSetup, so the single recorded statement is the check for whether
    // the setup database exists.
    EXPECT_EQ(bed.recorded.size(), 1) << Joined(bed.recorded).toStdString();

    // dbSetup is closed first, because Postgres refuses to drop a database while a session is
    // connected to it.
    bed.dbSetup.close();
    SqlConnection server(bed.database->serverParameters());
    server.dialect().dropDatabase(server, name);
}

// Two stations starting on an empty server: the one whose CREATE DATABASE loses leaves the
// tables and texts to the other, instead of loading texts into tables not made yet.
TEST(SchemaMaintenance, SetupDatabaseMadeByAnotherStationIsLeftToIt) {
    if (!Server())
        GTEST_SKIP() << "the setup database lives on the server";
    SchemaBed bed;
    const QString name = TestDatabase::uniqueName();
    SqlConnection server(bed.database->serverParameters());
    // Making the database beforehand plays the other station, whose CREATE DATABASE ran first.
    server.dialect().createDatabase(server, name);
    bed.schema.SetupDatabaseName = name;
    SqlConnectionParameters setup = bed.database->parameters();
    setup.database = name;
    bed.dbSetup.setParameters(setup);

    // CreateSetupDatabase answers false when the database was already made, shows no message and
    // creates no tables in it.
    EXPECT_FALSE(bed.schema.CreateSetupDatabase());
    for (const auto& shown : bed.messages.shown())
        ADD_FAILURE() << shown.text.toStdString();
    {
        // The connection is scoped to this block, so it is closed before the database is dropped.
        SqlConnection made(setup);
        EXPECT_FALSE(made.dialect().tableExists(made, QStringLiteral("SAYACLAR")));
    }
    bed.dbSetup.close();
    server.dialect().dropDatabase(server, name);
}
