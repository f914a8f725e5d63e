#pragma once

#include "DesignColumn.h"

#include <QColor>
#include <QFont>
#include <QList>

class ListGridModel;
class QTableView;

// A grid laid out by a form design file: its columns with their captions and widths, and the
// layout to write back from what the user made of it (columns moved, widened or narrowed).
class DesignGrid {
public:
    // The model shows the columns; the view sizes them.
    static void Apply(QTableView& view, ListGridModel& model, const QList<DesignColumn>& columns);
    // The columns as they stand, in the order shown; a column not wider than minWidth is left
    // out, which is how a user drops a column from the design.
    static QList<DesignColumn> Layout(const QTableView& view, const ListGridModel& model, int minWidth);

    // The titles of the detail grid (navy) and the record-detail grid (blue), in white 9-point
    // Arial, and the record-detail grid's second row colour.
    static QColor DetailTitleColour();
    static QColor RecordDetailTitleColour();
    static QColor RecordDetailEvenRowColour();
    static QFont DetailTitleFont();
};
