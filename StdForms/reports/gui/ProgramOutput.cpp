/*
 * Handles two form entries: the list output and the detail export. ListOutput asks for an output
 * type and remembers the answer in outputType_. It then checks that there are records, asks for
 * confirmation and hands the work to a spreadsheet export, the layout editor, a text file or the
 * text window. Both exports build DataSetRows and run a ListExport under a progress dialog. Show
 * then opens the saved file or tells the user where it is. The file opener, the type chooser and
 * the save-path prompt are passed to the constructor, which makes them replaceable.
 */
#include "ProgramOutput.h"

#include "Clock.h"
#include "DefinitionFile.h"
#include "DesktopEditor.h"
#include "DetailPage.h"
#include "ExportProgressDialog.h"
#include "FormContext.h"
#include "InputFailure.h"
#include "ListDesignFile.h"
#include "ListExport.h"
#include "ListGridModel.h"
#include "ListLayoutFill.h"
#include "ListOutputType.h"
#include "StationHome.h"
#include "StdForm.h"
#include "StdRecordSide.h"
#include "TFCikti.h"
#include "TFLCTuru.h"
#include "TFStdAdo.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QSaveFile>
#include <QTableView>
#include <QUrl>

namespace {

// The grid's visible columns in the order the user sees them, as the list shows them.
QList<ExportField> GridFields(const QTableView& grid, const TDDSet& dataSet) {
    // When the grid's model is not a ListGridModel, every field of the data set is exported in the
    // data set's own order, and the grid layout is ignored.
    const auto* model = qobject_cast<const ListGridModel*>(grid.model());
    if (!model)
        return DataSetRows::AllFields(dataSet);
    QList<ExportField> fields;
    const QHeaderView* header = grid.horizontalHeader();
    // The loop walks visual positions and maps each one to its logical column, so the user's
    // dragged order is kept. If logical column 2 was moved to the front, visual 0 yields
    // logicalIndex 2, and that field is exported first.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        const int field = model->FieldOf(column);
        // Hidden columns and columns that map to no data set field (FieldOf gives a negative) are
        // left out.
        if (header->isSectionHidden(column) || field < 0)
            continue;
        const QString name = model->FieldNameOf(column);
        ExportField exported{
            field, model->headerData(column, Qt::Horizontal).toString(), {}, model->DisplayFormatOf(name)};
        // When the model has a value-text function for the field, the export writes the text that
        // function makes from the raw value, so the file matches the grid. The function is
        // captured by copy.
        if (const ListGridModel::ValueText text = model->ValueTextOf(name))
            exported.shown = [text](const QVariant& value) { return QVariant(text(value)); };
        fields << exported;
    }
    return fields;
}

// Runs an export with its progress over the form.
template <typename Run>
std::optional<ListExport::Saved> WithProgress(StdForm& form, DataSetRows& rows, Run run) {
    // The dialog's maximum is rows.Count(). The dialog is destroyed when this function returns.
    ExportProgressDialog progress(form, rows.Count(),
                                  form.TranslateText(QStringLiteral("Kayıtlar aktarılıyor...")),
                                  form.TranslateText(QStringLiteral("İptal")));
    // The exporter gets a callback that returns false once the user has pressed Cancel.
    return run([&progress](qint64 written) { return progress.StillWanted(written); });
}

QString DialogSavePath(QWidget* parent, const QString& folder) {
    QString path = QFileDialog::getSaveFileName(parent, QString(), folder, QStringLiteral("Text (*.txt)"));
    // A name without an extension gets ".Txt". A name with any other extension is kept as typed.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".Txt");
    return path;
}

// The types "&Listele" can serve: the text window, the spreadsheet, a text file, the layout.
const QList<int> kListTypes = {ListOutputType::TextWindow, ListOutputType::Spreadsheet,
                               ListOutputType::TextFile, ListOutputType::ShowLayout};

} // namespace

// An empty chooser or save-path prompt falls back to TFLCTuru::Choose or DialogSavePath. An empty
// openFile is allowed, and Show then only reports the path.
ProgramOutput::ProgramOutput(OpenFile openFile, ChooseType chooseType, AskSavePath askSavePath)
    : openFile_(std::move(openFile)), chooseType_(chooseType ? std::move(chooseType) : TFLCTuru::Choose),
      askSavePath_(askSavePath ? std::move(askSavePath) : DialogSavePath) {}

bool ProgramOutput::Serves(Entry entry) const {
    return entry == &FormOutput::ListOutput || entry == &FormOutput::ExportDetail;
}

