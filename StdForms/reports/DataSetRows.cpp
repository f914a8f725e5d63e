#include "DataSetRows.h"

#include "TDDField.h"
#include "TDDSet.h"

namespace {

CellKind KindOf(FieldKind kind) {
    switch (kind) {
    case FieldKind::SmallInt:
    case FieldKind::Integer:
    case FieldKind::LargeInt:
    case FieldKind::AutoInc:
        return CellKind::Integer;
    case FieldKind::Float:
        return CellKind::Number;
    case FieldKind::DateTime:
        return CellKind::DateTime;
    default:
        return CellKind::Text;
    }
}

// A list's date format ("dd.MM.yyyy HH:mm") as a spreadsheet number format: the sheet tells
// months from minutes by their place, so both are written in small letters.
QString SheetDateFormat(const QString& displayFormat) {
    return displayFormat.toLower();
}

} // namespace

DataSetRows::DataSetRows(TDDSet& dataSet, QList<ExportField> fields)
    : dataSet_(dataSet), fields_(std::move(fields)) {}

QList<ExportField> DataSetRows::AllFields(const TDDSet& dataSet) {
    QList<ExportField> fields;
    for (int field = 0; field < dataSet.FieldCount(); ++field)
        fields << ExportField{field, dataSet.FieldDef(field).name.toUpper(), {}, {}};
    return fields;
}

QList<SheetColumn> DataSetRows::Columns() const {
    QList<SheetColumn> columns;
    for (const ExportField& field : fields_) {
        SheetColumn column;
        column.title = field.caption;
        const FieldKind kind = dataSet_.FieldDef(field.field).kind;
        // A value shown as a word, and a true/false field, are written as the list shows them.
        column.kind = field.shown || kind == FieldKind::Boolean ? CellKind::Text : KindOf(kind);
        column.dateFormat = SheetDateFormat(field.displayFormat);
        columns << column;
    }
    return columns;
}

QStringList DataSetRows::FieldNames() const {
    QStringList names;
    for (const ExportField& field : fields_)
        names << dataSet_.FieldDef(field.field).name.toUpper();
    return names;
}

qint64 DataSetRows::Count() {
    if (count_ < 0)
        count_ = dataSet_.CountAllRows();
    return count_;
}

bool DataSetRows::Read(QVariantList& values) {
    if (next_ >= Count())
        return false;
    // RowValue reads the block of a row the window does not hold, letting far blocks go.
    const int row = int(next_++);
    values.clear();
    for (const ExportField& field : fields_) {
        const QVariant value = dataSet_.RowValue(row, field.field);
        values << (field.shown ? field.shown(value) : value);
    }
    return true;
}

NextRow DataSetRows::Rows() {
    next_ = 0;
    return [this](QVariantList& values) { return Read(values); };
}

CsvListWriter::NextTexts DataSetRows::Texts() {
    next_ = 0;
    return [this, values = QVariantList()](QStringList& texts) mutable {
        if (!Read(values))
            return false;
        texts.clear();
        for (int i = 0; i < fields_.size(); ++i) {
            const ExportField& field = fields_[i];
            const QVariant& value = values[i];
            if (!field.displayFormat.isEmpty() && value.typeId() == QMetaType::QDateTime)
                texts << value.toDateTime().toString(field.displayFormat);
            else
                texts << TDDField::DisplayText(dataSet_.FieldDef(field.field).kind, value);
        }
        return true;
    };
}
