// The standard form's design file: the list grid's columns, titles, the date filter
// and the tab filter come from Tnm/<name>.Tnm, which is written from the list's
// fields when it is missing.
#include "TFStdAdo.h"

#include "Clock.h"
#include "DefinitionFile.h"
#include "DesignGrid.h"
#include "DetailPage.h"
#include "IniFileError.h"
#include "ListDesignFile.h"
#include "ListFilterRow.h"
#include "ListGridModel.h"
#include "ListOutputLayout.h"
#include "RecordPage.h"
#include "SqlError.h"
#include "StationHome.h"
#include "StdRecordSide.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

namespace {
// The width of a column the design file does not size.
constexpr int kDefaultColumnWidth = 64;
} // namespace

void TFStdAdo::AlanlariOku() {
    // A name that would leave the Tnm folder, or a file that cannot be read, gives the
    // list its default design, and nothing is written over it.
    ListDesignFile file(Context().sdm.Home(), DesignName());
    bool write = file.Usable();
    try {
        file.Load();
    } catch (const IniFileError& error) {
        Context().Messages().ShowStatusText(error.text(), 0);
        write = false;
    }
    // The window settings are written when the form is first shown, so a design whose
    // grid was never laid out is known by its missing "Alanlar" section (a list whose
    // table cannot be opened writes none, and gets its columns once the table is there).
    if (!write || !file.HasSection(QStringLiteral("Alanlar")))
        ListDesign::WriteNew(file, CurrentColumns(tDBG()), tDBG());
    ListDesign design = ListDesign::Read(file, Caption());
    if (TDDSet* detail = RecordSide().Detail().Detail())
        design.ReadDetail(file, CurrentColumns(*detail));
    if (TDDSet* recordDetail = RecordSide().Record().RecordDetail())
        design.ReadRecordDetail(file, CurrentColumns(*recordDetail));
    if (write) {
        try {
            file.Save();
        } catch (const IniFileError& error) {
            Context().Messages().ShowStatusText(error.text(), 0);
        }
    }
    ApplyDesign(design);
}

// The columns of a grid without a design: every field of its dataset, in its order.
QList<DesignColumn> TFStdAdo::CurrentColumns(TDDSet& dataSet) {
    LearnFields(dataSet);
    QList<DesignColumn> columns;
    for (int i = 0; i < dataSet.FieldCount(); ++i)
        columns << DesignColumn{dataSet.FieldDef(i).name.toUpper(), dataSet.FieldDef(i).name.toUpper(),
                                kDefaultColumnWidth};
    return columns;
}

// A closed dataset is opened without rows once, to learn its fields.
void TFStdAdo::LearnFields(TDDSet& dataSet) {
    if (dataSet.Active() || dataSet.FieldCount() > 0)
        return;
    const QString filter = dataSet.eFilter;
    dataSet.eFilter = QStringLiteral("1=0");
    try {
        dataSet.Open();
        dataSet.Close();
    } catch (const SqlError& error) {
        Context().Messages().ShowStatusText(error.text(), 0);
    }
    dataSet.eFilter = filter;
}

void TFStdAdo::ApplyDesign(const ListDesign& design) {
    LearnFields(tDBG());
    State().DateFilterActive = design.dateFilterActive;
    State().DateFieldName = design.dateFieldName;
    State().DateFieldHasTime = design.dateFieldHasTime;
    State().MandatoryFields = design.mandatoryFields;
    State().ListTitle = design.listTitle;
    State().CardTitle = design.cardTitle;
    State().DetailTitle = design.detailTitle;
    gridReadOnly_ = design.gridReadOnly;
    cbTarihFiltreVar->setVisible(design.dateFilterActive);
    DesignGrid::Apply(*DBG, *model_, design.columns);
    for (int column = 0; column < design.columns.size(); ++column) {
        if (model_->FieldOf(column) < 0)
            Context().Messages().ShowStatusText(QStringLiteral("%1: '%2' alanı bulunamadı")
                                                    .arg(tDBG().eTableName, design.columns[column].fieldName),
                                                0);
    }
    const bool dateFilter = design.dateFilterActive && State().OpenMode == 0;
    filterRow_->Rebuild(*model_, dateFilter ? design.dateFieldName : QString(), Clock::current().today());
    UpdateGridEditing();
    ShowTabs(design);
    RecordSide().Detail().SetColumns(design.detailColumns, design.detailGridReadOnly);
    RecordSide().Record().SetRecordDetailColumns(design.recordDetailColumns);
}

void TFStdAdo::MakeListDesign() {
    const QString path = DefinitionFile::PathIn(Context().sdm.Home(), QStringLiteral("Tsr"),
                                                ListDesignFile::Name8(DesignName()), QStringLiteral(".Lst"));
    if (path.isEmpty() || QFile(path).open(QIODevice::ReadOnly))
        return;
    QList<ListOutputColumn> columns;
    for (int column = 0; column < model_->columnCount(); ++column) {
        const int field = model_->FieldOf(column);
        columns << ListOutputColumn{model_->FieldNameOf(column),
                                    field < 0 ? FieldKind::String : tDBG().FieldDef(field).kind,
                                    model_->headerData(column, Qt::Horizontal).toString(),
                                    DBG->horizontalHeader()->sectionSize(column)};
    }
    const QStringList lines = ListOutputLayout::Lines(columns, State().ListTitle, UserIsTurkish());
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}
