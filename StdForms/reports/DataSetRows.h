#pragma once
// The rows of a framework dataset as an export reads them: chosen fields with their
// captions, from the first row to the last through the dataset's windowed reading (a long
// list is never held whole), leaving the dataset's current row where it was.
#include "CsvListWriter.h"
#include "SheetColumn.h"

#include <QList>
#include <QString>
#include <functional>

class TDDSet;

struct ExportField {
    int field = -1; // in the dataset
    QString caption;
    // The value as the list shows it (a code as its word); none: the stored value.
    std::function<QVariant(const QVariant&)> shown;
    // The list's own format of a date-time field ("HH:mm"); empty: the usual one.
    QString displayFormat;
};

class DataSetRows {
public:
    DataSetRows(TDDSet& dataSet, QList<ExportField> fields);
    // Every field of the dataset, captioned with its name in capitals (as on either engine).
    static QList<ExportField> AllFields(const TDDSet& dataSet);

    QList<SheetColumn> Columns() const;
    // The fields' names in capitals.
    QStringList FieldNames() const;
    // How many rows there are (a window counts them first).
    qint64 Count();
    // The rows from the first, as values and as texts.
    NextRow Rows();
    CsvListWriter::NextTexts Texts();

private:
    bool Read(QVariantList& values);

    TDDSet& dataSet_;
    QList<ExportField> fields_;
    qint64 count_ = -1;
    qint64 next_ = 0;
};
