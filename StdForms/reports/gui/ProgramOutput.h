#pragma once
// The output of the program's standard forms. "&Listele" of a list asks for the output type
// ("Çıktı Türünü Seçiniz"), then fills the list's text layout (Tsr/<name>.Lst, made from the
// grid when missing) into the report text window or a text file, opens the layout in the
// editor, or exports the list as the grid shows it (its visible columns, in their order, with
// their captions) to a spreadsheet or CSV file in the home's EXPORT folder. The detail page's
// "&Excel" exports the detail list. Exports show a progress that can be stopped; the file is
// opened afterwards when the station says so.
#include "FormOutput.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class ListExport;
class QWidget;
class SettingsStore;
class StdForm;

class ProgramOutput : public FormOutput {
public:
    // Opens a written file in the program the desktop has for it; false when there is none.
    using OpenFile = std::function<bool(const QString& path)>;
    // The output type chooser: the type chosen, nothing when it was closed.
    using ChooseType =
        std::function<std::optional<int>(QWidget* parent, int current, const QList<int>& enabled)>;
    // Where a text file goes: a save dialog in the folder; empty when it was closed.
    using AskSavePath = std::function<QString(QWidget* parent, const QString& folder)>;

    explicit ProgramOutput(OpenFile openFile = DesktopOpen, ChooseType chooseType = {},
                           AskSavePath askSavePath = {});

    bool Available() const override { return true; }
    bool Serves(Entry entry) const override;

    void ListOutput(StdForm& form) override;
    void ExportDetail(StdForm& form) override;

    // The output type in force: the workstation's setting until the chooser changes it.
    int OutputType(SettingsStore& settings);

    static bool DesktopOpen(const QString& path);

private:
    ListExport MakeExport(StdForm& form) const;
    void ExportList(StdForm& form, const QString& title);
    void LayoutOutput(StdForm& form, const QString& layoutPath, int type);
    void Show(StdForm& form, const QString& path, bool open) const;

    OpenFile openFile_;
    ChooseType chooseType_;
    AskSavePath askSavePath_;
    std::optional<int> outputType_;
};
