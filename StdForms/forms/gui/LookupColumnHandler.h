#pragma once
// What a data grid does on its lookup columns beyond editing them: Del on a lookup cell with
// a value clears the row's key fields, and entering a column that should open drops the
// lookup's list down (the record-detail grid's automatic column, or any lookup column of the
// list while a row is being edited).
#include <QObject>
#include <functional>

class ListGridModel;
class LookupCellDelegate;
class QModelIndex;
class QTableView;

class LookupColumnHandler : public QObject {
    Q_OBJECT
public:
    using OpensOnEntry = std::function<bool(const QModelIndex& index)>;
    LookupColumnHandler(QTableView& grid, LookupCellDelegate& delegate, OpensOnEntry opensOnEntry);

    // Watches the grid's model; called again when the grid gets another one.
    void Watch(ListGridModel* model);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Entered(const QModelIndex& current, const QModelIndex& previous);

    QTableView& grid_;
    LookupCellDelegate& delegate_;
    OpensOnEntry opensOnEntry_;
    ListGridModel* model_ = nullptr;
};
