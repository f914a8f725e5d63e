#include "TableColumns.h"

#include "SqlConnection.h"
#include "SqlDialect.h"
#include "SqlTexts.h"

#include <QRegularExpression>
#include <QSqlQuery>

QList<ColumnInfo> TableColumns::Read(SqlConnection& connection, const QString& table) {
    // An empty name returns an empty list without a query, which callers treat the same as a table
    // not found.
    if (table.isEmpty())
        return {};
    // Any engine other than PostgreSQL takes the SQLite path.
    return connection.engine() == SqlEngine::Postgres ? ReadPostgres(connection, table)
                                                      : ReadSqlite(connection, table);
}

QList<ColumnInfo> TableColumns::ReadSqlite(SqlConnection& connection, const QString& table) {
    QList<ColumnInfo> columns;
    QSqlQuery query =
        connection.exec(QStringLiteral("PRAGMA table_info(") + QuotedSql(table) + QLatin1Char(')'));
    while (query.next()) {
        ColumnInfo column;
        column.name = query.value(1).toString();
        const QString type = query.value(2).toString();
        column.kind = KindFromTypeName(type);
        column.size = SizeFromTypeName(type);
        // pk is the column's place in the primary key, counted from 1, so every column of a
        // compound key is marked.
        column.key = query.value(5).toInt() > 0;
        // A NOT NULL column with a default is not required, because the database fills it.
        column.required = query.value(3).toInt() != 0 && query.value(4).isNull();
        columns << column;
    }
    query.finish();
    // Only an INTEGER key column can be numbered by SQLite itself.
    for (ColumnInfo& column : columns) {
        // For example, ID INTEGER PRIMARY KEY that the dialect reports as numbered becomes AutoInc
        // and is no longer required.
        if (column.key && column.kind == FieldKind::Integer &&
            connection.dialect().isAutoNumberColumn(connection, table, column.name)) {
            column.automatic = true;
            column.kind = FieldKind::AutoInc;
            column.required = false;
        }
    }
    return columns;
}

QList<ColumnInfo> TableColumns::ReadPostgres(SqlConnection& connection, const QString& table) {
    // The name is lowered because PostgreSQL stores unquoted names in lower case, so Guest matches
    // 'guest'. It is matched only in current_schema().
    const QString name = QuotedSql(table.toLower());
    QSqlQuery query = connection.exec(
        QStringLiteral(
            "SELECT c.column_name, c.data_type, c.character_maximum_length, "
            "CASE WHEN c.is_identity = 'YES' OR c.column_default LIKE 'nextval(%' THEN 1 ELSE 0 END, "
            "CASE WHEN EXISTS (SELECT 1 FROM information_schema.table_constraints t "
            "JOIN information_schema.key_column_usage k ON k.constraint_name = t.constraint_name "
            "AND k.table_schema = t.table_schema AND k.table_name = t.table_name "
            "WHERE t.constraint_type = 'PRIMARY KEY' AND t.table_schema = c.table_schema "
            "AND t.table_name = c.table_name AND k.column_name = c.column_name) THEN 1 ELSE 0 END, "
            "CASE WHEN c.is_nullable = 'NO' AND c.column_default IS NULL AND c.is_identity = 'NO' "
            "THEN 1 ELSE 0 END "
            "FROM information_schema.columns c WHERE c.table_schema = current_schema() "
            "AND c.table_name = ") +
        name + QStringLiteral(" ORDER BY c.ordinal_position"));
    QList<ColumnInfo> columns;
    while (query.next()) {
        ColumnInfo column;
        column.name = query.value(0).toString();
        // A column counts as numbered by the database when it is an identity column or its default
        // starts with nextval(.
        column.automatic = query.value(3).toInt() == 1;
        // The automatic flag wins over the type name, so a serial integer column becomes AutoInc
        // and not Integer.
        column.kind = column.automatic ? FieldKind::AutoInc : KindFromTypeName(query.value(1).toString());
        // character_maximum_length is NULL for columns that are not character types, and it reads
        // as 0 here.
        column.size = query.value(2).toInt();
        column.key = query.value(4).toInt() == 1;
        column.required = query.value(5).toInt() == 1;
        columns << column;
    }
    return columns;
}

// The order of the tests matters. Binary types are tested first, and character types before
// numbers. For example, NVARCHAR(50) gives String, TEXT gives Memo, TEXT(20) gives String, BIGINT
// and INT8 give LargeInt, TINYINT gives SmallInt, and timestamp gives DateTime after upper-casing.
// Anything unmatched is a String.
FieldKind TableColumns::KindFromTypeName(const QString& typeName) {
    const QString type = typeName.toUpper();
    if (type.contains(QLatin1String("BLOB")) || type.contains(QLatin1String("BYTEA")) ||
        type.contains(QLatin1String("IMAGE")) || type.contains(QLatin1String("BINARY")))
        return FieldKind::Blob;
    if (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("CLOB")))
        return FieldKind::String;
    if (type.contains(QLatin1String("TEXT")))
        return SizeFromTypeName(type) > 0 ? FieldKind::String : FieldKind::Memo;
    if (type.contains(QLatin1String("INT"))) {
        if (type.contains(QLatin1String("SMALL")) || type.contains(QLatin1String("TINY")) ||
            type == QLatin1String("INT2"))
            return FieldKind::SmallInt;
        if (type.contains(QLatin1String("BIG")) || type == QLatin1String("INT8"))
            return FieldKind::LargeInt;
        return FieldKind::Integer;
    }
    if (type.contains(QLatin1String("BOOL")) || type == QLatin1String("BIT"))
        return FieldKind::Boolean;
    if (type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("FLOA")) ||
        type.contains(QLatin1String("DOUB")) || type.contains(QLatin1String("NUMERIC")) ||
        type.contains(QLatin1String("DECIMAL")) || type.contains(QLatin1String("MONEY")))
        return FieldKind::Float;
    if (type.contains(QLatin1String("DATE")) || type.contains(QLatin1String("TIME")))
        return FieldKind::DateTime;
    return FieldKind::String;
}

int TableColumns::SizeFromTypeName(const QString& typeName) {
    // Only the first number after "(" is taken, so NUMERIC(10,2) gives 10 and VARCHAR gives 0.
    static const QRegularExpression size(QStringLiteral("\\(\\s*(\\d+)"));
    const QRegularExpressionMatch match = size.match(typeName);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

FieldKind TableColumns::KindFromMetaType(QMetaType type) {
    // Character-sized integers count as SmallInt; QString and every type not listed fall to
    // String.
    switch (type.id()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
        return FieldKind::SmallInt;
    case QMetaType::Int:
    case QMetaType::UInt:
        return FieldKind::Integer;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return FieldKind::LargeInt;
    case QMetaType::Double:
    case QMetaType::Float:
        return FieldKind::Float;
    case QMetaType::Bool:
        return FieldKind::Boolean;
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
        return FieldKind::DateTime;
    case QMetaType::QByteArray:
        return FieldKind::Blob;
    default:
        return FieldKind::String;
    }
}
