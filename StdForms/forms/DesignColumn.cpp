/*
 * Reads a design-file entry "caption,width"; without a comma the column keeps its default caption
 * and width.
 */
#include "DesignColumn.h"

DesignColumn DesignColumn::Parse(const QString& fieldName, const QString& value) {
    DesignColumn column;
    column.fieldName = fieldName;
    const qsizetype comma = value.indexOf(QLatin1Char(','));
    if (comma < 0)
        return column;
    // The first comma splits, so "ODA NO,80" gives caption "ODA NO" and width 80.
    column.caption = value.left(comma);
    bool ok = false;
    const int width = value.mid(comma + 1).trimmed().toInt(&ok);
    column.width = ok ? width : 30;
    return column;
}
