#include "LookupValues.h"

#include "SelectStatement.h"
#include "SqlConnection.h"
#include "SqlDateTimeValue.h"
#include "TableColumnsCache.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

void LookupValues::Read(SqlConnection& connection, const TDDLookupField& field) {
    byKey_.clear();
    choices_.clear();
    QStringList columns;
    for (const QString& key : field.lookupKeyFields)
        columns << SelectStatement::Bracketed(key);
    SelectStatement select;
    select.columns =
        columns.join(QLatin1Char(',')) + QLatin1Char(',') + SelectStatement::Bracketed(field.resultField);
    select.table = SelectStatement::TableText(field.lookupTable);
    select.orderBy = SelectStatement::Bracketed(field.resultField);
    QSqlQuery query = connection.exec(select.Text());
    const int resultColumn = int(field.lookupKeyFields.size());
    resultKind_ = TableColumns::KindFromMetaType(query.record().field(resultColumn).metaType());
    resultSize_ = 0;
    for (const ColumnInfo& column : TableColumnsCache::Columns(connection, field.lookupTable)) {
        if (column.name.compare(field.resultField, Qt::CaseInsensitive) == 0) {
            resultKind_ = column.kind;
            resultSize_ = column.size;
        }
    }
    while (query.next()) {
        LookupChoice choice;
        for (int i = 0; i < resultColumn; ++i)
            choice.key << query.value(i);
        choice.result = query.value(resultColumn);
        // Dates come as text from a file database; they are kept as moments like the dataset's.
        if (resultKind_ == FieldKind::DateTime && choice.result.typeId() == QMetaType::QString)
            choice.result = SqlDateTimeValue::fromVariant(choice.result);
        byKey_.insert(KeyText(choice.key), int(choices_.size()));
        choices_ << choice;
    }
    query.finish();
}

QVariant LookupValues::Result(const QVariantList& key) const {
    for (const QVariant& value : key)
        if (value.isNull())
            return QVariant();
    const auto found = byKey_.constFind(KeyText(key));
    return found == byKey_.constEnd() ? QVariant() : choices_.at(*found).result;
}

// Keys are compared as texts, so a code read as a number in one table and as a text in
// the other still meets.
QString LookupValues::KeyText(const QVariantList& key) {
    QStringList parts;
    for (const QVariant& value : key)
        parts << value.toString();
    return parts.join(QChar(0x1F));
}
