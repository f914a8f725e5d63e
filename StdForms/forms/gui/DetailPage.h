#pragma once

#include "DesignColumn.h"

#include <QList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class ListGridModel;
class LookupColumnHandler;
class TDDSet;

// The detail page of a standard form ("Detay"): the detail grid of the descendant's second
// dataset, its buttons, its count and balance line.
class DetailPage : public QWidget {
    Q_OBJECT
public:
    explicit DetailPage(QWidget* parent = nullptr);

    QTableView* DBD;
    QLabel* LCountD;
    QLabel* DBakiye;
    QLineEdit* EAraD;
    QPushButton* SpeedButton2; // "&Bul"
    QPushButton* BtnAdd;
    QPushButton* BitBtn3; // edit the row
    QPushButton* BitBtn4; // delete the marked rows
    QPushButton* BitBtn5; // " Se&ç "
    QPushButton* BitBtn6; // copy the row
    QPushButton* BitBtn7; // print, with the report output
    QPushButton* BitBtn8; // spreadsheet, with the report output
    QPushButton* BitBtn9; // read the list again
    QPushButton* BitBtn1; // "&Kapat"

    void SetDetail(TDDSet* dataSet);
    TDDSet* Detail() const { return detail_; }
    // The grid's columns from the design file, and whether it takes input.
    void SetColumns(const QList<DesignColumn>& columns, bool readOnly);
    ListGridModel* Model() const { return model_; }
    // The count under the grid.
    void ShowCount();

private:
    TDDSet* detail_ = nullptr;
    ListGridModel* model_ = nullptr;
    LookupColumnHandler* lookups_ = nullptr;
};
