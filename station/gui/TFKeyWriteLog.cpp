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
    // The result of each write and the options are kept as numbers and read (and filtered) as words.
    SetValueWords(KeyWriteResult::columnName(), ResultWords());
    const ValueWords yesNo({{1, QStringLiteral("Evet")}, {0, QStringLiteral("Hayır")}});
    for (int option = 1; option <= 5; ++option)
        SetValueWords(QStringLiteral("EKHAK%1").arg(option), yesNo);
    SetReadOnly(true);
}

// The word of every result a write can have; the results are numbered from 1 without a gap.
ValueWords TFKeyWriteLog::ResultWords() {
    QList<ValueWords::Word> words;
    for (int code = 1; !KeyWriteResult::text(KeyWriteResult::Code(code)).isEmpty(); ++code)
        words << ValueWords::Word{code, KeyWriteResult::text(KeyWriteResult::Code(code))};
    return ValueWords(words);
}
