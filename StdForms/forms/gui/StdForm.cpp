/*
 * Builds the shared body of a standard form: a menu bar, a title label, and a tab widget with
 * hidden tabs that holds the list, record and detail pages. It also creates the list view and the
 * eight record command actions, then hands the record and detail pages to a StdRecordSide. Every
 * page switch goes through ShowPage, which commits pending editors, puts the list view back on the
 * list's row, sets the title and emits pageChanged for the record side. The first show wires the
 * output entries and runs FormShow; done lets FormClose settle unsaved rows before the dialog
 * ends.
 */
#include "StdForm.h"

#include "DetailPage.h"
#include "ErrorText.h"
#include "FormRights.h"
#include "HandlerGuard.h"
#include "InputFailure.h"
#include "PendingEditors.h"
#include "ReadProgressDialog.h"
#include "SchemaMaintenance.h"
#include "SqlError.h"
#include "StdRecordSide.h"
#include "TVelmoraDB.h"

#include <QAbstractButton>
#include <QAction>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Object name and menu text of one record command; the & marks the mnemonic letter of the text.
struct CommandText {
    const char* name;
    const char* text;
};

// In the order of StdCommand.
constexpr CommandText kCommands[] = {
    {"acNewRec", "&Ekle"},     {"acEditRec", "&Yenile"}, {"acDeleteRec", " &Sil"}, {"acSelectRec", " Se&ç"},
    {"acCloneRec", "Ç&oğalt"}, {"acPrintRec", "Ya&z"},   {"acReport", "&Listele"}, {"acBtnDetay", "&Detay"},
};

// Creates a page parented to the tab widget, names it and appends it as the next tab, so the order
// of the calls fixes the tab indices the page constants use.
QWidget* MakePage(QTabWidget* pages, const char* name, const QString& title) {
    auto* page = new QWidget(pages);
    page->setObjectName(QLatin1String(name));
    pages->addTab(page, title);
    return page;
}

// Links an output entry's object name to the FormOutput member that carries it out; the same
// member pointer is what Serves is asked about.
struct OutputEntry {
    const char* name;
    void (FormOutput::*run)(StdForm&);
};

// The entries of every form kind that lead to the output, by their object names.
constexpr OutputEntry kOutputEntries[] = {
    {"acPrintRec", &FormOutput::PrintRecord},
    {"acReport", &FormOutput::ListOutput},
    {"BitBtn7", &FormOutput::PrintDetail},
    {"BitBtn8", &FormOutput::ExportDetail},
    {"mnKayitTarihcesi", &FormOutput::ShowRecordHistory},
    {"mnListeCiktisiDizayni", &FormOutput::ShowListOutputDesign},
    {"mnListeCiktisiOtoDizayn", &FormOutput::DesignListOutput},
    {"mnKayitYazDizayni", &FormOutput::DesignRecordPrint},
    {"mnRaporTasarimi", &FormOutput::DesignReport},
    {"mnFormYetkileri", &FormOutput::ShowFormRights},
};

// True only while the dataset holds an unposted edit or insert; every other state counts as not
// editing.
bool IsEditing(const TDDSet& dataSet) {
    return dataSet.State() == DataSetState::Edit || dataSet.State() == DataSetState::Insert;
}

} // namespace

