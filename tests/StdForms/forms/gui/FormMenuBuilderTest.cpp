// A form's TDMENU entries in its menu bar: rebuilt from the table each time, the form's own
// items kept, a click naming its entry.
#include "FormMenuBuilder.h"
#include "LoginTestBed.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Lists the texts of a menu's actions depth-first, with each submenu's entries indented by two
// more spaces, so a whole menu tree compares as one list.
QStringList Captions(const QWidget& menu) {
    QStringList captions;
    for (QAction* action : menu.actions()) {
        captions << action->text();
        if (action->menu())
            for (const QString& child : Captions(*action->menu()))
                captions << QStringLiteral("  ") + child;
    }
    return captions;
}

} // namespace

TEST(FormMenuBuilder, PutsTheFormsEntriesIntoItsMenuBarOnce) {
    LoginTestBed bed;
    // USTMENU 0 makes 'Raporlar' a top-level entry; the next row hangs 'Günlük Rapor' under it
    // through its MENUID.
    bed.Exec("INSERT INTO TDMENU (FORMADI, CAPTION, USTMENU) VALUES ('FOdalar', 'Raporlar', 0)");
    const QString reports = bed.Value("SELECT MENUID FROM TDMENU WHERE CAPTION='Raporlar'");
    bed.Exec("INSERT INTO TDMENU (FORMADI, CAPTION, USTMENU) VALUES ('FOdalar', 'Günlük Rapor', " + reports +
             ")");
    // The bar already has an 'İşlemler' menu, and the expected captions show it once with only the
    // form's own item.
    bed.Exec("INSERT INTO TDMENU (FORMADI, CAPTION, USTMENU) VALUES ('FOdalar', 'İşlemler', NULL)");
    QWidget form;
    form.setObjectName("FOdalar");
    QMenuBar bar;
    bar.addMenu("İşlemler")->addAction("Formun Kendi Girişi");
    QList<int> clicked;
    const auto run = [&clicked](int id) { clicked << id; };

    // Building twice checks that a rebuild replaces the earlier entries instead of adding them
    // again; deferred deletes are flushed so that removed menus are gone before the captions are
    // read.
    for (int build = 0; build < 2; ++build) {
        FormMenuBuilder::BuildFormMenu(form, bar, bed.sdm->Statements(), run);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Captions(bar),
                  (QStringList{"İşlemler", "  Formun Kendi Girişi", "Raporlar", "  Günlük Rapor"}))
            << "build " << build;
    }
    // Triggers 'Günlük Rapor', the first item of the second menu, 'Raporlar'; the callback should
    // get that row's MENUID.
    bar.actions()[1]->menu()->actions()[0]->trigger();
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked.first(), bed.Value("SELECT MENUID FROM TDMENU WHERE CAPTION='Günlük Rapor'").toInt());
}
