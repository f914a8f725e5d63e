#include "TDDSetModel.h"

#include "AbortOperation.h"
#include "ErrorText.h"
#include "TDDSet.h"

TDDSetModel::TDDSetModel(TDDSet& dataSet, QObject* parent) : QAbstractTableModel(parent), dataSet_(&dataSet) {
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
    // Every row a read placed is announced: rows on the screen that were asked for together
    // come in one block.
    connect(&dataSet, &TDDSet::rowsRead, this, [this](int first, int last) {
        if (columnCount() > 0)
            emit dataChanged(index(first, 0), index(last, columnCount() - 1));
    });
    // Rows the view asked for during a read in the background are read after it.
    connect(&dataSet, &TDDSet::readEnded, this, [this] {
        if (!requested_.isEmpty())
            QMetaObject::invokeMethod(this, &TDDSetModel::ReadRequested, Qt::QueuedConnection);
    });
    connect(&dataSet, &TDDSet::rowRemoved, this, [this](int row) {
        beginRemoveRows(QModelIndex(), row, row);
        endRemoveRows();
    });
}

// A row the list does not hold is read after the view has painted: reading it may find
// rows written or deleted meanwhile, and the view must not change its rows while it paints.
void TDDSetModel::RequestRow(int row) const {
    if (requested_.contains(row))
        return;
    if (requested_.isEmpty())
        QMetaObject::invokeMethod(const_cast<TDDSetModel*>(this), &TDDSetModel::ReadRequested,
                                  Qt::QueuedConnection);
    requested_ << row;
}

void TDDSetModel::ReadRequested() {
    if (dataSet_ && dataSet_->Reading())
        return;
    const QList<int> rows = requested_.values();
    requested_.clear();
    // No exception may cross the view's event handling: a failed read is reported.
    try {
        for (const int row : rows) {
            if (!dataSet_ || row >= dataSet_->RecordCount() || dataSet_->Holds(row))
                continue;
            dataSet_->RowValue(row, 0);
        }
    } catch (const AbortOperation&) {
        // the user stopped the read: the rows stay empty until the view asks again
    } catch (const std::exception& error) {
        emit editFailed(ErrorText(error));
    }
}

void TDDSetModel::Reset() {
    beginResetModel();
    endResetModel();
}

int TDDSetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !dataSet_ ? 0 : dataSet_->RecordCount();
}

int TDDSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !dataSet_ ? 0 : dataSet_->FieldCount();
}

QVariant TDDSetModel::data(const QModelIndex& index, int role) const {
    if (!dataSet_ || !index.isValid() || index.row() >= dataSet_->RecordCount())
        return QVariant();
    if (!dataSet_->Holds(index.row())) {
        RequestRow(index.row());
        return QVariant();
    }
    const QVariant value = dataSet_->RowValue(index.row(), index.column());
    if (role == Qt::DisplayRole)
        return TDDField::DisplayText(dataSet_->FieldDef(index.column()).kind, value);
    if (role == Qt::EditRole)
        return value;
    return QVariant();
}

QVariant TDDSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (!dataSet_ || role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal)
        return section < dataSet_->FieldCount() ? dataSet_->FieldDef(section).name.toUpper() : QVariant();
    return section + 1;
}

Qt::ItemFlags TDDSetModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (dataSet_ && index.isValid() && dataSet_->eAllowedUpdateKinds.testFlag(UpdateKind::Modify))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool TDDSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!dataSet_ || !index.isValid() || role != Qt::EditRole)
        return false;
    // No exception may cross the view's event handling: a refused edit is reported as a signal.
    try {
        dataSet_->MoveTo(index.row());
        dataSet_->Edit();
        // A lookup cell takes the key of the result chosen.
        if (dataSet_->Lookup(index.column()))
            dataSet_->SetLookupKey(index.column(), value.toList());
        else
            dataSet_->SetFieldValue(index.column(), value);
        return true;
    } catch (const AbortOperation&) {
        return false;
    } catch (const std::exception& error) {
        emit editFailed(ErrorText(error));
    }
    return false;
}
