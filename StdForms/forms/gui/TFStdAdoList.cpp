// The list page of the standard form: the list statement, the count label, sorting,
// the tab filter, searching, the date filter and the extra filter.
#include "TFStdAdo.h"

#include "Clock.h"
#include "FilterConditions.h"
#include "InputFailure.h"
#include "ListCountText.h"
#include "ListFilterRow.h"
#include "ListGridModel.h"
#include "ListQueryBuilder.h"
#include "ListSearch.h"
#include "SettingsStore.h"
#include "SqlDialect.h"
#include "SqlError.h"
#include "TVelmoraDB.h"
#include "TabFilter.h"
#include "TypedDate.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <QTabBar>
#include <QTableView>
#include <QTimer>

namespace {
// Rows read at a time while the user moves through a list without a row limit.
constexpr int kFetchBlock = 200;
} // namespace

ListStatement TFStdAdo::BuildListStatement() const {
    return ListQueryBuilder(Context().DB().dialect(), Clock::current().today()).Build(CurrentListQuery());
}

ListQuery TFStdAdo::CurrentListQuery() const {
    FormContext& context = Context();
    ListQuery query;
    query.tableName = tDBG().eTableName;
    query.statement = sourceStatement_;
    query.columns = tDBG().eColumns;
    query.conditions = tDBG().Conditions();
    query.order = tDBG().eOrder;
    query.distinct = tDBG().eDistinct;
    query.rowLimit = context.sdm.ListRowLimit;
    query.boxes = filterRow_->Boxes();
    query.lookupFields = tDBG().LookupFields;
    query.tabFilter = State().TabFilter;
    TakeWordBoxes(query);
    query.extraFilter = State().ExtraFilter;
    query.sortColumn = model_->SortField();
    query.dateFilterActive = State().DateFilterActive;
    query.dateFieldName = State().DateFieldName;
    query.dateFieldHasTime = State().DateFieldHasTime;
    query.searchBothNames =
        tDBG().FieldIndex(QStringLiteral("MADI2")) >= 0 &&
        context.Settings().ReadConfigValue(
            QStringLiteral("Zidave"), QStringLiteral("Listede Isim Ararken 1. ve 2. Kisi de Birlikte Ara"),
            QStringLiteral("1")) == QStringLiteral("1");
    return query;
}

// A word typed over a column of coded values stands for the codes of that word; its condition
// goes with the tab's.
void TFStdAdo::TakeWordBoxes(ListQuery& query) const {
    QStringList conditions{query.tabFilter};
    QList<ListFilterBox> boxes;
    for (const ListFilterBox& box : std::as_const(query.boxes)) {
        const auto words = valueWords_.constFind(box.fieldName.toUpper());
        const std::optional<QString> condition =
            words == valueWords_.constEnd() ? std::nullopt : words->Condition(box.fieldName, box.text);
        if (condition)
            conditions << *condition;
        else
            boxes << box;
    }
    if (conditions.size() > 1) {
        query.boxes = boxes;
        query.tabFilter = FilterConditions::Join(conditions);
    }
}

// A box whose text its column cannot take (a word in a number column, a day that does not
// exist) adds no condition; it is marked, so that the clerk sees the list is not filtered by it.
void TFStdAdo::MarkIgnoredBoxes(const ListQuery& query, const ListQueryBuilder& builder) {
    QStringList ignored;
    for (const ListFilterBox& box : query.boxes)
        if (builder.BoxCondition(box, query).isEmpty())
            ignored << box.fieldName;
    filterRow_->MarkIgnored(ignored);
}

void TFStdAdo::RunListQuery() {
    PostPendingRow();
    const ListQuery query = CurrentListQuery();
    const ListQueryBuilder builder(Context().DB().dialect(), Clock::current().today());
    const ListStatement statement = builder.Build(query);
    MarkIgnoredBoxes(query, builder);
    Context().Messages().ShowStatusText(statement.text, 0);
    if (tDBG().Active() && statement.text == tDBG().CommandText())
        return;
    const ListRead before = CurrentListRead();
    try {
        tDBG().Close();
        tDBG().eTop = statement.top;
        tDBG().FetchBlockSize = statement.top.isEmpty() ? kFetchBlock : 0;
        tDBG().SetSelect(statement.select);
        tDBG().Open();
    } catch (...) {
        // A statement that fails, or a read the user stops, leaves the list as it was.
        RestoreList(before);
        throw;
    }
    // A new statement starts at the top of the list.
    DBG->scrollToTop();
    RecordNoShow();
    emit listQueried();
}

void TFStdAdo::RecordNoShow() {
    if (tDBG().Active() && !tDBG().Counted()) {
        // A long list is counted once its first rows are on the screen; the scroll bar then
        // spans the whole list.
        LCount->setText(QString());
        QTimer::singleShot(0, this, [this] { Guard([this] { CountRows(); }); });
        return;
    }
    CountRows();
}

TFStdAdo::ListRead TFStdAdo::CurrentListRead() const {
    const TDDSet& list = tDBG();
    return ListRead{list.Active(), list.eTop, list.FetchBlockSize, list.CommandText(), list.Select()};
}

void TFStdAdo::RestoreList(const ListRead& read) {
    if (!read.active || tDBG().Reading())
        return;
    try {
        tDBG().Close();
        tDBG().eTop = read.top;
        tDBG().FetchBlockSize = read.fetchBlockSize;
        if (read.select)
            tDBG().SetSelect(*read.select);
        else
            tDBG().SetCommandText(read.text);
        tDBG().Open();
        RecordNoShow();
    } catch (const std::exception&) {
        // The list stays closed; the failure that led here is the one shown.
    }
}

