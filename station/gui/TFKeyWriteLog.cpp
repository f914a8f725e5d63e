#include "TFKeyWriteLog.h"

#include "KeyWriteLogColumns.h"
#include "KeyWriteResult.h"

TFKeyWriteLog::TFKeyWriteLog(FormContext& context, QWidget* parent) : TFStdAdo(context, parent) {
    setObjectName(QStringLiteral("FKeyWriteLog"));
    SetCaption(QStringLiteral("Anahtar Yazma Logu"));
    TDDSet& log = tDBG();
    log.setObjectName(QStringLiteral("tDBG"));
    log.eTableName = KeyWriteLogColumns::tableName();
    log.eColumns = KeyWriteLogColumns::fieldNames().join(QLatin1Char(','));
    log.eOrder = QStringLiteral("ANAHTARLOGID");
    for (const KeyWriteLogColumns::Column& column : KeyWriteLogColumns::columns())
        if (!column.displayFormat.isEmpty())
            SetDisplayFormat(column.field, column.displayFormat);
    // The result of each write is kept as a number and read as words.
    SetValueText(KeyWriteResult::columnName(), [](const QVariant& value) {
        return KeyWriteResult::text(KeyWriteResult::fromColumn(value));
    });
    SetReadOnly(true);
}
