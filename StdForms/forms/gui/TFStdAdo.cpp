/*
 * Builds the standard list window: a title row of icon buttons, a list grid with a filter row
 * above it and a search box below it, and a button bar of record commands. The constructor builds
 * the widgets, then Wire routes their signals, most of them through Guard, into handlers that
 * query, filter and search the list. FormShow runs the opening in a fixed order: it takes over a
 * source statement, reads the design file's window settings, opens the list, shows the start page,
 * and then applies rights, which decide the buttons' state and whether the grid can be edited.
 * Read-only state comes from SetReadOnly or from a taken source statement, and it reaches both the
 * buttons and the grid.
 */
#include "TFStdAdo.h"

#include "Clock.h"
#include "DetailPage.h"
#include "ErrorText.h"
#include "FormRights.h"
#include "HandlerGuard.h"
#include "IniFileError.h"
#include "ListCountText.h"
#include "ListDesignFile.h"
#include "ListFilterRow.h"
#include "ListGridModel.h"
#include "ListPopupMenu.h"
#include "ListQueryBuilder.h"
#include "LookupCellDelegate.h"
#include "LookupColumnHandler.h"
#include "PendingEditors.h"
#include "RecordPage.h"
#include "SchemaMaintenance.h"
#include "SqlDialect.h"
#include "SqlError.h"
#include "StdRecordSide.h"
#include "TVelmoraDB.h"
#include "TabFilter.h"
#include "WholeNumberSetting.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    // Turning off auto-default keeps any bar button from becoming the default, so Enter in the
    // search box or the grid does not press a button.
    button->setAutoDefault(false);
    return button;
}
} // namespace

TFStdAdo::TFStdAdo(FormContext& context, QWidget* parent) : StdForm(context, parent) {
    BuildTitleBar();
    BuildListPage();
    // Must follow BuildListPage, because Panel4 is appended to the layout that BuildListPage put
    // on TSG, below the bottom box.
    BuildButtonBar();
    // The list's buttons belong to the list page; the record and detail pages have their own,
    // whose letters ("Kaydet ve &Yeni", "Satır &Sil") would otherwise clash with these.
    TSG->layout()->addWidget(Panel4);
    PupM = new QMenu(this);
    PupM->setObjectName(QStringLiteral("PupM"));
    // Runs after all the widgets it connects exist, including the record side's grids that share
    // the popup menu.
    Wire();
    connect(
        &RecordSide().Record(), &RecordPage::editButtonClicked, this,
        [this](const QString& fieldName, int row) { Guard([&] { RDBDEditButtonClick(fieldName, row); }); });
    // Room for the automatic record page, which is laid out for a page about 400 pixels high.
    resize(DefaultWidth, DefaultHeight);
    popup_ = new ListPopupMenu(*this);
}

TFStdAdo::~TFStdAdo() = default;

// --- building the window ------------------------------------------------------------------

void TFStdAdo::BuildTitleBar() {
    LOGO = new QToolButton(Panel1);
    LOGO->setObjectName(QStringLiteral("LOGO"));
    LOGO->setAutoRaise(true);
    // Uses the application's window icon, or a standard style icon when the application has none.
    LOGO->setIcon(QApplication::windowIcon().isNull() ? style()->standardIcon(QStyle::SP_FileDialogInfoView)
                                                      : QApplication::windowIcon());
    auto* titleRow = new QHBoxLayout(Panel1);
    titleRow->setContentsMargins(2, 0, 2, 0);
    titleRow->addWidget(LOGO);
    titleRow->addStretch(1);
    // The record history, rights and report design come with their windows.
    LogImage = AddTitleImage(titleRow, "LogImage",
                             QStringLiteral("Log Tutma Aktif ; Kayıt Geçmişi İçin Tıklayınız"));
    GuvenlikImage = AddTitleImage(titleRow, "GuvenlikImage",
                                  QStringLiteral("Güvenlik Sistemi Devrede, Yetkiler İçin Tıklayınız"));
    RapImg = AddTitleImage(titleRow, "RapImg", QStringLiteral("Rapor Hazırlamak İçin Tıklayınız"));
}

// Each image is added after the stretch, so the images sit at the right end of the title row in
// the order they are added, and each starts hidden.
QToolButton* TFStdAdo::AddTitleImage(QHBoxLayout* row, const char* name, const QString& hint) {
    auto* image = new QToolButton(Panel1);
    image->setObjectName(QLatin1String(name));
    image->setAutoRaise(true);
    image->setToolTip(hint);
    image->hide();
    row->addWidget(image);
    return image;
}

