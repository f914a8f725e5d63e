/*
 * A dataset that runs its command on the bound connection and learns its field list from the
 * result record and the table's cached column info. It keeps the rows in rows_, with a current row
 * index and BOF/EOF flags. Open reads all rows at once, or goes through OpenWindow when reading in
 * blocks, and moves call EnsureRow before a row becomes current. TDDField handles index into
 * fields_. The reading_ flag makes changing calls refuse during a read, and the Before/After
 * callbacks and signals let forms follow opens, closes and scrolling.
 */
#include "TDDSet.h"

#include "FilterConditions.h"
#include "SqlConnection.h"
#include "SqlDateTimeValue.h"
#include "SqlError.h"
#include "TVelmoraDB.h"
#include "TableColumns.h"
#include "TableColumnsCache.h"

#include <QEvent>
#include <QSqlField>
#include <QSqlRecord>

TDDSet::TDDSet(QObject* parent) : QObject(parent) {}

TDDSet::~TDDSet() {
    // Only a deferred delete waits for a read (event); a read still under way here is a fault
    // of the owner, which must close the dataset first.
    if (reading_)
        qCritical("%s: dataset deleted while it reads", qPrintable(objectName()));
}

// A dataset deleted later while it reads goes once the read has ended.
bool TDDSet::event(QEvent* event) {
    // Posting deleteLater again puts the delete off to a later event, and this repeats until
    // reading_ is cleared.
    if (event->type() == QEvent::DeferredDelete && reading_) {
        deleteLater();
        return true;
    }
    return QObject::event(event);
}

// Calls that would change the command or the rows throw SqlError here, naming the dataset, instead
// of changing them under a running read.
void TDDSet::RefuseWhileReading() const {
    if (reading_)
        throw SqlError(
            QStringLiteral("%1: liste okunuyor; okuma bitince yeniden deneyiniz.").arg(objectName()));
}

// --- opening ------------------------------------------------------------------------------

void TDDSet::Open() {
    RefuseWhileReading();
    // An open dataset is left as it is, so a new command text takes effect only after Close.
    if (Active())
        return;
    DoBeforeOpen();
    if (ReadsInBlocks()) {
        OpenWindow();
    } else {
        // Without block reading, every row is read before Open returns.
        QSqlQuery query = commandValues_.isEmpty()
                              ? BoundConnection().exec(commandText_, CommandTimeout)
                              : BoundConnection().exec(commandText_, commandValues_, CommandTimeout);
        LearnFields(query.record());
        rows_.SetAll(ReadAll(query));
    }
    // The first row becomes current, or -1 when the result is empty; EOF starts set only for an
    // empty result.
    current_ = rows_.isEmpty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.isEmpty();
    state_ = DataSetState::Browse;
    DoAfterOpen();
    emit opened();
    Scrolled();
}

void TDDSet::DoBeforeOpen() {
    // BeforeOpen runs first so it can still set filters or the command text. An empty text is then
    // built from eTableName, eColumns, the filters and eOrder.
    if (BeforeOpen)
        BeforeOpen(*this);
    EnsureConnection();
    if (commandText_.isEmpty())
        SetSelect(BuildSelect());
}

void TDDSet::SetCommandText(const QString& text, const QVariantList& values) {
    RefuseWhileReading();
    commandText_ = text;
    commandValues_ = values;
    // A raw text drops the SelectStatement it may have come from.
    select_.reset();
}

void TDDSet::SetSelect(const SelectStatement& select) {
    RefuseWhileReading();
    commandText_ = select.Text();
    // Bound values are cleared, since a built select carries its conditions in its text.
    commandValues_.clear();
    select_ = select;
}

void TDDSet::DoAfterOpen() {
    if (AfterOpen)
        AfterOpen(*this);
}

SelectStatement TDDSet::BuildSelect() const {
    SelectStatement select;
    select.distinct = eDistinct;
    select.top = eTop;
    select.columns = eColumns;
    select.table = SelectStatement::TableText(eTableName);
    select.where = FilterConditions::Join(Conditions());
    select.orderBy = eOrder;
    return select;
}

