/*
 * Gives each cell whose model supplies a mask under EditMaskRole a frameless masked QLineEdit;
 * other cells keep QStyledItemDelegate's editors. MaskedEditor recognises these editors by their
 * non-empty input mask, so all three overrides agree on which editors are theirs.
 */
#include "MaskedCellDelegate.h"

#include "DateEditMask.h"
#include "ListGridModel.h"

#include <QLineEdit>

namespace {
QLineEdit* MaskedEditor(QWidget* editor) {
    auto* edit = qobject_cast<QLineEdit*>(editor);
    return edit && !edit->inputMask().isEmpty() ? edit : nullptr;
}
} // namespace

QWidget* MaskedCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
    const QString mask = index.data(ListGridModel::EditMaskRole).toString();
    if (mask.isEmpty())
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    edit->setInputMask(mask);
    return edit;
}

void MaskedCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (QLineEdit* edit = MaskedEditor(editor))
        edit->setText(DateEditMask::Text(index.data(Qt::EditRole)));
    else
        QStyledItemDelegate::setEditorData(editor, index);
}

void MaskedCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                      const QModelIndex& index) const {
    if (QLineEdit* edit = MaskedEditor(editor))
        model->setData(index, edit->text(), Qt::EditRole);
    else
        QStyledItemDelegate::setModelData(editor, model, index);
}
