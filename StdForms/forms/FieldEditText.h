#pragma once

#include "DataSetTypes.h"

#include <QString>
#include <QVariant>
#include <optional>

// The text of a field in an editor of the record page and back, in the Turkish forms the
// clerks type: dates "05.03.2026" or "05.03.2026 14:20", numbers "1234,5" (thousands
// separators accepted on entry).
class FieldEditText {
public:
    static QString Format(FieldKind kind, const QVariant& value);
    // The value of a typed text: a null value for an empty text; nothing when the text does
    // not read as the field's kind.
    static std::optional<QVariant> Parse(FieldKind kind, const QString& text);
    // The message for a text that does not read as the field's kind.
    static QString InvalidText(FieldKind kind, const QString& text);
};
