#pragma once
// A list as CSV: a line of field names, then one line per row, every value in double quotes
// followed by ";" (a double quote inside a value doubled, so any value reads back as it was).
#include "ExportResult.h"
#include "SheetColumn.h"

#include <QIODevice>
#include <QStringList>

class CsvListWriter {
public:
    // Fills texts with the next row's values; false when there are no more.
    using NextTexts = std::function<bool(QStringList& texts)>;

    static ExportResult Write(QIODevice& device, const QStringList& names, const NextTexts& next,
                              const ExportProgress& progress);
    // One line, ending with CR LF.
    static QByteArray Line(const QStringList& texts);
};
