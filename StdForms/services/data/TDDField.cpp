/*
 * Reads and writes one field of the dataset's current row by index. Each accessor goes back to the
 * dataset, so the handle holds no value of its own and follows whichever row is current.
 * Conversions are QVariant's, and AsString formats through DisplayText.
 */
#include "TDDField.h"

#include "TDDSet.h"

QString TDDField::FieldName() const {
    return dataSet_->FieldDef(index_).name;
}
FieldKind TDDField::Kind() const {
    return dataSet_->FieldDef(index_).kind;
}
int TDDField::Size() const {
    return dataSet_->FieldDef(index_).size;
}
FieldClass TDDField::Class() const {
    return dataSet_->FieldDef(index_).fieldClass;
}

QVariant TDDField::Value() const {
    return dataSet_->FieldValue(index_);
}
QVariant TDDField::OldValue() const {
    return dataSet_->FieldOldValue(index_);
}
void TDDField::SetValue(const QVariant& value) {
    dataSet_->SetFieldValue(index_, value);
}
bool TDDField::IsNull() const {
    return Value().isNull();
}

QString TDDField::AsString() const {
    return DisplayText(Kind(), Value());
}
int TDDField::AsInteger() const {
    return Value().toInt();
}
qint64 TDDField::AsLargeInt() const {
    return Value().toLongLong();
}
double TDDField::AsFloat() const {
    return Value().toDouble();
}
bool TDDField::AsBoolean() const {
    // True for a non-zero number or the exact text "true", so "1" gives true while "True" gives
    // false.
    return Value().toInt() != 0 || Value().toString() == QLatin1String("true");
}
QDateTime TDDField::AsDateTime() const {
    return Value().toDateTime();
}

// A null of any kind gives empty text before the kind is checked, so a null blob is empty rather
// than (BLOB). A double is written with 15 significant digits, so 0.1+0.2 shows as 0.3.
QString TDDField::DisplayText(FieldKind kind, const QVariant& value) {
    if (value.isNull())
        return QString();
    if (kind == FieldKind::Blob)
        return QStringLiteral("(BLOB)");
    if (value.typeId() == QMetaType::QDateTime) {
        const QDateTime at = value.toDateTime();
        // A date without a time of day shows as the date alone.
        if (at.time() == QTime(0, 0))
            return at.toString(QStringLiteral("dd.MM.yyyy"));
        return at.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}
