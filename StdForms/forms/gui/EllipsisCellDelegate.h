#pragma once
// The cell editors of a record-detail grid: those of any data grid, and an ellipsis button at
// the right edge of the cells of one column, which the form answers (a choice window of its
// own, for instance).
#include "LookupCellDelegate.h"

class EllipsisCellDelegate : public LookupCellDelegate {
    Q_OBJECT
public:
    using LookupCellDelegate::LookupCellDelegate;

    // The field of the column with the button; empty: no column has one.
    void SetButtonField(const QString& fieldName) { buttonField_ = fieldName; }
    const QString& ButtonField() const { return buttonField_; }
    // Where the button stands in a cell.
    static QRect ButtonRect(const QRect& cell);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

signals:
    void buttonClicked(const QModelIndex& index);

private:
    bool HasButton(const QModelIndex& index) const;

    QString buttonField_;
};
