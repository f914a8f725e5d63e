#pragma once
// The cell editors of a data grid: a lookup column is edited in a combo box of the lookup's
// results, which sets the row's key fields; other cells get the masked or usual editors.
#include "MaskedCellDelegate.h"

class LookupCellDelegate : public MaskedCellDelegate {
    Q_OBJECT
public:
    using MaskedCellDelegate::MaskedCellDelegate;

    // The next lookup editor opens with its list dropped down.
    void DropDownNext() { dropDownNext_ = true; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    mutable bool dropDownNext_ = false;
};