// The list dataset gets its connection and message service before FollowLongReads hooks its
// progress callback.
StdForm::StdForm(FormContext& context, QWidget* parent) : TFormML(context, parent) {
    list_.setObjectName(QStringLiteral("tDBG"));
    list_.SetConnection(&context.DB());
    list_.SetMessages(&context.Messages());
    FollowLongReads();
    auto* layout = new QVBoxLayout(this);
    StdMenu = new QMenuBar(this);
    StdMenu->setObjectName(QStringLiteral("StdMenu"));
    layout->setMenuBar(StdMenu);
    Panel1 = new QLabel(QStringLiteral("Formun Adı"), this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setAutoFillBackground(true);
    layout->addWidget(Panel1);
    PC = new QTabWidget(this);
    PC->setObjectName(QStringLiteral("PC"));
    // Tabs are switched only through ShowPage, so the user is given no tab bar to click.
    PC->tabBar()->hide();
    TSG = MakePage(PC, "TSG", QStringLiteral("Liste"));
    TSR = MakePage(PC, "TSR", QStringLiteral("Kayit"));
    TSD = MakePage(PC, "TSD", QStringLiteral("Detay"));
    // The record and detail pages get layouts here because StdRecordSide adds its page widgets
    // with layout()->addWidget, which would find no layout without them.
    new QVBoxLayout(TSR);
    new QVBoxLayout(TSD);
    layout->addWidget(PC, 1);
    DBG = new QTableView(TSG);
    DBG->setObjectName(QStringLiteral("DBG"));
    // The form filters the view's key presses, so Enter, Home and End reach eventFilter before the
    // view handles them.
    DBG->installEventFilter(this);
    MakeCommands();
    // Made last: the record side's constructor reaches TSR, TSD, their layouts, DBG and the
    // command actions, so all of them must exist by now.
    recordSide_ = std::make_unique<StdRecordSide>(*this);
}

StdForm::~StdForm() {
    // The list view and its model (a child of the view) go before the list dataset they show.
    delete DBG;
}

// One action per command in StdCommand order, so commands_[int(command)] and kCommands[i] name the
// same command; as children of the form they are also found by name, which is how WireOutput
// reaches acPrintRec and acReport.
void StdForm::MakeCommands() {
    for (int i = 0; i < int(commands_.size()); ++i) {
        commands_[i] = new QAction(QString::fromUtf8(kCommands[i].text), this);
        commands_[i]->setObjectName(QLatin1String(kCommands[i].name));
    }
}

// A read of the list that takes more than a moment shows its progress and can be stopped.
void StdForm::FollowLongReads() {
    // The dialog translates its texts through the form's TranslateText.
    auto* progress =
        new ReadProgressDialog(*this, [this](const QString& text) { return TranslateText(text); });
    // The list calls this with the elapsed milliseconds to learn whether to keep reading; the
    // QPointer covers a destroyed dialog, in which case the read simply goes on (true).
    list_.ReadProgress = [progress = QPointer<ReadProgressDialog>(progress)](qint64 elapsedMs) {
        return !progress || progress->StillWanted(elapsedMs);
    };
    // When the list reports the end of a read, the dialog's Finished slot runs.
    connect(&list_, &TDDSet::readEnded, progress, &ReadProgressDialog::Finished);
}

// The model becomes a child of the view so it goes with the view, before the list dataset (see the
// destructor).
void StdForm::SetListModel(QAbstractItemModel* model) {
    model->setParent(DBG);
    DBG->setModel(model);
    // Connected after setModel, because the view's selection model is the one that comes with the
    // new model; an invalid current index is ignored, and any other moves the list dataset to the
    // same row.
    connect(DBG->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    Guard([this, current] { list_.MoveTo(current.row()); });
            });
}

// Clicking the button triggers the action, and the action's later enabled and visible changes
// follow onto the button. The starting enabled state is copied because enabledChanged reports only
// changes made afterwards. Select buttons are remembered so that Enter on them can pick the row.
void StdForm::BindButton(QAbstractButton* button, StdCommand command) {
    QAction* action = Command(command);
    button->setEnabled(action->isEnabled());
    connect(button, &QAbstractButton::clicked, action, &QAction::trigger);
    connect(action, &QAction::enabledChanged, button, &QWidget::setEnabled);
    connect(action, &QAction::visibleChanged, button,
            [button, action] { button->setVisible(action->isVisible()); });
    if (command == StdCommand::Select)
        selectButtons_ << button;
}

// For each entry, an action of that name is preferred over a button of the same name, and an entry
// with neither is skipped. The widget shows only when the output serves that member, and
// triggering it runs the member on this form under Guard.
void StdForm::WireOutput() {
    FormOutput& output = Context().Output();
    for (const OutputEntry& entry : kOutputEntries) {
        const QString name = QLatin1String(entry.name);
        const auto run = [this, &output, entry] {
            Guard([this, &output, entry] { (output.*entry.run)(*this); });
        };
        if (auto* action = findChild<QAction*>(name)) {
            action->setVisible(output.Serves(entry.run));
            connect(action, &QAction::triggered, this, run);
        } else if (auto* button = findChild<QAbstractButton*>(name)) {
            button->setVisible(output.Serves(entry.run));
            connect(button, &QAbstractButton::clicked, this, run);
        }
    }
}

