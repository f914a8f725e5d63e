#pragma once

#include <QString>

class QComboBox;
class TDDSet;

// Puts the field's values of all rows of the dataset into the combo's list; what the
// combo shows and the dataset's current row stay as they are.
void FillComboFromField(const TDDSet& dataSet, const QString& fieldName, QComboBox& combo);
