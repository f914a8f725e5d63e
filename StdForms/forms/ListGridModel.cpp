/*
 * Maps the design's columns onto dataset fields through fields_, forwards each cell to TDDSetModel
 * at its field's column, and adds colours, the header look, per-field display text and date-masked
 * editing. fields_ is rebuilt inside a model reset whenever the columns change or the dataset
 * opens, so views re-read everything. Display formats and value texts are keyed by upper-case
 * field names, so their lookups ignore case.
 */
#include "ListGridModel.h"

#include "DateEditMask.h"
#include "TDDSet.h"

#include <QBrush>
#include <QColor>
#include <QDateTime>

ListGridModel::ListGridModel(TDDSet& dataSet, QObject* parent) : TDDSetModel(dataSet, parent) {
    titleFont_.setBold(true);
    // The dataset learns its fields when it opens: the columns find them again then.
    connect(&dataSet, &TDDSet::opened, this, [this] {
        beginResetModel();
        ResolveFields();
        endResetModel();
    });
}

void ListGridModel::SetColumns(const QList<DesignColumn>& columns) {
    beginResetModel();
    columns_ = columns;
    ResolveFields();
    endResetModel();
}

// fields_ runs parallel to columns_, with the same size and order; FieldOf relies on that.
void ListGridModel::ResolveFields() {
    fields_.clear();
    for (const DesignColumn& column : columns_)
        fields_ << dataSet().FieldIndex(column.fieldName);
}

int ListGridModel::FieldOf(int column) const {
    // The range check makes header and cell requests for a stray column yield -1 and so come back
    // empty.
    return column >= 0 && column < fields_.size() ? fields_[column] : -1;
}

QString ListGridModel::FieldNameOf(int column) const {
    return column >= 0 && column < columns_.size() ? columns_[column].fieldName : QString();
}

