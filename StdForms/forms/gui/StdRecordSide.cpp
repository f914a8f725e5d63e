#include "StdRecordSide.h"

#include "DetailBalance.h"
#include "DetailPage.h"
#include "FormContext.h"
#include "MessageService.h"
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
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>

namespace {

constexpr int ListPage = StdForm::ListPage;
constexpr int RecordPageIndex = StdForm::RecordPage;
constexpr int DetailPageIndex = StdForm::DetailPage;

bool IsEditing(const TDDSet& dataSet) {
    return dataSet.State() == DataSetState::Edit || dataSet.State() == DataSetState::Insert;
}

} // namespace

StdRecordSide::StdRecordSide(StdForm& form)
    : m_form(form), m_operations(form.tDBG(), form.Context().Messages()), m_record(new RecordPage(form.TSR)),
      m_detail(new DetailPage(form.TSD)) {
    form.TSR->layout()->addWidget(m_record);
    form.TSD->layout()->addWidget(m_detail);
    WireCommands();
    WireRecordPage();
    WireDetailPage();
    connect(&form, &StdForm::formShown, this, [this] { Guard([this] { AfterListOpened(); }); });
    connect(&form, &StdForm::pageChanged, this,
            [this](int page) { Guard([this, page] { PCChange(page); }); });
    qApp->installEventFilter(this);
}

StdRecordSide::~StdRecordSide() = default;

void StdRecordSide::Guard(const std::function<void()>& run) {
    m_form.Guard(run);
}

void StdRecordSide::WireCommands() {
    const auto wire = [this](StdCommand command, void (StdRecordSide::*operation)()) {
        connect(m_form.Command(command), &QAction::triggered, this,
                [this, operation] { Guard([this, operation] { (this->*operation)(); }); });
    };
    wire(StdCommand::New, &StdRecordSide::NewRec);
    wire(StdCommand::Edit, &StdRecordSide::EditRec);
    wire(StdCommand::Delete, &StdRecordSide::DeleteRec);
    wire(StdCommand::Clone, &StdRecordSide::CloneRec);
    wire(StdCommand::Select, &StdRecordSide::SelectRecClick);
    wire(StdCommand::Detail, &StdRecordSide::ShowDetailPage);
    connect(m_form.DBG, &QAbstractItemView::doubleClicked, this, [this] {
        if (m_form.CommandEnabled(StdCommand::Edit))
            Guard([this] { EditRec(); });
    });
}

void StdRecordSide::WireRecordPage() {
    const auto wire = [this](QPushButton* button, const std::function<void()>& run) {
        connect(button, &QPushButton::clicked, this, [this, run] { Guard(run); });
    };
    wire(m_record->BtnKaydet, [this] { Save(); });
    wire(m_record->KYaz, [this] { SaveAndPrint(); });
    m_record->KYaz->setVisible(m_form.Context().Output().Available());
    wire(m_record->BitBtn10, [this] { SaveAndNew(); });
    wire(m_record->BtnVazgec, [this] { Cancel(); });
    wire(m_record->BtnOnceki, [this] { Navigate(-1); });
    wire(m_record->BtnSonraki, [this] { Navigate(1); });
    wire(m_record->BitBtn22, [this] {
        TDDSet* detail = m_operations.RecordDetail();
        if (detail && detail->Active() && !detail->IsEmpty() &&
            m_form.Context().Messages().AskConfirmation(
                QStringLiteral("Seçili Satır Silinecektir ; Emin misiniz ?")))
            detail->Delete();
    });
}

void StdRecordSide::WireDetailPage() {
    const auto wire = [this](QPushButton* button, const std::function<void()>& run) {
        connect(button, &QPushButton::clicked, this, [this, run] { Guard(run); });
    };
    wire(m_detail->BitBtn1, [this] { CloseDetailPage(); });
    wire(m_detail->BtnAdd, [this] {
        m_detailDataSet->Append();
        m_detail->DBD->setFocus();
    });
    wire(m_detail->BitBtn3, [this] {
        m_detailDataSet->Edit();
        m_detail->DBD->setFocus();
    });
    wire(m_detail->BitBtn4, [this] {
        QList<int> rows;
        for (const QModelIndex& index : m_detail->DBD->selectionModel()->selectedRows())
            rows << index.row();
        if (rows.isEmpty() && m_detailDataSet->CurrentRow() >= 0)
            rows << m_detailDataSet->CurrentRow();
        RecordOperations(*m_detailDataSet, m_form.Context().Messages()).DeleteRows(rows);
        m_detail->ShowCount();
    });
    wire(m_detail->BitBtn6,
         [this] { RecordOperations(*m_detailDataSet, m_form.Context().Messages()).AppendCopy(); });
    wire(m_detail->BitBtn9, [this] {
        m_detailDataSet->Requery();
        FillBalance();
    });
}

