#pragma once

#include "FormMenuTable.h"

#include <functional>

class QMenu;
class QMenuBar;
class QWidget;
class SqlStatements;

// Puts a form's TDMENU entries into its menu bar. Entries made earlier are taken out first,
// so the menu always shows what the table holds; an item the form has already, with the
// same caption, takes the entry's place. A click runs the entry's command by its MENUID.
class FormMenuBuilder {
public:
    using Command = std::function<void(int menuId)>;

    static void Build(QMenuBar& bar, const QList<FormMenuEntry>& entries, const Command& run);
    // The form's entries (by its name) read from TDMENU into its menu bar.
    static void BuildFormMenu(const QWidget& form, QMenuBar& bar, SqlStatements& statements,
                              const Command& run);
    // The menu id an item was made for; 0 for the form's own items.
    static int MenuIdOf(const class QAction& action);
};
