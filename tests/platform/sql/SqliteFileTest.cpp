// The SQLite file database: never created by accident, clear errors for a
// file that is not a database, and shared by several connections (WAL).
#include "SqlConnection.h"
#include "SqlError.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString openError(const QString& path) {
    SqlConnection connection(SqlConnectionParameters::sqliteFile(path));
    try {
        connection.exec("SELECT 1");
    } catch (const SqlError& error) {
        return error.text();
    }
    return {};
}

TEST(SqliteFileTest, MissingFileIsAnErrorAndStaysMissing) {
    QTemporaryDir folder;
    const QString path = folder.filePath("DB/VELMORA.db");
    EXPECT_TRUE(openError(path).startsWith("Veritabanı dosyası bulunamadı: "))
        << openError(path).toStdString();
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(SqliteFileTest, FileThatIsNotADatabaseGivesATurkishError) {
    QTemporaryDir folder;
    const QString path = folder.filePath("notes.db");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    EXPECT_TRUE(openError(path).startsWith("Dosya bir veritabanı değil: ")) << openError(path).toStdString();
    EXPECT_EQ(QFileInfo(path).size(), 4096);
}

TEST(SqliteFileTest, FolderIsNotADatabaseFile) {
    QTemporaryDir folder;
    EXPECT_FALSE(openError(folder.path()).isEmpty());
}

TEST(SqliteFileTest, CreateMakesTheFolderAndRefusesAnExistingFile) {
    QTemporaryDir folder;
    const QString path = folder.filePath("DB/NEW.db");
    SqlConnection::createSqliteFile(path);
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_THROW(SqlConnection::createSqliteFile(path), SqlError);
    SqlConnection connection(SqlConnectionParameters::sqliteFile(path));
    EXPECT_EQ(connection.scalar("PRAGMA journal_mode").toString(), "wal");
    // Guest data and password hashes: the file and its journal are the owner's alone.
    connection.exec("CREATE TABLE T (A INT)");
    const QFile::Permissions others =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    for (const QString& file : {path, path + "-wal"}) {
        ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString();
        EXPECT_EQ(QFile::permissions(file) & others, QFile::Permissions()) << file.toStdString();
    }
}

TEST(SqliteFileTest, TwoConnectionsShareOneFile) {
    QTemporaryDir folder;
    const QString path = folder.filePath("shared.db");
    SqlConnection::createSqliteFile(path);
    SqlConnection desk1(SqlConnectionParameters::sqliteFile(path));
    SqlConnection desk2(SqlConnectionParameters::sqliteFile(path));
    desk1.exec("CREATE TABLE ANAHTAR (ODANO NVARCHAR(15), SAYISI INT)");
    desk1.exec("INSERT INTO ANAHTAR VALUES ('101', 1)");

    // A writer's open transaction does not block a reader, who sees the last commit.
    desk1.beginTransaction();
    desk1.exec("UPDATE ANAHTAR SET SAYISI = 2");
    EXPECT_EQ(desk2.scalar("SELECT SAYISI FROM ANAHTAR").toInt(), 1);
    desk1.commit();
    EXPECT_EQ(desk2.scalar("SELECT SAYISI FROM ANAHTAR").toInt(), 2);

    // The second station writes after the first one's commit.
    desk2.exec("UPDATE ANAHTAR SET SAYISI = SAYISI + 1");
    EXPECT_EQ(desk1.scalar("SELECT SAYISI FROM ANAHTAR").toInt(), 3);
}

} // namespace
