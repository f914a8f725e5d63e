#pragma once
// The column chooser: the fields the list grid does not show on the left, the grid's
// columns in order on the right.
#include <QDialog>

class QListWidget;
class QPushButton;

class TFKolonD : public QDialog {
    Q_OBJECT
public:
    TFKolonD(const QStringList& available, const QStringList& chosen, QWidget* parent = nullptr);

    QStringList Chosen() const;

    QListWidget* SrcList;
    QListWidget* DstList;
    QPushButton *btnAdd, *btnAddAll, *btnRemove, *btnRemoveAll;

private:
    void Move(QListWidget& from, QListWidget& to, bool all);
    void UpdateButtons();
};
