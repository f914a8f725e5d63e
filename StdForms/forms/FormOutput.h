#pragma once
// Where the standard forms send their output and the windows that show a record's history
// and a form's rights: the list output, printing a record, printing and exporting the
// detail list, the report design. Until those windows are there the default does nothing,
// and the entries that lead to it stay hidden.
class StdForm;

class FormOutput {
public:
    virtual ~FormOutput() = default;

    // Whether the entries that lead here are shown.
    virtual bool Available() const { return false; }
    // Whether the entries that run this entry point are shown; by default all when Available().
    using Entry = void (FormOutput::*)(StdForm&);
    virtual bool Serves(Entry) const { return Available(); }

    virtual void ListOutput(StdForm&) {}           // "&Listele"
    virtual void PrintRecord(StdForm&) {}          // "Ya&z", and after "Kaydet ve Ya&zdır"
    virtual void PrintDetail(StdForm&) {}          // the detail page's "Ya&zdır"
    virtual void ExportDetail(StdForm&) {}         // the detail page's "&Excel"
    virtual void ShowListOutputDesign(StdForm&) {} // the list output layout in the editor
    virtual void DesignListOutput(StdForm&) {}     // the list output layout made from the grid
    virtual void DesignRecordPrint(StdForm&) {}    // the record print layout
    virtual void DesignReport(StdForm&) {}         // the report design window
    virtual void ShowRecordHistory(StdForm&) {}    // the changes logged for the current record
    virtual void ShowFormRights(StdForm&) {}       // the rights of the groups for the form

    // The output of a program that has none yet.
    static FormOutput& None();
};
