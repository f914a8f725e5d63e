/*
 * Builds the list form's pop-up menu and carries out what its entries do. The constructor adds
 * each entry to the form's PupM as an action named after the entry, so Entry can find it by that
 * name later. Entries given a handler run it through the form's Guard; entries without one do
 * nothing from this class. Column choice and opening the design file ask the system password
 * first. Saved layouts are written to the form's design file and then read back into the form
 * through AlanlariOku.
 */
#include "ListPopupMenu.h"

#include "ColumnChooser.h"
#include "DefinitionFile.h"
#include "DesignGrid.h"
#include "DesktopCalculator.h"
#include "DesktopEditor.h"
#include "DetailPage.h"
#include "ListDesignFile.h"
#include "ListGridModel.h"
#include "RecordPage.h"
#include "StdRecordSide.h"
#include "TFKolonD.h"
#include "TFStdAdo.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTableView>

// The object is a child of the form, so it goes with the form and form_ outlives every connected
// handler.
ListPopupMenu::ListPopupMenu(TFStdAdo& form) : QObject(&form), form_(form) {
    // The output entries lead to the form context's output, which shows them when it has any.
    Add("mnKayitTarihcesi", QStringLiteral("Kayıt Tarihçesi (Log)"));
    Add("mnListeCiktisiDizayni", QStringLiteral("Liste Çıktısı Dizaynını Göster"));
    Add("mnListeCiktisiOtoDizayn", QStringLiteral("Liste Çıktısını Otomaik Dizayn Et"));
    Add("mnKayitYazDizayni", QStringLiteral("Kayıt Yaz Formu Dizaynı"));
    // The detail page's output layouts come with the report output.
    Add("mnDetayRaporDizayni", QStringLiteral("Detay Listesi Rapor Dizaynı"))->setVisible(false);
    Add("mnDetayKayitYazDizayni", QStringLiteral("Detay Listesi Kayıt Yaz Formu "))->setVisible(false);
    Add("mnAlanlariSec", QStringLiteral("Formda Gözükecek Alanları Seç"), [this] { ChooseColumns(); });
    Add("mnTasarimDosyasiniAc", QStringLiteral("Form Tasarım Dosyasını Aç"), [this] { OpenDesignFile(); });
    Add("mnTasarimiKaydet", QStringLiteral("Form Tasarımını Kaydet"), [this] { SaveLayout(); });
    Add("mnLanguageDesign", QStringLiteral("Language Design"), [this] { OpenLanguageNotes(); });
    Add("mnTumunuSec", QStringLiteral("Tüm Kayıtları Seçili Yap"), [this] { SelectToEnd(); });
    // The active parameters window is not part of this program: the entry asks the password only.
    Add("mnAktifParametreler", QStringLiteral("Aktif Parametreler"), [this] { SystemPassword(); });
    // The telephone directory is another program's.
    Add("mnTelefonRehberi", QStringLiteral("Telefon Rehberi"))->setVisible(false);
    QAction* calculator =
        Add("mnHesapMakinesi", QStringLiteral("Hesap Makinesi"), [this] { StartCalculator(); });
    // The form's keys start it; the shortcut is shown here only.
    calculator->setShortcut(CalculatorKey());
    // WidgetShortcut keeps the action from taking the key across the window, which leaves the key
    // to the form.
    calculator->setShortcutContext(Qt::WidgetShortcut);
    // These entries have no handler, so choosing them does nothing here.
    Add("mnFormYetkileri", QStringLiteral("Yetki Tanımları"));
    Add("mnRaporTasarimi", QStringLiteral("Rapor Tasarımı"));
}

QAction* ListPopupMenu::Add(const char* name, const QString& text, std::function<void()> handler) {
    QAction* action = form_.PupM->addAction(text);
    action->setObjectName(QLatin1String(name));
    // With an empty handler nothing is connected.
    if (handler)
        connect(action, &QAction::triggered, this, [this, handler] { form_.Guard(handler); });
    return action;
}

QAction* ListPopupMenu::Entry(const QString& name) const {
    // Only direct children of PupM are searched; an action made by addAction on the menu has the
    // menu as its parent.
    return form_.PupM->findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
}

bool ListPopupMenu::SystemPassword() {
    return form_.Context().login.passwords().CheckSystemPassword();
}

void ListPopupMenu::ChooseColumns() {
    // A refused password leaves the design file untouched.
    if (!SystemPassword())
        return;
    ListDesignFile file(form_.Context().sdm.Home(), form_.DesignName());
    file.Load();
    const QList<DesignColumn> designed = file.Columns(QStringLiteral("Alanlar"));
    QStringList chosen, available;
    // Designed fields go to chosen in design order. Every other field of the data set goes to
    // available, upper-cased. The comparison ignores case, so a design naming "adi" keeps field
    // ADI out of available.
    for (const DesignColumn& column : designed)
        chosen << column.fieldName;
    TDDSet& list = form_.tDBG();
    for (int i = 0; i < list.FieldCount(); ++i)
        if (!chosen.contains(list.FieldDef(i).name, Qt::CaseInsensitive))
            available << list.FieldDef(i).name.toUpper();
    TFKolonD chooser(available, chosen, &form_);
    // A cancelled dialog writes nothing.
    if (chooser.exec() != QDialog::Accepted)
        return;
    // The grid's current width is passed along with the chosen names and the columns the design
    // had.
    file.SetColumns(QStringLiteral("Alanlar"),
                    ColumnChooser::Share(chooser.Chosen(), designed, form_.DBG->width()));
    file.Save();
    form_.AlanlariOku();
}

