#pragma once
// What the list statement of a standard list form is made of: the dataset's own
// properties, the boxes of the filter row, the tab, the extra filter and the sort
// column. ListQueryBuilder turns it into the statement; the window only fills it in.
#include "DataSetTypes.h"
#include "SelectStatement.h"
#include "TDDLookupField.h"

#include <QList>
#include <QString>

// One box of the filter row: the column's field and what the user typed into it.
struct ListFilterBox {
    QString fieldName; // the column's field ("HESAPKODU" stands for KODU)
    FieldKind kind = FieldKind::String;
    QString text;
};

struct ListQuery {
    // the dataset's properties
    QString tableName;
    QString statement;      // a SELECT the list reads from in place of a table (a generic list)
    QString columns;        // eColumns; empty: every column
    QStringList conditions; // the dataset's own (TDDSet::Conditions): eFilter, eFilterUser, eFilterSube
    QString order;          // eOrder, used when no column is sorted
    bool distinct = false;
    QString rowLimit; // ListRowLimit: the TOP of a list without filter or tab conditions

    QList<ListFilterBox> boxes;
    // The list's lookup fields: the box of one holds a condition on its result field, and the
    // list keeps the rows whose key fields hold a key of the lookup rows it finds.
    QList<TDDLookupField> lookupFields;
    QString tabFilter;   // condition of the chosen tab (TabFilterCondition)
    QString extraFilter; // typed behind the operation password, taken as a condition
    QString sortColumn;  // field of the sorted column; empty: eOrder

    // the date filter of the design file
    bool dateFilterActive = false;
    QString dateFieldName;
    bool dateFieldHasTime = false;

    // "MADI1" boxes search both name fields when the list has MADI2 and the setting allows it
    bool searchBothNames = false;
};

// The statement in its parts, its text and the TOP it was built with (empty: every row).
struct ListStatement {
    SelectStatement select;
    QString text;
    QString top;
};
