#pragma once
// The base of the framework's standard forms, the list form and the grid form: the list
// dataset and the form's state (with its select mode), the three pages and their title, the
// list view, the record commands with their rights, the record side, opening the list when
// the form shows, closing, and the keys every kind shares. A form kind lays the parts out,
// adds its own widgets and builds its list statement (RunListQuery).
#include "StdFormState.h"
#include "TDDSet.h"
#include "TFormML.h"

#include <QList>
#include <array>
#include <functional>
#include <memory>

class QAbstractButton;
class QAbstractItemModel;
class QAction;
class QLabel;
class QMenuBar;
class QTabWidget;
class QTableView;
class StdRecordSide;

// The record commands of a standard form, each with its own right.
enum class StdCommand { New, Edit, Delete, Select, Clone, Print, Report, Detail };

class StdForm : public TFormML {
    Q_OBJECT
public:
    static constexpr int ListPage = 0;
    static constexpr int RecordPage = 1;
    static constexpr int DetailPage = 2;
    // The modal result of a form that handed back a picked record.
    static constexpr int RecordChosen = 99;

    explicit StdForm(FormContext& context, QWidget* parent = nullptr);
    ~StdForm() override;

    // --- what a descendant sets in its constructor -------------------------------------
    void SetCaption(const QString& caption);
    QString Caption() const { return caption_; }
    TDDSet& tDBG() { return list_; }
    const TDDSet& tDBG() const { return list_; }
    StdFormState& State() { return state_; }
    const StdFormState& State() const { return state_; }
    // The design file's name: the form's name, or for the generic list its caption.
    QString DesignName() const;
    // The record and detail pages.
    StdRecordSide& RecordSide() { return *recordSide_; }

    // --- what each form kind supplies ----------------------------------------------------
    // Builds the list statement and opens the list when it changed.
    virtual void RunListQuery() = 0;
    // Shows where the list stands (the count or the record counter).
    virtual void RecordNoShow() = 0;

    // --- shared steps ------------------------------------------------------------------------
    // The action behind a record command; its buttons and menu entries follow it.
    QAction* Command(StdCommand command) const { return commands_[int(command)]; }
    bool CommandEnabled(StdCommand command) const;
    void ShowPage(int page);
    int CurrentPage() const;
    // Takes a page out for good, so that the form never switches to it.
    void DropPage(int page);
    virtual void PCChange();
    // The rights of the user's group for the commands and the form menu.
    virtual void ApplyFormRights();
    // Runs an event handler; an error ends it and is shown.
    void Guard(const std::function<void()>& handler);
    // A dataset of the form that cannot be opened: the table repair is offered ("Evet" repairs
    // the table and opens the dataset).
    void OfferTableRepair(TDDSet& dataSet, const class SqlError& error);
    // Opens the dataset; a failure offers the table repair (a lost connection is raised).
    void OpenOrOfferRepair(TDDSet& dataSet);
    // The system password, asked before the form's layout is saved when the settings say so.
    bool MaySaveLayout();

    void done(int result) override;

    // --- parts every kind has -------------------------------------------------------------
    QMenuBar* StdMenu; // entries from TDMENU and the definition file
    QLabel* Panel1;    // the title of the page shown
    QTabWidget* PC;    // the pages, switched only by the form
    QWidget *TSG, *TSR, *TSD;
    QTableView* DBG; // the list view, on TSG; its model is its child

signals:
    void formShown();
    void pageChanged(int page);
    void listQueried();

protected:
    // The list view's model (made a child of the view); the list's current row follows
    // the view's current row.
    void SetListModel(QAbstractItemModel* model);
    // A record command button that follows the command's action.
    void BindButton(QAbstractButton* button, StdCommand command);
    // In list mode a row being edited in the list is saved before the list is read again.
    void PostPendingRow();
    // Opens the list unless it is open; a lost connection is opened again once, any other
    // failure offers to repair the table.
    void OpenList();
    // Rows left unsaved are asked about; false when the form stays open.
    virtual bool FormClose();
    // What showing the form does once the window is up.
    virtual void FormShow() = 0;
    // Enter in the list view; true when it was taken. By default Enter moves on like Tab.
    virtual bool ListViewEnter() { return false; }
    // A widget that takes Enter for itself (a search box, a filter row).
    virtual bool KeepsEnter(QWidget* focus) const;

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MakeCommands();
    // Every output entry of the form, found by its name, leads to the context's output and
    // shows only when there is output to lead to.
    void WireOutput();
    void FollowLongReads();
    void ListViewHomeOrEnd(bool end);
    void ShowCurrentRow();
    void EscapeKey();

    StdFormState state_;
    TDDSet list_;
    QString caption_;
    std::array<QAction*, 8> commands_{};
    std::unique_ptr<StdRecordSide> recordSide_;
    QList<QAbstractButton*> selectButtons_; // buttons of the select command, for Enter
    bool outputWired_ = false;
};