bool StdForm::CommandEnabled(StdCommand command) const {
    return Command(command)->isEnabled();
}

// Each handler runs through a fresh HandlerGuard bound to this form and the context's message
// service.
void StdForm::Guard(const std::function<void()>& handler) {
    HandlerGuard(this, Context().Messages()).run(handler);
}

void StdForm::SetCaption(const QString& caption) {
    caption_ = caption;
    setWindowTitle(caption);
}

// For example, a form named FGeneric with the caption Customers gives Customers; any other form
// gives its own name.
QString StdForm::DesignName() const {
    return Name() == QStringLiteral("FGeneric") ? caption_ : Name();
}

// --- pages ----------------------------------------------------------------------------------

void StdForm::ShowPage(int page) {
    // What was typed on the page being left is written before it goes out of sight.
    if (PC->currentWidget() && !PendingEditors::Commit(*PC->currentWidget()))
        return;
    // An index outside 0..2, or the index of a page DropPage removed, falls back to the list; for
    // example, ShowPage(1) on a form without a record page shows the list.
    QWidget* pages[] = {TSG, TSR, TSD};
    if (page < ListPage || page > DetailPage || PC->indexOf(pages[page]) < 0)
        page = ListPage;
    // Computed before the switch, since CurrentPage reports the new page afterwards; only a move
    // from another page back to the list puts the view back on the list's row.
    const bool backToList = page == ListPage && CurrentPage() != ListPage;
    PC->setCurrentWidget(pages[page]);
    if (backToList)
        ShowCurrentRow();
    const QString titles[] = {state_.ListTitle, state_.CardTitle, state_.DetailTitle};
    // A page with an empty title shows the form's caption instead.
    Panel1->setText(titles[page].isEmpty() ? caption_ : titles[page]);
    // PCChange emits pageChanged, on which the record side opens and closes its detail datasets.
    PCChange();
}

// Back on the list, the row the record page worked on (a new one, say) is the list's current row.
void StdForm::ShowCurrentRow() {
    // Nothing is done without a model, or when the view already stands on the list's row. The
    // column of the view's current index is kept, and -1 (no current index) becomes column 0.
    if (!DBG->model() || list_.CurrentRow() == DBG->currentIndex().row())
        return;
    const QModelIndex row = DBG->model()->index(list_.CurrentRow(), qMax(0, DBG->currentIndex().column()));
    if (row.isValid())
        DBG->setCurrentIndex(row);
}

int StdForm::CurrentPage() const {
    QWidget* current = PC->currentWidget();
    // Any widget other than TSR or TSD, none included, counts as the list page.
    return current == TSR ? RecordPage : current == TSD ? DetailPage : ListPage;
}

// The list page is never removed, and a page that is already gone is left alone.
void StdForm::DropPage(int page) {
    QWidget* pages[] = {TSG, TSR, TSD};
    const int index = PC->indexOf(pages[page]);
    if (page != ListPage && index >= 0)
        PC->removeTab(index);
}

void StdForm::PCChange() {
    emit pageChanged(CurrentPage());
}

// --- showing and closing --------------------------------------------------------------------

void StdForm::showEvent(QShowEvent* event) {
    // Wired on the first show only, after the form kind's constructor has added its own actions
    // and buttons; the flag keeps later shows from connecting the handlers a second time.
    if (!outputWired_) {
        outputWired_ = true;
        WireOutput();
    }
    TFormML::showEvent(event);
    // Shows that come from the window system, such as restoring a minimised window, are
    // spontaneous and do not run FormShow again.
    if (!event->spontaneous())
        Guard([this] { FormShow(); });
}

void StdForm::OpenList() {
    // ListWasOpen records whether the list was open before the form, so that FormClose leaves such
    // a list open.
    if (list_.Active()) {
        state_.ListWasOpen = true;
        return;
    }
    state_.ListWasOpen = false;
    try {
        RunListQuery();
    } catch (const SqlError& error) {
        // A lost connection closes and reopens the database once, marks the title in dark red and
        // runs the query again; an error from that second run propagates to the caller. Any other
        // SQL error offers the table repair.
        if (SqlStatements::IsConnectionLoss(error)) {
            TVelmoraDB& db = Context().DB();
            db.close();
            db.open();
            Context().Messages().ShowStatusText(QStringLiteral("Bağlantı Açılıp Kapatıldı"), 0);
            Panel1->setStyleSheet(QStringLiteral("background: #800000; color: white"));
            RunListQuery();
            return;
        }
        OfferTableRepair(list_, error);
    }
}

