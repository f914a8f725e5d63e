#pragma once

#include "DataSetTypes.h"

#include <QString>
#include <QVariant>
#include <optional>

// The day of a date-time field is typed into a grid cell through the mask "99/99/0000"
// (day, month, year; blanks as "_"). Time fields, whose names hold "SAAT", keep a plain editor.
class DateEditMask {
public:
    // The input mask for a field; empty when the field takes none.
    static QString For(const QString& fieldName, FieldKind kind);
    // The text a value shows in the masked editor; empty for no value.
    static QString Text(const QVariant& value);
    // The value of a typed text: no value for a blank one, the day at midnight for a valid
    // date, nothing when the text is not a date.
    static std::optional<QVariant> Value(const QString& text);
};
