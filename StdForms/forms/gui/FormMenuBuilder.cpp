/*
 * Fills a form's menu bar from its TDMENU entries. Build first strips the items an earlier build
 * added, which it recognises by a menu id above 0 kept as a dynamic property. It then walks the
 * entries recursively: an entry with children becomes a sub-menu filled the same way, and a leaf
 * is connected to the Command with its id. An item the form already has with the same caption is
 * used in place of a new one. An empty entry list leaves the bar untouched.
 */
#include "FormMenuBuilder.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

const char* const MenuIdProperty = "velmoraMenuId";

// Sub-menus are searched before their own item is judged, so generated items inside a form's own
// menu go even though that menu stays. The action list is copied first, because removeAction
// changes it during the loop.
void RemoveGenerated(QWidget& menu) {
    const QList<QAction*> actions = menu.actions();
    for (QAction* action : actions) {
        if (QMenu* sub = action->menu())
            RemoveGenerated(*sub);
        // The form's own items have no such property, so toInt gives 0 and they are kept.
        if (FormMenuBuilder::MenuIdOf(*action) > 0) {
            menu.removeAction(action);
            if (QMenu* sub = action->menu())
                sub->deleteLater();
            action->deleteLater();
        }
    }
}

QAction* FindByCaption(QWidget& menu, const QString& caption) {
    for (QAction* action : menu.actions())
        if (action->text() == caption)
            return action;
    return nullptr;
}

void AddEntries(QWidget& menu, const QList<FormMenuEntry>& entries, const FormMenuBuilder::Command& run);

// The item of an entry: the form's own item of that caption, or a new one (a sub-menu when
// the entry has children).
QAction* ItemFor(QWidget& menu, const FormMenuEntry& entry) {
    if (QAction* own = FindByCaption(menu, entry.caption))
        return own;
    QAction* action = nullptr;
    if (entry.children.isEmpty()) {
        action = new QAction(entry.caption, &menu);
    } else {
        auto* sub = new QMenu(entry.caption, &menu);
        action = sub->menuAction();
    }
    // Only an id above 0 marks the item for removal on the next build. For example, menuId 7 gives
    // the object name "mnTDMENU7".
    action->setProperty(MenuIdProperty, entry.menuId);
    action->setObjectName(QStringLiteral("mnTDMENU%1").arg(entry.menuId));
    menu.addAction(action);
    return action;
}

void AddEntries(QWidget& menu, const QList<FormMenuEntry>& entries, const FormMenuBuilder::Command& run) {
    for (const FormMenuEntry& entry : entries) {
        QAction* action = ItemFor(menu, entry);
        action->setText(entry.caption);
        // An entry with children whose matching item has no menu is wired as a leaf, and its
        // children are not added.
        if (!entry.children.isEmpty() && action->menu())
            AddEntries(*action->menu(), entry.children, run);
        else
            QObject::connect(action, &QAction::triggered, action, [run, id = entry.menuId] {
                // The Command is tested when the item is clicked, so Build may be given an empty
                // one.
                if (run)
                    run(id);
            });
    }
}

} // namespace

int FormMenuBuilder::MenuIdOf(const QAction& action) {
    return action.property(MenuIdProperty).toInt();
}

void FormMenuBuilder::Build(QMenuBar& bar, const QList<FormMenuEntry>& entries, const Command& run) {
    // Returning before the removal keeps the items an earlier build added.
    if (entries.isEmpty())
        return;
    RemoveGenerated(bar);
    AddEntries(bar, entries, run);
}

void FormMenuBuilder::BuildFormMenu(const QWidget& form, QMenuBar& bar, SqlStatements& statements,
                                    const Command& run) {
    Build(bar, FormMenuTable::Read(statements, form.objectName()), run);
}