bool ProgramOutput::DesktopOpen(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// The setting is read only on the first call. After that, the cached value is returned, and each
// choice in ListOutput overwrites it.
int ProgramOutput::OutputType(SettingsStore& settings) {
    if (!outputType_)
        outputType_ = ListOutputType::FromSetting(settings);
    return *outputType_;
}

ListExport ProgramOutput::MakeExport(StdForm& form) const {
    FormContext& context = form.Context();
    return ListExport({context.Settings(), context.Messages(),
                       context.sdm.Home().ProgramFolder(QStringLiteral("EXPORT")), Clock::current().now()});
}

void ProgramOutput::ListOutput(StdForm& form) {
    FormContext& context = form.Context();
    // The current type is offered as the preselection. Closing the chooser leaves the stored type
    // unchanged.
    const std::optional<int> chosen = chooseType_(&form, OutputType(context.Settings()), kListTypes);
    if (!chosen)
        return;
    // The choice is stored before the record check, so it is kept even when that check throws.
    outputType_ = *chosen;
    TDDSet& list = form.tDBG();
    if (!list.Active() || list.IsEmpty())
        throw InputFailure(form.TranslateText(QStringLiteral("Yazdırılacak Kayıt Yok ! ")));
    if (auto* listForm = qobject_cast<TFStdAdo*>(&form))
        listForm->MakeListDesign();
    const QString title = form.Panel1->text();
    // Any answer other than yes ends the output here.
    if (!context.Messages().AskYesNoCancel(
            title + QLatin1Char(' ') +
            form.TranslateText(QStringLiteral("Yazdırılacaktır. Emin misiniz ? "))))
        return;
    // The path is built from the design name shortened by ListDesignFile::Name8, in the home's Tsr
    // folder, with the extension ".Lst".
    const QString layout =
        DefinitionFile::PathIn(context.sdm.Home(), QStringLiteral("Tsr"),
                               ListDesignFile::Name8(form.DesignName()), QStringLiteral(".Lst"));
    switch (*outputType_) {
    case ListOutputType::Spreadsheet:
        return ExportList(form, title);
    case ListOutputType::ShowLayout:
        // The editor opens only after the operation password check passes. A failed check returns
        // without a message.
        if (context.login.passwords().CheckOperationPassword(QStringLiteral("Liste Çıktı Tasarımı")) &&
            !DesktopEditor::Open(layout))
            context.Messages().ShowError(QStringLiteral("Metin düzenleyici açılamadı : ") +
                                         QDir::toNativeSeparators(layout));
        return;
    case ListOutputType::TextFile:
        return LayoutOutput(form, layout, ListOutputType::TextFile);
    default:
        // The second screen and the designed layouts come with the report engine; until
        // then their lists go to the text window.
        return LayoutOutput(form, layout, ListOutputType::TextWindow);
    }
}

void ProgramOutput::ExportList(StdForm& form, const QString& title) {
    TDDSet& list = form.tDBG();
    DataSetRows rows(list, GridFields(*form.DBG, list));
    ListExport exporter = MakeExport(form);
    const auto saved = WithProgress(form, rows, [&](const ExportProgress& progress) {
        return exporter.ExportListToExcel(rows, title, progress);
    });
    if (saved)
        Show(form, saved->path, saved->open);
}

void ProgramOutput::LayoutOutput(StdForm& form, const QString& layoutPath, int type) {
    FormContext& context = form.Context();
    // The form's data set is passed as both the master and the detail records.
    const FilledLayout filled = ListLayoutFill::Run(context.sdm, layoutPath, form.tDBG(), form.tDBG());
    const QString textFolder = context.sdm.Home().ProgramFolder(QStringLiteral("Text"));
    if (type == ListOutputType::TextFile) {
        const QString path = askSavePath_(&form, textFolder);
        if (path.isEmpty())
            return;
        // QSaveFile replaces the target only at commit, so a failed write leaves any existing file
        // as it was. The lines are joined with newlines, given a final newline and written as
        // UTF-8.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write((filled.lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8()) < 0 ||
            !file.commit())
            throw InputFailure(QStringLiteral("Dosya kaydedilemedi : ") + QDir::toNativeSeparators(path) +
                               QStringLiteral(" (") + file.errorString() + QLatin1Char(')'));
        return;
    }
    // The window is a child of the form and deletes itself when it is closed. Its title is the
    // layout's file name.
    auto* window = new TFCikti(QFileInfo(layoutPath).fileName(), filled.lines, context.Settings(),
                               context.Messages(), textFolder, &form);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

void ProgramOutput::ExportDetail(StdForm& form) {
    // A missing, inactive or empty detail data set throws InputFailure.
    TDDSet* detail = form.RecordSide().Detail().Detail();
    if (!detail || !detail->Active() || detail->IsEmpty())
        throw InputFailure(form.TranslateText(QStringLiteral("Gönderilecek Kayıt Yok ! ")));
    // Unlike the list export, the detail export writes every field of the data set rather than the
    // grid's columns.
    DataSetRows rows(*detail, DataSetRows::AllFields(*detail));
    ListExport exporter = MakeExport(form);
    const QString title = form.Panel1->text();
    const auto saved = WithProgress(form, rows, [&](const ExportProgress& progress) {
        return exporter.ExportToExcelWithTitle(rows, title, progress);
    });
    if (saved)
        Show(form, saved->path, saved->open);
}

// Opens the file when the station wants that; otherwise, or when nothing can open it, says
// where it is.
void ProgramOutput::Show(StdForm& form, const QString& path, bool open) const {
    // The file is opened only when the exporter asked for that and an opener is set that succeeds.
    // In every other case, the path is shown in native form.
    if (open && openFile_ && openFile_(path))
        return;
    form.Context().Messages().ShowPlainMessage(form.TranslateText(QStringLiteral("Dosya kaydedildi")) +
                                               QStringLiteral(" : ") + QDir::toNativeSeparators(path));
}
