#pragma once
// The rows of a lookup field's table, read once when its dataset opens: the result of each
// key, and every key with its result in the order of the results (the list a combo box
// offers). A dataset of a million rows thus looks its results up in memory.
#include "DataSetTypes.h"
#include "TDDLookupField.h"

#include <QHash>
#include <QList>
#include <QVariant>

class SqlConnection;

struct LookupChoice {
    QVariantList key;
    QVariant result;
};

class LookupValues {
public:
    // Reads the keys and results of the field's table, ordered by the result.
    void Read(SqlConnection& connection, const TDDLookupField& field);

    // The result of a key; empty when no row has it (or a key value is empty).
    QVariant Result(const QVariantList& key) const;
    const QList<LookupChoice>& Choices() const { return choices_; }
    FieldKind ResultKind() const { return resultKind_; }
    int ResultSize() const { return resultSize_; }

private:
    static QString KeyText(const QVariantList& key);

    QHash<QString, int> byKey_; // key text -> choice
    QList<LookupChoice> choices_;
    FieldKind resultKind_ = FieldKind::String;
    int resultSize_ = 0;
};
