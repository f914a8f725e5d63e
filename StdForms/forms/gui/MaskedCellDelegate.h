#pragma once

#include <QStyledItemDelegate>

// The editor of a grid cell whose model gives an input mask (ListGridModel::EditMaskRole):
// a line edit with that mask, holding the value as the mask shows it. Other cells get the
// usual editors.
class MaskedCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};