void TFStdAdo::BuildListPage() {
    auto* layout = new QVBoxLayout(TSG);
    // The grid shows the list dataset through this model, and SetDisplayFormat, SetValueText and
    // SetEditable later work on the same model.
    model_ = new ListGridModel(tDBG(), DBG);
    SetListModel(model_);
    auto* delegate = new LookupCellDelegate(DBG);
    DBG->setItemDelegate(delegate);
    // A lookup column drops its list down when it is entered while a row is being changed.
    auto* lookups = new LookupColumnHandler(*DBG, *delegate, [this](const QModelIndex&) {
        // Returns true only while the list dataset is in Edit or Insert state; it returns false in
        // any other state, such as browsing.
        return tDBG().State() == DataSetState::Edit || tDBG().State() == DataSetState::Insert;
    });
    lookups->Watch(model_);
    DBG->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBG->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBG->horizontalHeader()->setSectionsClickable(true);
    // Each grid row is 20 pixels high.
    DBG->verticalHeader()->setDefaultSectionSize(20);
    DBG->setTabKeyNavigation(false); // Tab leaves the grid; Enter moves along its columns
    filterRow_ = new ListFilterRow(*DBG, TSG);
    layout->addWidget(filterRow_);
    // The grid gets stretch factor 1, so it takes all the spare height between the filter row and
    // the bottom box.
    layout->addWidget(DBG, 1);
    // The tab bar sits below the grid with its tabs facing down and starts hidden; Wire sends its
    // index changes to TabGChange.
    TabG = new QTabBar(TSG);
    TabG->setObjectName(QStringLiteral("TabG"));
    TabG->setShape(QTabBar::RoundedSouth);
    TabG->hide();
    layout->addWidget(TabG);
    BuildBottomBox();
    layout->addWidget(GBALt);
}

void TFStdAdo::BuildBottomBox() {
    GBALt = new QGroupBox(TSG);
    GBALt->setObjectName(QStringLiteral("GBALt"));
    // LCount and EAra each get stretch factor 1, so they share the spare width equally; LBul,
    // EkFilitre and the date filter box start hidden.
    auto* row = new QHBoxLayout(GBALt);
    LBul = new QLabel(GBALt);
    LBul->setObjectName(QStringLiteral("LBul"));
    LBul->hide();
    LCount = new QLabel(GBALt);
    LCount->setObjectName(QStringLiteral("LCount"));
    LCount->setToolTip(QStringLiteral("Tüm Kayıtlar İçin % Yazıp Filitreleyiniz..."));
    EkFilitre = new QLabel(GBALt);
    EkFilitre->setObjectName(QStringLiteral("EkFilitre"));
    EkFilitre->setStyleSheet(QStringLiteral("color: #800000"));
    EkFilitre->hide();
    EAra = new QLineEdit(GBALt);
    EAra->setObjectName(QStringLiteral("EAra"));
    cbTarihFiltreVar = new QCheckBox(QStringLiteral("Tari&h Filtresi Var"), GBALt);
    cbTarihFiltreVar->setObjectName(QStringLiteral("cbTarihFiltreVar"));
    // The date filter box starts checked even though it is hidden.
    cbTarihFiltreVar->setChecked(true);
    cbTarihFiltreVar->hide();
    BBul = MakeButton(GBALt, "BBul", QStringLiteral("&Bul"));
    SBEkFilitre = new QToolButton(GBALt);
    SBEkFilitre->setObjectName(QStringLiteral("SBEkFilitre"));
    SBEkFilitre->setText(QStringLiteral("..."));
    SBEkFilitre->setToolTip(QStringLiteral("Ek Filitreler Girmenizi Sağlar"));
    row->addWidget(LBul);
    row->addWidget(LCount, 1);
    row->addWidget(EkFilitre);
    row->addWidget(cbTarihFiltreVar);
    row->addWidget(EAra, 1);
    row->addWidget(BBul);
    row->addWidget(SBEkFilitre);
}

