#include "SqliteDialect.h"

#include "SqlConnection.h"
#include "SqlError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

QString SqliteDialect::timeOfDayText(const QString& expression) const {
    // Characters 12 to 16 of the text: for a 'YYYY-MM-DD HH:MM:SS' text that is HH:MM.
    return QStringLiteral("SUBSTR(") + expression + QStringLiteral(",12,5)");
}

QString SqliteDialect::quoteIdentifier(const QString& name) const {
    // A ] inside the name is removed rather than doubled, so "a]b" becomes [ab].
    return QLatin1Char('[') + QString(name).remove(u']') + QLatin1Char(']');
}

QString SqliteDialect::mappedTypeName(const QString& upperTypeName, bool hasMaxLength) const {
    // With a maximum length, VARBINARY becomes BLOB and every other name TEXT.
    if (hasMaxLength)
        return upperTypeName == u"VARBINARY" ? QStringLiteral("BLOB") : QStringLiteral("TEXT");
    if (upperTypeName == u"NTEXT")
        return QStringLiteral("TEXT");
    if (upperTypeName == u"BIT" || upperTypeName == u"TINYINT")
        return QStringLiteral("SMALLINT");
    if (upperTypeName == u"IMAGE" || upperTypeName == u"VARBINARY")
        return QStringLiteral("BLOB");
    if (upperTypeName == u"SMALLDATETIME")
        return QStringLiteral("DATETIME");
    if (upperTypeName == u"MONEY")
        return QStringLiteral("NUMERIC");
    // Empty for any type name not listed here.
    return {};
}

bool SqliteDialect::dropsTypeArguments(const QString& upperTypeName) const {
    return upperTypeName == u"VARBINARY";
}

QString SqliteDialect::autoNumberKeyColumn(const QString& column) const {
    return column + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
}

namespace {

bool hasSchemaObject(SqlConnection& connection, const QString& type, const QString& name) {
    // NOCASE makes 'Rooms' find a table stored as 'ROOMS'.
    return connection
               .scalar(QStringLiteral(
                           "SELECT COUNT(*) FROM sqlite_master WHERE type = ? AND name = ? COLLATE NOCASE"),
                       {type, name})
               .toInt() > 0;
}

} // namespace

bool SqliteDialect::tableExists(SqlConnection& connection, const QString& table) const {
    return hasSchemaObject(connection, QStringLiteral("table"), table);
}

bool SqliteDialect::viewExists(SqlConnection& connection, const QString& view) const {
    return hasSchemaObject(connection, QStringLiteral("view"), view);
}

bool SqliteDialect::columnExists(SqlConnection& connection, const QString& table,
                                 const QString& column) const {
    return connection
               .scalar(
                   QStringLiteral("SELECT COUNT(*) FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE"),
                   {table, column})
               .toInt() > 0;
}

bool SqliteDialect::isAutoNumberColumn(SqlConnection& connection, const QString& table,
                                       const QString& column) const {
    // Only the INTEGER PRIMARY KEY of a table declared with AUTOINCREMENT
    // (the only column that can carry it) is numbered by the database; a
    // plain INTEGER key is numbered by the program's counters.
    const QString definition =
        connection
            .scalar(QStringLiteral(
                        "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                    {table})
            .toString();
    // A quick text check on the stored CREATE statement; a table without the word anywhere cannot
    // autonumber.
    if (!definition.contains(QStringLiteral("AUTOINCREMENT"), Qt::CaseInsensitive))
        return false;
    QSqlQuery query =
        connection.execNative(QStringLiteral("SELECT name, type, pk FROM pragma_table_info('%1')")
                                  .arg(QString(table).replace(u'\'', QStringLiteral("''"))));
    int keyColumns = 0;
    bool isIntegerKey = false;
    while (query.next()) {
        if (query.value(2).toInt() == 0)
            continue;
        ++keyColumns;
        // Overwritten for each key column, so it counts only when the key has one column; a
        // two-column key gives keyColumns 2 and false.
        isIntegerKey = query.value(0).toString().compare(column, Qt::CaseInsensitive) == 0 &&
                       query.value(1).toString().compare(u"INTEGER", Qt::CaseInsensitive) == 0;
    }
    return keyColumns == 1 && isIntegerKey;
}

QString SqliteDialect::databaseFile(SqlConnection& server, const QString& name) {
    const QFileInfo place(server.parameters().filePath);
    // The connection's path may name a folder or a file; for "/data/hotel.db" and name x the file
    // is "/data/x.db".
    const QDir folder = place.isDir() ? QDir(place.absoluteFilePath()) : place.absoluteDir();
    return folder.filePath(name + QStringLiteral(".db"));
}

QStringList SqliteDialect::listDatabases(SqlConnection& server) const {
    const QFileInfo place(server.parameters().filePath);
    const QDir folder = place.isDir() ? QDir(place.absoluteFilePath()) : place.absoluteDir();
    QStringList names;
    for (const QFileInfo& file : folder.entryInfoList({QStringLiteral("*.db")}, QDir::Files, QDir::Name))
        names.append(file.completeBaseName());
    return names;
}

void SqliteDialect::createDatabase(SqlConnection& server, const QString& name) const {
    // The name is checked before it becomes part of a file path.
    if (!isValidDatabaseName(name))
        throw SqlError(QStringLiteral("Geçersiz veritabanı adı: ") + name);
    SqlConnection::createSqliteFile(databaseFile(server, name));
}

void SqliteDialect::dropDatabase(SqlConnection& server, const QString& name) const {
    if (!isValidDatabaseName(name))
        throw SqlError(QStringLiteral("Geçersiz veritabanı adı: ") + name);
    const QString file = databaseFile(server, name);
    // The database file and its -wal and -shm companions are removed; a missing file is ignored
    // because QFile::remove's result is not checked.
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(file + suffix);
}

void SqliteDialect::installCompatibilityFunctions(SqlConnection& connection) const {
    // Registered by the connection itself at every opening.
    connection.open();
}