// A linear search where the first match wins if a field appears twice.
int ListGridModel::ColumnOf(const QString& fieldName) const {
    for (int column = 0; column < columns_.size(); ++column)
        if (columns_[column].fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return column;
    return -1;
}

const TDDLookupField* ListGridModel::LookupOf(int column) const {
    const int field = FieldOf(column);
    return field < 0 ? nullptr : dataSet().Lookup(field);
}

bool ListGridModel::ClearLookup(const QModelIndex& index) {
    // Passing an empty QVariantList works because a lookup's EditMaskRole is an empty string, so
    // setData hands the list to TDDSetModel unparsed.
    if (!LookupOf(index.column()) || !(flags(index) & Qt::ItemIsEditable) ||
        data(index, Qt::EditRole).isNull())
        return false;
    return setData(index, QVariantList(), Qt::EditRole);
}

void ListGridModel::SetSortField(const QString& fieldName) {
    sortField_ = fieldName;
    // Guards the index(0, 0) call, which would be invalid on an empty model; only the background
    // depends on the sort field.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
    // qMax keeps the last section at 0 when there are no columns.
    emit headerDataChanged(Qt::Horizontal, 0, qMax(0, columnCount() - 1));
}

void ListGridModel::SetDisplayFormat(const QString& fieldName, const QString& format) {
    // data() upper-cases the name the same way, so "Tarih" and "TARIH" share one entry.
    formats_.insert(fieldName.toUpper(), format);
}

void ListGridModel::SetValueText(const QString& fieldName, ValueText text) {
    valueTexts_.insert(fieldName.toUpper(), std::move(text));
}

namespace {
// Number titles stand over the right edge of their column, as the numbers do.
bool IsRightAligned(FieldKind kind) {
    return kind == FieldKind::SmallInt || kind == FieldKind::Integer || kind == FieldKind::Float ||
           kind == FieldKind::AutoInc;
}
} // namespace

// A true/false field reads as words; an empty one stays empty.
QVariant ListGridModel::BooleanText(const QVariant& value) {
    // A null or invalid value gives an empty cell, not "Hayır".
    if (value.isNull() || !value.isValid())
        return QVariant();
    return value.toBool() ? QStringLiteral("Evet") : QStringLiteral("Hayır");
}

QColor ListGridModel::EvenRowColour() {
    return QColor(0xE6, 0xE6, 0xE6);
}

QColor ListGridModel::ListTitleColour() {
    return QColor(0x80, 0x00, 0x00);
}

void ListGridModel::SetTitleStyle(const QColor& background, const QFont& font) {
    titleBackground_ = background;
    titleFont_ = font;
    emit headerDataChanged(Qt::Horizontal, 0, qMax(0, columnCount() - 1));
}

QColor ListGridModel::LookupColour() {
    return QColor(0xFF, 0xFF, 0x80);
}

QColor ListGridModel::LookupTitleTextColour() {
    return QColor(Qt::yellow);
}

QColor ListGridModel::SortColour() {
    return QColor(0xFF, 0xFF, 0xBB);
}

int ListGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QModelIndex ListGridModel::FieldIndex(const QModelIndex& index) const {
    const int field = FieldOf(index.column());
    return field < 0 ? QModelIndex() : createIndex(index.row(), field);
}

QVariant ListGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return QVariant();
    // Precedence: the sort colour beats the lookup colour, which beats the alternating rows.
    if (role == Qt::BackgroundRole) {
        if (!sortField_.isEmpty() &&
            FieldNameOf(index.column()).compare(sortField_, Qt::CaseInsensitive) == 0)
            return QBrush(SortColour());
        if (LookupOf(index.column()))
            return QBrush(LookupColour());
        // Rows with an odd record number keep the window colour.
        return index.row() % 2 == 0 ? QVariant() : QVariant(QBrush(evenRowColour_));
    }
    // A column whose field the dataset lacks gets an invalid index here, so every other role comes
    // back empty.
    const QModelIndex field = FieldIndex(index);
    if (!field.isValid())
        return QVariant();
    if (role == EditMaskRole && LookupOf(index.column()))
        return QString(); // a lookup is edited by choosing from its list
    if (role == EditMaskRole)
        return DateEditMask::For(FieldNameOf(index.column()), dataSet().FieldDef(field.column()).kind);
    if (role == Qt::DisplayRole) {
        // A value text wins over a format, which wins over the true/false words; a format applies
        // only when the edit value is a QDateTime.
        const QString fieldName = FieldNameOf(index.column()).toUpper();
        const QString format = formats_.value(fieldName);
        const QVariant value = TDDSetModel::data(field, Qt::EditRole);
        if (const auto text = valueTexts_.constFind(fieldName); text != valueTexts_.constEnd())
            return (*text)(value);
        if (!format.isEmpty() && value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().toString(format);
        if (dataSet().FieldDef(field.column()).kind == FieldKind::Boolean)
            return BooleanText(value);
    }
    // Other roles, and display values no rule above handled, come from the base model at the
    // field's column.
    return TDDSetModel::data(field, role);
}

QVariant ListGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return TDDSetModel::headerData(section, orientation, role);
    if (section < 0 || section >= columns_.size())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return columns_[section].caption;
    case Qt::FontRole:
        return titleFont_;
    case Qt::BackgroundRole:
        return QBrush(titleBackground_);
    case Qt::ForegroundRole:
        // A field that is not the row's own data has a yellow title.
        return QBrush(FieldOf(section) >= 0 && !dataSet().IsDataField(FieldOf(section))
                          ? LookupTitleTextColour()
                          : QColor(Qt::white));
    case Qt::TextAlignmentRole:
        // Columns without a field keep the default alignment.
        return FieldOf(section) >= 0 && IsRightAligned(dataSet().FieldDef(FieldOf(section)).kind)
                   ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                   : QVariant();
    default:
        return QVariant();
    }
}

Qt::ItemFlags ListGridModel::flags(const QModelIndex& index) const {
    // Starts from the plain table flags, so a cell is editable only when editable_ is set and the
    // field's own flags allow it.
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (editable_ && FieldIndex(index).isValid() &&
        TDDSetModel::flags(FieldIndex(index)).testFlag(Qt::ItemIsEditable))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool ListGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!editable_ || !FieldIndex(index).isValid())
        return false;
    // Only typed text in EditRole for a masked cell is parsed; other values and unmasked cells go
    // straight to the dataset.
    if (role != Qt::EditRole || data(index, EditMaskRole).toString().isEmpty() ||
        value.typeId() != QMetaType::QString)
        return TDDSetModel::setData(FieldIndex(index), value, role);
    const std::optional<QVariant> day = DateEditMask::Value(value.toString());
    // Text the mask rejects is reported through editFailed, and nothing is written.
    if (!day) {
        emit editFailed(value.toString() + QStringLiteral(" Geçerli Bir Tarih Değildir"));
        return false;
    }
    return TDDSetModel::setData(FieldIndex(index), *day, role);
}
