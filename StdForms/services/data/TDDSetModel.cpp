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
    connect(&dataSet, &TDDSet::rowsAboutToBeAdded, this,
            [this](int first, int last) { beginInsertRows(QModelIndex(), first, last); });
    connect(&dataSet, &TDDSet::rowsAdded, this, [this] { endInsertRows(); });
    connect(&dataSet, &TDDSet::rowsAboutToBeTaken, this,
            [this](int first, int last) { beginRemoveRows(QModelIndex(), first, last); });
    connect(&dataSet, &TDDSet::rowsTaken, this, [this] { endRemoveRows(); });
    connect(&dataSet, &TDDSet::rowRemoved, this, [this](int row) {
        beginRemoveRows(QModelIndex(), row, row);
        endRemoveRows();
    });
}

// A row the list does not hold is read after the view has painted: reading it may find
// rows written or deleted meanwhile, and the view must not change its rows while it paints.
void TDDSetModel::RequestRow(int row) const {
    if (m_requested.contains(row))
        return;
    if (m_requested.isEmpty())
        QMetaObject::invokeMethod(const_cast<TDDSetModel*>(this), &TDDSetModel::ReadRequested,
                                  Qt::QueuedConnection);
    m_requested << row;
}

void TDDSetModel::ReadRequested() {
    const QList<int> rows = m_requested.values();
    m_requested.clear();
    // No exception may cross the view's event handling: a failed read is reported.
    try {
        for (const int row : rows) {
            if (!m_dataSet || row >= m_dataSet->RecordCount() || m_dataSet->Holds(row))
                continue;
            m_dataSet->RowValue(row, 0);
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        }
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
    if (!m_dataSet->Holds(index.row())) {
        RequestRow(index.row());
        return QVariant();
    }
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
