#pragma once
// One field of the current row of a framework dataset, as callers read and set it
// (ds.FieldByName("ODANO").AsString()). A light handle: it stays valid as long as
// the dataset keeps its field list (until the next open).
#include "DataSetTypes.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

class TDDSet;

// The definition of a field: its name as the database reports it, its class, length and
// whether it must be filled.
struct TDDFieldDef {
    QString name;
    FieldKind kind = FieldKind::String;
    int size = 0;
    bool required = false; // the table takes no row without it
    FieldClass fieldClass = FieldClass::Data;
};

class TDDField {
public:
    TDDField(TDDSet& dataSet, int index) : dataSet_(&dataSet), index_(index) {}

    int Index() const { return index_; }
    QString FieldName() const;
    FieldKind Kind() const;
    int Size() const;
    FieldClass Class() const;

    QVariant Value() const;
    QVariant OldValue() const;
    void SetValue(const QVariant& value);
    void Clear() { SetValue(QVariant()); }
    bool IsNull() const;

    QString AsString() const;
    int AsInteger() const;
    qint64 AsLargeInt() const;
    double AsFloat() const;
    bool AsBoolean() const;
    QDateTime AsDateTime() const;

    // The text of a value of this field's class (dates as dd.MM.yyyy HH:mm:ss).
    static QString DisplayText(FieldKind kind, const QVariant& value);

private:
    TDDSet* dataSet_;
    int index_;
};
