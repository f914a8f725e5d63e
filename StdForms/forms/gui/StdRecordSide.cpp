/*
 * Drives the record and detail pages of a standard form. It places a RecordPage and a DetailPage
 * on the form's pages, connects the form's command actions and the pages' buttons to record
 * operations, and follows formShown and pageChanged to drop empty pages and to open or close the
 * record-detail and detail datasets. Work on the list dataset goes through operations_, while the
 * detail dataset is driven directly. Before leaving a page, moving to another row or closing the
 * form, the user is asked about unsaved changes. An application-wide event filter and focus
 * watcher catch Ctrl+Ins, Enter in the detail grids and entry into the record-detail grid.
 */
#include "StdRecordSide.h"

#include "DetailBalance.h"
#include "DetailPage.h"
#include "FormContext.h"
#include "GridEnterKey.h"
#include "ListGridModel.h"
#include "MessageService.h"
#include "PendingEditors.h"
#include "RecordPage.h"
#include "StdForm.h"
#include "TDDSet.h"
#include "TitleFields.h"

#include <QAction>
#include <QApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>

namespace {

// Local names for the form's page indices; RecordPageIndex and DetailPageIndex avoid a clash with
// the RecordPage and DetailPage classes.
constexpr int ListPage = StdForm::ListPage;
constexpr int RecordPageIndex = StdForm::RecordPage;
constexpr int DetailPageIndex = StdForm::DetailPage;

} // namespace

// Runs inside the StdForm constructor; the page widgets go into the layouts the form gave TSR and
// TSD.
StdRecordSide::StdRecordSide(StdForm& form)
    : form_(form), operations_(form.tDBG(), form.Context().Messages()), record_(new RecordPage(form.TSR)),
      detail_(new DetailPage(form.TSD)) {
    form.TSR->layout()->addWidget(record_);
    form.TSD->layout()->addWidget(detail_);
    WireCommands();
    WireRecordPage();
    WireDetailPage();
    // Both signals reach their handlers through Guard, so an error is shown instead of escaping
    // the signal.
    connect(&form, &StdForm::formShown, this, [this] { Guard([this] { AfterListOpened(); }); });
    connect(&form, &StdForm::pageChanged, this,
            [this](int page) { Guard([this, page] { PCChange(page); }); });
    // The filter sees every key press in the application, not only this form's, so eventFilter
    // checks where each one came from.
    qApp->installEventFilter(this);
    // Focus that moves into the record-detail grid, or into a cell editor inside it, from outside
    // counts as an entry; moves within the grid do not.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        const auto inGrid = [this](QWidget* widget) {
            return widget && (widget == record_->RDBD || record_->RDBD->isAncestorOf(widget));
        };
        if (inGrid(now) && !inGrid(old))
            RecordDetailEntered(old);
    });
}

StdRecordSide::~StdRecordSide() = default;

void StdRecordSide::Guard(const std::function<void()>& run) {
    form_.Guard(run);
}

void StdRecordSide::WireCommands() {
    // Each command action's trigger runs the given member under Guard.
    const auto wire = [this](StdCommand command, void (StdRecordSide::*operation)()) {
        connect(form_.Command(command), &QAction::triggered, this,
                [this, operation] { Guard([this, operation] { (this->*operation)(); }); });
    };
    wire(StdCommand::New, &StdRecordSide::NewRec);
    wire(StdCommand::Edit, &StdRecordSide::EditRec);
    wire(StdCommand::Delete, &StdRecordSide::DeleteRec);
    wire(StdCommand::Clone, &StdRecordSide::CloneRec);
    wire(StdCommand::Select, &StdRecordSide::SelectRecClick);
    wire(StdCommand::Detail, &StdRecordSide::ShowDetailPage);
    // A double-click edits only while the Edit command is enabled, so rights that turned Edit off
    // also block it.
    connect(form_.DBG, &QAbstractItemView::doubleClicked, this, [this] {
        if (form_.CommandEnabled(StdCommand::Edit))
            Guard([this] { EditRec(); });
    });
}

