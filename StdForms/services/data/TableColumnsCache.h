#pragma once
// Column facts are read once per database and table and kept for the run, so
// opening a dataset costs no extra round trip after the first time.
#include "TableColumns.h"

class TableColumnsCache {
public:
    // The table's columns; an empty list when they cannot be read.
    static QList<ColumnInfo> Columns(SqlConnection& connection, const QString& table);
    // Drops what is known (after columns were added).
    static void Forget();
};
