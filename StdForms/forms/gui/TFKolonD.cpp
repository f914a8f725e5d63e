/*
 * Builds a column chooser dialog with two lists that both allow several selected items: the
 * offered fields on the left and the chosen ones on the right. Four buttons move either the
 * selected items or all items from one list to the other. Each move takes the items out of their
 * source list and appends them to the end of the target list, so the right list's order is the
 * order the fields arrived in. Chosen reads the right list from top to bottom.
 */
#include "TFKolonD.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TFKolonD::TFKolonD(const QStringList& available, const QStringList& chosen, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("FKolonD"));
    setWindowTitle(QStringLiteral("Kolon Dizayn"));
    SrcList = new QListWidget(this);
    SrcList->setObjectName(QStringLiteral("SrcList"));
    SrcList->addItems(available);
    SrcList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DstList = new QListWidget(this);
    DstList->setObjectName(QStringLiteral("DstList"));
    DstList->addItems(chosen);
    DstList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    btnAdd = new QPushButton(QStringLiteral(">"), this);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnAddAll = new QPushButton(QStringLiteral(">>"), this);
    btnAddAll->setObjectName(QStringLiteral("btnAddAll"));
    btnRemove = new QPushButton(QStringLiteral("<"), this);
    btnRemove->setObjectName(QStringLiteral("btnRemove"));
    btnRemoveAll = new QPushButton(QStringLiteral("<<"), this);
    btnRemoveAll->setObjectName(QStringLiteral("btnRemoveAll"));
    auto* middle = new QVBoxLayout;
    for (QPushButton* button : {btnAdd, btnAddAll, btnRemove, btnRemoveAll})
        middle->addWidget(button);
    middle->addStretch();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QGridLayout(this);
    layout->addWidget(SrcList, 0, 0);
    layout->addLayout(middle, 0, 1);
    layout->addWidget(DstList, 0, 2);
    layout->addWidget(buttons, 1, 0, 1, 3);
    connect(btnAdd, &QPushButton::clicked, this, [this] { Move(*SrcList, *DstList, false); });
    connect(btnAddAll, &QPushButton::clicked, this, [this] { Move(*SrcList, *DstList, true); });
    connect(btnRemove, &QPushButton::clicked, this, [this] { Move(*DstList, *SrcList, false); });
    connect(btnRemoveAll, &QPushButton::clicked, this, [this] { Move(*DstList, *SrcList, true); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Run once at the start so the remove buttons are already disabled when no columns are chosen.
    UpdateButtons();
}

QStringList TFKolonD::Chosen() const {
    QStringList fields;
    for (int i = 0; i < DstList->count(); ++i)
        fields << DstList->item(i)->text();
    return fields;
}

// Items are taken out and appended in place; the index moves on only past an item that stays,
// because taking item i shifts the next item into slot i. Example: with A, B and C and only A and
// B selected, A is taken at 0, B moves to 0 and is taken, then C stays and the loop ends, so the
// target gets A and then B.
void TFKolonD::Move(QListWidget& from, QListWidget& to, bool all) {
    for (int i = 0; i < from.count();) {
        if (all || from.item(i)->isSelected())
            to.addItem(from.takeItem(i));
        else
            ++i;
    }
    UpdateButtons();
}

// Only the remove buttons follow the counts; the add buttons stay enabled on an empty left list,
// where Move appends nothing.
void TFKolonD::UpdateButtons() {
    btnRemove->setEnabled(DstList->count() > 0);
    btnRemoveAll->setEnabled(DstList->count() > 0);
}