void StdRecordSide::WireRecordPage() {
    const auto wire = [this](QPushButton* button, const std::function<void()>& run) {
        connect(button, &QPushButton::clicked, this, [this, run] { Guard(run); });
    };
    wire(record_->BtnKaydet, [this] { Save(); });
    wire(record_->KYaz, [this] { SaveAndPrint(); });
    // The save-and-print button shows only when the context's output can print a record.
    record_->KYaz->setVisible(form_.Context().Output().Serves(&FormOutput::PrintRecord));
    wire(record_->BitBtn10, [this] { SaveAndNew(); });
    wire(record_->BtnVazgec, [this] { Cancel(); });
    wire(record_->BtnOnceki, [this] { Navigate(-1); });
    wire(record_->BtnSonraki, [this] { Navigate(1); });
    wire(record_->BitBtn22, [this] {
        // Deletes the record-detail's current row after confirmation; nothing happens when there
        // is no record-detail, or when it is closed or empty.
        TDDSet* detail = operations_.RecordDetail();
        if (detail && detail->Active() && !detail->IsEmpty() &&
            form_.Context().Messages().AskConfirmation(
                QStringLiteral("Seçili Satır Silinecektir ; Emin misiniz ?")))
            detail->Delete();
    });
}

void StdRecordSide::WireDetailPage() {
    const auto wire = [this](QPushButton* button, const std::function<void()>& run) {
        connect(button, &QPushButton::clicked, this, [this, run] { Guard(run); });
    };
    wire(detail_->BitBtn1, [this] { CloseDetailPage(); });
    // The detail grid takes the focus, so typing goes into the new or edited row.
    wire(detail_->BtnAdd, [this] {
        detailDataSet_->Append();
        detail_->DBD->setFocus();
    });
    wire(detail_->BitBtn3, [this] {
        detailDataSet_->Edit();
        detail_->DBD->setFocus();
    });
    wire(detail_->BitBtn4, [this] {
        // Selected rows are deleted; with none selected the current row is used, and with no
        // current row (-1) the list of rows stays empty.
        QList<int> rows;
        for (const QModelIndex& index : detail_->DBD->selectionModel()->selectedRows())
            rows << index.row();
        if (rows.isEmpty() && detailDataSet_->CurrentRow() >= 0)
            rows << detailDataSet_->CurrentRow();
        RecordOperations(*detailDataSet_, form_.Context().Messages()).DeleteRows(rows);
        detail_->ShowCount();
    });
    wire(detail_->BitBtn6,
         [this] { RecordOperations(*detailDataSet_, form_.Context().Messages()).AppendCopy(); });
    wire(detail_->BitBtn9, [this] {
        // Reading the detail again also refreshes the balance shown under it.
        detailDataSet_->Requery();
        FillBalance();
    });
}

// After the list opened: the pages the form has, the record-detail dataset, the start page.
void StdRecordSide::AfterListOpened() {
    StdFormState& state = form_.State();
    state.RecordSelected = false;
    // An automatic record page builds its controls from the list dataset when the form kind added
    // none, and RFOlustur's result tells whether a page came about.
    if (automaticRecordPage_ && !record_->HasOwnControls())
        hasRecordPage_ = record_->RFOlustur(form_.tDBG(), form_.Context().Messages());
    else
        hasRecordPage_ = record_->HasOwnControls();
    // The Detail command is on only when a detail page exists; ApplyFormRights later keeps it off
    // otherwise.
    form_.Command(StdCommand::Detail)->setEnabled(HasDetailPage());
    // Pages without content are taken out, so the form never switches to them.
    if (!hasRecordPage_)
        form_.DropPage(RecordPageIndex);
    if (!HasDetailPage())
        form_.DropPage(DetailPageIndex);
    // A form opened in record mode needs its record-detail open from the start.
    if (state.OpenMode == RecordPageIndex && operations_.RecordDetail())
        OpenRecordDetail();
}

