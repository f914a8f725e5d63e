/*
 * Builds the detail page: a grid over a detail dataset with a lookup delegate, a line with the
 * count, a search box and the balance, and a bar of buttons. SetDetail must come before
 * SetColumns, which does nothing without a model. ShowCount reads the same dataset.
 */
#include "DetailPage.h"

#include "DesignGrid.h"
#include "ListGridModel.h"
#include "LookupCellDelegate.h"
#include "LookupColumnHandler.h"
#include "PageButton.h"
#include "TDDSet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

DetailPage::DetailPage(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    DBD = new QTableView(this);
    DBD->setObjectName(QStringLiteral("DBD"));
    DBD->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBD->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The delegate is a child of the grid and is shared with the lookup handler, whose predicate
    // answers false for every index.
    auto* delegate = new LookupCellDelegate(DBD);
    DBD->setItemDelegate(delegate);
    lookups_ = new LookupColumnHandler(*DBD, *delegate, [](const QModelIndex&) { return false; });
    layout->addWidget(DBD, 1);

    auto* under = new QHBoxLayout;
    LCountD = new QLabel(this);
    LCountD->setObjectName(QStringLiteral("LCountD"));
    EAraD = new QLineEdit(this);
    EAraD->setObjectName(QStringLiteral("EAraD"));
    SpeedButton2 = new QPushButton(QStringLiteral("&Bul"), this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    // Not auto-default, so it does not become the default button when it takes focus in a dialog.
    SpeedButton2->setAutoDefault(false);
    DBakiye = new QLabel(this);
    DBakiye->setObjectName(QStringLiteral("DBakiye"));
    DBakiye->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    under->addWidget(LCountD);
    under->addWidget(EAraD);
    under->addWidget(SpeedButton2);
    // The stretch gives the balance label the rest of the line, and its right alignment keeps the
    // balance at the far edge.
    under->addWidget(DBakiye, 1);
    layout->addLayout(under);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("Panel8"));
    // The layout installs itself on the bar; its pointer is not kept.
    new QHBoxLayout(bar);
    BtnAdd =
        AddPageButton(bar, "BtnAdd", QStringLiteral("&Ekle"), QStringLiteral("Yeni bir detay kaydı ekler"));
    BitBtn3 = AddPageButton(bar, "BitBtn3", QStringLiteral("&Yenile"),
                            QStringLiteral("Seçili detay kaydını yeniler"));
    BitBtn4 = AddPageButton(bar, "BitBtn4", QStringLiteral(" &Sil  "),
                            QStringLiteral("Seçili detay kaydını siler"));
    BitBtn5 = AddPageButton(bar, "BitBtn5", QStringLiteral(" Se&ç "), QString());
    BitBtn6 = AddPageButton(bar, "BitBtn6", QStringLiteral("Ç&oğalt"),
                            QStringLiteral("Seçili detay kaydın kopyasını çıkarır"));
    BitBtn7 =
        AddPageButton(bar, "BitBtn7", QStringLiteral("Ya&zdır"), QStringLiteral("Seçili kaydı yazdırır"));
    BitBtn9 = AddPageButton(bar, "BitBtn9", QStringLiteral("&Yenile"), QStringLiteral("Listeyi yeniler"));
    BitBtn8 =
        AddPageButton(bar, "BitBtn8", QStringLiteral("&Excel"), QStringLiteral("Listeyi Excel'e gönderir"));
    BitBtn1 = AddPageButton(bar, "BitBtn1", QStringLiteral("&Kapat"), QString());
    // Printing and the spreadsheet come with the report output.
    BitBtn7->setVisible(false);
    BitBtn8->setVisible(false);
    layout->addWidget(bar);
}

void DetailPage::SetDetail(TDDSet* dataSet) {
    detail_ = dataSet;
    // The old model is deleted even when the same dataset is set again.
    delete model_;
    // The model's parent is the grid, so it also goes when the page is destroyed.
    model_ = dataSet ? new ListGridModel(*dataSet, DBD) : nullptr;
    if (model_) {
        // Editable until SetColumns applies the design's read-only flag.
        model_->SetEditable(true);
        model_->SetTitleStyle(DesignGrid::DetailTitleColour(), DesignGrid::DetailTitleFont());
    }
    // A null dataset leaves both the grid and the lookup handler with no model.
    DBD->setModel(model_);
    lookups_->Watch(model_);
}

void DetailPage::SetColumns(const QList<DesignColumn>& columns, bool readOnly) {
    if (!model_)
        return;
    DesignGrid::Apply(*DBD, *model_, columns);
    model_->SetEditable(!readOnly);
}

void DetailPage::ShowCount() {
    // A missing or closed dataset counts as 0, giving "Toplam : 0 Kayıt".
    const int count = detail_ && detail_->Active() ? detail_->RecordCount() : 0;
    LCountD->setText(QStringLiteral("Toplam : ") + QString::number(count) + QStringLiteral(" Kayıt"));
}
