#include "TFStdAdo.h"

#include "Clock.h"
#include "FormRights.h"
#include "HandlerGuard.h"
#include "IniFileError.h"
#include "ListCountText.h"
#include "ListDesignFile.h"
#include "ListFilterRow.h"
#include "ListGridModel.h"
#include "ListPopupMenu.h"
#include "ListQueryBuilder.h"
#include "SchemaMaintenance.h"
#include "SqlDialect.h"
#include "SqlError.h"
#include "StdRecordSide.h"
#include "TVelmoraDB.h"
#include "TabFilter.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

QString TFStdAdo::SelectedRecordKey;

namespace {

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}
} // namespace

TFStdAdo::TFStdAdo(FormContext& context, QWidget* parent) : TFormML(context, parent) {
    m_list.setObjectName(QStringLiteral("tDBG"));
    m_list.SetConnection(&context.DB());
    m_list.SetMessages(&context.Messages());
    BuildPages();
    Wire();
    // Room for the automatic record page, which is laid out for a page about 400 pixels high.
    resize(DefaultWidth, DefaultHeight);
    m_popup = new ListPopupMenu(*this);
    m_recordSide = std::make_unique<StdRecordSide>(*this);
}

TFStdAdo::~TFStdAdo() {
    // The grid and its model go before the list dataset they show.
    delete DBG;
    delete m_model;
}

// --- building the window ------------------------------------------------------------------

void TFStdAdo::BuildPages() {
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
    PC->tabBar()->hide(); // pages are switched only by the form
    TSG = new QWidget(PC);
    TSG->setObjectName(QStringLiteral("TSG"));
    TSR = new QWidget(PC);
    TSR->setObjectName(QStringLiteral("TSR"));
    new QVBoxLayout(TSR);
    TSD = new QWidget(PC);
    TSD->setObjectName(QStringLiteral("TSD"));
    new QVBoxLayout(TSD);
    PC->addTab(TSG, QStringLiteral("Liste"));
    PC->addTab(TSR, QStringLiteral("Kayit"));
    PC->addTab(TSD, QStringLiteral("Detay"));
    layout->addWidget(PC, 1);
    BuildListPage();
    BuildButtonBar();
    layout->addWidget(Panel4);
    PupM = new QMenu(this);
    PupM->setObjectName(QStringLiteral("PupM"));
}

void TFStdAdo::BuildListPage() {
    auto* layout = new QVBoxLayout(TSG);
    DBG = new QTableView(TSG);
    DBG->setObjectName(QStringLiteral("DBG"));
    m_model = new ListGridModel(m_list, this);
    DBG->setModel(m_model);
    DBG->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBG->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBG->setContextMenuPolicy(Qt::CustomContextMenu);
    DBG->horizontalHeader()->setSectionsClickable(true);
    // A column narrowed to almost nothing is dropped when the layout is saved.
    DBG->horizontalHeader()->setMinimumSectionSize(0);
    DBG->verticalHeader()->setDefaultSectionSize(20);
    m_filterRow = new ListFilterRow(*DBG, TSG);
    layout->addWidget(m_filterRow);
    layout->addWidget(DBG, 1);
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
    // List output and record printing come with the output windows.
    PrintRec->hide();
    Report->hide();
    SelectRecBYKCHE->hide();
    for (QPushButton* button :
         {NewRec, EditRec, DeleteRec, SelectRec, CloneRec, BtnDetay, PrintRec, Report, btnFilitrele, BtnPost})
        row->addWidget(button);
    row->addWidget(SelectRecBYKCHE);
}

