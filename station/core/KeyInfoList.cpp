/*
 * Holds the slot lines in a string list model with a selection model over it; slot n is row n - 1.
 */
#include "KeyInfoList.h"

KeyInfoList::KeyInfoList() : selection_(&model_) {}

void KeyInfoList::clear() {
    selection_.clear();
    model_.setStringList({});
}

void KeyInfoList::appendLine(const QString& text) {
    const int row = model_.rowCount();
    model_.insertRows(row, 1);
    model_.setData(model_.index(row), text);
    // The first line added after clear() selects slot 1.
    if (row == 0)
        selectSlot(1);
}

QString KeyInfoList::line(int slot) const {
    return model_.data(model_.index(slot - 1)).toString();
}

void KeyInfoList::setLine(int slot, const QString& text) {
    // Slots outside the rows present are ignored; for example, setLine(5, ...) with four rows does
    // nothing.
    if (slot >= 1 && slot <= model_.rowCount())
        model_.setData(model_.index(slot - 1), text);
}

int KeyInfoList::selectedSlot() const {
    const QModelIndex current = selection_.currentIndex();
    // A current row that is not selected still counts as no selection.
    if (!current.isValid() || !selection_.isSelected(current))
        return 0;
    return current.row() + 1;
}

void KeyInfoList::selectSlot(int slot) {
    selection_.setCurrentIndex(model_.index(slot - 1), QItemSelectionModel::ClearAndSelect);
}
