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
#include "TVelmoraDB.h"
#include "TabFilter.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <utility>

namespace {
// Room beside a column's title or value for the header's and the cell's margins.
constexpr int kColumnPadding = 20;

// A long value of a field's kind as the list shows it, to size a new column by.
QString TypicalText(const TDDFieldDef& field, const QString& dateFormat) {
    switch (field.kind) {
    case FieldKind::DateTime:
        return QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59))
            .toString(dateFormat.isEmpty() ? QStringLiteral("dd.MM.yyyy HH:mm:ss") : dateFormat);
    case FieldKind::Float:
        return QStringLiteral("123456,78");
    case FieldKind::SmallInt:
    case FieldKind::Integer:
    case FieldKind::LargeInt:
    case FieldKind::AutoInc:
        return QStringLiteral("123456");
    case FieldKind::Boolean:
        return QStringLiteral("Hayır");
    case FieldKind::Blob:
        return QStringLiteral("(BLOB)");
    default:
        return QString(qBound(4, field.size > 0 ? field.size : 20, 20), QLatin1Char('x'));
    }
}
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
    if (!write || !file.HasSection(QStringLiteral("Alanlar"))) {
        ListDesign::WriteNew(file, CurrentColumns(tDBG()), tDBG());
        fitColumns_ = true;
    }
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
                                DefaultColumnWidth(dataSet.FieldDef(i))};
    return columns;
}

// A column the design file does not size yet is as wide as its title or a long value of its
// field (the widest of its words, for coded values), whichever is wider, so neither is cut.
int TFStdAdo::DefaultColumnWidth(const TDDFieldDef& def) const {
    const QString name = def.name.toUpper();
    QFont titleFont = DBG->horizontalHeader()->font();
    titleFont.setBold(true);
    int width = QFontMetrics(titleFont).horizontalAdvance(name);
    const auto words = valueWords_.constFind(name);
    const QStringList values = words != valueWords_.constEnd()
                                   ? words->Words()
                                   : QStringList{TypicalText(def, displayFormats_.value(name))};
    const QFontMetrics cellFont(DBG->font());
    for (const QString& value : values)
        width = qMax(width, cellFont.horizontalAdvance(value));
    return width + kColumnPadding;
}

// A closed dataset is opened without rows once, to learn its fields.
void TFStdAdo::LearnFields(TDDSet& dataSet) {
    if (dataSet.Active() || dataSet.FieldCount() > 0)
        return;
    const QString filter = dataSet.eFilter;
    dataSet.eFilter = QStringLiteral("1=0");
    if (&dataSet == &tDBG() && !sourceStatement_.isEmpty())
        dataSet.SetCommandText(QStringLiteral("SELECT * FROM (") + sourceStatement_ +
                               QStringLiteral(") Q WHERE 1=0"));
    try {
        dataSet.Open();
        dataSet.Close();
    } catch (const SqlError& error) {
        Context().Messages().ShowStatusText(error.text(), 0);
    }
    dataSet.eFilter = filter;
}

// The grid, the filter row and the tabs are made again from the design. What the boxes held
// and the tab chosen stay where their columns and tabs still are, and an open list is read
// again, so that it always shows what the boxes and the tab say.
void TFStdAdo::ApplyDesign(const ListDesign& design) {
    const QList<ListFilterBox> typed = filterRow_->Boxes();
    const QString tab = State().TabFilter.isEmpty() ? QString() : TabG->tabText(TabG->currentIndex());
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
    for (const ListFilterBox& box : typed)
        if (QLineEdit* edit = filterRow_->Box(box.fieldName))
            edit->setText(box.text);
    UpdateGridEditing();
    OrderTabs();
    ShowTabs(design);
    RecordSide().Detail().SetColumns(design.detailColumns, design.detailGridReadOnly);
    RecordSide().Record().SetRecordDetailColumns(design.recordDetailColumns);
    State().EditButtonColumn = design.editButtonColumn;
    State().AutoOpenColumn = design.autoOpenColumn;
    RecordSide().Record().SetRecordDetailParameters(design.editButtonColumn, design.autoOpenColumn);
    KeepTab(tab);
    // A row being edited (a record dialog, a grid row) is left as it is, not read again.
    if (tDBG().State() == DataSetState::Browse)
        RunListQuery();
}

// Chooses the tab of that text again; without one the list is no longer filtered by a tab.
void TFStdAdo::KeepTab(const QString& text) {
    int index = -1;
    for (int i = 0; i < TabG->count() && !text.isEmpty(); ++i)
        if (TabG->tabText(i) == text)
            index = i;
    if (index < 0) {
        State().TabFilter.clear();
        return;
    }
    const QSignalBlocker blocker(TabG);
    TabG->setCurrentIndex(index);
    State().TabFilter = TabFilter::Condition(text, State().TabFieldName, Context().DB().dialect());
}

// A design written from the list's fields sized each column by its kind. Once the first rows
// show, the columns take the width their titles and values need (a date or number column at
// least its kind's), the last one the rest of the grid, and the design keeps these widths.
void TFStdAdo::FitNewColumns() {
    if (!std::exchange(fitColumns_, false) || !tDBG().Active() || model_->rowCount() == 0 ||
        model_->columnCount() == 0)
        return;
    DBG->doItemsLayout();
    QHeaderView* header = DBG->horizontalHeader();
    const QAbstractItemView* view = DBG; // the widest value among the rows on the screen
    const int last = model_->columnCount() - 1;
    const int available = DBG->viewport()->width() - ComingScrollBarWidth();
    int used = 0;
    for (int column = 0; column <= last; ++column) {
        const int field = model_->FieldOf(column);
        const bool text = field < 0 || tDBG().FieldDef(field).kind == FieldKind::String;
        int width = qMax(view->sizeHintForColumn(column), header->sectionSizeHint(column));
        if (!text)
            width = qMax(width, header->sectionSize(column));
        // One long value does not push the other columns out of sight.
        width = qMin(width, qMax(available / 2, header->sectionSize(column)));
        if (column == last)
            width = qMax(width, available - used);
        header->resizeSection(column, width);
        used += width;
    }
    ListDesignFile file(Context().sdm.Home(), DesignName());
    if (!file.Usable())
        return;
    try {
        file.Load();
        file.SetColumns(QStringLiteral("Alanlar"), DesignGrid::Layout(*DBG, *model_, 0));
        file.Save();
    } catch (const IniFileError& error) {
        Context().Messages().ShowStatusText(error.text(), 0);
    }
}

// The rows that overflow the grid bring its vertical scroll bar, which the cells make room for.
int TFStdAdo::ComingScrollBarWidth() const {
    const QScrollBar* bar = DBG->verticalScrollBar();
    if (bar->isVisibleTo(DBG) || DBG->verticalHeader()->length() <= DBG->viewport()->height())
        return 0;
    return DBG->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar);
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
