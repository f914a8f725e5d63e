/*
 * Shows database names in a read-only, single-column grid and records the name in the current row
 * when the select button is pressed. If the dialog closes any other way, choice_ stays empty.
 */
#include "TFDBSec.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// A read-only one-column grid of database names, titled "Database ".
QTableWidget* DatabaseGrid(const QStringList& names, QWidget* parent) {
    auto* grid = new QTableWidget(int(names.size()), 1, parent);
    grid->setHorizontalHeaderLabels({QStringLiteral("Database ")});
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int row = 0; row < names.size(); ++row)
        grid->setItem(row, 0, new QTableWidgetItem(names[row]));
    // The first row starts out current, so pressing the default button at once chooses the first
    // database. An empty list leaves no row current.
    if (!names.isEmpty())
        grid->setCurrentCell(0, 0);
    return grid;
}

} // namespace

TFDBSec::TFDBSec(const QStringList& names, QWidget* parent) : QDialog(parent) {
    setObjectName("FDBSec");
    setWindowTitle(QStringLiteral("Database List"));
    grid_ = DatabaseGrid(names, this);
    grid_->setObjectName("DBG");
    btnSec_ = new QPushButton(QStringLiteral("&Seç"), this);
    btnSec_->setObjectName("btnSec");
    btnSec_->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSec_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addLayout(buttons);
    connect(btnSec_, &QPushButton::clicked, this, &TFDBSec::choose);
}

void TFDBSec::choose() {
    // With no current row, currentRow() is -1 and item() gives null, so the choice becomes empty;
    // the dialog still accepts.
    const QTableWidgetItem* item = grid_->item(grid_->currentRow(), 0);
    choice_ = item ? item->text() : QString();
    accept();
}
