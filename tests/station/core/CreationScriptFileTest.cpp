/*
 * Checks that CreationScriptFile::supply writes DB/dbscript.sql under a home folder with the
 * Postgres hotel schema script in UTF-8 when the file is missing. A script already there, whatever
 * it holds, is kept and still counts as success.
 */
#include "CreationScriptFile.h"
#include "HotelSchema.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(CreationScriptFile, SuppliesTheProgramsScriptButKeepsOneAlreadyThere) {
    QTemporaryDir dir;
    ASSERT_TRUE(CreationScriptFile::supply(dir.path()));
    EXPECT_EQ(contentOf(dir.filePath("DB/dbscript.sql")), HotelSchema::script(SqlEngine::Postgres).toUtf8());

    QFile own(dir.filePath("DB/dbscript.sql"));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("CREATE DATABASE OTELADI\nGO\n");
    own.close();
    ASSERT_TRUE(CreationScriptFile::supply(dir.path()));
    EXPECT_EQ(contentOf(dir.filePath("DB/dbscript.sql")), "CREATE DATABASE OTELADI\nGO\n");
}
