/*
 * Loads a schema script from the resources as UTF-8, throwing SqlError when it cannot be opened,
 * and runs it batch by batch on a connection, starting after the first batch that names a connect
 * target.
 */
#include "SchemaScript.h"

#include "SqlError.h"
#include "SqlScript.h"

#include <QFile>

QString SchemaScript::text(const QString& resourcePath) {
    QFile file(resourcePath);
    if (!file.open(QIODevice::ReadOnly))
        throw SqlError(QStringLiteral("Veritabanı şeması okunamadı: ") + resourcePath);
    return QString::fromUtf8(file.readAll());
}

void SchemaScript::runInto(SqlConnection& connection, const QString& scriptText) {
    QStringList batches = SqlScript::batches(scriptText);
    const auto connect = std::find_if(batches.begin(), batches.end(), [](const QString& batch) {
        return !SqlScript::connectTarget(batch).isEmpty();
    });
    // Without a connect batch every batch runs; with one, it and every batch before it are
    // dropped, so the batches create, connect, table run only table.
    if (connect != batches.end())
        batches.erase(batches.begin(), connect + 1);
    for (const QString& batch : batches)
        SqlScript::runBatch(connection, batch);
}
