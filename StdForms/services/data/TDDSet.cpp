#include "TDDSet.h"

#include "FilterConditions.h"
#include "SqlConnection.h"
#include "SqlDateTimeValue.h"
#include "SqlError.h"
#include "TVelmoraDB.h"
#include "TableColumns.h"
#include "TableColumnsCache.h"

#include <QSqlField>
#include <QSqlRecord>

TDDSet::TDDSet(QObject* parent) : QObject(parent) {}

TDDSet::~TDDSet() = default;

// --- opening ------------------------------------------------------------------------------

void TDDSet::Open() {
    if (Active())
        return;
    DoBeforeOpen();
    if (ReadsInBlocks()) {
        OpenWindow();
    } else {
        QSqlQuery query = BoundConnection().exec(m_commandText, CommandTimeout);
        LearnFields(query);
        m_rows.SetAll(ReadBlock(query, false).rows);
    }
    m_current = m_rows.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.isEmpty();
    m_state = DataSetState::Browse;
    DoAfterOpen();
    emit opened();
    Scrolled();
}

void TDDSet::DoBeforeOpen() {
    if (BeforeOpen)
        BeforeOpen(*this);
    EnsureConnection();
    if (m_commandText.isEmpty())
        SetSelect(BuildSelect());
}

void TDDSet::SetCommandText(const QString& text) {
    m_commandText = text;
    m_select.reset();
}

void TDDSet::SetSelect(const SelectStatement& select) {
    m_commandText = select.Text();
    m_select = select;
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
    QStringList conditions;
    const auto add = [&](const QString& condition, TeFilterOption off) {
        if (!eFilterOptions.testFlag(off))
            conditions << condition;
    };
    add(eFilter, TeFilterOption::foNotUseFilter);
    add(eFilterUser, TeFilterOption::foNotUseUserFilter);
    add(eFilterSube, TeFilterOption::foNotUseSubeFilter);
    select.where = FilterConditions::Join(conditions);
    select.orderBy = eOrder;
    return select;
}

QString TDDSet::BuildSelectText() const {
    return BuildSelect().Text();
}

void TDDSet::LearnFields(const QSqlQuery& query) {
    const QSqlRecord record = query.record();
    QList<ColumnInfo> columns;
    const QString table = UpdateTableName();
    if (!table.isEmpty())
        columns = TableColumnsCache::Columns(BoundConnection(), table);
    m_sources.clear();
    ResolveFields(record, columns, m_sources);
}

void TDDSet::ResolveFields(const QSqlRecord& record, const QList<ColumnInfo>& columns, QList<int>& sources) {
    const auto columnOf = [&](const QString& name) -> const ColumnInfo* {
        for (const ColumnInfo& column : columns)
            if (column.name.compare(name, Qt::CaseInsensitive) == 0)
                return &column;
        return nullptr;
    };
    m_fields.clear();
    m_automatic.clear();
    m_key.clear();
    if (!PersistentFields.isEmpty()) {
        for (const TDDFieldDef& def : PersistentFields) {
            const int source = record.indexOf(def.name);
            if (source < 0)
                throw SqlError(QStringLiteral("%1: '%2' alanı bulunamadı").arg(objectName(), def.name));
            const ColumnInfo* column = columnOf(def.name);
            m_fields << def;
            m_automatic << (def.kind == FieldKind::AutoInc || (column && column->automatic));
            m_key << (column && column->key);
            sources << source;
        }
        return;
    }
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField field = record.field(i);
        TDDFieldDef def;
        def.name = field.name();
        const ColumnInfo* column = columnOf(def.name);
        def.kind = column ? column->kind : TableColumns::KindFromMetaType(field.metaType());
        def.size = column ? column->size : qMax(0, field.length());
        def.required = column && column->required;
        m_fields << def;
        m_automatic << (column && column->automatic);
        m_key << (column && column->key);
        sources << i;
    }
}

// Values are kept in one form on both engines: null as an invalid QVariant,
// dates as QDateTime (SQLite hands them over as text).
QVariant TDDSet::StoredValue(int field, const QVariant& value) const {
    if (value.isNull())
        return QVariant();
    if (m_fields.at(field).kind == FieldKind::DateTime && value.typeId() == QMetaType::QString) {
        const QDateTime parsed = SqlDateTimeValue::fromVariant(value);
        return parsed.isValid() ? QVariant(parsed) : value;
    }
    if (value.typeId() == QMetaType::QDate)
        return QDateTime(value.toDate(), QTime(0, 0));
    return value;
}

