#pragma once
// A list as an .xlsx workbook of one sheet, written row by row in libxlsxwriter's
// constant-memory mode, so a list of any length costs the same memory:
//   row 1: the heading (A) and the date (last column), row 2: the company (A) and the time,
//   row 3: the title merged over the columns, row 5: the column titles, from row 6 the rows,
//   then a line with the sums of the number columns.
// Cells keep their types (numbers, dates, texts); the columns are as wide as their texts.
#include "ExportResult.h"
#include "SheetColumn.h"

#include <QDateTime>
#include <QList>
#include <QString>

struct SheetHeading {
    QString sheetName;
    QString heading; // A1
    QString company; // A2
    QString title;   // row 3
    QDateTime madeAt;
    bool colouredBackgrounds = true; // white backgrounds when false
};

class XlsxListWriter {
public:
    // The row of the column titles and the first row of the list (0-based).
    static constexpr int kTitleRow = 4;
    static constexpr int kFirstDataRow = 5;

    // Writes the workbook to path (a file there is replaced).
    static ExportResult Write(const QString& path, const SheetHeading& heading,
                              const QList<SheetColumn>& columns, const NextRow& next,
                              const ExportProgress& progress);
};
