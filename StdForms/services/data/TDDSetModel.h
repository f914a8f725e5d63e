#pragma once
// A table model over a framework dataset, for the grids: one row per record read,
// one column per field, titles in upper case. Edits go through the dataset
// (Edit, then the field's new value; the dataset posts when the row is left). A lookup
// cell is set with the key (a list of values) of the result chosen.
#include <QAbstractTableModel>
#include <QPointer>
#include <QSet>

class TDDSet;

class TDDSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TDDSetModel(TDDSet& dataSet, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    TDDSet& dataSet() const { return *dataSet_; }

signals:
    // An edit the dataset refused with an error (the window shows the text).
    void editFailed(const QString& text);

private:
    void Reset();
    void RequestRow(int row) const;
    void ReadRequested();
    QPointer<TDDSet> dataSet_;
    mutable QSet<int> requested_; // rows the view asked for that the list does not hold
};
