#pragma once

#include "KeyStatusList.h"

#include <QAbstractTableModel>

// The rows of "Anahtar Durumu" for a table view: one line per key written for the room.
class KeyStatusModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        Stay,
        Type,
        KeyNumber,
        ProductionNumber,
        WrittenBy,
        WrittenAt,
        ValidUntil,
        State,
        ColumnCount
    };

    explicit KeyStatusModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void setRows(QList<KeyStatusList::Row> rows);
    const QList<KeyStatusList::Row>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The text of a cell as the window shows it.
    static QString text(const KeyStatusList::Row& row, int column);

private:
    QList<KeyStatusList::Row> rows_;
};