void TFStdAdo::BuildButtonBar() {
    Panel4 = new QWidget(this);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    auto* row = new QHBoxLayout(Panel4);
    NewRec = MakeButton(Panel4, "NewRec", QStringLiteral("&Ekle"));
    EditRec = MakeButton(Panel4, "EditRec", QStringLiteral("&Yenile"));
    DeleteRec = MakeButton(Panel4, "DeleteRec", QStringLiteral(" &Sil"));
    SelectRec = MakeButton(Panel4, "SelectRec", QStringLiteral(" Se&ç"));
    CloneRec = MakeButton(Panel4, "CloneRec", QStringLiteral("Ç&oğalt"));
    BtnDetay = MakeButton(Panel4, "BtnDetay", QStringLiteral("&Detay"));
    PrintRec = MakeButton(Panel4, "PrintRec", QStringLiteral("Ya&z"));
    Report = MakeButton(Panel4, "Report", QStringLiteral("&Listele"));
    btnFilitrele = MakeButton(Panel4, "btnFilitrele", QStringLiteral("&Filtrele"));
    BtnPost = MakeButton(Panel4, "BtnPost", QStringLiteral("Kapa&t"));
    SelectRecBYKCHE = MakeButton(Panel4, "SelectRecBYKCHE", QStringLiteral(" Se&Ç "));
    // Both SelectRec and SelectRecBYKCHE are bound to Select, and only one of them is visible at a
    // time. btnFilitrele and BtnPost are not commands; Wire connects them directly.
    const std::pair<QPushButton*, StdCommand> commands[] = {{NewRec, StdCommand::New},
                                                            {EditRec, StdCommand::Edit},
                                                            {DeleteRec, StdCommand::Delete},
                                                            {SelectRec, StdCommand::Select},
                                                            {CloneRec, StdCommand::Clone},
                                                            {BtnDetay, StdCommand::Detail},
                                                            {PrintRec, StdCommand::Print},
                                                            {Report, StdCommand::Report},
                                                            {SelectRecBYKCHE, StdCommand::Select}};
    for (const auto& [button, command] : commands)
        BindButton(button, command);
    // "Ya&z" and "&Listele" show when the form's output has somewhere to go.
    SelectRecBYKCHE->hide();
    for (QPushButton* button :
         {NewRec, EditRec, DeleteRec, SelectRec, CloneRec, BtnDetay, PrintRec, Report, btnFilitrele, BtnPost})
        row->addWidget(button);
    // SelectRecBYKCHE is added last, so when it is shown it appears at the right end of the bar.
    row->addWidget(SelectRecBYKCHE);
}

void TFStdAdo::Wire() {
    connect(btnFilitrele, &QPushButton::clicked, this, [this] { Guard([this] { RunListQuery(); }); });
    // Kapa&t closes the window directly, without Guard.
    connect(BtnPost, &QPushButton::clicked, this, &QDialog::close);
    connect(LOGO, &QToolButton::clicked, this, [this] { Guard([this] { LogoClick(); }); });
    connect(filterRow_, &ListFilterRow::clearRequested, this, [this] { Guard([this] { ClearFilters(); }); });
    connect(filterRow_, &ListFilterRow::filterRequested, this, [this] { Guard([this] { RunListQuery(); }); });
    connect(filterRow_->SBSil, &QToolButton::clicked, this, [this] { Guard([this] { ClearFilters(); }); });
    connect(DBG->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { Guard([this, column] { TitleClick(column); }); });
    connect(model_, &TDDSetModel::editFailed, this,
            [this](const QString& text) { Context().Messages().ShowError(text); });
    connect(TabG, &QTabBar::currentChanged, this,
            [this](int index) { Guard([this, index] { TabGChange(index); }); });
    // Bul pulls the cursor into the search box, but it searches only when the box has text; on an
    // empty box it only moves the focus.
    connect(BBul, &QPushButton::clicked, this, [this] {
        EAra->setFocus();
        if (!EAra->text().isEmpty())
            Guard([this] { Bul(); });
    });
    connect(EAra, &QLineEdit::returnPressed, this, [this] {
        if (!EAra->text().isEmpty())
            Guard([this] { Bul(); });
    });
    // Runs on every change of the search text, including changes made in code. The text is
    // captured by value for the guarded call.
    connect(EAra, &QLineEdit::textChanged, this,
            [this](const QString& text) { Guard([this, text] { SearchAsYouType(text); }); });
    connect(SBEkFilitre, &QToolButton::clicked, this, [this] { Guard([this] { EkFilitreClick(); }); });
    connect(cbTarihFiltreVar, &QCheckBox::toggled, this,
            [this](bool checked) { Guard([this, checked] { DateFilterToggled(checked); }); });
    // One popup for the list, the detail and the record-detail grids.
    for (QTableView* grid : {DBG, RecordSide().Detail().DBD, RecordSide().Record().RDBD}) {
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grid, &QWidget::customContextMenuRequested, this,
                [this, grid](const QPoint& at) { PupM->popup(grid->viewport()->mapToGlobal(at)); });
    }
    // The search box's events pass through this form's eventFilter first.
    EAra->installEventFilter(this);
}

