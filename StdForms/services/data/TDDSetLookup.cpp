// The framework dataset's lookup fields: they follow the data fields, and each row holds
// their results, found in the lookup tables read when the dataset opened.
#include "TDDSet.h"

#include "SqlError.h"
#include "TVelmoraDB.h"

// Lookup fields are appended after the data fields, so field number sources_.size() + n is lookup
// n, with its LookupValues in lookups_[n] and its key field indexes in lookupKeys_[n].
// AddLookupFields must run once the data fields are known, since it resolves key names with
// FieldIndex. FindLookups then reads every unknown key of a batch of rows, and FillLookups copies
// the kept results into each stored row. LookupChoices, LookupKey and SetLookupKey map a field
// back to its lookup for the editors.
void TDDSet::AddLookupFields() {
    lookups_.clear();
    lookupKeys_.clear();
    for (const TDDLookupField& lookup : std::as_const(LookupFields)) {
        QList<int> keys;
        for (const QString& key : lookup.keyFields) {
            const int field = FieldIndex(key);
            // A key naming no field of the dataset stops the open with an error.
            if (field < 0)
                throw SqlError(QStringLiteral("%1: '%2' alanının anahtarı '%3' bulunamadı")
                                   .arg(objectName(), lookup.name, key));
            keys << field;
        }
        // Own keys pair with the lookup table's key fields by position, so the counts must match
        // and at least one key is needed.
        if (keys.isEmpty() || keys.size() != lookup.lookupKeyFields.size())
            throw SqlError(QStringLiteral("%1: '%2' alanının anahtar alanları eşleşmiyor")
                               .arg(objectName(), lookup.name));
        LookupValues values;
        values.Describe(BoundConnection(), lookup);
        TDDFieldDef def;
        def.name = lookup.name;
        def.kind = values.ResultKind();
        def.size = values.ResultSize();
        def.fieldClass = FieldClass::Lookup;
        fields_ << def;
        // automatic_ and key_ take one entry per field so they stay as long as fields_, while
        // lookups_ and lookupKeys_ are indexed by the lookup's number.
        automatic_ << false;
        key_ << false;
        lookups_ << values;
        lookupKeys_ << keys;
    }
}

int TDDSet::LookupNumber(int field) const {
    // With 5 data sources, field 6 is lookup 1, and fields below 5 or past the last lookup give
    // -1.
    const int number = field - int(sources_.size());
    return number >= 0 && number < lookups_.size() ? number : -1;
}

// Reads the results of the rows' keys that are not known yet, a bounded number of keys per
// statement; raw: the rows as the query gave them, else as the dataset holds them.
void TDDSet::FindLookups(const QList<QList<QVariant>>& rows, bool raw) {
    for (int number = 0; number < lookups_.size(); ++number) {
        QList<QVariantList> keys;
        for (const QList<QVariant>& row : rows) {
            QVariantList key;
            for (const int field : lookupKeys_[number])
                key << row.value(raw ? sources_.value(field) : field);
            keys << key;
        }
        const QList<QVariantList> unknown = lookups_[number].Unknown(keys);
        // Unknown keys are asked in slices of KeysPerRead, the last slice shorter.
        for (int first = 0; first < unknown.size(); first += LookupValues::KeysPerRead) {
            const QList<QVariantList> asked = unknown.mid(first, LookupValues::KeysPerRead);
            QVariantList values;
            const QString text = lookups_[number].ResultsText(asked, values);
            lookups_[number].Keep(asked, Fetch(text, values).rows);
        }
    }
}

void TDDSet::FillLookups(QList<QVariant>& row) const {
    const int first = int(sources_.size());
    for (int number = 0; number < lookups_.size(); ++number) {
        QVariantList key;
        for (const int field : lookupKeys_[number])
            key << row.value(field);
        // A stored row starts with only the data fields, so it grows to hold the lookup's slot.
        if (row.size() <= first + number)
            row.resize(first + number + 1);
        row[first + number] = lookups_[number].Result(key);
    }
}

const TDDLookupField* TDDSet::Lookup(int field) const {
    const int number = LookupNumber(field);
    return number < 0 ? nullptr : &LookupFields.at(number);
}

const QList<LookupChoice>& TDDSet::LookupChoices(int field) {
    // A static empty list lets a reference be returned for a field that is no lookup.
    static const QList<LookupChoice> none;
    const int number = LookupNumber(field);
    if (number < 0)
        return none;
    LookupValues& lookup = lookups_[number];
    // The choices are read once per lookup and kept.
    if (!lookup.ChoicesRead())
        lookup.KeepChoices(Fetch(lookup.ChoicesText(), {}).rows);
    return lookup.Choices();
}

QVariantList TDDSet::LookupKey(int row, int field) {
    const int number = LookupNumber(field);
    QVariantList key;
    // A row outside the list gives an empty key.
    if (number >= 0 && row >= 0 && row < rows_.size())
        for (const int keyField : lookupKeys_[number])
            key << RowValue(row, keyField);
    return key;
}

void TDDSet::SetLookupKey(int field, const QVariantList& key) {
    const int number = LookupNumber(field);
    if (number < 0)
        return;
    const QList<int>& keyFields = lookupKeys_[number];
    // Key entries missing from a shorter key set their fields to a null value.
    for (int i = 0; i < keyFields.size(); ++i)
        SetFieldValue(keyFields[i], key.value(i));
}
