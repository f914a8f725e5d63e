/*
 * Rebuilds a combo's item list from one field's display text in every dataset row. Rows are read
 * by index, so the current row does not move.
 */
#include "FillComboFromField.h"

#include "SqlError.h"
#include "TDDField.h"
#include "TDDSet.h"

#include <QComboBox>
#include <QSignalBlocker>

void FillComboFromField(const TDDSet& dataSet, const QString& fieldName, QComboBox& combo) {
    const int field = dataSet.FieldIndex(fieldName);
    if (field < 0)
        throw SqlError(QStringLiteral("%1: '%2' alanı bulunamadı").arg(dataSet.objectName(), fieldName));
    QStringList items;
    for (int row = 0; row < dataSet.RecordCount(); ++row)
        items << TDDField::DisplayText(dataSet.FieldDef(field).kind, dataSet.RowValue(row, field));
    // Blocked signals and the restored edit text keep the clearing and refilling from reaching
    // listeners or changing what an editable combo shows.
    const QSignalBlocker quiet(combo);
    const QString shown = combo.currentText();
    combo.clear();
    combo.addItems(items);
    if (combo.isEditable())
        combo.setEditText(shown);
}