// Tab runs down the page: the filter boxes, the grid (Enter moves along its columns), the
// search box and its buttons, then the button bar.
void TFStdAdo::OrderTabs() {
    QWidget* const stops[] = {DBG,      EAra,      BBul,         SBEkFilitre, NewRec,
                              EditRec,  DeleteRec, SelectRec,    CloneRec,    BtnDetay,
                              PrintRec, Report,    btnFilitrele, BtnPost,     SelectRecBYKCHE};
    // Each stop is linked to the one before it, so the 15 stops make 14 links. A hidden stop such
    // as SelectRecBYKCHE takes no focus.
    for (std::size_t i = 1; i < std::size(stops); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);
}

void TFStdAdo::ClearFilters() {
    filterRow_->Clear();
    // The query runs again at once, so the grid shows the rows without the cleared filters.
    RunListQuery();
}

// The statements behind the form, for whoever looks after the station.
void TFStdAdo::LogoClick() {
    // The list's statement, followed, when there is a detail dataset, by a carriage return, its
    // open or closed marker and its statement. The detail's built SELECT stands in when it has no
    // command text.
    QString text = tDBG().CommandText();
    if (const TDDSet* detail = RecordSide().Detail().Detail()) {
        const QString statement =
            detail->CommandText().isEmpty() ? detail->BuildSelectText() : detail->CommandText();
        text += QStringLiteral("\r") +
                (detail->Active() ? QStringLiteral("Detay : (Acık) ") : QStringLiteral("Detay : (Kapalı) ")) +
                statement;
    }
    Context().Messages().ShowMessageDialog(text);
}

// --- what descendants set -----------------------------------------------------------------

void TFStdAdo::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    // With true, the list dataset's allowed update kinds are emptied as well; in both cases the
    // grid's editing is recomputed from the new flag.
    if (readOnly)
        tDBG().eAllowedUpdateKinds = {};
    UpdateGridEditing();
}

void TFStdAdo::SetDisplayFormat(const QString& fieldName, const QString& format) {
    // The key is upper-cased so that later lookups by field name ignore case; the model gets the
    // name as given.
    displayFormats_.insert(fieldName.toUpper(), format);
    model_->SetDisplayFormat(fieldName, format);
}

void TFStdAdo::SetValueWords(const QString& fieldName, const ValueWords& words) {
    valueWords_.insert(fieldName.toUpper(), words);
    // The words are copied into the text function, which then turns each cell value into its word.
    SetValueText(fieldName, [words](const QVariant& value) { return words.Text(value); });
}

void TFStdAdo::SetValueText(const QString& fieldName, std::function<QString(const QVariant& value)> text) {
    model_->SetValueText(fieldName, std::move(text));
}

// --- showing the form -----------------------------------------------------------------------

// The design file's window size and row limit. The row limit is the program's: the form
// shown last sets it for every list opened afterwards.
void TFStdAdo::ReadWindowSettings() {
    // The flag is set before the file is checked, so an unusable or failing file is tried only
    // once per form.
    if (windowSettingsRead_)
        return;
    windowSettingsRead_ = true;
    ListDesignFile file(Context().sdm.Home(), DesignName());
    if (!file.Usable())
        return;
    try {
        file.Load();
        // Only the value "2" maximizes the window; any other value, including the default "1",
        // leaves it normal.
        if (file.ValueOrWrite(QStringLiteral("Gorunum"),
                              QStringLiteral("Ilk Form Buyuklugu (1:Normal,2:Max)"),
                              QStringLiteral("1")) == QStringLiteral("2"))
            setWindowState(windowState() | Qt::WindowMaximized);
        QString& limit = Context().sdm.ListRowLimit;
        QString problem;
        // The current program-wide limit serves both as the default written to the file and as the
        // fallback for a bad value.
        limit = WholeNumberSetting::RowLimit(
            file.ValueOrWrite(QStringLiteral("Max"), QStringLiteral("Açılırken Max Kayıt"), limit), limit,
            file.Path() + QStringLiteral(" / Max / Açılırken Max Kayıt"), problem);
        // A non-empty problem text reports the bad value in a dialog, but the limit returned by
        // RowLimit is still assigned.
        if (!problem.isEmpty())
            Context().Messages().ShowMessageDialog(problem);
        file.Save();
    } catch (const IniFileError& error) {
        Context().Messages().ShowStatusText(error.text(), 0);
    }
}