void StdForm::OfferTableRepair(TDDSet& dataSet, const SqlError& error) {
    // The repair runs only on a yes answer; the message joins the translated question, a line
    // break, a translated label and the error text.
    if (Context().Messages().AskYesNoCancel(
            TranslateText(QStringLiteral("Table Açılamadı, Yapısı Kontrol Edilip Versiyon Düzeltilsin mi?")) +
            QStringLiteral("\r") + TranslateText(QStringLiteral("Hata Mesajı")) + QStringLiteral(" : ") +
            error.text()))
        Context().sdm.Schema().RepairTable(dataSet);
}

// A lost connection is rethrown so the caller can reconnect; any other SQL error ends in the
// repair offer, and the dataset may stay closed.
void StdForm::OpenOrOfferRepair(TDDSet& dataSet) {
    try {
        dataSet.Open();
    } catch (const SqlError& error) {
        if (SqlStatements::IsConnectionLoss(error))
            throw;
        OfferTableRepair(dataSet, error);
    }
}

void StdForm::PostPendingRow() {
    // Posts only in a form opened in list mode whose list is in edit or insert state; an SQL error
    // becomes an InputFailure carrying a translated prefix and the error text.
    if (state_.OpenMode != ListPage || !IsEditing(list_))
        return;
    try {
        list_.Post();
    } catch (const SqlError& error) {
        throw InputFailure(TranslateText(QStringLiteral("Kayıt yapılamadı : ")) + error.text());
    }
}

void StdForm::done(int result) {
    // The dialog ends only when FormClose agrees; false keeps it open, as when the user cancels
    // the save question.
    if (FormClose())
        TFormML::done(result);
}

// Rows left unsaved are asked about, never stored unasked; a save that fails keeps the form
// open. The list is closed unless it was open before the form.
bool StdForm::FormClose() {
    // Detail changes are settled before the record's; a false from either (a cancel or a failed
    // save) stops the close before anything is closed.
    if (!recordSide_->SettleDetailChanges() || !recordSide_->SettleChanges())
        return false;
    // A failure while closing is shown, but it does not keep the form open.
    try {
        if (!state_.ListWasOpen)
            list_.Close();
        Context().Messages().ShowStatusText(QString(), 0);
        // An unposted detail edit is cancelled before the detail dataset closes.
        if (TDDSet* detail = recordSide_->Detail().Detail()) {
            if (IsEditing(*detail))
                detail->Cancel();
            detail->Close();
        }
    } catch (const std::exception& error) {
        Context().Messages().ShowMessageDialog(ErrorText(error) + QStringLiteral(" : Table Kapatılamıyor"));
    }
    // Select mode ends with the close, so Enter on a select button no longer picks a row.
    state_.SelectRequested = false;
    return true;
}

// --- rights ---------------------------------------------------------------------------------

void StdForm::ApplyFormRights() {
    FormContext& context = Context();
    // Without active security every command keeps the state it already has.
    if (!context.sdm.SecurityActive)
        return;
    const QString group = context.sdm.CurrentUser.group;
    const int level = context.sdm.CurrentUser.rightsLevel;
    context.Messages().ShowStatusText(QStringLiteral("User : ") + group + QStringLiteral("    Form : ") +
                                          caption_ + QStringLiteral("  ve  ") + caption_ +
                                          QStringLiteral(" Menu "),
                                      0);
    FormRights rights(context.Statements(), context.Messages());
    const FormButtonRights buttons = rights.Buttons(group, caption_, level);
    // Each command's action takes its right, and bound buttons follow through BindButton's
    // connections.
    Command(StdCommand::New)->setEnabled(buttons.newRec);
    Command(StdCommand::Edit)->setEnabled(buttons.editRec);
    Command(StdCommand::Delete)->setEnabled(buttons.deleteRec);
    Command(StdCommand::Select)->setEnabled(buttons.selectRec);
    Command(StdCommand::Clone)->setEnabled(buttons.cloneRec);
    Command(StdCommand::Print)->setEnabled(buttons.printRec);
    Command(StdCommand::Report)->setEnabled(buttons.report);
    // A form without a detail page keeps its detail command off.
    Command(StdCommand::Detail)->setEnabled(buttons.detail && CommandEnabled(StdCommand::Detail));
    const QList<QAction*> items = StdMenu->actions();
    // Menu rights are fetched for as many entries as the menu bar has and applied by position, so
    // the i-th right belongs to the i-th top-level menu action.
    const QList<bool> enabled = rights.MenuItems(group, caption_, level, int(items.size()));
    for (int i = 0; i < items.size(); ++i)
        items[i]->setEnabled(enabled[i]);
}

