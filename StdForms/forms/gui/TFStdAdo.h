#pragma once
// The framework's standard window over one table: a list page (grid, filter row,
// search, date, extra and tab filters, count label), a record page and a detail
// page, switched only by the form. A descendant gives its name, caption and the
// table of its list dataset; the record side fills the record and detail pages.
#include "ListDesign.h"
#include "ListQuery.h"
#include "StdFormState.h"
#include "TDDSet.h"
#include "TFormML.h"

#include <functional>
#include <memory>

class ListFilterRow;
class ListGridModel;
class ListPopupMenu;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QTabBar;
class QTabWidget;
class QTableView;
class QToolButton;
class StdRecordSide;

class TFStdAdo : public TFormML {
    Q_OBJECT
public:
    static constexpr int DefaultWidth = 860;
    static constexpr int DefaultHeight = 640;

    explicit TFStdAdo(FormContext& context, QWidget* parent = nullptr);
    ~TFStdAdo() override;

    // --- what a descendant sets in its constructor -------------------------------------
    void SetCaption(const QString& caption);
    TDDSet& tDBG() { return m_list; }
    // A read-only list: the dataset takes no changes and the grid no input.
    void SetReadOnly(bool readOnly);
    bool ReadOnly() const { return m_readOnly; }
    // The grid takes no input (design file: "Listeden Bilgi Girilemesin").
    bool GridReadOnly() const { return m_gridReadOnly; }
    // A date-time field shown in its own format in the list ("HH:mm").
    void SetDisplayFormat(const QString& fieldName, const QString& format);
    // A field whose stored codes the list shows as words.
    void SetValueText(const QString& fieldName, std::function<QString(const QVariant& value)> text);

    StdFormState& State() { return m_state; }
    // The key of the record picked in select mode, for whoever opened the form.
    static QString SelectedRecordKey;

    // --- the list -------------------------------------------------------------------------
    virtual void RecordNoShow();
    virtual void PCChange();
    // Builds the list statement and runs it when it differs from the one open.
    virtual void RunListQuery();
    // The statement RunListQuery would run now.
    ListStatement BuildListStatement() const;
    // Reads the design file and lays out the grid and the filter row.
    void AlanlariOku();
    void ApplyFormRights();
    // Finds the search text in the search column (LBul) and marks the row found.
    void Bul();
    void ShowPage(int page);
    int CurrentPage() const;
    // The design file's name: the form's name, or for the generic list its caption.
    QString DesignName() const;
    ListGridModel& GridModel() { return *m_model; }
    // Runs an event handler; an error ends it and is shown.
    void Guard(const std::function<void()>& handler);
    ListFilterRow& FilterRow() { return *m_filterRow; }
    ListPopupMenu& Popup() { return *m_popup; }
    // Writes the list output layout Tsr/<name>.Lst from the grid, unless it can be read.
    void MakeListDesign();
    // The record and detail pages and the record buttons.
    StdRecordSide& RecordSide() { return *m_recordSide; }

    void done(int result) override;

    // --- widgets ----------------------------------------------------------------------------
    QLabel* Panel1;
    QTabWidget* PC;
    QWidget *TSG, *TSR, *TSD;
    QTableView* DBG;
    QTabBar* TabG;
    QGroupBox* GBALt;
    QLabel *LBul, *LCount, *EkFilitre;
    QLineEdit* EAra;
    QCheckBox* cbTarihFiltreVar;
    QPushButton* BBul;
    QToolButton* SBEkFilitre;
    QWidget* Panel4;
    QPushButton *BtnPost, *NewRec, *EditRec, *DeleteRec, *SelectRec, *CloneRec, *PrintRec, *Report, *BtnDetay,
        *SelectRecBYKCHE, *btnFilitrele;
    QMenu* PupM;
    QMenuBar* StdMenu;

signals:
    void formShown();
    void pageChanged(int page);
    void listQueried();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildPages();
    void BuildListPage();
    void BuildBottomBox();
    void BuildButtonBar();
    void Wire();
    void FormShow();
    void ReadWindowSettings();
    void FormClose();
    void OpenList();
    void ApplyDesign(const ListDesign& design);
    QList<DesignColumn> CurrentColumns();
    void LearnFields();
    void ShowTabs(const ListDesign& design);
    void TabGChange(int index);
    void TitleClick(int column);
    void EkFilitreClick();
    void DateFilterToggled(bool checked);
    void SearchAsYouType(const QString& text);
    void CountRows();
    void UpdateGridEditing();
    bool GridEnter();

    StdFormState m_state;
    TDDSet m_list;
    ListGridModel* m_model;
    ListFilterRow* m_filterRow;
    ListPopupMenu* m_popup;
    QString m_caption;
    bool m_readOnly = false;
    bool m_gridReadOnly = false;
    bool m_windowSettingsRead = false;
    std::unique_ptr<StdRecordSide> m_recordSide;
};
