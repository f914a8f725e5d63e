/*
 * Adds two behaviours to a grid's lookup columns. Entering such a column can open its editor with
 * the list dropped down, and Del outside an editor clears the row's lookup key. Watch connects the
 * selection model's currentChanged to Entered, and the event filter installed in the constructor
 * catches Del.
 */
#include "LookupColumnHandler.h"

#include "ListGridModel.h"
#include "LookupCellDelegate.h"

#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QTableView>

LookupColumnHandler::LookupColumnHandler(QTableView& grid, LookupCellDelegate& delegate,
                                         OpensOnEntry opensOnEntry)
    : QObject(&grid), grid_(grid), delegate_(delegate), opensOnEntry_(std::move(opensOnEntry)) {
    grid.installEventFilter(this);
}

void LookupColumnHandler::Watch(ListGridModel* model) {
    model_ = model;
    // UniqueConnection keeps repeated Watch calls from connecting Entered twice to the same
    // selection model.
    if (model && grid_.selectionModel())
        connect(grid_.selectionModel(), &QItemSelectionModel::currentChanged, this,
                &LookupColumnHandler::Entered, Qt::UniqueConnection);
}

void LookupColumnHandler::Entered(const QModelIndex& current, const QModelIndex& previous) {
    // Moving down a column (e.g. row 3 to row 4 of column 2) does not reopen the list; only a
    // change of column does.
    if (!model_ || !current.isValid() || current.column() == previous.column() ||
        !model_->LookupOf(current.column()) || !(model_->flags(current) & Qt::ItemIsEditable) ||
        !opensOnEntry_(current))
        return;
    delegate_.DropDownNext();
    grid_.edit(current);
}

bool LookupColumnHandler::eventFilter(QObject* watched, QEvent* event) {
    // Keys reach the grid itself only while no cell editor is open.
    if (watched == &grid_ && event->type() == QEvent::KeyPress && model_) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers =
            key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
        if (key->key() == Qt::Key_Delete && modifiers == Qt::NoModifier &&
            model_->ClearLookup(grid_.currentIndex()))
            return true;
    }
    return QObject::eventFilter(watched, event);
}
