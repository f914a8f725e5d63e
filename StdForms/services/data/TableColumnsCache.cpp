#include "TableColumnsCache.h"

#include "SqlConnection.h"
#include "SqlError.h"

#include <QHash>

namespace {
QHash<QString, QList<ColumnInfo>>& Cache() {
    static QHash<QString, QList<ColumnInfo>> cache;
    return cache;
}

// The database a connection reaches, so two connections to one database share entries.
QString DatabaseKey(const SqlConnection& connection) {
    const SqlConnectionParameters& p = connection.parameters();
    if (p.engine == SqlEngine::Sqlite)
        return QStringLiteral("sqlite:") + p.filePath;
    return QStringLiteral("pg:%1:%2/%3").arg(p.host).arg(p.port).arg(p.database);
}
} // namespace

QList<ColumnInfo> TableColumnsCache::Columns(SqlConnection& connection, const QString& table) {
    const QString key = DatabaseKey(connection) + QLatin1Char('|') + table.toUpper();
    auto found = Cache().constFind(key);
    if (found != Cache().constEnd())
        return *found;
    QList<ColumnInfo> columns;
    try {
        columns = TableColumns::Read(connection, table);
    } catch (const SqlError&) {
        return {}; // the dataset then goes by the types the driver reports
    }
    if (!columns.isEmpty())
        Cache().insert(key, columns);
    return columns;
}

void TableColumnsCache::Forget() {
    Cache().clear();
}
