#pragma once

#include "DesignColumn.h"

#include <QList>
#include <QWidget>

class MessageService;
class QLabel;
class QPushButton;
class QScrollArea;
class QTableView;
class ListGridModel;
class EllipsisCellDelegate;
class LookupColumnHandler;
class TDDSet;

// The record page of a standard form ("Kayit"): the panel with the descendant's own editors
// (or the automatic ones), the record-detail grid at its bottom and the record buttons.
class RecordPage : public QWidget {
    Q_OBJECT
public:
    explicit RecordPage(QWidget* parent = nullptr);

    QWidget* Panel3;    // the descendant's editors
    QScrollArea* SCB;   // the automatic editors
    QTableView* RDBD;   // record-detail grid, shown only with a dataset
    QLabel* PAltToplam; // totals line under the record-detail grid
    QPushButton* BtnVazgec;
    QPushButton* BtnKaydet;
    QPushButton* BitBtn10; // save and new
    QPushButton* BitBtn22; // delete the record-detail row
    QPushButton* KYaz;     // save and print, with the report output
    QPushButton* BtnOnceki;
    QPushButton* BtnSonraki;

    // The record-detail grid over this dataset (none: hidden).
    void SetRecordDetail(TDDSet* dataSet);
    TDDSet* RecordDetail() const { return recordDetail_; }
    // The record-detail grid's columns from the design file.
    void SetRecordDetailColumns(const QList<DesignColumn>& columns);
    ListGridModel* RecordDetailModel() const { return recordDetailModel_; }
    // The record-detail column with an ellipsis button, and the lookup column whose list drops
    // down when it is entered empty ("Record Form Detay Parametreleri").
    void SetRecordDetailParameters(const QString& editButtonColumn, const QString& autoOpenColumn);
    EllipsisCellDelegate& RecordDetailDelegate() const { return *recordDetailDelegate_; }
    // Presses the ellipsis button of the record-detail grid's current cell, when it has one.
    void PressEditButton();
    // The first box of the panel the Tab key reaches; nullptr when there is none.
    QWidget* FirstEditor() const;
    // True when the descendant put editors of its own on the panel.
    bool HasOwnControls() const;
    // The automatic editors, one label and editor per field of the list dataset; false when
    // the dataset has too few fields for a record page.
    bool RFOlustur(TDDSet& list, MessageService& messages);

signals:
    // The ellipsis button of the record-detail grid was pressed on a row.
    void editButtonClicked(const QString& fieldName, int row);

private:
    bool OpensOnEntry(const QModelIndex& index) const;

    EllipsisCellDelegate* recordDetailDelegate_;
    LookupColumnHandler* recordDetailLookups_;
    QString autoOpenColumn_;
    TDDSet* recordDetail_ = nullptr;
    ListGridModel* recordDetailModel_ = nullptr;
};
