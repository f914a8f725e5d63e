#pragma once
// What the framework dataset needs to know about the columns of a table:
// their class, length, whether the database numbers them, the key and which must be filled.
#include "DataSetTypes.h"

#include <QList>
#include <QMetaType>
#include <QString>

class SqlConnection;

struct ColumnInfo {
    QString name;
    FieldKind kind = FieldKind::String;
    int size = 0;
    bool automatic = false;
    bool key = false;
    bool required = false; // NOT NULL without a default, and not numbered by the database
};

class TableColumns {
public:
    // The columns of the table in their order; empty when the table is not found.
    static QList<ColumnInfo> Read(SqlConnection& connection, const QString& table);

    // The field class of a declared type name (INTEGER, NVARCHAR(50), timestamp, ...).
    static FieldKind KindFromTypeName(const QString& typeName);
    // The length in a declared type name such as VARCHAR(50); 0 when none.
    static int SizeFromTypeName(const QString& typeName);
    // The field class of a value type the driver reported, for columns of no table.
    static FieldKind KindFromMetaType(QMetaType type);

private:
    static QList<ColumnInfo> ReadSqlite(SqlConnection& connection, const QString& table);
    static QList<ColumnInfo> ReadPostgres(SqlConnection& connection, const QString& table);
};
