// The framework dataset's lookup fields: they follow the data fields, and each row holds
// their results, found in the lookup tables read when the dataset opened.
#include "TDDSet.h"

#include "SqlError.h"
#include "TVelmoraDB.h"

void TDDSet::AddLookupFields() {
    lookups_.clear();
    lookupKeys_.clear();
    for (const TDDLookupField& lookup : std::as_const(LookupFields)) {
        QList<int> keys;
        for (const QString& key : lookup.keyFields) {
            const int field = FieldIndex(key);
            if (field < 0)
                throw SqlError(QStringLiteral("%1: '%2' alanının anahtarı '%3' bulunamadı")
                                   .arg(objectName(), lookup.name, key));
            keys << field;
        }
        if (keys.isEmpty() || keys.size() != lookup.lookupKeyFields.size())
            throw SqlError(QStringLiteral("%1: '%2' alanının anahtar alanları eşleşmiyor")
                               .arg(objectName(), lookup.name));
        LookupValues values;
        values.Read(BoundConnection(), lookup);
        TDDFieldDef def;
        def.name = lookup.name;
        def.kind = values.ResultKind();
        def.size = values.ResultSize();
        def.fieldClass = FieldClass::Lookup;
        fields_ << def;
        automatic_ << false;
        key_ << false;
        lookups_ << values;
        lookupKeys_ << keys;
    }
}

int TDDSet::LookupNumber(int field) const {
    const int number = field - int(sources_.size());
    return number >= 0 && number < lookups_.size() ? number : -1;
}

void TDDSet::FillLookups(QList<QVariant>& row) const {
    const int first = int(sources_.size());
    for (int number = 0; number < lookups_.size(); ++number) {
        QVariantList key;
        for (const int field : lookupKeys_[number])
            key << row.value(field);
        if (row.size() <= first + number)
            row.resize(first + number + 1);
        row[first + number] = lookups_[number].Result(key);
    }
}

const TDDLookupField* TDDSet::Lookup(int field) const {
    const int number = LookupNumber(field);
    return number < 0 ? nullptr : &LookupFields.at(number);
}

const QList<LookupChoice>& TDDSet::LookupChoices(int field) const {
    static const QList<LookupChoice> none;
    const int number = LookupNumber(field);
    return number < 0 ? none : lookups_.at(number).Choices();
}

QVariantList TDDSet::LookupKey(int row, int field) {
    const int number = LookupNumber(field);
    QVariantList key;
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
    for (int i = 0; i < keyFields.size(); ++i)
        SetFieldValue(keyFields[i], key.value(i));
}
