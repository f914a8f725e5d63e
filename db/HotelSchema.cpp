/*
 * Builds the hotel database. create installs the dialect's compatibility functions and then runs
 * the engine's schema script from the resources. loadDemoData fills the database inside one
 * transaction that is rolled back and rethrown on any exception. The two file helpers create a new
 * SQLite file and run one of these steps into it, removing the file and its -wal and -shm
 * companions if anything throws.
 */
#include "HotelSchema.h"

#include "HotelDemoData.h"
#include "SchemaScript.h"
#include "SqlConnection.h"
#include "SqlDialect.h"

#include <QFile>

QString HotelSchema::script(SqlEngine engine) {
    return SchemaScript::text(engine == SqlEngine::Postgres ? QStringLiteral(":/db/dbscript.sql")
                                                            : QStringLiteral(":/db/sqlite/schema.sql"));
}

void HotelSchema::create(SqlConnection& connection) {
    connection.dialect().installCompatibilityFunctions(connection);
    SchemaScript::runInto(connection, script(connection.engine()));
}

void HotelSchema::loadDemoData(SqlConnection& connection, const QDate& today) {
    connection.beginTransaction();
    try {
        HotelDemoData::load(connection, today);
        connection.commit();
    } catch (...) {
        connection.rollback();
        throw;
    }
}

namespace {

// A new SQLite file filled by fill; a failed filling leaves no file behind.
template <typename Fill> void createFileWith(const QString& path, Fill fill) {
    // Outside the try, so when creating the file throws, as it does for an existing file, nothing
    // is removed.
    SqlConnection::createSqliteFile(path);
    try {
        // Scoped inside the try, so the connection is closed before the handler removes the files.
        SqlConnection connection(SqlConnectionParameters::sqliteFile(path));
        fill(connection);
    } catch (...) {
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(path + suffix);
        throw;
    }
}

} // namespace

void HotelSchema::createDemoFile(const QString& path, const QDate& today) {
    createFileWith(path, [&](SqlConnection& connection) {
        create(connection);
        loadDemoData(connection, today);
    });
}

void HotelSchema::createEmptyFile(const QString& path) {
    createFileWith(path, [](SqlConnection& connection) { create(connection); });
}
