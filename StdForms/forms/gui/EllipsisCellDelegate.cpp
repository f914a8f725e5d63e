/*
 * Draws an ellipsis push-button over the right edge of the cells of one field. A left-button
 * release on it becomes buttonClicked. Every other event and the rest of the painting go to
 * LookupCellDelegate.
 */
#include "EllipsisCellDelegate.h"

#include "ListGridModel.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

namespace {
constexpr int kButtonWidth = 18;
}

QRect EllipsisCellDelegate::ButtonRect(const QRect& cell) {
    // QRect's right() is left plus width minus one. For a cell from x 0 to 99, the button spans 82
    // to 99, the last 18 pixels.
    return QRect(cell.right() - kButtonWidth + 1, cell.top(), kButtonWidth, cell.height());
}

bool EllipsisCellDelegate::HasButton(const QModelIndex& index) const {
    const auto* model = qobject_cast<const ListGridModel*>(index.model());
    // Only cells of a ListGridModel can have the button, and the field name is matched without
    // regard to case.
    return model && !buttonField_.isEmpty() &&
           model->FieldNameOf(index.column()).compare(buttonField_, Qt::CaseInsensitive) == 0;
}

void EllipsisCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    LookupCellDelegate::paint(painter, option, index);
    if (!HasButton(index))
        return;
    QStyleOptionButton button;
    button.rect = ButtonRect(option.rect);
    button.text = QStringLiteral("…");
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_PushButton, &button, painter, option.widget);
}

bool EllipsisCellDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                       const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() == QEvent::MouseButtonRelease && HasButton(index)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton &&
            ButtonRect(option.rect).contains(mouse->position().toPoint())) {
            emit buttonClicked(index);
            // Returning true marks the event handled, so the base class does not see this release.
            return true;
        }
    }
    return LookupCellDelegate::editorEvent(event, model, option, index);
}
