#pragma once
// The output of the program's standard forms: "&Listele" of a list exports the list as the
// grid shows it (its visible columns, in their order, with their captions), and the detail
// page's "&Excel" exports the detail list, to a spreadsheet or a CSV file in the home's
// EXPORT folder, with a progress that can be stopped; the file is opened afterwards when
// the station says so.
#include "FormOutput.h"

#include <QString>
#include <functional>

class ListExport;
class StdForm;

class ProgramOutput : public FormOutput {
public:
    // Opens a written file in the program the desktop has for it; false when there is none.
    using OpenFile = std::function<bool(const QString& path)>;

    explicit ProgramOutput(OpenFile openFile = DesktopOpen);

    bool Available() const override { return true; }
    bool Serves(Entry entry) const override;

    void ListOutput(StdForm& form) override;
    void ExportDetail(StdForm& form) override;

    static bool DesktopOpen(const QString& path);

private:
    ListExport MakeExport(StdForm& form) const;
    void Show(StdForm& form, const QString& path, bool open) const;

    OpenFile openFile_;
};
