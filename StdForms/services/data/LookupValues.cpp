/*
 * Caches lookup results by key for one lookup field. Describe resets the caches and records the
 * result column's type; Unknown picks the keys not yet cached, ResultsText builds the query for
 * them, and Keep stores its rows. Result then answers from the cache alone. The full list of
 * choices is read separately through ChoicesText and KeepChoices. Keys are matched by their text
 * form from KeyText.
 */
#include "LookupValues.h"

#include "FilterConditions.h"
#include "SelectStatement.h"
#include "SqlConnection.h"
#include "SqlDateTimeValue.h"
#include "TableColumnsCache.h"

#include <QSet>
#include <algorithm>

// The kind and size stay String and 0 when the result column is not among the table's columns;
// names are matched ignoring case.
void LookupValues::Describe(SqlConnection& connection, const TDDLookupField& field) {
    field_ = field;
    results_.clear();
    choices_.clear();
    choicesRead_ = false;
    resultKind_ = FieldKind::String;
    resultSize_ = 0;
    for (const ColumnInfo& column : TableColumnsCache::Columns(connection, field.lookupTable)) {
        if (column.name.compare(field.resultField, Qt::CaseInsensitive) == 0) {
            resultKind_ = column.kind;
            resultSize_ = column.size;
        }
    }
}

QList<QVariantList> LookupValues::Unknown(const QList<QVariantList>& keys) const {
    QList<QVariantList> unknown;
    QSet<QString> seen;
    for (const QVariantList& key : keys) {
        // A key with any null part has no result and is never asked for; keys already cached, or
        // repeated within the batch, are left out too.
        if (std::any_of(key.begin(), key.end(), [](const QVariant& value) { return value.isNull(); }))
            continue;
        const QString text = KeyText(key);
        if (results_.contains(text) || seen.contains(text))
            continue;
        seen.insert(text);
        unknown << key;
    }
    return unknown;
}

QString LookupValues::KeyColumns() const {
    QStringList columns;
    for (const QString& key : field_.lookupKeyFields)
        columns << SelectStatement::Bracketed(key);
    return columns.join(QLatin1Char(','));
}

// One key column: [K] IN (?, ...); several: ([K1] = ? AND [K2] = ?) OR ...
QString LookupValues::ResultsText(const QList<QVariantList>& keys, QVariantList& values) const {
    SelectStatement select;
    select.columns = KeyColumns() + QLatin1Char(',') + SelectStatement::Bracketed(field_.resultField);
    select.table = SelectStatement::TableText(field_.lookupTable);
    // The values follow the marks: one per key for a single key column, otherwise each key's
    // values in key-column order.
    if (field_.lookupKeyFields.size() == 1) {
        QStringList marks;
        for (const QVariantList& key : keys) {
            marks << QStringLiteral("?");
            values << key.value(0);
        }
        select.where = SelectStatement::Bracketed(field_.lookupKeyFields.first()) + QStringLiteral(" IN (") +
                       marks.join(QLatin1Char(',')) + QLatin1Char(')');
    } else {
        QStringList alternatives;
        for (const QVariantList& key : keys) {
            QStringList equal;
            for (int i = 0; i < field_.lookupKeyFields.size(); ++i) {
                equal << SelectStatement::Bracketed(field_.lookupKeyFields[i]) + QStringLiteral(" = ?");
                values << key.value(i);
            }
            alternatives << FilterConditions::Join(equal);
        }
        select.where = FilterConditions::Any(alternatives);
    }
    return select.Text();
}

void LookupValues::Keep(const QList<QVariantList>& asked, const QList<QList<QVariant>>& rows) {
    // Rather than let the cache grow past KeptMax, the whole cache is dropped before the new batch
    // is stored.
    if (results_.size() + asked.size() > KeptMax)
        results_.clear();
    for (const QVariantList& key : asked)
        results_.insert(KeyText(key), QVariant());
    // Rows hold the key columns first and the result after them, in the order ResultsText selects
    // them.
    const int resultColumn = int(field_.lookupKeyFields.size());
    for (const QList<QVariant>& row : rows)
        results_.insert(KeyText(row.mid(0, resultColumn)), StoredResult(row.value(resultColumn)));
}

// Dates come as text from a file database; they are kept as moments like the dataset's.
QVariant LookupValues::StoredResult(const QVariant& value) const {
    if (resultKind_ == FieldKind::DateTime && value.typeId() == QMetaType::QString)
        return SqlDateTimeValue::fromVariant(value);
    return value;
}

QVariant LookupValues::Result(const QVariantList& key) const {
    // A key with a null part yields a null without touching the cache.
    for (const QVariant& value : key)
        if (value.isNull())
            return QVariant();
    return results_.value(KeyText(key));
}

QString LookupValues::ChoicesText() const {
    SelectStatement select;
    select.columns = KeyColumns() + QLatin1Char(',') + SelectStatement::Bracketed(field_.resultField);
    select.table = SelectStatement::TableText(field_.lookupTable);
    select.orderBy = SelectStatement::Bracketed(field_.resultField);
    return select.Text();
}

void LookupValues::KeepChoices(const QList<QList<QVariant>>& rows) {
    // choices_ is rebuilt in full and marked as read even when no rows came.
    choices_.clear();
    const int resultColumn = int(field_.lookupKeyFields.size());
    for (const QList<QVariant>& row : rows)
        choices_ << LookupChoice{row.mid(0, resultColumn), StoredResult(row.value(resultColumn))};
    choicesRead_ = true;
}

// Keys are compared as texts, so a code read as a number in one table and as a text in
// the other still meets.
QString LookupValues::KeyText(const QVariantList& key) {
    // Each part's text is joined with QChar(0x1F), so keys such as 1,23 and 12,3 give different
    // texts, while 5 read as a number and "5" read as text give the same.
    QStringList parts;
    for (const QVariant& value : key)
        parts << value.toString();
    return parts.join(QChar(0x1F));
}
