#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QPushButton;
class QTableWidget;

// "Database List": the server's databases, one of which "&Seç" chooses.
class TFDBSec : public QDialog {
    Q_OBJECT
public:
    explicit TFDBSec(const QStringList& names, QWidget* parent = nullptr);

    // The database of the current row when "&Seç" closed the dialog; empty otherwise.
    QString choice() const { return choice_; }

    QTableWidget* grid() const { return grid_; }
    QPushButton* selectButton() const { return btnSec_; }

private:
    void choose();

    QString choice_;
    QTableWidget* grid_;
    QPushButton* btnSec_;
};