void TFStdAdo::FormShow() {
    // Runs before OpenList because it may clear the command text and make the list read-only. The
    // window settings come next so that this form's row limit applies to its own list.
    TakeSourceStatement();
    ReadWindowSettings();
    State().TabFilter.clear();
    AlanlariOku();
    OpenList();
    FitNewColumns();
    State().RecordSelected = false;
    emit formShown();
    // The page is shown after formShown is emitted, and rights are applied after that, so they act
    // on the final page and buttons.
    ShowPage(State().OpenMode);
    ApplyFormRights();
    // The search takes the first column: LBul holds its field name, and BBul reads, for example,
    // "&Bul  Adı" for a first column titled Adı, with two spaces in Turkish and one in English.
    if (model_->columnCount() > 0) {
        LBul->setText(model_->FieldNameOf(0));
        const QString title = model_->headerData(0, Qt::Horizontal).toString();
        BBul->setText(UserIsTurkish() ? QStringLiteral("&Bul  ") + title : QStringLiteral("&Find ") + title);
    }
    // In another language the window keeps one neutral caption; the title bar shows the page.
    if (!UserIsTurkish())
        setWindowTitle(QStringLiteral("DUNEL"));
    Context().login.rights().RecordFormName(Caption());
    // Focus is set last, once the page and the rights have settled.
    FocusStartBox();
}

// The form opens with the cursor where its page is worked from: the list's search box, the
// record page's first box, the detail page's search box.
void TFStdAdo::FocusStartBox() {
    QWidget* start = EAra;
    if (CurrentPage() == RecordPage)
        start = RecordSide().Record().FirstEditor();
    else if (CurrentPage() == DetailPage)
        start = RecordSide().Detail().EAraD;
    // When the record page has no first editor, no focus is set.
    if (start)
        start->setFocus();
}

// A list given a SELECT to keep in place of a table (a generic list over a statement) lists
// that statement's rows, read-only: its filters, sorting and row limit apply around it.
void TFStdAdo::TakeSourceStatement() {
    TDDSet& list = tDBG();
    const QString statement = list.CommandText().trimmed();
    // A statement is taken only once, only from a dataset marked eNotClrCT with no table name, and
    // only when the text starts with "SELECT " followed by a space, in any case. "select * from x"
    // qualifies, while a SELECT followed by a line break does not.
    if (!sourceStatement_.isEmpty() || !list.eNotClrCT || !list.eTableName.isEmpty() ||
        !statement.startsWith(QStringLiteral("SELECT "), Qt::CaseInsensitive))
        return;
    sourceStatement_ = statement;
    // The command text is emptied after being kept in sourceStatement_, and SetReadOnly(true) then
    // also clears the allowed update kinds.
    list.SetCommandText(QString());
    SetReadOnly(true);
}

// --- rights ---------------------------------------------------------------------------------

void TFStdAdo::ApplyFormRights() {
    // The base rights come first; the read-only pass and the grid's editing then work on the
    // button states that the rights left behind.
    StdForm::ApplyFormRights();
    DisableRefusedButtons();
    UpdateGridEditing();
}

// A read-only list takes no new, changed, copied or deleted rows, so those buttons are off;
// "Seç" only picks a row for a form opened to pick one.
void TFStdAdo::DisableRefusedButtons() {
    if (!readOnly_)
        return;
    for (StdCommand refused : {StdCommand::New, StdCommand::Edit, StdCommand::Delete, StdCommand::Clone})
        Command(refused)->setEnabled(false);
    // Select stays enabled only when the command itself is enabled and the form was opened to pick
    // a row.
    Command(StdCommand::Select)->setEnabled(CommandEnabled(StdCommand::Select) && State().SelectRequested);
}

// The grid takes input only where the form allows changes: "&Yenile" for edits,
// "&Ekle" for rows appended with Enter.
void TFStdAdo::UpdateGridEditing() {
    // The grid can be edited only when the form is not read-only, the grid is not marked
    // read-only, and the Edit command is enabled. AnyKeyPressed lets typing start an edit.
    const bool editable = !readOnly_ && !gridReadOnly_ && CommandEnabled(StdCommand::Edit);
    model_->SetEditable(editable);
    DBG->setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                        QAbstractItemView::AnyKeyPressed
                                  : QAbstractItemView::NoEditTriggers);
}
