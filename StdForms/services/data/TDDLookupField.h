#pragma once
// A lookup field a form declares on its dataset: for each row it shows the result field of
// the row of another table whose key fields hold the row's key values (a room's type name
// for its type code). It is read-only; it changes when its key fields are set.
#include <QString>
#include <QStringList>

struct TDDLookupField {
    QString name;                // the field's own name, as grids and design files use it
    QStringList keyFields;       // fields of the dataset that hold the key
    QString lookupTable;         // the table the results come from
    QStringList lookupKeyFields; // its key fields, in the order of keyFields
    QString resultField;         // the field shown
};