// The detail dataset is open only while the detail page shows. Entering that page opens it
// (offering repair on failure) and refreshes the count and balance, and any other page closes it.
// The record-detail opens on the record page; elsewhere it closes, unless it was already open
// before.
void StdRecordSide::PCChange(int page) {
    if (detailDataSet_) {
        if (page == DetailPageIndex) {
            if (!detailDataSet_->Active())
                form_.OpenOrOfferRepair(*detailDataSet_);
            detail_->ShowCount();
            FillBalance();
        } else {
            detailDataSet_->Close();
        }
    }
    if (operations_.RecordDetail()) {
        if (page == RecordPageIndex)
            OpenRecordDetail();
        else
            CloseRecordDetailUnlessWasOpen();
    }
    if (page == DetailPageIndex)
        form_.Panel1->setText(TitleFields::Expand(form_.State().DetailTitle, form_.tDBG()));
}

void StdRecordSide::FillBalance() {
    try {
        detail_->DBakiye->setText(DetailBalance::Text(*detailDataSet_));
    } catch (const std::exception&) {
        form_.Context().Messages().ShowMessageDialog(QStringLiteral("Bakiye Hesaplanamadı "));
    }
}

void StdRecordSide::OpenRecordDetail() {
    TDDSet* recordDetail = operations_.RecordDetail();
    // Remembers whether the record-detail was already open, so that CloseRecordDetailUnlessWasOpen
    // leaves such a dataset open.
    recordDetailWasOpen_ = recordDetail->Active();
    if (!recordDetail->Active())
        form_.OpenOrOfferRepair(*recordDetail);
}

void StdRecordSide::CloseRecordDetailUnlessWasOpen() {
    TDDSet* recordDetail = operations_.RecordDetail();
    if (recordDetail && !recordDetailWasOpen_)
        recordDetail->Close();
}

// The operations and the record page are both pointed at the same record-detail dataset.
void StdRecordSide::SetRecordDetail(TDDSet* dataSet) {
    operations_.SetRecordDetail(dataSet);
    record_->SetRecordDetail(dataSet);
}

void StdRecordSide::SetDetail(TDDSet* dataSet) {
    detailDataSet_ = dataSet;
    detail_->SetDetail(dataSet);
}

// --- list page buttons --------------------------------------------------------------------

void StdRecordSide::RecordShow() {
    // On a form without a record page the work stays on the list view, which takes the focus.
    form_.RecordNoShow();
    if (!hasRecordPage_) {
        form_.DBG->setFocus();
        return;
    }
    record_->BtnVazgec->setVisible(true);
    form_.ShowPage(RecordPageIndex);
}

void StdRecordSide::NewRec() {
    operations_.NewRecord();
    RecordShow();
    // A new record turns on the save, save-and-new, save-and-print and record-detail delete
    // buttons.
    if (hasRecordPage_)
        for (QPushButton* button : {record_->BtnKaydet, record_->BitBtn10, record_->KYaz, record_->BitBtn22})
            button->setEnabled(true);
}

void StdRecordSide::EditRec() {
    // Editing needs the Edit right and a row to edit.
    if (!form_.CommandEnabled(StdCommand::Edit) || form_.tDBG().IsEmpty())
        return;
    operations_.EditRecord();
    RecordShow();
}

void StdRecordSide::CloneRec() {
    operations_.Clone();
    RecordShow();
}

// Selected rows plus the current row, without repeating it; for example, a selection of {2, 5}
// with current row 5 gives {2, 5}, and with current row 7 gives {2, 5, 7}.
QList<int> StdRecordSide::MarkedRows() const {
    QList<int> rows;
    if (QItemSelectionModel* selection = form_.DBG->selectionModel())
        for (const QModelIndex& index : selection->selectedRows())
            rows << index.row();
    const int current = form_.tDBG().CurrentRow();
    if (current >= 0 && !rows.contains(current))
        rows << current;
    return rows;
}

void StdRecordSide::DeleteRec() {
    // Deleting works only from the list page and on a list that is not empty.
    if (form_.CurrentPage() != ListPage || form_.tDBG().IsEmpty())
        return;
    operations_.DeleteRows(MarkedRows());
    form_.RecordNoShow();
}

// --- record page buttons ----------------------------------------------------------------------

