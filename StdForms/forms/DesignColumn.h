#pragma once
// One grid column as a form design file keeps it: the key is the field name, the
// value the caption and the width ("ODA NO,80").
#include <QString>

struct DesignColumn {
    QString fieldName;
    QString caption;
    int width = 30;

    // The caption is the text before the first comma, the width the text after it;
    // a width that is not a whole number counts as 30.
    static DesignColumn Parse(const QString& fieldName, const QString& value);
    QString Value() const { return caption + QLatin1Char(',') + QString::number(width); }
    bool operator==(const DesignColumn&) const = default;
};
