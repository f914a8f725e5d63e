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

void HotelSchema::createDemoFile(const QString& path, const QDate& today) {
    SqlConnection::createSqliteFile(path);
    try {
        SqlConnection connection(SqlConnectionParameters::sqliteFile(path));
        create(connection);
        loadDemoData(connection, today);
    } catch (...) {
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(path + suffix);
        throw;
    }
}