void TFStdAdo::CountRows() {
    LCount->setText(ListCountText::Text(tDBG().Active() ? tDBG().CountAllRows() : 0, tDBG().eTop,
                                        UserIsTurkish(),
                                        [this](const QString& text) { return TranslateText(text); }));
}

// --- sorting --------------------------------------------------------------------------------

// A click on a column title sorts the list by it on the server; a click on the sorted
// column removes the order.
void TFStdAdo::TitleClick(int column) {
    const QString field = model_->FieldNameOf(column);
    // Only the list's own columns can be sorted on the server.
    const bool dataField = model_->FieldOf(column) >= 0 && tDBG().IsDataField(model_->FieldOf(column));
    if (!dataField && field.compare(QStringLiteral("HESAPKODU"), Qt::CaseInsensitive) != 0)
        return;
    const QString previous = model_->SortField();
    model_->SetSortField(field.compare(previous, Qt::CaseInsensitive) == 0 ? QString() : field);
    try {
        RunListQuery();
    } catch (...) {
        model_->SetSortField(previous); // a sort that was not read is not shown either
        throw;
    }
}

// --- tab filter -----------------------------------------------------------------------------

void TFStdAdo::ShowTabs(const ListDesign& design) {
    const QSignalBlocker blocker(TabG);
    while (TabG->count() > 0)
        TabG->removeTab(0);
    TabG->hide();
    State().TabFieldName = design.tabFieldName;
    if (design.tabFieldName.isEmpty())
        return;
    QStringList values = design.tabValues;
    if (!design.tabStatement.isEmpty()) {
        values.clear();
        try {
            QSqlQuery query = Context().DB().exec(design.tabStatement);
            while (query.next())
                values << query.value(0).toString();
        } catch (const SqlError&) {
            return; // a tab statement that fails leaves the tabs hidden
        }
        if (values.isEmpty())
            return;
    }
    for (const QString& tab : TabFilter::Tabs(values))
        TabG->addTab(tab);
    TabG->setExpanding(false);
    if (design.tabWidth >= 2)
        TabG->setStyleSheet(QStringLiteral("QTabBar::tab { width: %1px; }").arg(design.tabWidth));
    TabG->show();
}

void TFStdAdo::TabGChange(int index) {
    if (index < 0)
        return;
    State().TabFilter =
        TabFilter::Condition(TabG->tabText(index), State().TabFieldName, Context().DB().dialect());
    RunListQuery();
}

// --- searching ------------------------------------------------------------------------------

void TFStdAdo::Bul() {
    ListSearch search(tDBG(), Context().sdm.Translator());
    const std::optional<int> row = search.Find(LBul->text(), EAra->text());
    if (!row)
        return;
    DBG->clearSelection();
    DBG->selectRow(*row);
    DBG->scrollTo(model_->index(*row, 0));
}

void TFStdAdo::SearchAsYouType(const QString& text) {
    SettingsStore& settings = Context().Settings();
    const int limit = ListSearch::AutoSearchLimit(
        State().SelectRequested,
        State().SelectRequested
            ? settings.ReadConfigValue(
                  QStringLiteral("Genel Tanimlar"),
                  QStringLiteral("SECMODU nda otomatik arama yapilacak maximum kayit sayisi"),
                  QStringLiteral("2000"))
            : settings.ReadConfigValue(
                  QStringLiteral("Genel Tanimlar"),
                  QStringLiteral("NORMAL MOD da otomatik arama yapilacak maximum kayit sayisi"),
                  QStringLiteral("100")));
    if (!tDBG().Counted() || tDBG().RecordCount() > limit)
        return;
    if (!text.isEmpty()) {
        Bul();
        return;
    }
    DBG->clearSelection();
    if (tDBG().RecordCount() > 0) {
        tDBG().First();
        DBG->setCurrentIndex(model_->index(0, 0));
    }
}

// --- extra filter and date filter -------------------------------------------------------------

void TFStdAdo::EkFilitreClick() {
    if (!Context().login.passwords().CheckOperationPassword(QStringLiteral("Ek Filitre Şifresi")))
        return;
    QString filter = State().ExtraFilter;
    if (!Context().Messages().InputBox(TranslateText(QStringLiteral("Ek Filitreyi Giriniz")),
                                       TranslateText(QStringLiteral("Ek Filitre")), filter) ||
        filter == State().ExtraFilter)
        return;
    if (!ListQueryBuilder::IsOneCondition(filter))
        throw InputFailure(TranslateText(QStringLiteral("Ek Filitre Tek Bir Şart Olmalıdır ! ")) + filter);
    const QString previous = State().ExtraFilter;
    SetExtraFilter(filter);
    try {
        RunListQuery();
    } catch (...) {
        SetExtraFilter(previous); // the list is read as before the filter that failed
        throw;
    }
}

void TFStdAdo::SetExtraFilter(const QString& filter) {
    State().ExtraFilter = filter;
    EkFilitre->setText(filter);
    EkFilitre->setVisible(!filter.isEmpty());
}

void TFStdAdo::DateFilterToggled(bool checked) {
    if (!State().DateFilterActive)
        return;
    QDateEdit* picker = filterRow_->DatePicker();
    QLineEdit* box = filterRow_->Box(State().DateFieldName);
    if (!picker || !box)
        return;
    filterRow_->ShowDatePicker(checked);
    if (checked) {
        if (!TypedDate::Day(box->text()).isValid())
            box->setText(Clock::current().today().toString(QStringLiteral("dd.MM.yyyy")));
        picker->setDate(TypedDate::Day(box->text()));
        RunListQuery();
    } else if (!box->text().isEmpty()) {
        box->clear();
        RunListQuery();
    }
}
