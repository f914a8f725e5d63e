/*
 * Moves column layouts between a design and a grid. Apply hands the columns to the model and sizes
 * the header sections. Layout reads them back in the order the user sees.
 */
#include "DesignGrid.h"

#include "ListGridModel.h"

#include <QHeaderView>
#include <QTableView>

void DesignGrid::Apply(QTableView& view, ListGridModel& model, const QList<DesignColumn>& columns) {
    model.SetColumns(columns);
    // A column narrowed to almost nothing is dropped when the layout is saved.
    view.horizontalHeader()->setMinimumSectionSize(0);
    for (int column = 0; column < columns.size(); ++column)
        view.horizontalHeader()->resizeSection(column, columns[column].width);
}

QList<DesignColumn> DesignGrid::Layout(const QTableView& view, const ListGridModel& model, int minWidth) {
    const QHeaderView* header = view.horizontalHeader();
    QList<DesignColumn> columns;
    // Visual positions are walked and mapped to logical columns, so a column the user dragged is
    // saved where it now stands.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        const int width = header->sectionSize(column);
        // With minWidth 5, a column narrowed to 3 pixels is dropped. Hidden sections and sections
        // beyond the model's columns are dropped too.
        if (width > minWidth && !header->isSectionHidden(column) && column < model.Columns().size())
            columns << DesignColumn{model.FieldNameOf(column), model.Columns()[column].caption, width};
    }
    return columns;
}

QColor DesignGrid::DetailTitleColour() {
    return QColor(0x00, 0x00, 0x80);
}

QColor DesignGrid::RecordDetailTitleColour() {
    return QColor(0x00, 0x00, 0xFF);
}

QColor DesignGrid::RecordDetailEvenRowColour() {
    return QColor(0xFE, 0xEB, 0xF0);
}

QFont DesignGrid::DetailTitleFont() {
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(9);
    return font;
}
