/*
 * Splits the grid width evenly over the chosen fields, in order. A designed column of the same
 * field, with case ignored, lends its caption; otherwise the field name is the caption.
 */
#include "ColumnChooser.h"

QList<DesignColumn> ColumnChooser::Share(const QStringList& chosenFields, const QList<DesignColumn>& designed,
                                         int gridWidth) {
    const int count = qMax(1, int(chosenFields.size()));
    // With width 639 and three fields, each share is 600/3 = 200. The last column gets 639 - 400 -
    // 45 = 194.
    const int share = (gridWidth - 39) / count;
    QList<DesignColumn> columns;
    int used = 0;
    for (int i = 0; i < chosenFields.size(); ++i) {
        DesignColumn column{chosenFields[i], chosenFields[i], share};
        for (const DesignColumn& old : designed)
            if (old.fieldName.compare(column.fieldName, Qt::CaseInsensitive) == 0)
                column.caption = old.caption;
        // The last column takes what is left, less the room of the grid's own parts.
        if (i == chosenFields.size() - 1)
            column.width = gridWidth - used - 45;
        used += column.width;
        columns << column;
    }
    return columns;
}