QStringList TDDSet::Conditions() const {
    QStringList conditions;
    // Each filter is used unless its flag in eFilterOptions switches it off; with
    // foNotUseUserFilter set, only eFilter and eFilterSube reach the where clause.
    const auto add = [&](const QString& condition, TeFilterOption off) {
        if (!eFilterOptions.testFlag(off))
            conditions << condition;
    };
    add(eFilter, TeFilterOption::foNotUseFilter);
    add(eFilterUser, TeFilterOption::foNotUseUserFilter);
    add(eFilterSube, TeFilterOption::foNotUseSubeFilter);
    return conditions;
}

QString TDDSet::BuildSelectText() const {
    return BuildSelect().Text();
}

void TDDSet::LearnFields(const QSqlRecord& record) {
    QList<ColumnInfo> columns;
    const QString table = UpdateTableName();
    // Column info is looked up only when the rows come from one plain table; otherwise kind and
    // size come from the record alone.
    if (!table.isEmpty())
        columns = TableColumnsCache::Columns(BoundConnection(), table);
    sources_.clear();
    ResolveFields(record, columns, sources_);
    AddLookupFields();
}

void TDDSet::ResolveFields(const QSqlRecord& record, const QList<ColumnInfo>& columns, QList<int>& sources) {
    const auto columnOf = [&](const QString& name) -> const ColumnInfo* {
        for (const ColumnInfo& column : columns)
            if (column.name.compare(name, Qt::CaseInsensitive) == 0)
                return &column;
        return nullptr;
    };
    fields_.clear();
    automatic_.clear();
    key_.clear();
    // Declared PersistentFields fix the field list and its order, and each one must be in the
    // result or opening throws SqlError. The source list maps each field to its column in the
    // record.
    if (!PersistentFields.isEmpty()) {
        for (const TDDFieldDef& def : PersistentFields) {
            const int source = record.indexOf(def.name);
            if (source < 0)
                throw SqlError(QStringLiteral("%1: '%2' alanı bulunamadı").arg(objectName(), def.name));
            const ColumnInfo* column = columnOf(def.name);
            fields_ << def;
            // A field counts as automatic when it is declared AutoInc or when its table column is
            // automatic.
            automatic_ << (def.kind == FieldKind::AutoInc || (column && column->automatic));
            key_ << (column && column->key);
            sources << source;
        }
        return;
    }
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField field = record.field(i);
        TDDFieldDef def;
        def.name = field.name();
        const ColumnInfo* column = columnOf(def.name);
        // Column names match case-insensitively. Without a match, the kind comes from the Qt type
        // and the size from the reported length, a negative length becoming 0.
        def.kind = column ? column->kind : TableColumns::KindFromMetaType(field.metaType());
        def.size = column ? column->size : qMax(0, field.length());
        def.required = column && column->required;
        fields_ << def;
        automatic_ << (column && column->automatic);
        key_ << (column && column->key);
        sources << i;
    }
}

// Values are kept in one form on both engines: null as an invalid QVariant,
// dates as QDateTime (SQLite hands them over as text).
QVariant TDDSet::StoredValue(int field, const QVariant& value) const {
    if (value.isNull())
        return QVariant();
    if (fields_.at(field).kind == FieldKind::DateTime && value.typeId() == QMetaType::QString) {
        const QDateTime parsed = SqlDateTimeValue::fromVariant(value);
        // Text that does not parse as a date is kept as it came.
        return parsed.isValid() ? QVariant(parsed) : value;
    }
    // A QDate becomes that day at midnight, which DisplayText shows as the date alone.
    if (value.typeId() == QMetaType::QDate)
        return QDateTime(value.toDate(), QTime(0, 0));
    return value;
}

