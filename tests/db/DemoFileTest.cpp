// The demo hotel as a new SQLite file, for the demo and the station's first start.
#include "HotelSchema.h"
#include "SqlConnection.h"
#include "SqlError.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(DemoFileTest, CreatesAFileWithTheDemoHotel) {
    QTemporaryDir folder;
    const QString path = folder.filePath("DB/VELMORA.db");
    HotelSchema::createDemoFile(path, QDate(2025, 3, 10));
    SqlConnection connection(SqlConnectionParameters::sqliteFile(path));
    EXPECT_EQ(connection.scalar("SELECT COUNT(*) FROM ODALAR").toInt(), 40);
    EXPECT_GT(connection.scalar("SELECT COUNT(*) FROM RES WHERE DURUM='I'").toInt(), 15);
    EXPECT_GT(connection.scalar("SELECT COUNT(*) FROM RES WHERE DURUM='R'").toInt(), 5);
    EXPECT_EQ(connection.scalar("SELECT MAX(COUTTARIHI) FROM RES WHERE DURUM='I'").toString(),
              "2025-03-16 00:00:00");
    // The program's connections check references; the demo data breaks none.
    EXPECT_EQ(connection.scalar("PRAGMA foreign_keys").toInt(), 1);
    EXPECT_FALSE(connection.exec("PRAGMA foreign_key_check").next());
}

TEST(DemoFileTest, AnExistingFileIsLeftAlone) {
    QTemporaryDir folder;
    const QString path = folder.filePath("VELMORA.db");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("keep me");
    file.close();
    EXPECT_THROW(HotelSchema::createDemoFile(path), SqlError);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "keep me");
}

} // namespace
