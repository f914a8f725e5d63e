/*
 * Checks the demo station home on a file database. After two prepare runs, Database.Ini chooses
 * the SQLite file by the path DB/VELMORA.db, relative to the home, and is not readable by group or
 * others. The database holds the demo hotel, and its COM1 device mapping holds only the device of
 * the latest run. The file also checks that the creation script is supplied once and then kept.
 */
#include "DemoStationHome.h"
#include "CreationScriptFile.h"
#include "HotelSchema.h"
#include "IniFile.h"
#include "SqlConnection.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(DemoStationHome, PreparesTheFileDatabaseChoiceAndMapsCom1AgainOnEachRun) {
    QTemporaryDir dir;
    DemoStationHome::prepare(dir.path(), "/dev/pts/7");
    DemoStationHome::prepare(dir.path(), "/dev/pts/9"); // a new simulator on the next run

    IniFile ini(dir.filePath("Database.Ini"));
    ini.load();
    EXPECT_EQ(ini.value("Database", "SQL Server 2000"), "0");
    EXPECT_EQ(ini.value("Hotel", "Veri Tabanı Dosyası"), "DB/VELMORA.db");
    // Only the read bits of group and others are checked here.
    EXPECT_EQ(QFile::permissions(dir.filePath("Database.Ini")) & (QFile::ReadGroup | QFile::ReadOther),
              QFile::Permissions());

    SqlConnection db(SqlConnectionParameters::sqliteFile(dir.filePath("DB/VELMORA.db")));
    QSqlQuery mapped = db.exec("SELECT VALUESTR FROM CONFIG WHERE KEYNAME = 'COM1 Aygit Yolu'");
    ASSERT_TRUE(mapped.next());
    EXPECT_EQ(mapped.value(0).toString(), "/dev/pts/9");
    EXPECT_FALSE(mapped.next()) << "one mapping, not one per run";
    EXPECT_GT(db.scalar("SELECT COUNT(*) FROM ODALAR").toInt(), 0) << "the demo hotel";
}

TEST(CreationScriptFile, SuppliesTheProgramsScriptButKeepsOneAlreadyThere) {
    QTemporaryDir dir;
    // The script written is the Postgres one, even in a home whose hotel data is a SQLite file.
    ASSERT_TRUE(CreationScriptFile::supply(dir.path()));
    EXPECT_EQ(contentOf(dir.filePath("DB/dbscript.sql")), HotelSchema::script(SqlEngine::Postgres).toUtf8());

    QFile own(dir.filePath("DB/dbscript.sql"));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("CREATE DATABASE OTELADI\nGO\n");
    own.close();
    ASSERT_TRUE(CreationScriptFile::supply(dir.path()));
    EXPECT_EQ(contentOf(dir.filePath("DB/dbscript.sql")), "CREATE DATABASE OTELADI\nGO\n");
}
