/*
 * Reads a dataset's values for a text layout. Lookups use an own row counter: it starts at the row
 * that was current when the object was made, and First and Next step it over every row, so the
 * dataset's current row is not set.
 */
#include "DataSetRecords.h"

#include "TDDSet.h"

namespace {

// True/false fields read as whole numbers; any kind not listed reads as text.
LayoutFieldKind LayoutKindOf(FieldKind kind) {
    switch (kind) {
    case FieldKind::SmallInt:
    case FieldKind::Integer:
    case FieldKind::LargeInt:
    case FieldKind::AutoInc:
    case FieldKind::Boolean:
        return LayoutFieldKind::Integer;
    case FieldKind::Float:
        return LayoutFieldKind::Float;
    case FieldKind::DateTime:
        return LayoutFieldKind::DateTime;
    default:
        return LayoutFieldKind::Text;
    }
}

} // namespace

DataSetRecords::DataSetRecords(TDDSet& dataSet) : dataSet_(dataSet), row_(dataSet.CurrentRow()) {}

std::optional<LayoutValue> DataSetRecords::Field(const QString& name) {
    const int index = dataSet_.FieldIndex(name);
    return index < 0 ? std::nullopt : FieldAt(index);
}

std::optional<LayoutValue> DataSetRecords::FieldAt(int index) {
    // A field index or a row out of range gives nothing, as an unknown name does.
    if (index < 0 || index >= dataSet_.FieldCount() || row_ < 0 || row_ >= dataSet_.RecordCount())
        return std::nullopt;
    return LayoutValue{dataSet_.RowValue(row_, index), LayoutKindOf(dataSet_.FieldDef(index).kind)};
}

bool DataSetRecords::First() {
    count_ = dataSet_.CountAllRows();
    row_ = 0;
    return count_ > 0;
}

// Before any First the count is -1, so Next returns false.
bool DataSetRecords::Next() {
    return ++row_ < count_;
}