// After the list opened: the pages the form has, the record-detail dataset, the start page.
void StdRecordSide::AfterListOpened() {
    StdFormState& state = m_form.State();
    state.RecordSelected = false;
    if (m_automaticRecordPage && !m_record->HasOwnControls())
        m_hasRecordPage = m_record->RFOlustur(m_form.tDBG(), m_form.Context().Messages());
    else
        m_hasRecordPage = m_record->HasOwnControls();
    m_form.Command(StdCommand::Detail)->setEnabled(HasDetailPage());
    // Pages without content are taken out, so the form never switches to them.
    if (!m_hasRecordPage)
        m_form.DropPage(RecordPageIndex);
    if (!HasDetailPage())
        m_form.DropPage(DetailPageIndex);
    if (state.OpenMode == RecordPageIndex && m_operations.RecordDetail())
        OpenRecordDetail();
}

void StdRecordSide::PCChange(int page) {
    if (m_detailDataSet) {
        if (page == DetailPageIndex) {
            if (!m_detailDataSet->Active())
                m_detailDataSet->Open();
            m_detail->ShowCount();
            FillBalance();
        } else {
            m_detailDataSet->Close();
        }
    }
    if (m_operations.RecordDetail()) {
        if (page == RecordPageIndex)
            OpenRecordDetail();
        else
            CloseRecordDetailUnlessWasOpen();
    }
    if (page == DetailPageIndex)
        m_form.Panel1->setText(TitleFields::Expand(m_form.State().DetailTitle, m_form.tDBG()));
}

void StdRecordSide::FillBalance() {
    try {
        m_detail->DBakiye->setText(DetailBalance::Text(*m_detailDataSet));
    } catch (const std::exception&) {
        m_form.Context().Messages().ShowMessageDialog(QStringLiteral("Bakiye Hesaplanamadı "));
    }
}

void StdRecordSide::OpenRecordDetail() {
    TDDSet* recordDetail = m_operations.RecordDetail();
    m_recordDetailWasOpen = recordDetail->Active();
    recordDetail->Open();
}

void StdRecordSide::CloseRecordDetailUnlessWasOpen() {
    TDDSet* recordDetail = m_operations.RecordDetail();
    if (recordDetail && !m_recordDetailWasOpen)
        recordDetail->Close();
}

void StdRecordSide::SetRecordDetail(TDDSet* dataSet) {
    m_operations.SetRecordDetail(dataSet);
    m_record->SetRecordDetail(dataSet);
}

void StdRecordSide::SetDetail(TDDSet* dataSet) {
    m_detailDataSet = dataSet;
    m_detail->SetDetail(dataSet);
}

// --- list page buttons --------------------------------------------------------------------

void StdRecordSide::RecordShow() {
    m_form.RecordNoShow();
    if (!m_hasRecordPage) {
        m_form.DBG->setFocus();
        return;
    }
    m_record->BtnVazgec->setVisible(true);
    m_form.ShowPage(RecordPageIndex);
}

void StdRecordSide::NewRec() {
    m_operations.NewRecord();
    RecordShow();
    if (m_hasRecordPage)
        for (QPushButton* button :
             {m_record->BtnKaydet, m_record->BitBtn10, m_record->KYaz, m_record->BitBtn22})
            button->setEnabled(true);
}

void StdRecordSide::EditRec() {
    if (!m_form.CommandEnabled(StdCommand::Edit) || m_form.tDBG().IsEmpty())
        return;
    m_operations.EditRecord();
    RecordShow();
}

void StdRecordSide::CloneRec() {
    m_operations.Clone();
    RecordShow();
}