bool StdRecordSide::SaveRow() {
    // Values still in open editors are written first, and a refused value stops the save;
    // mandatory fields are checked only while the form is visible.
    if (!PendingEditors::Commit(*record_))
        return false;
    const QStringList mandatory = form_.isVisible() ? form_.State().MandatoryFields : QStringList();
    return operations_.Save(mandatory);
}

void StdRecordSide::Save() {
    if (SaveRow())
        AfterSave();
}

// "Kaydet ve Ya&zdır": the row is saved even when unchanged, then printed.
void StdRecordSide::SaveAndPrint() {
    TDDSet& list = form_.tDBG();
    // A browsing row is put into edit so that the save has something to post even when nothing
    // changed.
    if (list.State() == DataSetState::Browse)
        list.Edit();
    if (!SaveRow())
        return;
    form_.Context().Output().PrintRecord(form_);
    AfterSave();
}

// A record dialog ends with the saved row's key; a list goes back to its list page.
void StdRecordSide::AfterSave() {
    CloseRecordDetailUnlessWasOpen();
    if (form_.State().OpenMode == RecordPageIndex) {
        // In record mode the saved row's key is handed back and the dialog accepts, except during
        // save-and-new, which stays on the form for the next record.
        form_.Context().sdm.SelectedRecordKey = operations_.CurrentKey();
        if (!savingAndNew_)
            form_.accept();
        return;
    }
    form_.ShowPage(ListPage);
}

void StdRecordSide::SaveAndNew() {
    // Save-and-new switches the form to list mode for good, so a later save returns to the list
    // rather than accepting the dialog; the scope guard clears the flag on every return.
    form_.State().OpenMode = ListPage;
    savingAndNew_ = true;
    const auto reset = qScopeGuard([this] { savingAndNew_ = false; });
    if (!SaveRow())
        return;
    CloseRecordDetailUnlessWasOpen();
    NewRec();
}

void StdRecordSide::Cancel() {
    // Editors are discarded first so that their values do not reach the dataset; in record mode
    // the dialog is rejected, otherwise the list shows.
    PendingEditors::Discard(*record_);
    operations_.Cancel();
    CloseRecordDetailUnlessWasOpen();
    if (form_.State().OpenMode == RecordPageIndex)
        form_.reject();
    else
        form_.ShowPage(ListPage);
}

// "Önceki" / "Sonraki": a changed row is asked about as on Esc (saved, dropped, or the move is
// called off), then the neighbouring row shows on the record page.
void StdRecordSide::Navigate(int step) {
    TDDSet& list = form_.tDBG();
    // A move past either end does nothing; for example, step 1 on the last of 10 rows (row 9)
    // gives 10, which is out of range.
    if (list.CurrentRow() + step < 0 || list.CurrentRow() + step >= list.RecordCount())
        return;
    if (!PendingEditors::Commit(*record_))
        return;
    if (HasChanges()) {
        switch (AskToSaveChanges()) {
        case MessageService::Answer::Yes:
            if (!SaveRow())
                return;
            break;
        case MessageService::Answer::No:
            PendingEditors::Discard(*record_);
            operations_.Cancel();
            break;
        case MessageService::Answer::Cancel:
            return;
        }
    } else {
        // Without changes, the unchanged edit is cancelled before the move.
        operations_.Cancel();
    }
    // Recomputed after the save or cancel and checked again before the move.
    const int row = list.CurrentRow() + step;
    if (row < 0 || row >= list.RecordCount())
        return;
    list.MoveTo(row);
    form_.DBG->selectRow(row);
    // The record-detail is read again for the new master row.
    if (operations_.RecordDetail())
        operations_.RecordDetail()->Requery();
    PendingEditors::Discard(*record_); // the boxes show the row moved to
}

