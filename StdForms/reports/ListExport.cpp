/*
 * Writes a list's rows to an .xlsx or CSV file in the export folder. Each export first asks
 * MayWrite whether an existing file may be replaced. It then writes into an ExportTarget's
 * temporary path and hands the writer's result to Finish, which commits the target only when the
 * writer neither failed nor was cancelled. The format, whether the file should be opened and
 * whether the sheet has coloured backgrounds are read from the settings on each call.
 */
#include "ListExport.h"

#include "ExportNames.h"
#include "ExportTarget.h"
#include "InputFailure.h"
#include "MessageService.h"
#include "SettingsStore.h"
#include "XlsxListWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

ListExport::ListExport(Services services) : services_(std::move(services)) {}

std::optional<ListExport::Saved> ListExport::ExportListToExcel(DataSetRows& rows, const QString& title,
                                                               const ExportProgress& progress) {
    SettingsStore& settings = services_.settings;
    const QString sheetName = ExportNames::SheetName(title);
    // When this workstation value is "1", the list goes to a CSV file named from the sheet name
    // instead.
    if (settings.ReadWorkstationConfigValue(QStringLiteral("Excel"), QStringLiteral("CSV formatinda kaydet"),
                                            QStringLiteral("0")) == QStringLiteral("1"))
        return ExportToCsv(sheetName, rows, progress);
    // The file is marked to be opened only when this value is "0", which is its default.
    const bool open =
        settings.ReadWorkstationConfigValue(QStringLiteral("Excel"), QStringLiteral("Exceli acmadan kaydet"),
                                            QStringLiteral("0")) == QStringLiteral("0");
    return WriteXlsx(rows, title, sheetName, open, progress);
}

std::optional<ListExport::Saved> ListExport::ExportToExcelWithTitle(DataSetRows& rows, const QString& title,
                                                                    const ExportProgress& progress) {
    // Unlike ExportListToExcel, this reads the general setting rather than the workstation one,
    // under a key spelled differently, and it never switches to CSV.
    const bool open =
        services_.settings.ReadConfigValue(QStringLiteral("Excel"), QStringLiteral("Exceli Açmadan Kaydet"),
                                           QStringLiteral("0")) == QStringLiteral("0");
    return WriteXlsx(rows, title, QStringLiteral("Velmora"), open, progress);
}

std::optional<ListExport::Saved> ListExport::ExportToCsv(const QString& name, DataSetRows& rows,
                                                         const ExportProgress& progress) {
    const QString path = services_.exportFolder + ExportNames::CsvFileName(name);
    if (!MayWrite(path))
        return std::nullopt;
    ExportTarget target(path);
    // An empty temporary path means the target could not be prepared. Its error is raised before
    // anything is written.
    if (target.TemporaryPath().isEmpty())
        throw InputFailure(target.Error());
    QFile file(target.TemporaryPath());
    ExportResult result;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        result.error = QStringLiteral("CSV dosyası yazılamadı : %1 (%2)").arg(path, file.errorString());
    else
        result = CsvListWriter::Write(file, rows.FieldNames(), rows.Texts(), progress);
    // A flush failure is reported only when the writer had no error of its own, so the first error
    // found is the one raised.
    if (file.isOpen() && !file.flush() && result.error.isEmpty())
        result.error = QStringLiteral("CSV dosyası yazılamadı : %1 (%2)").arg(path, file.errorString());
    file.close();
    const bool open = services_.settings.ReadWorkstationConfigValue(
                          QStringLiteral("Excel"), QStringLiteral("CSV formatini Open Office ile ac"),
                          QStringLiteral("0")) == QStringLiteral("1");
    return Finish(target, result, open);
}

std::optional<ListExport::Saved> ListExport::WriteXlsx(DataSetRows& rows, const QString& title,
                                                       const QString& sheetName, bool open,
                                                       const ExportProgress& progress) {
    const QString path = services_.exportFolder + ExportNames::FileName(title) + QStringLiteral(".xlsx");
    if (!MayWrite(path))
        return std::nullopt;
    ExportTarget target(path);
    if (target.TemporaryPath().isEmpty())
        throw InputFailure(target.Error());
    SheetHeading heading;
    // An empty sheet name falls back to the fixed heading name. A title made only of removed
    // characters gives such an empty name.
    heading.sheetName = sheetName.isEmpty() ? QStringLiteral("Velmora") : sheetName;
    heading.heading = QStringLiteral("Velmora");
    heading.title = title;
    heading.madeAt = services_.now;
    heading.colouredBackgrounds =
        services_.settings.ReadConfigValue(QStringLiteral("Excel"),
                                           QStringLiteral("Excelde Background Renkleri Kullan"),
                                           QStringLiteral("1")) == QStringLiteral("1");
    const ExportResult result =
        XlsxListWriter::Write(target.TemporaryPath(), heading, rows.Columns(), rows.Rows(), progress);
    return Finish(target, result, open);
}

bool ListExport::MayWrite(const QString& path) {
    if (!QFileInfo::exists(path))
        return true;
    return services_.messages.AskConfirmation(QDir::toNativeSeparators(path) +
                                              QStringLiteral(" : Bu dosya zaten var; üzerine yazılsın mı ?"));
}

std::optional<ListExport::Saved> ListExport::Finish(ExportTarget& target, const ExportResult& result,
                                                    bool open) {
    // A cancelled export returns nothing and a failed one throws, both before Commit, so the final
    // path is left as it was.
    if (result.cancelled)
        return std::nullopt;
    if (!result.error.isEmpty())
        throw InputFailure(result.error);
    if (const QString error = target.Commit(); !error.isEmpty())
        throw InputFailure(error);
    return Saved{target.FinalPath(), open};
}
