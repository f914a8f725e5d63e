#pragma once
// The framework's standard list form over one table: a list page (grid, filter row,
// search, date, extra and tab filters, count label) and a button bar beside the record
// and detail pages of the standard form. A descendant gives its name, caption and the
// table of its list dataset; the record side fills the record and detail pages.
#include "ListDesign.h"
#include "ListQuery.h"
#include "StdForm.h"
#include "ValueWords.h"

#include <QHash>
#include <functional>
#include <memory>

class ListFilterRow;
struct TDDFieldDef;
class ListGridModel;
class ListPopupMenu;
class ListQueryBuilder;
class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabBar;
class QToolButton;

class TFStdAdo : public StdForm {
    Q_OBJECT
public:
    static constexpr int DefaultWidth = 860;
    static constexpr int DefaultHeight = 640;

    explicit TFStdAdo(FormContext& context, QWidget* parent = nullptr);
    ~TFStdAdo() override;

    // --- what a descendant sets in its constructor -------------------------------------
    // A read-only list: the dataset takes no changes and the grid no input.
    void SetReadOnly(bool readOnly);
    bool ReadOnly() const { return readOnly_; }
    // The grid takes no input (design file: "Listeden Bilgi Girilemesin").
    bool GridReadOnly() const { return gridReadOnly_; }
    // A date-time field shown in its own format in the list ("HH:mm").
    void SetDisplayFormat(const QString& fieldName, const QString& format);
    // A field whose stored codes the list shows as words.
    void SetValueText(const QString& fieldName, std::function<QString(const QVariant& value)> text);
    // The same with the words known beforehand: the filter box then takes the words too.
    void SetValueWords(const QString& fieldName, const ValueWords& words);

    // --- the list -------------------------------------------------------------------------
    void RecordNoShow() override;
    // Builds the list statement and runs it when it differs from the one open.
    void RunListQuery() override;
    // The statement RunListQuery would run now.
    ListStatement BuildListStatement() const;
    // What the list statement is made of now: the dataset, the boxes, the tab, the extra filter.
    ListQuery CurrentListQuery() const;
    // Reads the design file and lays out the grid and the filter row.
    void AlanlariOku();
    void ApplyFormRights() override;
    // Empties the filter row and lists again.
    void ClearFilters();
    // Shows the list statement and the detail statement.
    void LogoClick();
    // Finds the search text in the search column (LBul) and marks the row found.
    void Bul();
    ListGridModel& GridModel() { return *model_; }
    ListFilterRow& FilterRow() { return *filterRow_; }
    ListPopupMenu& Popup() { return *popup_; }
    // Writes the list output layout Tsr/<name>.Lst from the grid, unless it can be read.
    void MakeListDesign();

    // --- widgets ----------------------------------------------------------------------------
    QToolButton *LOGO, *LogImage, *GuvenlikImage, *RapImg; // on the title bar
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

protected:
    // The ellipsis button of the record-detail grid's "Edit Buton Kolonu" was pressed on a row
    // of the record-detail dataset; a form that offers a choice there answers it.
    virtual void RDBDEditButtonClick(const QString& fieldName, int row) {
        Q_UNUSED(fieldName);
        Q_UNUSED(row);
    }
    void FormShow() override;
    bool ListViewEnter() override;
    bool KeepsEnter(QWidget* focus) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildTitleBar();
    QToolButton* AddTitleImage(QHBoxLayout* row, const char* name, const QString& hint);
    void BuildListPage();
    void BuildBottomBox();
    void BuildButtonBar();
    void Wire();
    void ReadWindowSettings();
    void ApplyDesign(const ListDesign& design);
    QList<DesignColumn> CurrentColumns(TDDSet& dataSet);
    void LearnFields(TDDSet& dataSet);
    void TakeSourceStatement();
    void ShowTabs(const ListDesign& design);
    void KeepTab(const QString& text);
    void MarkIgnoredBoxes(const ListQuery& query, const ListQueryBuilder& builder);
    void TakeWordBoxes(ListQuery& query) const;
    int DefaultColumnWidth(const TDDFieldDef& def) const;
    void DisableRefusedButtons();
    void TabGChange(int index);
    void TitleClick(int column);
    void OrderTabs();
    void FocusStartBox();
    void FitNewColumns();
    int ComingScrollBarWidth() const;
    void EkFilitreClick();
    void DateFilterToggled(bool checked);
    void SearchAsYouType(const QString& text);
    void CountRows();
    // The list's statement as it stands, and the list opened on it again after a read of
    // another one failed or was stopped.
    struct ListRead {
        bool active = false;
        QString top;
        int fetchBlockSize = 0;
        QString text;
        std::optional<SelectStatement> select;
    };
    ListRead CurrentListRead() const;
    void RestoreList(const ListRead& read);
    void SetExtraFilter(const QString& filter);
    void UpdateGridEditing();
    bool SearchBoxKey(int key);

    ListGridModel* model_;
    ListFilterRow* filterRow_;
    ListPopupMenu* popup_;
    QHash<QString, ValueWords> valueWords_;  // upper-case field name -> its words
    QHash<QString, QString> displayFormats_; // upper-case field name -> its date format
    QString sourceStatement_;                // the SELECT a list over a statement reads from
    bool readOnly_ = false;
    bool gridReadOnly_ = false;
    bool windowSettingsRead_ = false;
    bool fitColumns_ = false; // the design was written from the fields: fit it to the first rows
};