void StdRecordSide::SelectRecClick() {
    StdFormState& state = form_.State();
    // Outside select mode the button only puts the focus on the list.
    if (!state.SelectRequested) {
        form_.DBG->setFocus();
        return;
    }
    // Chosen from the keyboard while a search or filter box holds text: that text lists first.
    const auto* box = qobject_cast<QLineEdit*>(form_.focusWidget());
    if (box && !box->text().isEmpty()) {
        form_.RunListQuery();
        return;
    }
    // The picked row's key is handed over, and the form ends with RecordChosen (99).
    form_.Context().sdm.SelectedRecordKey = operations_.CurrentKey();
    state.SelectRequested = false;
    state.RecordSelected = true;
    form_.done(StdForm::RecordChosen);
}

// Ctrl+Ins on the record page: the row is saved (with its mandatory fields) and a new one begins.
void StdRecordSide::SaveAndInsert() {
    if (SaveRow())
        NewRec();
}

// Ctrl+Ins reaches the record page whichever editor has the focus (a line edit would copy).
// Forms whose rows belong to a document of several parts leave the key to the editor.
bool StdRecordSide::eventFilter(QObject* watched, QEvent* event) {
    static const QStringList documentForms = {QStringLiteral("FAdisyon"), QStringLiteral("FMuhFisi"),
                                              QStringLiteral("FStokFis"), QStringLiteral("FFaturaT"),
                                              QStringLiteral("FSiparis"), QStringLiteral("FUretimTalep")};
    // Only key presses on widgets are looked at; returning false lets every other event go on.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Enter in a detail grid or its cell editor is handled first; after that, only Ctrl+Ins on a
    // widget of the record page, while that page shows, saves and starts a new record.
    if (QTableView* grid = DetailGridOf(watched); grid && DetailGridKey(*grid, *key))
        return true;
    const Qt::KeyboardModifiers modifiers =
        key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    if (key->key() != Qt::Key_Insert || modifiers != Qt::ControlModifier ||
        form_.CurrentPage() != RecordPageIndex || !form_.TSR->isAncestorOf(static_cast<QWidget*>(watched)) ||
        documentForms.contains(form_.objectName()))
        return false;
    Guard([this] { SaveAndInsert(); });
    return true;
}

// --- detail page ------------------------------------------------------------------------------

void StdRecordSide::ShowDetailPage() {
    if (!HasDetailPage())
        return;
    form_.ShowPage(DetailPageIndex);
}

void StdRecordSide::CloseDetailPage() {
    if (!SettleDetailChanges())
        return;
    if (form_.State().OpenMode == DetailPageIndex)
        form_.accept();
    else
        form_.ShowPage(ListPage);
}

// --- changes left unsaved -----------------------------------------------------------------------

MessageService::Answer StdRecordSide::AskToSaveChanges() {
    return form_.Context().Messages().AskConfirmationOrCancel(
        QStringLiteral("Yaptığınız Değişiklikler Kaydedilmedi; Kaydetmek İster misiniz ?"));
}

bool StdRecordSide::HasChanges() const {
    const TDDSet* recordDetail = operations_.RecordDetail();
    return RecordOperations::HasChanges(form_.tDBG()) ||
           (recordDetail && RecordOperations::HasChanges(*recordDetail));
}

// "&Vazgeç" (or Esc) on the question calls off what asked it: the edit stays as it is.
bool StdRecordSide::SettleChanges() {
    // Pending editor values on the whole form are committed first, so that HasChanges sees them.
    if (!PendingEditors::Commit(form_))
        return false;
    if (!HasChanges()) {
        // Nothing changed, so the dataset leaves its edit state without a question.
        operations_.Cancel();
        return true;
    }
    switch (AskToSaveChanges()) {
    case MessageService::Answer::Yes: {
        bool saved = false;
        // The save runs under Guard: a thrown error is shown and saved stays false, so the caller
        // keeps the form as it is.
        Guard([this, &saved] { saved = SaveRow(); });
        return saved;
    }
    case MessageService::Answer::No:
        operations_.Cancel();
        return true;
    case MessageService::Answer::Cancel:
        break;
    }
    return false;
}

