#pragma once
// The spreadsheet export of a list and of a record's detail list: an .xlsx file (or a CSV
// file when the station says so) in the home's EXPORT folder, named after the list's title.
// A file already there is replaced only when the user says so; a stopped or failed export
// leaves the folder as it was. Failures are raised as InputFailure with their Turkish text.
#include "DataSetRows.h"
#include "ExportResult.h"

#include <QDateTime>
#include <QString>
#include <optional>

class MessageService;
class SettingsStore;

class ListExport {
public:
    struct Services {
        SettingsStore& settings;
        MessageService& messages;
        QString exportFolder; // ends with '/'
        QDateTime now;
    };
    // What was written and whether the station wants it opened in the spreadsheet program.
    struct Saved {
        QString path;
        bool open = false;
    };

    explicit ListExport(Services services);

    // The list's visible fields; nothing when the user stopped it or kept an existing file.
    std::optional<Saved> ExportListToExcel(DataSetRows& rows, const QString& title,
                                           const ExportProgress& progress);
    // Every field of a detail list, on a sheet named "Velmora".
    std::optional<Saved> ExportToExcelWithTitle(DataSetRows& rows, const QString& title,
                                                const ExportProgress& progress);
    // The CSV file of the list, from its first row.
    std::optional<Saved> ExportToCsv(const QString& name, DataSetRows& rows, const ExportProgress& progress);

private:
    std::optional<Saved> WriteXlsx(DataSetRows& rows, const QString& title, const QString& sheetName,
                                   bool open, const ExportProgress& progress);
    // Whether the file may be written: it is not there, or the user lets it be replaced.
    bool MayWrite(const QString& path);
    std::optional<Saved> Finish(class ExportTarget& target, const ExportResult& result, bool open);

    Services services_;
};
