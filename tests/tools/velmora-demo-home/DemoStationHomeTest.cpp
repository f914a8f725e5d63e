/*
 * Prepares a demo station home twice in one folder and checks what it leaves behind: the database
 * choice and file path in Database.Ini, kept unreadable by group and others, a single COM1 device
 * mapping in the SQLite database that points to the newest path, and a demo hotel with rooms.
 */
#include "DemoStationHome.h"
#include "IniFile.h"
#include "SqlConnection.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(DemoStationHome, PreparesTheFileDatabaseChoiceAndMapsCom1AgainOnEachRun) {
    QTemporaryDir dir;
    DemoStationHome::prepare(dir.path(), "/dev/pts/7");
    // The second run must replace the mapping, not add another one.
    DemoStationHome::prepare(dir.path(), "/dev/pts/9"); // a new simulator on the next run

    IniFile ini(dir.filePath("Database.Ini"));
    ini.load();
    EXPECT_EQ(ini.value("Database", "SQL Server 2000"), "0");
    EXPECT_EQ(ini.value("Hotel", "Veri Tabanı Dosyası"), "DB/VELMORA.db");
    // Masking out the group and other read bits must leave no permission set.
    EXPECT_EQ(QFile::permissions(dir.filePath("Database.Ini")) & (QFile::ReadGroup | QFile::ReadOther),
              QFile::Permissions());

    SqlConnection db(SqlConnectionParameters::sqliteFile(dir.filePath("DB/VELMORA.db")));
    QSqlQuery mapped = db.exec("SELECT VALUESTR FROM CONFIG WHERE KEYNAME = 'COM1 Aygit Yolu'");
    ASSERT_TRUE(mapped.next());
    EXPECT_EQ(mapped.value(0).toString(), "/dev/pts/9");
    EXPECT_FALSE(mapped.next()) << "one mapping, not one per run";
    EXPECT_GT(db.scalar("SELECT COUNT(*) FROM ODALAR").toInt(), 0) << "the demo hotel";
}