bool StdRecordSide::SettleDetailChanges() {
    // Without a detail dataset there is nothing to settle.
    if (!detailDataSet_)
        return true;
    if (!PendingEditors::Commit(*detail_))
        return false;
    // Without changes the answer counts as No, so the detail is just cancelled.
    const MessageService::Answer answer =
        RecordOperations::HasChanges(*detailDataSet_) ? AskToSaveChanges() : MessageService::Answer::No;
    if (answer == MessageService::Answer::Cancel)
        return false;
    if (answer == MessageService::Answer::Yes) {
        bool saved = false;
        // A failed post is shown by Guard and saved stays false, keeping the page or form open.
        Guard([this, &saved] {
            detailDataSet_->Post();
            saved = true;
        });
        return saved;
    }
    detailDataSet_->Cancel();
    return true;
}

void StdRecordSide::LeaveRecordPage() {
    if (!PendingEditors::Commit(*record_))
        return;
    // A Cancel answer leaves the record page as it is.
    const MessageService::Answer answer = HasChanges() ? AskToSaveChanges() : MessageService::Answer::No;
    if (answer == MessageService::Answer::Yes)
        Save();
    else if (answer == MessageService::Answer::No)
        Cancel();
}

// --- the record-detail grid ---------------------------------------------------------------------

// Entering the record-detail grid of a new record stores the record first (its mandatory fields
// checked), so that every detail row refers to a stored master; a record that cannot be stored
// keeps the focus where it was.
void StdRecordSide::RecordDetailEntered(QWidget* previous) {
    // The focus the message of a failure gives back to the grid is no new entry.
    if (enteringRecordDetail_ || !operations_.RecordDetail() || form_.tDBG().State() != DataSetState::Insert)
        return;
    enteringRecordDetail_ = true;
    const auto reset = qScopeGuard([this] { enteringRecordDetail_ = false; });
    const QPointer<QWidget> back(previous); // a message shown meanwhile may have taken it away
    bool stored = false;
    Guard([this, &stored] {
        const QStringList mandatory = form_.isVisible() ? form_.State().MandatoryFields : QStringList();
        // Only the record panel's editors are committed before the new master is stored with its
        // mandatory fields.
        stored = PendingEditors::Commit(*record_->Panel3) && operations_.StoreNewMaster(mandatory);
    });
    if (!stored && back)
        back->setFocus();
}

// The detail or record-detail grid of a widget (the grid or its cell editor).
QTableView* StdRecordSide::DetailGridOf(QObject* watched) const {
    // The detail grid is checked before the record-detail grid, and an object that is no widget
    // gives null.
    auto* widget = qobject_cast<QWidget*>(watched);
    for (QTableView* grid : {detail_->DBD, record_->RDBD})
        if (widget && (widget == grid || grid->isAncestorOf(widget)))
            return grid;
    return nullptr;
}

// Enter in a detail grid moves to the next column; at the last one a grid that takes input
// gets a new row, whose first column is entered. Ctrl+Enter on the ellipsis column presses
// its button.
bool StdRecordSide::DetailGridKey(QTableView& grid, const QKeyEvent& key) {
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers modifiers =
        key.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    // Only plain Enter and Ctrl+Enter are handled; with Shift or Alt the key goes on.
    if (!enter || (modifiers != Qt::NoModifier && modifiers != Qt::ControlModifier))
        return false;
    // The detail grid works on the detail dataset and the record-detail grid on the record-detail;
    // a missing dataset, or a model other than ListGridModel, leaves the key alone.
    TDDSet* dataSet = &grid == detail_->DBD ? detailDataSet_ : operations_.RecordDetail();
    auto* model = qobject_cast<ListGridModel*>(grid.model());
    if (!dataSet || !model)
        return false;
    if (modifiers == Qt::ControlModifier) {
        // Ctrl+Enter belongs to the record-detail grid only.
        if (&grid != record_->RDBD)
            return false;
        Guard([this] { record_->PressEditButton(); });
        return true;
    }
    Guard([this, &grid, dataSet, model] {
        // Editors under the grid's parent are committed first, so the value in the cell is stored
        // before the move.
        if (!PendingEditors::Commit(*grid.parentWidget()))
            return;
        GridEnterKey::Move(grid, *model, *dataSet);
    });
    return true;
}
