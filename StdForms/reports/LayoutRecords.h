#pragma once
// What a text layout reads its values from: the fields of a current record (by name, case
// ignored, or by 0-based index) and, for the detail line, the records one after another.
#include <QVariant>
#include <optional>

enum class LayoutFieldKind { Text, Integer, Float, Currency, DateTime };

struct LayoutValue {
    QVariant value;
    LayoutFieldKind kind = LayoutFieldKind::Text;
};

class LayoutRecords {
public:
    virtual ~LayoutRecords() = default;
    // The field of the current record; nothing when there is no such field.
    virtual std::optional<LayoutValue> Field(const QString& name) = 0;
    virtual std::optional<LayoutValue> FieldAt(int index) = 0;
    // Moves to the first record; false when there is none.
    virtual bool First() = 0;
    // Moves to the next record; false after the last.
    virtual bool Next() = 0;
};