bool StdForm::MaySaveLayout() {
    // Saving is allowed when the setting is anything but 1 (its default is 0). Because of ||, the
    // system password is asked for only when the setting is 1.
    return Context().Settings().ReadConfigValue(QStringLiteral("Genel"),
                                                QStringLiteral("Form Tasarımını Kaydet Şifreli"),
                                                QStringLiteral("0")) != QStringLiteral("1") ||
           Context().login.passwords().CheckSystemPassword();
}

// --- keys -----------------------------------------------------------------------------------

bool StdForm::KeepsEnter(QWidget*) const {
    // By default every widget passes Enter on as Tab; form kinds with search or filter boxes
    // override this.
    return false;
}

void StdForm::keyPressEvent(QKeyEvent* event) {
    // Only Ctrl, Shift and Alt are compared, so a keypad or meta modifier does not change the
    // match.
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    if (event->key() == Qt::Key_Delete && modifiers == Qt::ControlModifier)
        return; // swallowed, so that no row goes by accident
    if (event->key() == Qt::Key_Escape) {
        Guard([this] { EscapeKey(); });
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter on a select button picks the row, as its click does.
        if (state_.SelectRequested && CurrentPage() == ListPage &&
            selectButtons_.contains(qobject_cast<QAbstractButton*>(focusWidget()))) {
            Command(StdCommand::Select)->trigger();
            return;
        }
        // Enter moves on like Tab, as a desk clerk expects (a dialog would close), except
        // where a box takes Enter for itself.
        if (!KeepsEnter(focusWidget()))
            focusNextChild();
        // Enter is consumed in every case, so it never reaches TFormML's own key handling.
        return;
    }
    TFormML::keyPressEvent(event);
}

// Esc leaves the page, or on the list page the form, only once nothing is being edited: a row
// being edited is first asked about (saved or dropped), so that nothing is stored unasked.
void StdForm::EscapeKey() {
    switch (CurrentPage()) {
    case ListPage:
        // On the list, an edit in progress is settled and the form stays open; with nothing being
        // edited, Esc closes the form.
        if (IsEditing(list_))
            recordSide_->SettleChanges();
        else
            close();
        break;
    case RecordPage:
        recordSide_->LeaveRecordPage();
        break;
    // The detail page returns to the list in list mode; a form opened in any other mode closes.
    default:
        if (!recordSide_->SettleDetailChanges())
            return;
        if (state_.OpenMode == ListPage)
            ShowPage(ListPage);
        else
            close();
    }
}

bool StdForm::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses on the list view are handled here; everything else goes to the base filter.
    if (watched != DBG || event->type() != QEvent::KeyPress)
        return TFormML::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Enter goes to the form kind first. If the form kind does not take it, the position is shown,
    // and the event still reaches the view (false).
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (ListViewEnter())
            return true;
        Guard([this] { RecordNoShow(); });
        return false;
    }
    // Home and End move the dataset rather than the view, and the event is eaten so the view does
    // not move by itself.
    if (key == Qt::Key_End || key == Qt::Key_Home) {
        Guard([this, key] { ListViewHomeOrEnd(key == Qt::Key_End); });
        return true;
    }
    return TFormML::eventFilter(watched, event);
}

void StdForm::ListViewHomeOrEnd(bool end) {
    end ? list_.Last() : list_.First();
    if (!DBG->model())
        return;
    // Going to the end counts a long list: the scroll bar takes its new length first.
    DBG->doItemsLayout();
    // The view follows the dataset's new current row, keeps its column and scrolls that row into
    // sight.
    const QModelIndex row = DBG->model()->index(list_.CurrentRow(), qMax(0, DBG->currentIndex().column()));
    DBG->setCurrentIndex(row);
    DBG->scrollTo(row);
}
