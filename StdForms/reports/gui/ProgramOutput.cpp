#include "ProgramOutput.h"

#include "Clock.h"
#include "DetailPage.h"
#include "ExportProgressDialog.h"
#include "FormContext.h"
#include "InputFailure.h"
#include "ListExport.h"
#include "ListGridModel.h"
#include "StationHome.h"
#include "StdForm.h"
#include "StdRecordSide.h"

#include <QDesktopServices>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QUrl>

namespace {

// The grid's visible columns in the order the user sees them, as the list shows them.
QList<ExportField> GridFields(const QTableView& grid, const TDDSet& dataSet) {
    const auto* model = qobject_cast<const ListGridModel*>(grid.model());
    if (!model)
        return DataSetRows::AllFields(dataSet);
    QList<ExportField> fields;
    const QHeaderView* header = grid.horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        const int field = model->FieldOf(column);
        if (header->isSectionHidden(column) || field < 0)
            continue;
        const QString name = model->FieldNameOf(column);
        ExportField exported{
            field, model->headerData(column, Qt::Horizontal).toString(), {}, model->DisplayFormatOf(name)};
        if (const ListGridModel::ValueText text = model->ValueTextOf(name))
            exported.shown = [text](const QVariant& value) { return QVariant(text(value)); };
        fields << exported;
    }
    return fields;
}

// Runs an export with its progress over the form.
template <typename Run>
std::optional<ListExport::Saved> WithProgress(StdForm& form, DataSetRows& rows, Run run) {
    ExportProgressDialog progress(form, rows.Count(),
                                  form.TranslateText(QStringLiteral("Kayıtlar aktarılıyor...")),
                                  form.TranslateText(QStringLiteral("İptal")));
    return run([&progress](qint64 written) { return progress.StillWanted(written); });
}

} // namespace

ProgramOutput::ProgramOutput(OpenFile openFile) : openFile_(std::move(openFile)) {}

bool ProgramOutput::Serves(Entry entry) const {
    return entry == &FormOutput::ListOutput || entry == &FormOutput::ExportDetail;
}

bool ProgramOutput::DesktopOpen(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

ListExport ProgramOutput::MakeExport(StdForm& form) const {
    FormContext& context = form.Context();
    return ListExport({context.Settings(), context.Messages(),
                       context.sdm.Home().ProgramFolder(QStringLiteral("EXPORT")), Clock::current().now()});
}

void ProgramOutput::ListOutput(StdForm& form) {
    TDDSet& list = form.tDBG();
    if (!list.Active() || list.IsEmpty())
        throw InputFailure(form.TranslateText(QStringLiteral("Yazdırılacak Kayıt Yok ! ")));
    const QString title = form.Panel1->text();
    if (!form.Context().Messages().AskYesNoCancel(
            title + QLatin1Char(' ') +
            form.TranslateText(QStringLiteral("Yazdırılacaktır. Emin misiniz ? "))))
        return;
    DataSetRows rows(list, GridFields(*form.DBG, list));
    ListExport exporter = MakeExport(form);
    const auto saved = WithProgress(form, rows, [&](const ExportProgress& progress) {
        return exporter.ExportListToExcel(rows, title, progress);
    });
    if (saved)
        Show(form, saved->path, saved->open);
}

void ProgramOutput::ExportDetail(StdForm& form) {
    TDDSet* detail = form.RecordSide().Detail().Detail();
    if (!detail || !detail->Active() || detail->IsEmpty())
        throw InputFailure(form.TranslateText(QStringLiteral("Gönderilecek Kayıt Yok ! ")));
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
    if (open && openFile_ && openFile_(path))
        return;
    form.Context().Messages().ShowPlainMessage(form.TranslateText(QStringLiteral("Dosya kaydedildi")) +
                                               QStringLiteral(" : ") + QDir::toNativeSeparators(path));
}
