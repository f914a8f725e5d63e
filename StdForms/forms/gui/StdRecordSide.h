#pragma once

#include "MessageService.h"
#include "RecordOperations.h"

#include <QObject>
#include <functional>

class DetailPage;
class QKeyEvent;
class QTableView;
class RecordPage;
class TDDSet;
class StdForm;

// The record side of a standard form: the record page and the detail page put into the form's
// pages, and the record commands of the list page (new, edit, delete, clone, select, detail).
// It decides which page shows after each operation; the operations themselves are
// RecordOperations'.
class StdRecordSide : public QObject {
    Q_OBJECT
public:
    explicit StdRecordSide(StdForm& form);
    ~StdRecordSide() override;

    RecordPage& Record() const { return *record_; }
    DetailPage& Detail() const { return *detail_; }
    RecordOperations& Operations() { return operations_; }

    // What a descendant supplies: the record-detail grid's and the detail grid's datasets, and
    // whether the record page is made from the list's fields when it has no editors of its own.
    void SetRecordDetail(TDDSet* dataSet);
    void SetDetail(TDDSet* dataSet);
    void SetAutomaticRecordPage(bool on) { automaticRecordPage_ = on; }
    bool HasRecordPage() const { return hasRecordPage_; }
    bool HasDetailPage() const { return detailDataSet_ != nullptr; }

    // The operations behind the buttons (also called by keys and tests).
    void NewRec();
    void EditRec();
    void DeleteRec();
    void CloneRec();
    void RecordShow();
    void Save();
    void SaveAndPrint();
    void SaveAndNew();
    void Cancel();
    void Navigate(int step);
    void SelectRecClick();
    void SaveAndInsert();
    void ShowDetailPage();
    void CloseDetailPage();
    // Esc on the record page: unsaved changes are asked about (saved or dropped), then the
    // page is left as after "&Kaydet" or "&Vazgeç".
    void LeaveRecordPage();

    // The list row and its record-detail rows left unsaved when the clerk leaves them: asked
    // whether to save them (the mandatory fields are checked first) or they are dropped.
    // False when a save failed and the row stays to be corrected.
    bool SettleChanges();
    // The same for the rows of the detail page.
    bool SettleDetailChanges();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void WireCommands();
    void WireRecordPage();
    void WireDetailPage();
    void AfterListOpened();
    void PCChange(int page);
    void OpenRecordDetail();
    void CloseRecordDetailUnlessWasOpen();
    void FillBalance();
    bool SaveRow();
    void AfterSave();
    MessageService::Answer AskToSaveChanges();
    void RecordDetailEntered(QWidget* previous);
    QTableView* DetailGridOf(QObject* watched) const;
    bool DetailGridKey(QTableView& grid, const QKeyEvent& key);
    bool HasChanges() const;
    QList<int> MarkedRows() const;
    void Guard(const std::function<void()>& run);

    StdForm& form_;
    RecordOperations operations_;
    RecordPage* record_;
    DetailPage* detail_;
    TDDSet* detailDataSet_ = nullptr;
    bool automaticRecordPage_ = false;
    bool hasRecordPage_ = false;
    bool recordDetailWasOpen_ = false;
    bool savingAndNew_ = false;
    bool enteringRecordDetail_ = false;
};
