#pragma once
// What a list writer needs to know of a column: its title and what its cells hold.
#include <QString>
#include <QVariant>
#include <functional>

enum class CellKind {
    Text,    // written as text
    Integer, // a whole number with thousands separators
    Number,  // a number with `decimals` decimals
    DateTime // a date, a moment or a time of day, shown in `dateFormat`
};

struct SheetColumn {
    QString title;
    CellKind kind = CellKind::Text;
    int decimals = 2;
    // A spreadsheet number format ("dd.mm.yyyy hh:mm"); empty: the date alone when the moment
    // is at midnight, else the date and the time.
    QString dateFormat;
};

// Fills row with the next row's values (one per column); false when there are no more.
using NextRow = std::function<bool(QVariantList& row)>;
// Told the rows written so far now and then; false stops the writing.
using ExportProgress = std::function<bool(qint64 rows)>;