void TDDSet::Close() {
    // Closing during a read only records the wish in closeWanted_.
    if (reading_) {
        closeWanted_ = true;
        return;
    }
    // Closing an inactive dataset does nothing, so AfterClose and closed() run once per open.
    if (!Active())
        return;
    rows_.clear();
    pages_.reset();
    keyed_ = counted_ = false;
    oldRow_.clear();
    current_ = -1;
    bof_ = eof_ = true;
    state_ = DataSetState::Inactive;
    DoAfterClose();
    emit closed();
}

void TDDSet::DoAfterClose() {
    // Clearing the text makes the next Open build a fresh select from the current table and
    // filters; eNotClrCT keeps the text for a reopen.
    if (!eNotClrCT)
        SetCommandText(QString());
    if (AfterClose)
        AfterClose(*this);
}

void TDDSet::Requery() {
    RefuseWhileReading();
    CheckBrowseMode();
    // Text, values and select are saved because Close may clear them; restoring them makes Open
    // run the same command again.
    const QString text = commandText_;
    const QVariantList values = commandValues_;
    const std::optional<SelectStatement> select = select_;
    Close();
    commandText_ = text;
    commandValues_ = values;
    select_ = select;
    Open();
}

void TDDSet::ReopenDataSet(TDDSet& dataSet) {
    dataSet.Close();
    // This also covers a dataset that was not open, whose Close did nothing, so a table with a
    // filter reopens from a rebuilt select.
    if (!dataSet.eTableName.isEmpty() && !dataSet.eFilter.isEmpty() && !dataSet.eNotClrCT)
        dataSet.SetCommandText(QString());
    dataSet.Open();
}

// --- moving ---------------------------------------------------------------------------------

void TDDSet::First() {
    CheckBrowseMode();
    if (!rows_.isEmpty())
        EnsureRow(0);
    current_ = rows_.isEmpty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.isEmpty();
    Scrolled();
}

void TDDSet::Last() {
    CheckBrowseMode();
    const LongRead read(*this);
    // All rows are counted first so Last reaches the true end when reading in blocks; an empty
    // result leaves the current row at -1 with both flags set.
    CountAllRows();
    if (!rows_.isEmpty())
        EnsureRow(rows_.size() - 1);
    current_ = rows_.size() - 1;
    eof_ = true;
    bof_ = rows_.isEmpty();
    Scrolled();
}

void TDDSet::Next() {
    CheckBrowseMode();
    // At the end of the known rows the rest are counted first, so block reading can extend rows_
    // before EOF is decided. At the true end the row stays put, only EOF is set, and no scroll
    // notice is sent.
    if (current_ + 1 >= rows_.size())
        CountAllRows();
    if (current_ + 1 < rows_.size()) {
        EnsureRow(current_ + 1);
        ++current_;
        bof_ = false;
        Scrolled();
    } else {
        eof_ = true;
    }
}

void TDDSet::Prior() {
    CheckBrowseMode();
    // At the first row, Prior only sets BOF.
    if (current_ > 0) {
        EnsureRow(current_ - 1);
        --current_;
        eof_ = false;
        Scrolled();
    } else {
        bof_ = true;
    }
}

void TDDSet::MoveTo(int row) {
    // An out-of-range row or the current one is ignored with no scroll notice. A move clears both
    // BOF and EOF, even onto the first or last row.
    if (row < 0 || row >= rows_.size() || row == current_)
        return;
    CheckBrowseMode();
    EnsureRow(row);
    current_ = row;
    bof_ = eof_ = false;
    Scrolled();
}

bool TDDSet::Locate(const QString& fieldName, const QVariant& value) {
    const int field = FieldIndex(fieldName);
    if (field < 0)
        return false;
    // Values compare as text, so 5 finds a row holding "5". The first match in row order wins,
    // after all rows are counted, and an unknown field name gives false.
    const QString wanted = value.toString();
    const LongRead read(*this);
    CountAllRows();
    for (int row = 0; row < rows_.size(); ++row) {
        if (RowValue(row, field).toString() == wanted) {
            MoveTo(row);
            return true;
        }
    }
    return false;
}

void TDDSet::Scrolled() {
    emit currentRowChanged(current_);
    if (AfterScroll)
        AfterScroll(*this);
}