// The columns of the grid on the page shown, as they stand now, become its section of the
// design file. A column narrowed to 10 pixels or less (20 in the detail grids) is left out.
void ListPopupMenu::SaveLayout() {
    const StdRecordSide& side = form_.RecordSide();
    QString section;
    QList<DesignColumn> columns;
    switch (form_.CurrentPage()) {
    case StdForm::ListPage:
        section = QStringLiteral("Alanlar");
        columns = DesignGrid::Layout(*form_.DBG, form_.GridModel(), 10);
        break;
    case StdForm::DetailPage:
        // With no detail model there is no grid to store, so nothing is written.
        if (!side.Detail().Model())
            return;
        section = QStringLiteral("Detay Alanlar");
        columns = DesignGrid::Layout(*side.Detail().DBD, *side.Detail().Model(), 20);
        break;
    // Any other page is the record page and its detail grid.
    default:
        if (!side.Record().RecordDetailModel())
            return;
        section = QStringLiteral("Record Form Detay Alanlar");
        columns = DesignGrid::Layout(*side.Record().RDBD, *side.Record().RecordDetailModel(), 20);
    }
    // Permission is asked after the layout is taken, and a refusal leaves the file as it was.
    if (!form_.MaySaveLayout())
        return;
    ListDesignFile file(form_.Context().sdm.Home(), form_.DesignName());
    // The file is loaded first, and only the chosen section is set before saving.
    file.Load();
    file.SetColumns(section, columns);
    file.Save();
    form_.AlanlariOku();
}

void ListPopupMenu::SelectToEnd() {
    // With no current row the index is -1, taken as 0, so the selection starts at the top.
    const int from = qMax(0, form_.DBG->currentIndex().row());
    form_.tDBG().CountAllRows(); // to the end of the whole list
    const QAbstractItemModel* model = form_.DBG->model();
    // An empty list or one without columns selects nothing.
    if (model->rowCount() == 0 || model->columnCount() == 0)
        return;
    // Example: current row 5 of 120 rows gives rows 5 to 119, and the Rows flag makes each one a
    // whole row.
    form_.DBG->selectionModel()->select(
        QItemSelection(model->index(from, 0), model->index(model->rowCount() - 1, model->columnCount() - 1)),
        QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void ListPopupMenu::OpenDesignFile() {
    if (!SystemPassword())
        return;
    // The path is handed to the editor without the file being loaded.
    OpenInEditor(ListDesignFile(form_.Context().sdm.Home(), form_.DesignName()).Path());
}

void ListPopupMenu::OpenLanguageNotes() {
    const QString path = DefinitionFile::PathIn(form_.Context().sdm.Home(), QStringLiteral("Lng"),
                                                form_.Name(), QStringLiteral(".Lng"));
    // An empty path creates no file and opens nothing.
    if (path.isEmpty())
        return;
    // The notes start as an empty file, which every editor opens.
    if (!QFileInfo::exists(path)) {
        // The folder is made first, because opening a file for writing does not create missing
        // folders.
        QDir().mkpath(QFileInfo(path).path());
        // The temporary QFile closes at the end of the statement, which leaves an empty file
        // behind.
        QFile(path).open(QIODevice::WriteOnly);
    }
    OpenInEditor(path);
}

QKeySequence ListPopupMenu::CalculatorKey() {
    return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F12);
}

void ListPopupMenu::StartCalculator() {
    FormContext& context = form_.Context();
    // The calculator program is named in the workstation settings.
    const QString named = context.Settings().ReadWorkstationConfigValue(
        DesktopCalculator::SettingSection, DesktopCalculator::SettingKey, QString());
    // When Start reports failure, the translated message tells the user which setting names the
    // program.
    if (!DesktopCalculator::Start(named))
        context.Messages().ShowMessageDialog(form_.TranslateText(
            QStringLiteral("Hesap Makinesi Bulunamadı ! Çalışma Parametrelerinde "
                           "\"Hesap Makinesi Programı\" Ayarına Programın Adını Yazınız.")));
}

// A name that would leave its folder gives no path, and then nothing opens.
void ListPopupMenu::OpenInEditor(const QString& path) {
    // An empty path is passed over silently; only a failed Open shows an error with the path.
    if (!path.isEmpty() && !DesktopEditor::Open(path))
        form_.Context().Messages().ShowError(QStringLiteral("Metin düzenleyici açılamadı : ") + path);
}