void TFStdAdo::Wire() {
    connect(btnFilitrele, &QPushButton::clicked, this, [this] { Guard([this] { RunListQuery(); }); });
    connect(BtnPost, &QPushButton::clicked, this, &QDialog::close);
    connect(m_filterRow, &ListFilterRow::filterRequested, this,
            [this] { Guard([this] { RunListQuery(); }); });
    connect(m_filterRow->SBSil, &QToolButton::clicked, this, [this] {
        m_filterRow->Clear();
        Guard([this] { RunListQuery(); });
    });
    connect(DBG->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { Guard([this, column] { TitleClick(column); }); });
    connect(DBG->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    Guard([this, current] { m_list.MoveTo(current.row()); });
            });
    connect(m_model, &TDDSetModel::editFailed, this,
            [this](const QString& text) { Context().Messages().ShowError(text); });
    connect(TabG, &QTabBar::currentChanged, this,
            [this](int index) { Guard([this, index] { TabGChange(index); }); });
    connect(BBul, &QPushButton::clicked, this, [this] {
        EAra->setFocus();
        if (!EAra->text().isEmpty())
            Guard([this] { Bul(); });
    });
    connect(EAra, &QLineEdit::returnPressed, this, [this] {
        if (!EAra->text().isEmpty())
            Guard([this] { Bul(); });
    });
    connect(EAra, &QLineEdit::textChanged, this,
            [this](const QString& text) { Guard([this, text] { SearchAsYouType(text); }); });
    connect(SBEkFilitre, &QToolButton::clicked, this, [this] { Guard([this] { EkFilitreClick(); }); });
    connect(cbTarihFiltreVar, &QCheckBox::toggled, this,
            [this](bool checked) { Guard([this, checked] { DateFilterToggled(checked); }); });
    connect(DBG, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PupM->popup(DBG->viewport()->mapToGlobal(at)); });
    DBG->installEventFilter(this);
    EAra->installEventFilter(this);
}

void TFStdAdo::Guard(const std::function<void()>& handler) {
    HandlerGuard(this, Context().Messages()).run(handler);
}

// --- what descendants set -----------------------------------------------------------------

void TFStdAdo::SetCaption(const QString& caption) {
    m_caption = caption;
    setWindowTitle(caption);
}

void TFStdAdo::SetReadOnly(bool readOnly) {
    m_readOnly = readOnly;
    if (readOnly)
        m_list.eAllowedUpdateKinds = {};
    UpdateGridEditing();
}

void TFStdAdo::SetDisplayFormat(const QString& fieldName, const QString& format) {
    m_model->SetDisplayFormat(fieldName, format);
}

void TFStdAdo::SetValueText(const QString& fieldName, std::function<QString(const QVariant& value)> text) {
    m_model->SetValueText(fieldName, std::move(text));
}

QString TFStdAdo::DesignName() const {
    return Name() == QStringLiteral("FGeneric") ? m_caption : Name();
}

// --- pages ----------------------------------------------------------------------------------

void TFStdAdo::ShowPage(int page) {
    QWidget* pages[] = {TSG, TSR, TSD};
    if (page < 0 || page > 2 || PC->indexOf(pages[page]) < 0)
        page = 0;
    PC->setCurrentWidget(pages[page]);
    const QString titles[] = {m_state.ListTitle, m_state.CardTitle, m_state.DetailTitle};
    Panel1->setText(titles[page].isEmpty() ? m_caption : titles[page]);
    PCChange();
}

int TFStdAdo::CurrentPage() const {
    QWidget* current = PC->currentWidget();
    return current == TSR ? 1 : current == TSD ? 2 : 0;
}

void TFStdAdo::PCChange() {
    emit pageChanged(CurrentPage());
}

// --- showing the form -----------------------------------------------------------------------

void TFStdAdo::showEvent(QShowEvent* event) {
    TFormML::showEvent(event);
    if (!event->spontaneous())
        Guard([this] { FormShow(); });
}

// The design file's window size and row limit. The row limit is the program's: the form
// shown last sets it for every list opened afterwards.
void TFStdAdo::ReadWindowSettings() {
    if (m_windowSettingsRead)
        return;
    m_windowSettingsRead = true;
    ListDesignFile file(Context().sdm.Home(), DesignName());
    if (!file.Usable())
        return;
    try {
        file.Load();
        if (file.ValueOrWrite(QStringLiteral("Gorunum"),
                              QStringLiteral("Ilk Form Buyuklugu (1:Normal,2:Max)"),
                              QStringLiteral("1")) == QStringLiteral("2"))
            setWindowState(windowState() | Qt::WindowMaximized);
        QString& limit = Context().sdm.ListRowLimit;
        limit = file.ValueOrWrite(QStringLiteral("Max"), QStringLiteral("Açılırken Max Kayıt"), limit);
        file.Save();
    } catch (const IniFileError& error) {
        Context().Messages().ShowStatusText(error.text(), 0);
    }
}