void TDDSet::Close() {
    if (!Active())
        return;
    m_rows.clear();
    m_pages.reset();
    m_keyed = m_counted = false;
    m_oldRow.clear();
    m_current = -1;
    m_bof = m_eof = true;
    m_state = DataSetState::Inactive;
    DoAfterClose();
    emit closed();
}

void TDDSet::DoAfterClose() {
    if (!eNotClrCT)
        SetCommandText(QString());
    if (AfterClose)
        AfterClose(*this);
}

void TDDSet::Requery() {
    CheckBrowseMode();
    const QString text = m_commandText;
    const std::optional<SelectStatement> select = m_select;
    Close();
    m_commandText = text;
    m_select = select;
    Open();
}

void TDDSet::ReopenDataSet(TDDSet& dataSet) {
    dataSet.Close();
    if (!dataSet.eTableName.isEmpty() && !dataSet.eFilter.isEmpty() && !dataSet.eNotClrCT)
        dataSet.SetCommandText(QString());
    dataSet.Open();
}

// --- moving ---------------------------------------------------------------------------------

void TDDSet::First() {
    CheckBrowseMode();
    if (!m_rows.isEmpty())
        EnsureRow(0);
    m_current = m_rows.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.isEmpty();
    Scrolled();
}

void TDDSet::Last() {
    CheckBrowseMode();
    CountAllRows();
    if (!m_rows.isEmpty())
        EnsureRow(m_rows.size() - 1);
    m_current = m_rows.size() - 1;
    m_eof = true;
    m_bof = m_rows.isEmpty();
    Scrolled();
}

void TDDSet::Next() {
    CheckBrowseMode();
    if (m_current + 1 >= m_rows.size())
        CountAllRows();
    if (m_current + 1 < m_rows.size()) {
        EnsureRow(m_current + 1);
        ++m_current;
        m_bof = false;
        Scrolled();
    } else {
        m_eof = true;
    }
}

void TDDSet::Prior() {
    CheckBrowseMode();
    if (m_current > 0) {
        EnsureRow(m_current - 1);
        --m_current;
        m_eof = false;
        Scrolled();
    } else {
        m_bof = true;
    }
}

void TDDSet::MoveTo(int row) {
    if (row < 0 || row >= m_rows.size() || row == m_current)
        return;
    CheckBrowseMode();
    EnsureRow(row);
    m_current = row;
    m_bof = m_eof = false;
    Scrolled();
}

bool TDDSet::Locate(const QString& fieldName, const QVariant& value) {
    const int field = FieldIndex(fieldName);
    if (field < 0)
        return false;
    const QString wanted = value.toString();
    CountAllRows();
    for (int row = 0; row < m_rows.size(); ++row) {
        if (RowValue(row, field).toString() == wanted) {
            MoveTo(row);
            return true;
        }
    }
    return false;
}

void TDDSet::Scrolled() {
    emit currentRowChanged(m_current);
    if (AfterScroll)
        AfterScroll(*this);
}

// --- fields ------------------------------------------------------------------------------

int TDDSet::FieldIndex(const QString& name) const {
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

TDDField TDDSet::Fields(int index) {
    if (index < 0 || index >= m_fields.size())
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
    EnsureRow(row);
    return std::as_const(*this).RowValue(row, field);
}

QVariant TDDSet::FieldValue(int field) const {
    if (m_current < 0 || m_current >= m_rows.size())
        return QVariant();
    return m_rows.at(m_current).at(field);
}

QVariant TDDSet::FieldOldValue(int field) const {
    if (m_state == DataSetState::Edit)
        return m_oldRow.at(field);
    if (m_state == DataSetState::Insert)
        return QVariant();
    return FieldValue(field);
}

void TDDSet::SetFieldValue(int field, const QVariant& value) {
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        throw SqlError(
            QStringLiteral("%1: kayıt düzenlenmiyor; önce Edit ya da Append çağrılmalı").arg(objectName()));
    m_rows[m_current][field] = StoredValue(field, value);
    emit rowChanged(m_current);
}

QString TDDSet::TableNameFind() const {
    if (!eTableName.isEmpty())
        return eTableName;
    const qsizetype from = m_commandText.toUpper().indexOf(QStringLiteral("FROM "));
    if (from < 0)
        return QString();
    const QString rest = m_commandText.mid(from + 5, 1000);
    const qsizetype blank = rest.indexOf(QLatin1Char(' '));
    return blank < 0 ? rest : rest.left(blank);
}

// The table that rows are written to: the name without brackets; empty when the
// dataset reads a join or a sub-query.
QString TDDSet::UpdateTableName() const {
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
    return EnsureConnection();
}
