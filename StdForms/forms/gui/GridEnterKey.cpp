/*
 * Carries out Enter in a data grid: the next visible column, or at the row's end either a new
 * appended row or the first column.
 */
#include "GridEnterKey.h"

#include "ListGridModel.h"
#include "TDDSet.h"

#include <QTableView>

namespace {

// The first visible column after the one given (-1: from the start); -1 when none.
int NextVisibleColumn(const QTableView& grid, int columns, int after) {
    for (int column = after + 1; column < columns; ++column)
        if (!grid.isColumnHidden(column))
            return column;
    return -1;
}

} // namespace

void GridEnterKey::Move(QTableView& grid, const ListGridModel& model, TDDSet& dataSet) {
    const QModelIndex current = grid.currentIndex();
    const int columns = model.columnCount();
    // Without a current cell there is no next column, so the move falls through to the row-end
    // handling.
    const int next = current.isValid() ? NextVisibleColumn(grid, columns, current.column()) : -1;
    if (next >= 0) {
        grid.setCurrentIndex(model.index(current.row(), next));
        return;
    }
    // Example: with columns 0 to 4, 3 and 4 hidden, and the cell at column 2, next is -1 and first
    // is 0.
    const int first = NextVisibleColumn(grid, columns, -1);
    if (first < 0)
        return;
    // All four conditions must hold before a row is appended.
    const bool appends = model.Editable() && dataSet.Active() &&
                         dataSet.eAllowedUpdateKinds.testFlag(UpdateKind::Insert) &&
                         dataSet.objectName() != QStringLiteral("tHESAPISL");
    if (appends) {
        dataSet.Append();
        grid.setCurrentIndex(model.index(dataSet.CurrentRow(), first));
    } else if (current.isValid()) {
        grid.setCurrentIndex(model.index(current.row(), first));
    }
}
