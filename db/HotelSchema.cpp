#include "HotelSchema.h"

#include "SqlConnection.h"
#include "SqlDialect.h"
#include "SqlError.h"
#include "SqlScript.h"

#include <QFile>

namespace {

QString resourceText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SqlError(QStringLiteral("Veritabanı şeması okunamadı: ") + path);
    return QString::fromUtf8(file.readAll());
}

} // namespace

QString HotelSchema::script(SqlEngine engine) {
    return resourceText(engine == SqlEngine::Postgres ? QStringLiteral(":/db/dbscript.sql")
                                                      : QStringLiteral(":/db/sqlite/schema.sql"));
}

void HotelSchema::create(SqlConnection& connection) {
    QStringList batches = SqlScript::batches(script(connection.engine()));
    // The server script begins by creating its database and moving into it;
    // here the database exists already.
    const auto connect = std::find_if(batches.begin(), batches.end(), [](const QString& batch) {
        return !SqlScript::connectTarget(batch).isEmpty();
    });
    if (connect != batches.end())
        batches.erase(batches.begin(), connect + 1);
    connection.dialect().installCompatibilityFunctions(connection);
    for (const QString& batch : batches)
        SqlScript::runBatch(connection, batch);
}