// --- fields ------------------------------------------------------------------------------

int TDDSet::FieldIndex(const QString& name) const {
    // Names compare case-insensitively and the first match wins.
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Fields throws std::out_of_range for a bad index, FieldByName throws SqlError for an unknown
// name, and FindField returns none.
TDDField TDDSet::Fields(int index) {
    if (index < 0 || index >= fields_.size())
        throw std::out_of_range("field index");
    return TDDField(*this, index);
}

TDDField TDDSet::FieldByName(const QString& name) {
    const int index = FieldIndex(name);
    if (index < 0)
        throw SqlError(QStringLiteral("%1: '%2' alanı bulunamadı").arg(objectName(), name));
    return TDDField(*this, index);
}

std::optional<TDDField> TDDSet::FindField(const QString& name) {
    const int index = FieldIndex(name);
    if (index < 0)
        return std::nullopt;
    return TDDField(*this, index);
}

QVariant TDDSet::RowValue(int row, int field) {
    // The row is loaded before the const overload reads it.
    EnsureRow(row);
    return std::as_const(*this).RowValue(row, field);
}

QVariant TDDSet::FieldValue(int field) const {
    // With no current row, as after an empty open, the value reads as null.
    if (current_ < 0 || current_ >= rows_.size())
        return QVariant();
    return rows_.at(current_).at(field);
}

QVariant TDDSet::FieldOldValue(int field) const {
    // While editing, the old value is the row as saved in oldRow_; a new row has no old value.
    if (state_ == DataSetState::Edit)
        return oldRow_.at(field);
    if (state_ == DataSetState::Insert)
        return QVariant();
    return FieldValue(field);
}

void TDDSet::SetFieldValue(int field, const QVariant& value) {
    RefuseWhileReading();
    // Values can be set only in Edit or Insert state and only on data fields; fields read from
    // another table change through their key fields.
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
        throw SqlError(
            QStringLiteral("%1: kayıt düzenlenmiyor; önce Edit ya da Append çağrılmalı").arg(objectName()));
    if (!IsDataField(field))
        throw SqlError(
            QStringLiteral("%1: '%2' alanı başka bir tablodan okunur; anahtar alanı değiştirilmelidir")
                .arg(objectName(), fields_.at(field).name));
    // The value is stored in its normalized form, and the row's lookup fields are refreshed from
    // it before rowChanged is sent.
    rows_[current_][field] = StoredValue(field, value);
    FindLookups({rows_[current_]}, false);
    FillLookups(rows_[current_]);
    emit rowChanged(current_);
}

QString TDDSet::TableNameFind() const {
    if (!eTableName.isEmpty())
        return eTableName;
    // Without eTableName, the name is the word after the first FROM, so "SELECT * FROM ODALAR
    // WHERE ..." gives ODALAR; only 1000 characters after FROM are searched.
    const qsizetype from = commandText_.toUpper().indexOf(QStringLiteral("FROM "));
    if (from < 0)
        return QString();
    const QString rest = commandText_.mid(from + 5, 1000);
    const qsizetype blank = rest.indexOf(QLatin1Char(' '));
    return blank < 0 ? rest : rest.left(blank);
}

// The table that rows are written to: the name without brackets; empty when the
// dataset reads a join or a sub-query.
QString TDDSet::UpdateTableName() const {
    // "[ODALAR]" gives ODALAR, while "[ODA TIPI]" or "(SELECT" gives empty because of the blank or
    // the parenthesis.
    QString table = TableNameFind().trimmed();
    if (table.startsWith(QLatin1Char('[')) && table.endsWith(QLatin1Char(']')))
        table = table.mid(1, table.size() - 2);
    for (const QChar c : table)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_')))
            return QString();
    return table;
}

// --- connection and messages ----------------------------------------------------------------

SqlConnection& TDDSet::BoundConnection() {
    // Returns what EnsureConnection yields; Open and LearnFields run their statement and column
    // lookup on it.
    return EnsureConnection();
}
