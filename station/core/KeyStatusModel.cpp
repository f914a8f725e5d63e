/*
 * Serves a list of KeyStatusList rows to a table view as a flat table of text. setRows replaces
 * the whole list inside a model reset, data hands each cell to text, and headerData gives the
 * column titles in the order of Column.
 */
#include "KeyStatusModel.h"

namespace {

QString dateTimeText(const QDateTime& moment) {
    // A moment the log did not hold shows as an empty cell rather than a placeholder date.
    return moment.isValid() ? moment.toString(QStringLiteral("dd.MM.yyyy HH:mm")) : QString();
}

} // namespace

void KeyStatusModel::setRows(QList<KeyStatusList::Row> rows) {
    // The swap sits between the reset calls, so attached views drop their indexes into the old
    // list before it goes.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int KeyStatusModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: an item under a valid parent has no children.
    return parent.isValid() ? 0 : int(rows_.size());
}

int KeyStatusModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant KeyStatusModel::data(const QModelIndex& index, int role) const {
    // Only the display role is answered. An index past the end of the list, such as one kept from
    // before a reset, gives an empty value.
    if (!index.isValid() || index.row() >= rows_.size() || role != Qt::DisplayRole)
        return {};
    return text(rows_[index.row()], index.column());
}

QVariant KeyStatusModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // The titles must stay in the order of the Column enum; ColumnCount sizes the array.
    static const char* const titles[ColumnCount] = {"Konaklama", "Tür",     "Anahtar No",      "Üretim No",
                                                    "Yazan",     "Yazıldı", "Geçerlilik Sonu", "Durum"};
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(titles[section]) : QVariant();
}

QString KeyStatusModel::text(const KeyStatusList::Row& row, int column) {
    switch (column) {
    case Stay:
        // A key written without a stay shows an empty cell.
        return row.stay.isNull() ? QString() : row.stay.toString();
    case Type:
        // Key number 1 is the original; every other number is a copy.
        return row.isOriginal() ? QStringLiteral("Asıl") : QStringLiteral("Kopya");
    case KeyNumber:
        return QString::number(row.keyNumber);
    case ProductionNumber:
        return QString::number(row.productionNumber);
    case WrittenBy:
        return row.writtenBy;
    case WrittenAt:
        return dateTimeText(row.writtenAt);
    case ValidUntil:
        return dateTimeText(row.validUntil);
    case State:
        return KeyStatus::text(row.state);
    default:
        return {};
    }
}
