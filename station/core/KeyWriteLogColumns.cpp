/*
 * Describes the columns of the key write log list and turns their values into the text the list
 * shows. columns() holds the order and formats once, and fieldNames gives just the names. display
 * picks between the result's word, the column's own date/time format and plain text.
 */
#include "KeyWriteLogColumns.h"

#include "KeyWriteResult.h"
#include "SqlDateTimeValue.h"

#include <QDateTime>

const QList<KeyWriteLogColumns::Column>& KeyWriteLogColumns::columns() {
    static const QList<Column> list = {
        {"ANAHTARLOGID", {}},  {"KNO", {}},        {"ODANO", {}},     {"COUTTARIH", "dd.MM.yyyy"},
        {"COUTSAAT", "HH:mm"}, {"URETIMNO", {}},   {"ANAHTARNO", {}}, {"EKHAK1", {}},
        {"EKHAK2", {}},        {"EKHAK3", {}},     {"EKHAK4", {}},    {"EKHAK5", {}},
        {"KAYDEDEN", {}},      {"KAYITTARIH", {}}, {"SONUC", {}},
    };
    return list;
}

QStringList KeyWriteLogColumns::fieldNames() {
    QStringList names;
    for (const Column& column : columns())
        names << column.field;
    return names;
}

QString KeyWriteLogColumns::display(const QString& field, const QVariant& value) {
    // The result column is tested before the null check, so a null SONUC still goes through
    // fromColumn and shows the word for unknown, which is empty.
    if (field.compare(KeyWriteResult::columnName(), Qt::CaseInsensitive) == 0)
        return KeyWriteResult::text(KeyWriteResult::fromColumn(value));
    if (value.isNull())
        return {};
    for (const Column& column : columns()) {
        // Field names match regardless of case. Only the columns with a format, COUTTARIH and
        // COUTSAAT, are converted here.
        if (column.field.compare(field, Qt::CaseInsensitive) != 0 || column.displayFormat.isEmpty())
            continue;
        const QDateTime moment = SqlDateTimeValue::fromVariant(value);
        // A value that does not read as a date-time is shown as it is.
        return moment.isValid() ? moment.toString(column.displayFormat) : value.toString();
    }
    // Other date-time values, such as KAYITTARIH, show with the full date and seconds.
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString("dd.MM.yyyy HH:mm:ss");
    return value.toString();
}