void TFStdAdo::FormShow() {
    ReadWindowSettings();
    m_state.TabFilter.clear();
    AlanlariOku();
    OpenList();
    m_state.RecordSelected = false;
    emit formShown();
    ShowPage(m_state.OpenMode);
    ApplyFormRights();
    TranslateForm();
    if (m_model->columnCount() > 0) {
        LBul->setText(m_model->FieldNameOf(0));
        const QString title = m_model->headerData(0, Qt::Horizontal).toString();
        BBul->setText(Context().sdm.UserLanguage == QStringLiteral("tr") ||
                              Context().sdm.UserLanguage.isEmpty()
                          ? QStringLiteral("&Bul  ") + title
                          : QStringLiteral("&Find ") + title);
    }
    Context().login.rights().RecordFormName(m_caption);
    if (m_state.OpenMode == 0)
        EAra->setFocus();
}

void TFStdAdo::done(int result) {
    FormClose();
    TFormML::done(result);
}

// A row left in the list is saved; the list is closed unless it was open before the form.
void TFStdAdo::FormClose() {
    if (m_list.State() == DataSetState::Edit || m_list.State() == DataSetState::Insert) {
        try {
            m_list.Post();
        } catch (const std::exception& error) {
            const auto* sql = dynamic_cast<const SqlError*>(&error);
            Context().Messages().ShowMessageDialog(
                (sql ? sql->text() : QString::fromUtf8(error.what())) +
                QStringLiteral(" : Form Kapanacaktır ! Kayıt Yapılamadı."));
            m_list.Cancel();
        }
    }
    if (!m_state.ListWasOpen)
        m_list.Close();
    Context().Messages().ShowStatusText(QString(), 0);
    m_state.SelectRequested = false;
}

// Opens the list unless it is open; a lost connection is opened again once, any other
// failure offers to repair the table.
void TFStdAdo::OpenList() {
    if (m_list.Active()) {
        m_state.ListWasOpen = true;
        return;
    }
    m_state.ListWasOpen = false;
    try {
        RunListQuery();
    } catch (const SqlError& error) {
        if (SqlStatements::IsConnectionLoss(error)) {
            TVelmoraDB& db = Context().DB();
            db.close();
            db.open();
            Context().Messages().ShowStatusText(QStringLiteral("Bağlantı Açılıp Kapatıldı"), 0);
            Panel1->setStyleSheet(QStringLiteral("background: #800000; color: white"));
            RunListQuery();
            return;
        }
        if (Context().Messages().AskYesNoCancel(
                TranslateText(
                    QStringLiteral("Table Açılamadı, Yapısı Kontrol Edilip Versiyon Düzeltilsin mi?")) +
                QStringLiteral("\r") + TranslateText(QStringLiteral("Hata Mesajı")) + QStringLiteral(" : ") +
                error.text()))
            Context().sdm.Schema().RepairTable(m_list);
    }
}

// --- rights ---------------------------------------------------------------------------------

void TFStdAdo::ApplyFormRights() {
    FormContext& context = Context();
    if (context.sdm.SecurityActive) {
        const QString group = context.sdm.CurrentUser.group;
        const int level = context.sdm.CurrentUser.rightsLevel;
        context.Messages().ShowStatusText(QStringLiteral("User : ") + group + QStringLiteral("    Form : ") +
                                              m_caption + QStringLiteral("  ve  ") + m_caption +
                                              QStringLiteral(" Menu "),
                                          0);
        FormRights rights(context.Statements());
        const FormButtonRights buttons = rights.Buttons(group, m_caption, level);
        NewRec->setEnabled(buttons.newRec);
        EditRec->setEnabled(buttons.editRec);
        DeleteRec->setEnabled(buttons.deleteRec);
        SelectRec->setEnabled(buttons.selectRec);
        CloneRec->setEnabled(buttons.cloneRec);
        PrintRec->setEnabled(buttons.printRec);
        Report->setEnabled(buttons.report);
        BtnDetay->setEnabled(buttons.detail && BtnDetay->isEnabled());
        const QList<QAction*> items = StdMenu->actions();
        const QList<bool> enabled = rights.MenuItems(group, m_caption, level, int(items.size()));
        for (int i = 0; i < items.size(); ++i)
            items[i]->setEnabled(enabled[i]);
    }
    UpdateGridEditing();
}

// The grid takes input only where the form allows changes: "&Yenile" for edits,
// "&Ekle" for rows appended with Enter.
void TFStdAdo::UpdateGridEditing() {
    const bool editable = !m_readOnly && !m_gridReadOnly && EditRec->isEnabled();
    m_model->SetEditable(editable);
    DBG->setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                        QAbstractItemView::AnyKeyPressed
                                  : QAbstractItemView::NoEditTriggers);
}
