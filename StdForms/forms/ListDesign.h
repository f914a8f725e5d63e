#pragma once
// What a form design file says about the list page: its columns, mandatory fields,
// page titles, the date filter, whether the grid takes input, and the tab filter; and
// about the detail and record-detail grids.
// Reading writes the defaults the file lacks, as stations before did.
#include "DesignColumn.h"

#include <QList>
#include <QString>
#include <QStringList>

class ListDesignFile;
class TDDSet;

struct ListDesign {
    QList<DesignColumn> columns;
    QStringList mandatoryFields;
    bool dateFilterActive = false;
    QString dateFieldName;
    bool dateFieldHasTime = false;
    bool gridReadOnly = false;
    QString listTitle, cardTitle, detailTitle;
    // tab filter: the field, the tab width (below 2: tabs fit their text), the statement
    // whose first column gives the values, else the values listed under "1" to "100"
    QString tabFieldName;
    int tabWidth = 0;
    QString tabStatement;
    QStringList tabValues;

    // The detail grid: its columns ("Detay Alanlar") and whether it takes input.
    QList<DesignColumn> detailColumns;
    bool detailGridReadOnly = false;
    // The record-detail grid: its columns ("Record Form Detay Alanlar"), the column that gets
    // an ellipsis button and the lookup column whose list drops down when it is entered.
    QList<DesignColumn> recordDetailColumns;
    QString editButtonColumn, autoOpenColumn;

    static ListDesign Read(ListDesignFile& file, const QString& caption);
    // The parts of the file for the detail grids of a form that has them; an empty section
    // takes the grid's current columns.
    void ReadDetail(ListDesignFile& file, const QList<DesignColumn>& gridColumns);
    void ReadRecordDetail(ListDesignFile& file, const QList<DesignColumn>& gridColumns);
    // A new design file from the grid's columns; the columns whose field the table requires
    // become its mandatory fields, unless the file names its own.
    static void WriteNew(ListDesignFile& file, const QList<DesignColumn>& columns, const TDDSet& list);
};