QList<int> StdRecordSide::MarkedRows() const {
    QList<int> rows;
    if (QItemSelectionModel* selection = m_form.DBG->selectionModel())
        for (const QModelIndex& index : selection->selectedRows())
            rows << index.row();
    const int current = m_form.tDBG().CurrentRow();
    if (current >= 0 && !rows.contains(current))
        rows << current;
    return rows;
}

void StdRecordSide::DeleteRec() {
    if (m_form.CurrentPage() != ListPage || m_form.tDBG().IsEmpty())
        return;
    m_operations.DeleteRows(MarkedRows());
    m_form.RecordNoShow();
}

// --- record page buttons ----------------------------------------------------------------------

bool StdRecordSide::SaveRow() {
    const QStringList mandatory = m_form.isVisible() ? m_form.State().MandatoryFields : QStringList();
    return m_operations.Save(mandatory);
}

void StdRecordSide::Save() {
    if (SaveRow())
        AfterSave();
}

// "Kaydet ve Ya&zdır": the row is saved even when unchanged, then printed.
void StdRecordSide::SaveAndPrint() {
    TDDSet& list = m_form.tDBG();
    if (list.State() == DataSetState::Browse)
        list.Edit();
    if (!SaveRow())
        return;
    m_form.Context().Output().PrintRecord(m_form);
    AfterSave();
}

// A record dialog ends with the saved row's key; a list goes back to its list page.
void StdRecordSide::AfterSave() {
    CloseRecordDetailUnlessWasOpen();
    if (m_form.State().OpenMode == RecordPageIndex) {
        m_form.Context().sdm.SelectedRecordKey = m_operations.CurrentKey();
        if (!m_savingAndNew)
            m_form.accept();
        return;
    }
    m_form.ShowPage(ListPage);
}

void StdRecordSide::SaveAndNew() {
    m_form.State().OpenMode = ListPage;
    m_savingAndNew = true;
    const auto reset = qScopeGuard([this] { m_savingAndNew = false; });
    if (!SaveRow())
        return;
    CloseRecordDetailUnlessWasOpen();
    NewRec();
}

void StdRecordSide::Cancel() {
    m_operations.Cancel();
    CloseRecordDetailUnlessWasOpen();
    if (m_form.State().OpenMode == RecordPageIndex)
        m_form.reject();
    else
        m_form.ShowPage(ListPage);
}

// "Önceki" / "Sonraki": a changed row is saved first, without closing the form, then the
// neighbouring row shows on the record page.
void StdRecordSide::Navigate(int step) {
    TDDSet& list = m_form.tDBG();
    if (IsEditing(list) && !SaveRow())
        return;
    const int row = list.CurrentRow() + step;
    if (row < 0 || row >= list.RecordCount())
        return;
    list.MoveTo(row);
    m_form.DBG->selectRow(row);
    if (m_operations.RecordDetail())
        m_operations.RecordDetail()->Requery();
}

void StdRecordSide::SelectRecClick() {
    StdFormState& state = m_form.State();
    if (!state.SelectRequested) {
        m_form.DBG->setFocus();
        return;
    }
    // Chosen from the keyboard while a search or filter box holds text: that text lists first.
    const auto* box = qobject_cast<QLineEdit*>(m_form.focusWidget());
    if (box && !box->text().isEmpty()) {
        m_form.RunListQuery();
        return;
    }
    m_form.Context().sdm.SelectedRecordKey = m_operations.CurrentKey();
    state.SelectRequested = false;
    state.RecordSelected = true;
    m_form.done(StdForm::RecordChosen);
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
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers =
        key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    if (key->key() != Qt::Key_Insert || modifiers != Qt::ControlModifier ||
        m_form.CurrentPage() != RecordPageIndex ||
        !m_form.TSR->isAncestorOf(static_cast<QWidget*>(watched)) ||
        documentForms.contains(m_form.objectName()))
        return false;
    Guard([this] { SaveAndInsert(); });
    return true;
}

// --- detail page ------------------------------------------------------------------------------

void StdRecordSide::ShowDetailPage() {
    if (!HasDetailPage())
        return;
    m_form.ShowPage(DetailPageIndex);
}

void StdRecordSide::CloseDetailPage() {
    if (m_form.State().OpenMode == DetailPageIndex)
        m_form.accept();
    else
        m_form.ShowPage(ListPage);
}
