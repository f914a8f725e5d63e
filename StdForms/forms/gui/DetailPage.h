#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TDDSet;
class TDDSetModel;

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
    TDDSet* Detail() const { return m_detail; }
    // The count under the grid.
    void ShowCount();

private:

    TDDSet* m_detail = nullptr;
    TDDSetModel* m_model = nullptr;
};
