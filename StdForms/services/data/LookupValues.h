#pragma once
// The results of a lookup field's table, read only for the keys of the rows read: each block
// of a list asks for the keys it holds that are not known yet, so a lookup table of any
// length costs what the rows on the screen need. Every key with its result, in the order of
// the results (the list a combo box offers), is read only when asked for.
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
    // Keys asked for by one statement at most.
    static constexpr int KeysPerRead = 200;
    // Results kept at most; past it the kept ones are let go of (the rows read keep theirs).
    static constexpr int KeptMax = 20000;

    // Learns the kind and size of the field's result from its table; no row is read.
    void Describe(SqlConnection& connection, const TDDLookupField& field);

    // Of the keys given, those whose result is not known yet, each once; a key with an empty
    // value has no result and is left out.
    QList<QVariantList> Unknown(const QList<QVariantList>& keys) const;
    // The statement reading the results of at most KeysPerRead keys ("?" bound to values).
    QString ResultsText(const QList<QVariantList>& keys, QVariantList& values) const;
    // Keeps what that statement read (the key columns, then the result); a key asked for
    // without a row has no result.
    void Keep(const QList<QVariantList>& asked, const QList<QList<QVariant>>& rows);

    // The result of a key; empty when no row has it, it is not known, or a key value is empty.
    QVariant Result(const QVariantList& key) const;

    // The statement of every key with its result, ordered by the result.
    QString ChoicesText() const;
    void KeepChoices(const QList<QList<QVariant>>& rows);
    bool ChoicesRead() const { return choicesRead_; }
    const QList<LookupChoice>& Choices() const { return choices_; }

    FieldKind ResultKind() const { return resultKind_; }
    int ResultSize() const { return resultSize_; }

private:
    static QString KeyText(const QVariantList& key);
    QVariant StoredResult(const QVariant& value) const;
    QString KeyColumns() const;

    TDDLookupField field_;
    QHash<QString, QVariant> results_; // key text -> result (empty: no row has the key)
    QList<LookupChoice> choices_;
    bool choicesRead_ = false;
    FieldKind resultKind_ = FieldKind::String;
    int resultSize_ = 0;
};
