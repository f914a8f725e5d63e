#include "TDDSetModel.h"

#include "AbortOperation.h"
#include "ErrorText.h"
#include "TDDSet.h"

TDDSetModel::TDDSetModel(TDDSet& dataSet, QObject* parent)
    : QAbstractTableModel(parent), m_dataSet(&dataSet) {
    connect(&dataSet, &TDDSet::opened, this, &TDDSetModel::Reset);
    connect(&dataSet, &TDDSet::closed, this, &TDDSetModel::Reset);
    connect(&dataSet, &TDDSet::rowChanged, this,
            [this](int row) { emit dataChanged(index(row, 0), index(row, columnCount() - 1)); });
    connect(&dataSet, &TDDSet::rowInserted, this, [this](int row) {
        beginInsertRows(QModelIndex(), row, row);
        endInsertRows();
    });
    connect(&dataSet, &TDDSet::rowsAboutToBeFetched, this,
            [this](int first, int last) { beginInsertRows(QModelIndex(), first, last); });
    connect(&dataSet, &TDDSet::rowsFetched, this, [this] { endInsertRows(); });
    connect(&dataSet, &TDDSet::rowRemoved, this, [this](int row) {
        beginRemoveRows(QModelIndex(), row, row);
        endRemoveRows();
    });
}

bool TDDSetModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && m_dataSet && m_dataSet->CanFetchMore();
}

void TDDSetModel::fetchMore(const QModelIndex& parent) {
    if (parent.isValid() || !m_dataSet)
        return;
    // No exception may cross the view's event handling: a failed read ends the reading.
    try {
        m_dataSet->FetchMore();
    } catch (const std::exception& error) {
        emit editFailed(ErrorText(error));
    }
}

void TDDSetModel::Reset() {
    beginResetModel();
    endResetModel();
}

int TDDSetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !m_dataSet ? 0 : m_dataSet->RecordCount();
}

int TDDSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !m_dataSet ? 0 : m_dataSet->FieldCount();
}

QVariant TDDSetModel::data(const QModelIndex& index, int role) const {
    if (!m_dataSet || !index.isValid() || index.row() >= m_dataSet->RecordCount())
        return QVariant();
    const QVariant value = m_dataSet->RowValue(index.row(), index.column());
    if (role == Qt::DisplayRole)
        return TDDField::DisplayText(m_dataSet->FieldDef(index.column()).kind, value);
    if (role == Qt::EditRole)
        return value;
    return QVariant();
}

QVariant TDDSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (!m_dataSet || role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal)
        return section < m_dataSet->FieldCount() ? m_dataSet->FieldDef(section).name.toUpper() : QVariant();
    return section + 1;
}

Qt::ItemFlags TDDSetModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (m_dataSet && index.isValid() && m_dataSet->eAllowedUpdateKinds.testFlag(UpdateKind::Modify))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool TDDSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!m_dataSet || !index.isValid() || role != Qt::EditRole)
        return false;
    // No exception may cross the view's event handling: a refused edit is reported as a signal.
    try {
        m_dataSet->MoveTo(index.row());
        m_dataSet->Edit();
        m_dataSet->SetFieldValue(index.column(), value);
        return true;
    } catch (const AbortOperation&) {
        return false;
    } catch (const std::exception& error) {
        emit editFailed(ErrorText(error));
    }
    return false;
}
