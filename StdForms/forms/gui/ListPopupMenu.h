#pragma once
// The popup menu of a standard list: the column chooser, the design file, saving the
// grid's layout, the language notes, marking rows and the calculator. Entries of the list output,
// record printing, the record history and the report design lead to the form's output.
#include <QKeySequence>
#include <QObject>
#include <functional>

class QAction;
class TFStdAdo;

class ListPopupMenu : public QObject {
    Q_OBJECT
public:
    explicit ListPopupMenu(TFStdAdo& form);

    // Each entry by its object name; nullptr when there is none.
    QAction* Entry(const QString& name) const;

    void ChooseColumns();
    void SaveLayout();
    void SelectToEnd();
    // The desktop's calculator (also Ctrl+Shift+F12); a message when there is none.
    void StartCalculator();
    static QKeySequence CalculatorKey();
    // The design file and the language notes in the desktop's text editor.
    void OpenDesignFile();
    void OpenLanguageNotes();

private:
    void OpenInEditor(const QString& path);
    QAction* Add(const char* name, const QString& text, std::function<void()> handler = {});
    bool SystemPassword();

    TFStdAdo& form_;
};
