// The standard list form on each engine, offscreen: the list with its row limit, the
// filter row, the tab filter, sorting, rights and a table that cannot be opened.
#include "TFStdAdo.h"
#include "DetailPage.h"
#include "FormBed.h"
#include "FormContext.h"
#include "FormOutput.h"
#include "ListDesignFile.h"
#include "ListFilterRow.h"
#include "ListGridModel.h"
#include "ListPopupMenu.h"
#include "LoginTestBed.h"
#include "RecordPage.h"
#include "SqlConnection.h"
#include "SqlDialect.h"
#include "SqlError.h"
#include "StdRecordSide.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

void Filter(TFStdAdo& form, const QString& field, const QString& text) {
    form.FilterRow().Clear();
    form.FilterRow().Box(field)->setText(text);
    form.btnFilitrele->click();
}

TEST(TFStdAdo, ListOpensAtTheRowLimitWithItsHintAndWritesItsDesign) {
    FormBed bed(1001);
    FDeneme form(bed.context);
    form.show();
    EXPECT_EQ(form.GridModel().rowCount(), 1000);
    EXPECT_EQ(form.LCount->text(), QStringLiteral("İlk 1000 Kayıt ... Hepsi İçin % İle Filitreleyiniz... "));
    EXPECT_EQ(form.PC->currentWidget(), form.TSG);
    EXPECT_EQ(form.Panel1->text(), QStringLiteral("Deneme Listesi"));
    QFile design(bed.home.filePath(QStringLiteral("Tnm/FDeneme.Tnm")));
    ASSERT_TRUE(design.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(design.readAll());
    // Each column is written with the width it opened with, sized to its title and values.
    QString columns = QStringLiteral("[Alanlar]\n");
    for (const char* field : {"SIRA", "ADI", "KAT", "TARIH"})
        columns += QStringLiteral("%1=%1,%2\n")
                       .arg(QString::fromUtf8(field))
                       .arg(form.DBG->columnWidth(form.GridModel().ColumnOf(QString::fromUtf8(field))));
    EXPECT_TRUE(text.contains(columns)) << text.toStdString();
    EXPECT_GT(form.DBG->columnWidth(3),
              form.DBG->fontMetrics().horizontalAdvance(QStringLiteral("31.12.2026 23:59")));
    EXPECT_TRUE(text.contains(QStringLiteral("[Zorunlu Alanlar]\nSIRA=SIRA\n"))) << text.toStdString();
    EXPECT_EQ(form.State().MandatoryFields, QStringList{QStringLiteral("SIRA")});
    for (const auto& shown : bed.messages.shown())
        ADD_FAILURE() << "shown: " << shown.text.toStdString();

    // Each box of the filter row stands over its column.
    for (int column = 0; column < form.GridModel().columnCount(); ++column) {
        const QLineEdit* box = form.FilterRow().Box(form.GridModel().FieldNameOf(column));
        const QPoint columnStart = form.FilterRow().mapFromGlobal(
            form.DBG->viewport()->mapToGlobal(QPoint(form.DBG->columnViewportPosition(column), 0)));
        EXPECT_EQ(box->x(), columnStart.x()) << column;
        EXPECT_EQ(box->width(), form.DBG->columnWidth(column) + 1) << column;
    }
}

struct FilterCase {
    const char* field;
    const char* typed;
    int rows;            // rows in the grid
    const char* inWhere; // part of the statement; empty: the unfiltered list
};

TEST(TFStdAdo, FilterRowBuildsTheListStatement) {
    FormBed bed(1001);
    FDeneme form(bed.context);
    form.show();
    const QString unfiltered = form.tDBG().CommandText();
    const FilterCase cases[] = {
        {"SIRA", ">=5", 997, "[SIRA]  >= 5"}, // the whole count, though only a block is read
        {"SIRA", "<=5", 5, "[SIRA]  <= 5"},
        {"SIRA", "abc", 1000, ""},
        {"SIRA", "5; DELETE FROM DENEME", 1000, ""},
        {"ADI", "<>K0001", 1000, "[ADI]  <> 'K0001'"},
        {"ADI", "K000", 9, "[ADI]  LIKE 'K000%'"},
        {"ADI", "' OR '1'='1", 0, "[ADI]  LIKE ''' OR ''1''=''1%'"},
        // the stored values carry a time: a day matches all of them that fall on it
        {"TARIH", "03.03.2026", 50, "  = '2026-03-03 00:00:00'"},
        {"TARIH", "<=02.03.2026", 101, "  <= '2026-03-02 00:00:00'"},
    };
    for (const FilterCase& c : cases) {
        Filter(form, QString::fromUtf8(c.field), QString::fromUtf8(c.typed));
        QApplication::processEvents(); // a long list is counted after its first rows show
        const QString statement = form.tDBG().CommandText();
        EXPECT_EQ(form.GridModel().rowCount(), c.rows) << c.typed;
        if (*c.inWhere) {
            EXPECT_TRUE(statement.contains(QString::fromUtf8(c.inWhere))) << statement.toStdString();
            EXPECT_FALSE(statement.contains(QStringLiteral("TOP "))) << statement.toStdString();
        } else {
            EXPECT_EQ(statement, unfiltered) << c.typed;
        }
    }
    EXPECT_EQ(bed.sdm->DB().scalar(QStringLiteral("SELECT COUNT(*) FROM DENEME")).toInt(), 1001);
    EXPECT_TRUE(bed.messages.shown().isEmpty());
}

// A box whose text its column cannot take filters nothing, and is marked so the clerk sees it;
// the mark goes once the box holds something the column takes.
TEST(TFStdAdo, BoxesTheListCannotUseAreMarked) {
    FormBed bed(3);
    FDeneme form(bed.context);
    form.show();
    const struct {
        const char* field;
        const char* typed;
        bool ignored;
    } cases[] = {
        {"SIRA", "abc", true},         {"SIRA", ">=2", false},         {"KAT", "1,5", true},
        {"TARIH", "31.02.2026", true}, {"TARIH", "02.03.2026", false}, {"ADI", "K0003", false},
    };
    for (const auto& c : cases) {
        Filter(form, QString::fromUtf8(c.field), QString::fromUtf8(c.typed));
        const QLineEdit* box = form.FilterRow().Box(QString::fromUtf8(c.field));
        EXPECT_EQ(box->toolTip() == ListFilterRow::IgnoredHint(), c.ignored) << c.field << " " << c.typed;
        EXPECT_EQ(box->styleSheet().contains(QStringLiteral("red")), c.ignored) << c.field << " " << c.typed;
    }
}

// The paint asks for the rows it shows; they are read once it is over.
void PaintAndRead(TFStdAdo& form) {
    form.DBG->viewport()->repaint();
    QApplication::processEvents();
}

TEST(TFStdAdo, PercentLiftsTheLimitAndTheScrollBarSpansTheWholeList) {
    FormBed bed(1001);
    FDeneme form(bed.context);
    form.show();
    Filter(form, QStringLiteral("ADI"), QStringLiteral("%"));
    EXPECT_EQ(form.GridModel().rowCount(), 200); // the first rows show before the list is counted
    QApplication::processEvents();
    EXPECT_EQ(form.GridModel().rowCount(), 1001);
    EXPECT_EQ(form.LCount->text(), QStringLiteral("Toplam : 1.001 Kayıt"));
    EXPECT_FALSE(form.tDBG().Holds(1000));
    form.DBG->scrollToBottom();
    PaintAndRead(form);
    EXPECT_EQ(form.GridModel().data(form.GridModel().index(1000, 0)).toInt(), 1001);
    EXPECT_LE(form.tDBG().HeldBlockCount(), 2); // the first and the last block, nothing between
}

// End (Ctrl+End too) shows the last rows, read from the end of the list; a title click or a
// filter starts again at the top.
TEST(TFStdAdo, EndShowsTheLastRowsAndSortOrFilterLandOnTheTop) {
    FormBed bed(1001);
    FDeneme form(bed.context);
    form.show();
    const auto atTop = [&form] {
        return form.tDBG().CurrentRow() == 0 && form.DBG->verticalScrollBar()->value() == 0;
    };
    const std::function<void()> moves[] = {
        [&form] { form.DBG->horizontalHeader()->sectionClicked(1); },
        [&form] { Filter(form, QStringLiteral("KAT"), QStringLiteral(">=0")); },
        [&form] { Filter(form, QStringLiteral("ADI"), QStringLiteral("%")); },
    };
    Filter(form, QStringLiteral("ADI"), QStringLiteral("%"));
    QTest::keyClick(form.DBG, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(form.tDBG().FieldByName(QStringLiteral("SIRA")).AsInteger(), 1001);
    for (const auto& move : moves) {
        QTest::keyClick(form.DBG, Qt::Key_End, Qt::ControlModifier);
        const int last = form.GridModel().rowCount() - 1;
        EXPECT_EQ(form.DBG->currentIndex().row(), last);
        EXPECT_EQ(form.tDBG().CurrentRow(), last);
        EXPECT_EQ(form.DBG->verticalScrollBar()->value(), form.DBG->verticalScrollBar()->maximum());
        move();
        EXPECT_TRUE(atTop()) << form.tDBG().CommandText().toStdString();
    }
    // still sorted by ADI, which runs backwards: the last row is the first of the table
    QTest::keyClick(form.DBG, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(form.tDBG().FieldByName(QStringLiteral("SIRA")).AsInteger(), 1);
}

// A key written while a sorted list is open, before the row the clerk is on: paging on
// shows every later row once, as the list stood when it was opened.
TEST(TFStdAdo, RowWrittenBeforeTheCurrentRowRepeatsNoRowWhilePagingOn) {
    FormBed bed(1001);
    FDeneme form(bed.context);
    form.show();
    Filter(form, QStringLiteral("ADI"), QStringLiteral("%"));
    form.DBG->horizontalHeader()->sectionClicked(1); // by ADI: SIRA 1001 first, 1 last
    form.DBG->setCurrentIndex(form.GridModel().index(150, 0));
    bed.sdm->DB().exec(QStringLiteral("INSERT INTO DENEME (SIRA,ADI,KAT) VALUES (5000,'K0000',1)"));
    QList<int> seen;
    for (TDDSet& list = form.tDBG(); !list.Eof(); list.Next())
        seen << list.FieldByName(QStringLiteral("SIRA")).AsInteger();
    QList<int> expected;
    for (int sira = 1001 - 150; sira >= 1; --sira)
        expected << sira;
    EXPECT_EQ(seen, expected);
}

TEST(TFStdAdo, ListReadsOnAfterItsServerConnectionWasLost) {
    if (!LoginTestBed::OnServer())
        GTEST_SKIP() << "a file has no server connection to lose";
    FormBed bed(1001);
    FDeneme form(bed.context);
    form.show();
    Filter(form, QStringLiteral("ADI"), QStringLiteral("%"));
    QApplication::processEvents();
    ASSERT_EQ(form.GridModel().rowCount(), 1001);
    const qint64 pid = bed.sdm->DB().scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
    SqlConnection other(bed.database->parameters());
    other.exec(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid));

    form.DBG->scrollToBottom();
    PaintAndRead(form);
    EXPECT_EQ(form.GridModel().data(form.GridModel().index(1000, 0)).toInt(), 1001);
    Filter(form, QStringLiteral("ADI"), QStringLiteral("K100"));
    EXPECT_EQ(form.GridModel().rowCount(), 2);
    EXPECT_TRUE(bed.messages.shown().isEmpty());
}

TEST(TFStdAdo, UnchangedBoxesQueryOnce) {
    FormBed bed(20);
    FDeneme form(bed.context);
    form.show();
    QSignalSpy queried(&form, &TFStdAdo::listQueried);
    form.FilterRow().Box(QStringLiteral("SIRA"))->setText(QStringLiteral(">=5"));
    form.btnFilitrele->click();
    form.btnFilitrele->click();
    EXPECT_EQ(queried.count(), 1);
    form.FilterRow().SBSil->click();
    EXPECT_EQ(queried.count(), 2);
    EXPECT_EQ(form.GridModel().rowCount(), 20);
}

TEST(TFStdAdo, TabsFilterOnTheirValue) {
    FormBed bed(30);
    bed.WriteDesign("[Ilk Formdaki Tab Ayarlari]\nTab de kullanilacak Alan=KAT\n1=1:: Birinci kat\n2=2::\n");
    FDeneme form(bed.context);
    form.show();
    ASSERT_TRUE(form.TabG->isVisibleTo(&form));
    ASSERT_EQ(form.TabG->count(), 3);
    EXPECT_EQ(form.TabG->tabText(0), QStringLiteral("&0 HEPSI"));
    form.TabG->setCurrentIndex(1);
    EXPECT_EQ(form.GridModel().rowCount(), 10);
    EXPECT_TRUE(form.tDBG().CommandText().contains(QStringLiteral("KAT=1")));
    form.TabG->setCurrentIndex(0);
    EXPECT_EQ(form.GridModel().rowCount(), 30);
    EXPECT_TRUE(form.State().TabFilter.isEmpty());
}

// Reading the design again (column chooser, saved layout) keeps what the boxes and the tab
// say, and the list shows exactly that.
TEST(TFStdAdo, DesignReadAgainKeepsTheFiltersTheListShows) {
    FormBed bed(30);
    bed.WriteDesign("[Ilk Formdaki Tab Ayarlari]\nTab de kullanilacak Alan=KAT\n1=1:: Birinci kat\n2=2::\n");
    FDeneme form(bed.context);
    form.show();
    form.TabG->setCurrentIndex(1);
    Filter(form, "SIRA", "<=10");
    ASSERT_EQ(form.GridModel().rowCount(), 4); // SIRA 1, 4, 7 and 10 are on the first floor
    form.AlanlariOku();
    EXPECT_EQ(form.FilterRow().Box("SIRA")->text(), "<=10");
    EXPECT_EQ(form.TabG->currentIndex(), 1);
    EXPECT_EQ(form.GridModel().rowCount(), 4);

    // Without its tabs the design no longer filters the list by one.
    bed.WriteDesign("[Alanlar]\nSIRA=SIRA,64\nADI=ADI,64\nKAT=KAT,64\n");
    form.AlanlariOku();
    EXPECT_TRUE(form.State().TabFilter.isEmpty());
    EXPECT_EQ(form.FilterRow().Box("SIRA")->text(), "<=10");
    EXPECT_EQ(form.GridModel().rowCount(), 10);
}

TEST(TFStdAdo, TabsFromAStatementFilterOnTheirValueAsText) {
    FormBed bed(30);
    bed.Exec(QStringLiteral("UPDATE DENEME SET ADI='O''NEIL' WHERE SIRA=1"));
    bed.Exec(QStringLiteral("UPDATE DENEME SET ADI=''' OR ''1''=''1' WHERE SIRA=2"));
    bed.WriteDesign("[Ilk Formdaki Tab Ayarlari]\nTab de kullanilacak Alan=ADI\n"
                    "SQL=SELECT ADI FROM DENEME WHERE SIRA<=2 ORDER BY SIRA\n");
    FDeneme form(bed.context);
    form.show();
    ASSERT_EQ(form.TabG->count(), 3);
    EXPECT_EQ(form.TabG->tabText(1), QStringLiteral("&1 O'NEIL"));
    for (int tab : {1, 2}) {
        form.TabG->setCurrentIndex(tab);
        ASSERT_EQ(form.GridModel().rowCount(), 1) << tab;
        EXPECT_EQ(form.tDBG().FieldByName(QStringLiteral("SIRA")).AsInteger(), tab);
    }
    EXPECT_EQ(bed.Value(QStringLiteral("SELECT COUNT(*) FROM DENEME")), QStringLiteral("30"));

    // A tab statement that fails leaves the tabs hidden and the list as it is.
    bed.WriteDesign(
        "[Ilk Formdaki Tab Ayarlari]\nTab de kullanilacak Alan=ADI\nSQL=SELECT YOK FROM YOKTABLO\n");
    FDeneme failing(bed.context);
    failing.show();
    EXPECT_FALSE(failing.TabG->isVisibleTo(&failing));
    EXPECT_EQ(failing.GridModel().rowCount(), 30);
}

TEST(TFStdAdo, TitleClickSortsOnTheServerAndASecondClickUnsorts) {
    FormBed bed(1001);
    FDeneme form(bed.context);
    form.show();
    const int adi = 1;
    ASSERT_EQ(form.GridModel().FieldNameOf(adi), QStringLiteral("ADI"));
    form.DBG->horizontalHeader()->sectionClicked(adi);
    EXPECT_TRUE(form.tDBG().CommandText().endsWith(QStringLiteral("ORDER BY [ADI] ")));
    // Sorted on the server: the first row of the whole table, not of the rows read before.
    EXPECT_EQ(form.GridModel().data(form.GridModel().index(0, adi)).toString(), QStringLiteral("K0001"));
    form.DBG->horizontalHeader()->sectionClicked(adi);
    EXPECT_EQ(form.GridModel().data(form.GridModel().index(0, adi)).toString(), QStringLiteral("K1001"));
}

namespace {

// Security on, the user in group RESEPSİYON at that rights level; with `userdValues` (FORM and
// the nine rights), the group's USERD row for one form.
void LogInAsReceptionist(FormBed& bed, int level, const QString& userdValues) {
    bed.sdm->SecurityActive = true;
    bed.sdm->CurrentUser.group = QStringLiteral("RESEPSİYON");
    bed.sdm->CurrentUser.rightsLevel = level;
    if (!userdValues.isEmpty())
        bed.Exec(QStringLiteral(
                     "INSERT INTO USERD (KODU,FORM,LISTE,EKLE,YENILE,SIL,SEC,COGALT,YAZDIR,RAPOR,DETAY) "
                     "VALUES ('RESEPSİYON',") +
                 userdValues + QLatin1Char(')'));
}

} // namespace

struct RightsCase {
    const char* userd; // the group's USERD row for the form (EKLE,YENILE,SIL); empty: none
    int level;
    bool add, edit, remove;
};

TEST(TFStdAdo, RightsEnableTheButtonsAndTheGridInput) {
    const RightsCase cases[] = {
        {"", 2, true, false, false},
        {"", 4, true, true, true},
        {"0,1,0", 1, false, true, false},
        {"1,0,1", 4, true, false, true},
    };
    for (const RightsCase& c : cases) {
        FormBed bed(3);
        LogInAsReceptionist(
            bed, c.level,
            *c.userd ? QStringLiteral("'Deneme''nin Listesi',1,%1,1,1,1,1,1").arg(QString::fromUtf8(c.userd))
                     : QString());
        FDeneme form(bed.context);
        form.SetCaption(QStringLiteral("Deneme'nin Listesi"));
        form.show();
        EXPECT_EQ(form.NewRec->isEnabled(), c.add) << c.userd << " " << c.level;
        EXPECT_EQ(form.EditRec->isEnabled(), c.edit) << c.userd << " " << c.level;
        EXPECT_EQ(form.DeleteRec->isEnabled(), c.remove) << c.userd << " " << c.level;
        EXPECT_EQ(form.GridModel().flags(form.GridModel().index(0, 1)).testFlag(Qt::ItemIsEditable), c.edit);

        // Enter at the last column appends a row only for a user who may add rows.
        form.DBG->setCurrentIndex(form.GridModel().index(2, form.GridModel().columnCount() - 1));
        QTest::keyClick(form.DBG, Qt::Key_Return);
        EXPECT_EQ(form.GridModel().rowCount(), c.add && c.edit ? 4 : 3) << c.userd << " " << c.level;
        form.tDBG().Cancel();
    }
}

struct MenuRightsCase {
    const char* userd; // the group's row for the form's menu (LISTE ... DETAY); empty: none
    int level;
    const char* enabled; // per menu item, 1 enabled
};

TEST(TFStdAdo, MenuItemsFollowTheGroupsMenuRowOrTheRightsLevel) {
    const MenuRightsCase cases[] = {
        {"1,0,1,0,1,0,1,0,1", 1, "1010101010"}, // items past DETAY follow RAPOR
        {"0,1,1,1,1,1,1,1,0", 4, "0111111101"},
        {"", 1, "0000000000"},
        {"", 2, "1111111111"},
    };
    for (const MenuRightsCase& c : cases) {
        FormBed bed(3);
        LogInAsReceptionist(bed, c.level,
                            *c.userd
                                ? QStringLiteral("'Deneme Listesi MENU',%1").arg(QString::fromUtf8(c.userd))
                                : QString());
        FDeneme form(bed.context);
        for (int item = 0; item < 10; ++item)
            form.StdMenu->addAction(QString::number(item));
        form.show();
        QString enabled;
        for (const QAction* item : form.StdMenu->actions())
            enabled += item->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        EXPECT_EQ(enabled, QString::fromUtf8(c.enabled)) << c.userd << " " << c.level;
    }
}

TEST(TFStdAdo, ReadOnlyListTakesNoInput) {
    FormBed bed(3);
    FDeneme form(bed.context);
    form.SetReadOnly(true);
    form.show();
    EXPECT_FALSE(form.GridModel().flags(form.GridModel().index(0, 1)).testFlag(Qt::ItemIsEditable));
    EXPECT_FALSE(form.GridModel().setData(form.GridModel().index(0, 1), QStringLiteral("X")));
    form.DBG->setCurrentIndex(form.GridModel().index(2, form.GridModel().columnCount() - 1));
    QTest::keyClick(form.DBG, Qt::Key_Return);
    EXPECT_EQ(form.GridModel().rowCount(), 3);
}

TEST(TFStdAdo, TableThatCannotBeOpenedOffersTheRepairAndTheFormStays) {
    FormBed bed(3);
    bed.WriteDesign("[Alanlar]\nSIRA=No,40\nYOKALAN=Yok,50\n");
    bed.messages.answerNo();
    FDeneme missingTable(bed.context, QStringLiteral("YOKTABLO"));
    missingTable.show();
    ASSERT_FALSE(bed.messages.shown().isEmpty());
    EXPECT_TRUE(bed.messages.shown().last().text.startsWith(
        QStringLiteral("Table Açılamadı, Yapısı Kontrol Edilip Versiyon Düzeltilsin mi?\rHata Mesajı : ")));
    EXPECT_EQ(missingTable.GridModel().rowCount(), 0);

    // A column the table lacks gets a disabled box; the list opens all the same.
    bed.messages.clearShown();
    FDeneme missingColumn(bed.context);
    missingColumn.show();
    EXPECT_EQ(missingColumn.GridModel().rowCount(), 3);
    ASSERT_NE(missingColumn.FilterRow().Box(QStringLiteral("YOKALAN")), nullptr);
    EXPECT_FALSE(missingColumn.FilterRow().Box(QStringLiteral("YOKALAN"))->isEnabled());
    EXPECT_TRUE(bed.messages.shown().isEmpty());
}

TEST(TFStdAdo, DesignNameThatWouldLeaveItsFolderGivesTheDefaultDesignUnwritten) {
    for (const char* caption : {"../Deneme", "Tnm/../../x", "a\\b"}) {
        FormBed bed(3);
        FDeneme form(bed.context);
        form.setObjectName(QStringLiteral("FGeneric")); // the generic list names its design by its caption
        form.SetCaption(QString::fromUtf8(caption));
        form.show();
        EXPECT_EQ(form.GridModel().rowCount(), 3) << caption;
        EXPECT_EQ(form.GridModel().columnCount(), 4) << caption;
        for (const QString& folder :
             {bed.home.filePath(QStringLiteral(".")), bed.home.filePath(QStringLiteral("Tnm"))})
            EXPECT_EQ(QDir(folder, QStringLiteral("*.Tnm"), QDir::NoSort, QDir::Files).entryList(),
                      QStringList())
                << caption;
    }
}

TEST(TFStdAdo, ListWhoseTableCannotBeOpenedGetsItsColumnsOnceTheTableIsThere) {
    FormBed bed(3);
    bed.messages.answerNo();
    {
        FDeneme missing(bed.context, QStringLiteral("YENITABLO"));
        missing.show();
        EXPECT_EQ(missing.GridModel().columnCount(), 0);
    }
    TVelmoraDB& db = bed.sdm->DB();
    db.dialect().createTable(db, QStringLiteral("YENITABLO"), QStringLiteral("SIRA INT, ADI NVARCHAR(10)"));
    FDeneme repaired(bed.context, QStringLiteral("YENITABLO"));
    repaired.show();
    EXPECT_EQ(repaired.GridModel().columnCount(), 2);
}

// A stand-in for a desktop program: each start adds what `line` prints to a record (by
// default its arguments, one a line). The script lies in the build folder, as the temporary
// folder may forbid running programs.
struct RecordingProgram {
    QTemporaryDir folder{QCoreApplication::applicationDirPath() + QStringLiteral("/program-XXXXXX")};
    QString script = folder.filePath(QStringLiteral("program"));
    QString record = script + QStringLiteral(".args");

    explicit RecordingProgram(const QByteArray& line = "printf '%s\\n' \"$@\"") {
        QFile file(script);
        file.open(QIODevice::WriteOnly);
        file.write("#!/bin/sh\n" + line + " >> \"$0.args\"\n");
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QStringList Recorded() const {
        QFile file(record);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // The arguments of the starts so far, once `starts` lines are there (or after seconds).
    QStringList Arguments(int starts) const {
        const bool arrived = QTest::qWaitFor([&] { return Recorded().size() >= starts; }, 5000);
        return arrived ? Recorded() : QStringList();
    }
};

// The desktop's editor, named by $VISUAL.
struct RecordingEditor : RecordingProgram {
    QByteArray visualBefore = qgetenv("VISUAL");

    RecordingEditor() { qputenv("VISUAL", script.toUtf8()); }
    ~RecordingEditor() { qputenv("VISUAL", visualBefore); }
};

TEST(TFStdAdo, DesignFileAndLanguageNotesOpenInTheEditorWithoutAShell) {
    FormBed bed(3);
    RecordingEditor editor;
    FDeneme form(bed.context);
    // The language notes are named by the whole form name, which no shell may read.
    form.setObjectName(QStringLiteral("FDeneme $(touch KIRILDI)"));
    form.show();
    form.Popup().Entry(QStringLiteral("mnLanguageDesign"))->trigger();
    bed.messages.answerText(QStringLiteral("yanlış")); // a wrong system password opens nothing
    form.Popup().Entry(QStringLiteral("mnTasarimDosyasiniAc"))->trigger();
    bed.messages.answerText(QString()); // the system password is empty
    form.Popup().Entry(QStringLiteral("mnTasarimDosyasiniAc"))->trigger();

    const QString notes = bed.home.filePath(QStringLiteral("Lng/FDeneme $(touch KIRILDI).Lng"));
    const QString design = bed.home.filePath(QStringLiteral("Tnm/FDeneme .Tnm"));
    QStringList started = editor.Arguments(2);
    started.sort(); // the editors run side by side
    EXPECT_EQ(started, QStringList({notes, design}));
    EXPECT_TRUE(QFile::exists(notes));
    EXPECT_FALSE(QFile::exists(QStringLiteral("KIRILDI")));
    EXPECT_FALSE(QFile::exists(bed.home.filePath(QStringLiteral("KIRILDI"))));
}

TEST(TFStdAdo, SavedLayoutKeepsCaptionsAndDropsNarrowedColumns) {
    FormBed bed(3);
    bed.WriteDesign("[Alanlar]\nSIRA=Oda No,40\nADI=Misafir Adı,90\nKAT=Kat,50\n");
    FDeneme form(bed.context);
    form.show();
    form.DBG->horizontalHeader()->resizeSection(1, 120);
    form.DBG->horizontalHeader()->resizeSection(2, 8);
    form.Popup().SaveLayout();
    EXPECT_EQ(form.GridModel().Columns(),
              (QList<DesignColumn>{{QStringLiteral("SIRA"), QStringLiteral("Oda No"), 40},
                                   {QStringLiteral("ADI"), QStringLiteral("Misafir Adı"), 120}}));
    EXPECT_EQ(form.FilterRow().Box(QStringLiteral("KAT")), nullptr);
}

// The detail grid shows the columns of "Detay Alanlar", the record-detail grid fills its empty
// section from its fields; the layout saved on a page goes to that page's grid section.
TEST(TFStdAdo, DetailGridsFollowTheirSectionsAndSaveTheirOwnLayouts) {
    FormBed bed(3);
    bed.WriteDesign("[Alanlar]\nSIRA=Sıra,40\n[Detay Alanlar]\nADI=Misafir,90\nKAT=Kat,50\n");
    TDDSet detail, recordDetail;
    for (TDDSet* set : {&detail, &recordDetail}) {
        set->SetConnection(&bed.sdm->DB());
        set->eTableName = QStringLiteral("DENEME");
    }
    FDeneme form(bed.context);
    StdRecordSide& side = form.RecordSide();
    new QLineEdit(side.Record().Panel3); // a record page of the form's own
    side.SetDetail(&detail);
    side.SetRecordDetail(&recordDetail);
    form.show();
    const ListGridModel& detailGrid = *side.Detail().Model();
    const ListGridModel& recordGrid = *side.Record().RecordDetailModel();
    EXPECT_EQ(detailGrid.Columns(),
              (QList<DesignColumn>{{QStringLiteral("ADI"), QStringLiteral("Misafir"), 90},
                                   {QStringLiteral("KAT"), QStringLiteral("Kat"), 50}}));
    EXPECT_EQ(side.Detail().DBD->horizontalHeader()->sectionSize(0), 90);
    QStringList recordFields;
    for (const DesignColumn& column : recordGrid.Columns())
        recordFields << column.fieldName;
    EXPECT_EQ(recordFields, QStringList({"SIRA", "ADI", "KAT", "TARIH"}));
    const auto titleColour = [](const ListGridModel& model) {
        return model.headerData(0, Qt::Horizontal, Qt::BackgroundRole).value<QBrush>().color();
    };
    EXPECT_EQ(titleColour(detailGrid), QColor(0x00, 0x00, 0x80));
    EXPECT_EQ(titleColour(recordGrid), QColor(0x00, 0x00, 0xFF));

    side.ShowDetailPage();
    ASSERT_EQ(form.CurrentPage(), StdForm::DetailPage);
    side.Detail().DBD->horizontalHeader()->resizeSection(0, 15);
    side.Detail().DBD->horizontalHeader()->resizeSection(1, 70);
    form.Popup().SaveLayout();
    side.CloseDetailPage();
    side.EditRec();
    ASSERT_EQ(form.CurrentPage(), StdForm::RecordPage);
    side.Record().RDBD->horizontalHeader()->moveSection(3, 0);
    form.Popup().SaveLayout();

    ListDesignFile file(bed.sdm->Home(), QStringLiteral("FDeneme"));
    file.Load();
    EXPECT_EQ(file.Columns(QStringLiteral("Alanlar")),
              (QList<DesignColumn>{{QStringLiteral("SIRA"), QStringLiteral("Sıra"), 40}}));
    EXPECT_EQ(file.Columns(QStringLiteral("Detay Alanlar")),
              (QList<DesignColumn>{{QStringLiteral("KAT"), QStringLiteral("Kat"), 70}}));
    EXPECT_EQ(detailGrid.Columns(), file.Columns(QStringLiteral("Detay Alanlar")));
    EXPECT_EQ(file.Columns(QStringLiteral("Record Form Detay Alanlar")).first().fieldName,
              QStringLiteral("TARIH"));
    EXPECT_EQ(
        file.Value(QStringLiteral("Record Form Detay Parametreleri"), QStringLiteral("Edit Buton Kolonu")),
        QStringLiteral("SIRA"));
}

TEST(TFStdAdo, SearchFindsByTheFirstColumnAndTypingSearchesOnlyShortLists) {
    FormBed bed(1001);
    FDeneme form(bed.context);
    form.show();
    ASSERT_EQ(form.LBul->text(), QStringLiteral("SIRA"));
    form.EAra->setText(QStringLiteral("99")); // 1001 rows: more than typing may search
    EXPECT_NE(form.DBG->currentIndex().row(), 98);
    QTest::keyClick(form.EAra, Qt::Key_Return);
    EXPECT_EQ(form.DBG->currentIndex().row(), 98);
    EXPECT_EQ(form.tDBG().CurrentRow(), 98);
    // The search looks through the rows read; what is typed never reaches a statement.
    const QString statement = form.tDBG().CommandText();
    form.EAra->setText(QStringLiteral("' OR '1'='1"));
    QTest::keyClick(form.EAra, Qt::Key_Return);
    EXPECT_EQ(form.tDBG().CommandText(), statement);
    EXPECT_EQ(form.tDBG().CurrentRow(), 98);
    EXPECT_TRUE(bed.messages.shown().isEmpty());

    FormBed small(30);
    FDeneme shortList(small.context);
    shortList.show();
    shortList.EAra->setText(QStringLiteral("2"));
    EXPECT_EQ(shortList.DBG->currentIndex().row(), 1);
    shortList.EAra->setText(QStringLiteral("25"));
    EXPECT_EQ(shortList.DBG->currentIndex().row(), 24);
}

struct TypingCase {
    bool selectMode;
    const char* setting; // the mode's row limit setting; nullptr: left at its default
    bool searches;
};

TEST(TFStdAdo, TypingSearchesOnlyListsWithinTheLimitOfTheMode) {
    FormBed bed(2500);
    bed.WriteDesign("[Max]\nAçılırken Max Kayıt=3000\n");
    FDeneme form(bed.context);
    form.show();
    ASSERT_EQ(form.GridModel().rowCount(), 2500);
    const TypingCase cases[] = {
        {true, nullptr, false}, // 2500 rows, more than the 2000 of the default setting
        {false, nullptr, false},    {true, "2500", true},
        {true, "sınırsız", true},   // not a number: 2500 in select mode
        {false, "sınırsız", false}, // not a number: 100 otherwise
        {false, "3000", true},
    };
    for (const TypingCase& c : cases) {
        form.State().SelectRequested = c.selectMode;
        if (c.setting)
            bed.sdm->Settings().WriteConfigValue(
                QStringLiteral("Genel Tanimlar"),
                c.selectMode ? QStringLiteral("SECMODU nda otomatik arama yapilacak maximum kayit sayisi")
                             : QStringLiteral("NORMAL MOD da otomatik arama yapilacak maximum kayit sayisi"),
                QString::fromUtf8(c.setting));
        form.DBG->setCurrentIndex(form.GridModel().index(0, 0));
        form.EAra->setText(QStringLiteral("2400"));
        EXPECT_EQ(form.DBG->currentIndex().row(), c.searches ? 2399 : 0)
            << c.selectMode << " " << (c.setting ? c.setting : "varsayılan");
        form.EAra->clear();
    }
}

TEST(TFStdAdo, DateSearchWantsAWholeDay) {
    FormBed bed(30);
    bed.WriteDesign("[Alanlar]\nTARIH=Tarih,90\nSIRA=Sıra,40\n");
    FDeneme form(bed.context);
    form.show();
    ASSERT_EQ(form.LBul->text(), QStringLiteral("TARIH"));
    form.EAra->setText(QStringLiteral("05.0"));
    form.BBul->click();
    EXPECT_TRUE(bed.messages.shown().isEmpty());
    form.EAra->setText(QStringLiteral("05.03"));
    form.BBul->click();
    EXPECT_EQ(form.tDBG().FieldByName(QStringLiteral("SIRA")).AsInteger(), 4);
    form.EAra->setText(QStringLiteral("31.02"));
    form.BBul->click();
    ASSERT_FALSE(bed.messages.shown().isEmpty());
    EXPECT_EQ(bed.messages.shown().last().text, QStringLiteral("Tarihi Lütfen Tam Giriniz !"));
}

TEST(TFStdAdo, ExtraFilterIsAskedForAndNarrowsTheList) {
    FormBed bed(30);
    FDeneme form(bed.context);
    form.show();
    bed.messages.answerText(QStringLiteral("KAT=2 OR SIRA=1"));
    form.SBEkFilitre->click();
    EXPECT_EQ(form.GridModel().rowCount(), 11);
    EXPECT_TRUE(form.EkFilitre->isVisibleTo(&form));
    EXPECT_EQ(form.EkFilitre->text(), QStringLiteral("KAT=2 OR SIRA=1"));
    EXPECT_EQ(bed.messages.shown().last().title, QStringLiteral("Ek Filitreyi Giriniz"));

    // Typed as SQL, but one condition only: nothing that ends its parentheses or the statement.
    const QString statement = form.tDBG().CommandText();
    for (const char* typed : {"KAT=2; DELETE FROM DENEME", "KAT=2) OR (1=1", "KAT=2 --", "ADI='x"}) {
        bed.messages.answerText(QString::fromUtf8(typed));
        form.SBEkFilitre->click();
        EXPECT_EQ(form.tDBG().CommandText(), statement) << typed;
        EXPECT_EQ(bed.messages.shown().last().text,
                  QStringLiteral("Ek Filitre Tek Bir Şart Olmalıdır ! ") + QString::fromUtf8(typed));
        EXPECT_EQ(form.State().ExtraFilter, QStringLiteral("KAT=2 OR SIRA=1"));
    }
    EXPECT_EQ(bed.Value(QStringLiteral("SELECT COUNT(*) FROM DENEME")), QStringLiteral("30"));
}

TEST(TFStdAdo, DateFilterListsTodayUntilItIsSwitchedOff) {
    FormBed bed(30); // the clock stands at 14.03.2026; row 13 is on that day
    bed.WriteDesign(
        "[Genel]\nTarih Filitresi Aktif=1\nTablodaki Tarih Filtresi Alanı Saat Bilgisi İçeriyor=1\n"
        "[Alanlar]\nSIRA=Sıra,40\nTARIH=Tarih,90\n");
    FDeneme form(bed.context);
    form.show();
    ASSERT_TRUE(form.cbTarihFiltreVar->isVisibleTo(&form));
    EXPECT_EQ(form.FilterRow().Box(QStringLiteral("TARIH"))->text(), QStringLiteral("14.03.2026"));
    EXPECT_EQ(form.GridModel().rowCount(), 1);
    form.cbTarihFiltreVar->setChecked(false);
    EXPECT_EQ(form.GridModel().rowCount(), 30);
    form.cbTarihFiltreVar->setChecked(true);
    EXPECT_EQ(form.GridModel().rowCount(), 1);
}

TEST(TFStdAdo, DesignFileSetsTheRowLimit) {
    FormBed bed(30);
    bed.WriteDesign("[Max]\nAçılırken Max Kayıt=10\n");
    FDeneme form(bed.context);
    form.show();
    EXPECT_EQ(form.GridModel().rowCount(), 10);
    EXPECT_EQ(form.LCount->text(), QStringLiteral("İlk 10 Kayıt ... Hepsi İçin % İle Filitreleyiniz... "));
}

TEST(TFStdAdo, CalculatorStartsFromItsKeyAndEntryAndAMissingOneIsSaidOnce) {
    FormBed bed(3);
    RecordingProgram calculator("echo calisti");
    SettingsStore& settings = bed.sdm->Settings();
    const QString section = QStringLiteral("Genel"), key = QStringLiteral("Hesap Makinesi Programı");
    settings.WriteWorkstationConfigValue(section, key, calculator.script);
    FDeneme form(bed.context);
    form.show();
    QTest::keyClick(form.DBG, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
    form.Popup().Entry(QStringLiteral("mnHesapMakinesi"))->trigger();
    EXPECT_EQ(calculator.Arguments(2), QStringList({QStringLiteral("calisti"), QStringLiteral("calisti")}));
    EXPECT_TRUE(bed.messages.shown().isEmpty());

    settings.WriteWorkstationConfigValue(section, key,
                                         calculator.script + QStringLiteral("-yok; touch KIRILDI"));
    QTest::keyClick(form.EAra, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(
        bed.messages.texts(MessageKind::MessageDialog),
        QStringList{QStringLiteral("Hesap Makinesi Bulunamadı ! Çalışma Parametrelerinde \"Hesap Makinesi "
                                   "Programı\" Ayarına Programın Adını Yazınız.")});
    EXPECT_FALSE(QFile::exists(QStringLiteral("KIRILDI")));
}

TEST(TFStdAdo, LogoShowsTheListStatementAndTheDetailStatement) {
    FormBed bed(6);
    TDDSet detail;
    detail.SetConnection(&bed.sdm->DB());
    detail.eTableName = QStringLiteral("DENEME");
    detail.eFilter = QStringLiteral("KAT=1");
    FDeneme form(bed.context);
    form.show();
    form.LOGO->click();
    form.RecordSide().SetDetail(&detail);
    form.LOGO->click();
    detail.Open();
    form.LOGO->click();

    const QString list = form.tDBG().CommandText();
    const QStringList shown = bed.messages.texts(MessageKind::MessageDialog);
    ASSERT_EQ(shown.size(), 3);
    EXPECT_TRUE(list.startsWith(QStringLiteral("SELECT "))) << list.toStdString();
    EXPECT_EQ(shown[0], list);
    for (const auto& [text, state] : {std::pair{shown[1], "(Kapalı)"}, std::pair{shown[2], "(Acık)"}}) {
        EXPECT_TRUE(text.startsWith(list + QStringLiteral("\rDetay : ") + QString::fromUtf8(state) +
                                    QStringLiteral(" SELECT ")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("WHERE KAT=1"))) << text.toStdString();
    }
}

TEST(TFStdAdo, DoubleClickOnTheFilterRowOutsideItsBoxesRemovesTheFilters) {
    FormBed bed(20);
    FDeneme form(bed.context);
    form.show();
    Filter(form, QStringLiteral("KAT"), QStringLiteral("1"));
    ASSERT_EQ(form.GridModel().rowCount(), 7);
    QLineEdit* box = form.FilterRow().Box(QStringLiteral("KAT"));
    QTest::mouseDClick(box, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(box->text(), QStringLiteral("1"));
    EXPECT_EQ(form.GridModel().rowCount(), 7);
    QTest::mouseDClick(&form.FilterRow(), Qt::LeftButton, {}, QPoint(form.FilterRow().width() - 2, 2));
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_EQ(form.GridModel().rowCount(), 20);
}

TEST(TFStdAdo, ListThatCannotBeClosedIsReportedAndTheFormCloses) {
    FormBed bed(3);
    FDeneme form(bed.context);
    form.show();
    form.tDBG().AfterClose = [](TDDSet&) { throw SqlError(QStringLiteral("Tablo kilitli")); };
    form.close();
    form.tDBG().AfterClose = nullptr;
    EXPECT_EQ(bed.messages.texts(MessageKind::MessageDialog),
              QStringList{QStringLiteral("Tablo kilitli : Table Kapatılamıyor")});
    EXPECT_FALSE(form.isVisible());
}

TEST(TFStdAdo, TrueFalseFieldsReadAsWords) {
    FormBed bed(3);
    FDeneme form(bed.context);
    form.tDBG().PersistentFields = {{QStringLiteral("SIRA"), FieldKind::Integer},
                                    {QStringLiteral("KAT"), FieldKind::Boolean}};
    form.show();
    const ListGridModel& model = form.GridModel();
    const int column = model.ColumnOf(QStringLiteral("KAT"));
    ASSERT_GE(column, 0);
    const QStringList expected = {QStringLiteral("Evet"), QStringLiteral("Evet"), QStringLiteral("Hayır")};
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(model.data(model.index(row, column)).toString(), expected[row]) << row; // KAT is SIRA mod 3
    EXPECT_EQ(model.data(model.index(0, model.ColumnOf(QStringLiteral("SIRA")))).toString(),
              QStringLiteral("1"));
}

TEST(TFStdAdo, TitlesShowTheListsColoursAndDatesAreTypedThroughTheMask) {
    FormBed bed(3);
    // Enter in the last column would add a row: the date column stands before another.
    bed.WriteDesign("[Alanlar]\nSIRA=Sıra,40\nTARIH=Tarih,90\nADI=Adı,80\n");
    FDeneme form(bed.context);
    form.show();
    const ListGridModel& model = form.GridModel();
    const int number = model.ColumnOf(QStringLiteral("SIRA")), text = model.ColumnOf(QStringLiteral("ADI"));
    EXPECT_EQ(model.headerData(number, Qt::Horizontal, Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_FALSE(model.headerData(text, Qt::Horizontal, Qt::TextAlignmentRole).isValid());
    EXPECT_EQ(model.headerData(text, Qt::Horizontal, Qt::BackgroundRole).value<QBrush>().color(),
              QColor(0x80, 0x00, 0x00));
    EXPECT_EQ(model.headerData(text, Qt::Horizontal, Qt::ForegroundRole).value<QBrush>().color(),
              QColor(Qt::white));
    EXPECT_TRUE(model.headerData(text, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());

    const QModelIndex cell = model.index(0, model.ColumnOf(QStringLiteral("TARIH")));
    const auto type = [&](const char* digits) {
        form.DBG->setCurrentIndex(cell);
        form.DBG->edit(cell);
        auto* editor = qobject_cast<QLineEdit*>(form.DBG->indexWidget(cell));
        if (!editor)
            return QString();
        const QString before = editor->text();
        editor->selectAll();
        QTest::keyClicks(editor, QString::fromUtf8(digits));
        const QString mask = editor->inputMask();
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents(); // the editor's value is taken once it has handled the key
        return before + QLatin1Char(' ') + mask;
    };
    EXPECT_EQ(type("15032026"), QStringLiteral("02/03/2026 99/99/0000;_"));
    const QDateTime typed(QDate(2026, 3, 15), QTime(0, 0));
    EXPECT_EQ(form.tDBG().FieldByName(QStringLiteral("TARIH")).AsDateTime(), typed);
    // A day that does not exist changes nothing, and the clerk is told.
    EXPECT_EQ(type("31022026"), QStringLiteral("15/03/2026 99/99/0000;_"));
    EXPECT_EQ(form.tDBG().FieldByName(QStringLiteral("TARIH")).AsDateTime(), typed);
    EXPECT_EQ(bed.messages.texts(MessageKind::Error),
              QStringList{QStringLiteral("31/02/2026 Geçerli Bir Tarih Değildir")});
}

TEST(TFStdAdo, InAnotherLanguageTheWindowHasOneNeutralCaptionAndTheTitleBarThePage) {
    FormBed bed(3);
    bed.sdm->UserLanguage = QStringLiteral("en");
    FDeneme form(bed.context);
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("DUNEL"));
    EXPECT_EQ(form.Panel1->text(), QStringLiteral("Deneme Listesi"));
    EXPECT_EQ(form.BBul->text(), QStringLiteral("&Find SIRA"));
    EXPECT_EQ(form.LCount->text(), QStringLiteral("Total : 3 Records"));
}

} // namespace

// An output that is there, and says which entry asked it for what.
struct RecordedOutput : FormOutput {
    QStringList asked;
    bool Available() const override { return true; }
    void ListOutput(StdForm& form) override { asked << QStringLiteral("ListOutput ") + form.Name(); }
    void PrintRecord(StdForm&) override { asked << QStringLiteral("PrintRecord"); }
    void ShowRecordHistory(StdForm&) override { asked << QStringLiteral("ShowRecordHistory"); }
    void ShowListOutputDesign(StdForm&) override { asked << QStringLiteral("ShowListOutputDesign"); }
    void DesignListOutput(StdForm&) override { asked << QStringLiteral("DesignListOutput"); }
    void DesignRecordPrint(StdForm&) override { asked << QStringLiteral("DesignRecordPrint"); }
    void DesignReport(StdForm&) override { asked << QStringLiteral("DesignReport"); }
};

// The output entries are found by name: hidden while the program has no output, leading to
// the context's output once it has one.
TEST(TFStdAdo, OutputEntriesLeadToTheFormsOutputAndHideWithoutOne) {
    const char* const popupEntries[] = {"mnKayitTarihcesi", "mnListeCiktisiDizayni",
                                        "mnListeCiktisiOtoDizayn", "mnKayitYazDizayni", "mnRaporTasarimi"};
    FormBed bed(3);
    RecordedOutput output;
    for (FormOutput* shown : {&FormOutput::None(), static_cast<FormOutput*>(&output)}) {
        FormContext context{*bed.sdm, *bed.services, *shown};
        FDeneme form(context);
        form.show();
        const bool available = shown->Available();
        EXPECT_EQ(form.Report->isVisible(), available);
        EXPECT_EQ(form.PrintRec->isVisible(), available);
        for (const char* name : popupEntries)
            EXPECT_EQ(form.Popup().Entry(QLatin1String(name))->isVisible(), available) << name;
        EXPECT_FALSE(form.Popup().Entry(QStringLiteral("mnTelefonRehberi"))->isVisible());
        form.Report->click();
        form.PrintRec->click();
        for (const char* name : popupEntries)
            form.Popup().Entry(QLatin1String(name))->trigger();
    }
    EXPECT_EQ(output.asked,
              QStringList({"ListOutput FDeneme", "PrintRecord", "ShowRecordHistory", "ShowListOutputDesign",
                           "DesignListOutput", "DesignRecordPrint", "DesignReport"}));
}

// A lookup column shows the result of each row in its own colours, after sorting and at the
// end of the list too; its box filters through the lookup table, a quote typed staying text.
TEST(TFStdAdo, LookupColumnShowsItsResultsAndFiltersThroughItsTable) {
    LookupFormBed bed(300);
    bed.WriteDesign("[Alanlar]\nSIRA=Sıra,40\nKATADI=Kat,80\nADI=Adı,80\n");
    FDeneme form(bed.context);
    form.tDBG().LookupFields << LookupFormBed::FloorName();
    form.show();
    const ListGridModel& model = form.GridModel();
    const int floor = model.ColumnOf(QStringLiteral("KATADI"));
    TDDSet& list = form.tDBG();
    const auto floorNameAt = [&](int row) {
        return list.RowValue(row, list.FieldIndex("KATADI")).toString();
    };
    const auto expectedAt = [&](int row) {
        return QStringList{"Zemin", "Birinci", "İkinci'nin"}.at(
            list.RowValue(row, list.FieldIndex("SIRA")).toInt() % 3);
    };
    EXPECT_EQ(model.index(0, floor).data().toString(), QStringLiteral("Birinci"));
    EXPECT_EQ(model.headerData(floor, Qt::Horizontal, Qt::ForegroundRole).value<QBrush>().color(),
              QColor(Qt::yellow));
    EXPECT_EQ(model.index(1, floor).data(Qt::BackgroundRole).value<QBrush>().color(),
              QColor(0xFF, 0xFF, 0x80));
    ASSERT_TRUE(form.FilterRow().Box(QStringLiteral("KATADI"))->isEnabled());

    // Only the list's own columns sort; sorted by another, the rows keep their results.
    emit form.DBG->horizontalHeader()->sectionClicked(floor);
    EXPECT_TRUE(model.SortField().isEmpty());
    emit form.DBG->horizontalHeader()->sectionClicked(model.ColumnOf(QStringLiteral("ADI")));
    Filter(form, QStringLiteral("ADI"), QStringLiteral("%"));
    EXPECT_EQ(model.SortField(), QStringLiteral("ADI"));
    list.Last();
    for (const int row : {0, 1, 2, 150, 299})
        EXPECT_EQ(floorNameAt(row), expectedAt(row)) << row;

    Filter(form, QStringLiteral("KATADI"), QStringLiteral("İkinci'"));
    EXPECT_EQ(form.tDBG().CountAllRows(), 100);
    EXPECT_TRUE(form.tDBG().CommandText().contains(QStringLiteral("IN (SELECT [KATNO] FROM [KATLAR] WHERE")));
    for (const int row : {0, 99})
        EXPECT_EQ(floorNameAt(row), QStringLiteral("İkinci'nin"));
    Filter(form, QStringLiteral("KATADI"), QStringLiteral("x'); DELETE FROM DENEME; --"));
    EXPECT_EQ(form.tDBG().CountAllRows(), 0);
    EXPECT_EQ(bed.sdm->DB().scalar(QStringLiteral("SELECT COUNT(*) FROM DENEME")).toInt(), 300);
}

// A log like the key write log: times of day kept on the day "zero", yes/no options kept as
// numbers and shown as words, and the moment of each write.
class FSaatLog : public TFStdAdo {
public:
    explicit FSaatLog(FormContext& context) : TFStdAdo(context) {
        setObjectName(QStringLiteral("FSaatLog"));
        SetCaption(QStringLiteral("Saat Logu"));
        tDBG().eTableName = QStringLiteral("SAATLOG");
        tDBG().eOrder = QStringLiteral("NO");
        SetDisplayFormat(QStringLiteral("COUTSAAT"), QStringLiteral("HH:mm"));
        SetValueWords(QStringLiteral("EKHAK1"),
                      ValueWords({{1, QStringLiteral("Evet")}, {0, QStringLiteral("Hayır")}}));
        SetReadOnly(true);
    }
};

// Typed into a box and filtered with Enter, as the clerk does.
void TypeAndEnter(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    for (const QChar letter : text) // letters beyond ASCII too ("Hayır")
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(letter), Qt::NoModifier);
    QTest::keyClick(box, Qt::Key_Return);
}

// Each box filters the rows that show what it holds: a time in a column of times of day, an
// operator before a yes/no word or its number, a day with its time in a date column.
TEST(TFStdAdo, TimesYesNoWordsAndMomentsFilterTheRowsTheyShow) {
    FormBed bed(1);
    TVelmoraDB& db = bed.sdm->DB();
    db.dialect().createTable(
        db, QStringLiteral("SAATLOG"),
        QStringLiteral("NO INT NOT NULL PRIMARY KEY, COUTSAAT DATETIME, EKHAK1 SMALLINT, "
                       "TARIH DATETIME"));
    // 20 rows: 12 at 12:00 (seconds apart) and 8 at 13:xx; every fourth with the option;
    // 5 written at 14:05 on 12.12.2026, 3 at 14:06, the rest the next day.
    for (int i = 1; i <= 20; ++i)
        db.exec(QStringLiteral("INSERT INTO SAATLOG (NO,COUTSAAT,EKHAK1,TARIH) VALUES (?,?,?,?)"),
                {i, QDateTime(SqlDialect::timeOnlyDay(), i <= 12 ? QTime(12, 0, i) : QTime(13, i)),
                 i % 4 == 0 ? 1 : 0,
                 i <= 5   ? QDateTime(QDate(2026, 12, 12), QTime(14, 5, i))
                 : i <= 8 ? QDateTime(QDate(2026, 12, 12), QTime(14, 6))
                          : QDateTime(QDate(2026, 12, 13), QTime(9, 0))});
    FSaatLog form(bed.context);
    form.show();
    ASSERT_EQ(form.GridModel().rowCount(), 20);
    const FilterCase cases[] = {
        {"COUTSAAT", "12:00", 12, ""},
        {"COUTSAAT", ">=13:00", 8, ""},
        {"COUTSAAT", "<>12:00", 8, ""},
        {"EKHAK1", "1", 5, ""},
        {"EKHAK1", "Evet", 5, ""},
        {"EKHAK1", "E", 5, ""},
        {"EKHAK1", "=1", 5, ""},
        {"EKHAK1", ">=1", 5, ""},
        {"EKHAK1", "<>0", 5, ""},
        {"EKHAK1", "<1", 15, ""},
        {"EKHAK1", "=Evet", 5, ""},
        {"EKHAK1", "<>Hayır", 5, ""},
        {"EKHAK1", "<>Evet", 15, ""},
        {"TARIH", "12.12.2026 14:05", 5, ""},
        {"TARIH", "<=12.12.2026 14:05", 5, ""},
        {"TARIH", ">12.12.2026 14:05", 15, ""},
        {"TARIH", "<>12.12.2026 14:06", 17, ""},
        {"TARIH", "12.12.2026", 8, ""},
    };
    for (const FilterCase& c : cases) {
        form.FilterRow().Clear();
        QLineEdit* box = form.FilterRow().Box(QString::fromUtf8(c.field));
        TypeAndEnter(box, QString::fromUtf8(c.typed));
        QApplication::processEvents();
        EXPECT_EQ(form.GridModel().rowCount(), c.rows) << c.field << " " << c.typed;
        EXPECT_NE(box->toolTip(), ListFilterRow::IgnoredHint()) << c.field << " " << c.typed;
    }
    EXPECT_TRUE(bed.messages.shown().isEmpty());
}

// Shows the form as the active window, so that the focus moves as it does for the clerk.
void ShowActive(QWidget& form) {
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
}

void PressTab() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}

// Tab goes from the filter boxes to the grid, then to the search box and its button; a box
// Tab reaches in a narrow window is scrolled into view, and no box covers the clear button.
TEST(TFStdAdo, TabRunsFromTheFilterBoxesToTheGridAndShowsEachBox) {
    FormBed bed(30);
    bed.WriteDesign("[Alanlar]\nSIRA=Sıra,60\nADI=Adı,200\nKAT=Kat,200\nTARIH=Tarih,200\n");
    FDeneme form(bed.context);
    form.resize(420, 400);
    ShowActive(form);
    const QStringList fields = {"SIRA", "ADI", "KAT", "TARIH"};
    form.FilterRow().Box(QStringLiteral("SIRA"))->setFocus();
    const QToolButton* clear = form.FilterRow().SBSil;
    for (const QString& field : fields) {
        QLineEdit* box = form.FilterRow().Box(field);
        ASSERT_EQ(QApplication::focusWidget(), box) << field.toStdString();
        const int column = form.GridModel().ColumnOf(field);
        const int left = form.DBG->columnViewportPosition(column);
        EXPECT_GE(left, 0) << field.toStdString();
        EXPECT_LE(left + form.DBG->columnWidth(column), form.DBG->viewport()->width()) << field.toStdString();
        for (const QString& other : fields) {
            const QLineEdit* shown = form.FilterRow().Box(other);
            if (shown->isVisible()) {
                EXPECT_GT(shown->x(), clear->geometry().right()) << other.toStdString();
            }
        }
        PressTab();
    }
    EXPECT_EQ(QApplication::focusWidget(), form.DBG);
    PressTab();
    EXPECT_EQ(QApplication::focusWidget(), form.EAra);
    PressTab();
    EXPECT_EQ(QApplication::focusWidget(), form.BBul);

    // An empty list has no row numbers; its first box still leaves the button free.
    Filter(form, QStringLiteral("SIRA"), QStringLiteral(">100"));
    ASSERT_EQ(form.GridModel().rowCount(), 0);
    form.DBG->horizontalScrollBar()->setValue(0);
    EXPECT_GT(form.FilterRow().Box(QStringLiteral("SIRA"))->x(), clear->geometry().right());
}

// Up gives the previous day and Down the next, in the date box and in the date picker over it,
// wherever the cursor stands in the date.
TEST(TFStdAdo, UpAndDownInADateBoxStepByDay) {
    FormBed bed(30); // the clock stands at 14.03.2026
    bed.WriteDesign("[Genel]\nTarih Filitresi Aktif=1\n[Alanlar]\nSIRA=Sıra,40\nTARIH=Tarih,90\n");
    FDeneme form(bed.context);
    ShowActive(form);
    QDateEdit* picker = form.FilterRow().DatePicker();
    QLineEdit* box = form.FilterRow().Box(QStringLiteral("TARIH"));
    ASSERT_NE(picker, nullptr);
    const struct {
        QDateTimeEdit::Section section;
        Qt::Key key;
        const char* day;
    } cases[] = {
        {QDateTimeEdit::DaySection, Qt::Key_Up, "13.03.2026"},
        {QDateTimeEdit::MonthSection, Qt::Key_Up, "12.03.2026"},
        {QDateTimeEdit::YearSection, Qt::Key_Down, "13.03.2026"},
        {QDateTimeEdit::YearSection, Qt::Key_Down, "14.03.2026"},
    };
    picker->setFocus();
    for (const auto& c : cases) {
        picker->setCurrentSection(c.section);
        QTest::keyClick(picker, c.key);
        EXPECT_EQ(box->text(), QString::fromUtf8(c.day));
        EXPECT_EQ(picker->date(), QDate::fromString(QString::fromUtf8(c.day), "dd.MM.yyyy"));
    }
    // Without the date filter the box itself steps; an empty box starts at today.
    form.cbTarihFiltreVar->setChecked(false);
    ASSERT_TRUE(box->text().isEmpty());
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(box->text(), QStringLiteral("14.03.2026"));
    QTest::keyClick(box, Qt::Key_Up);
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(box->text(), QStringLiteral("12.03.2026"));
}

// A list opened without a design (the settings list) fits its columns to the rows it shows:
// no setting name is cut, and the last column takes the rest of the grid; the design keeps it.
TEST(TFStdAdo, NewDesignFitsItsColumnsToTheRowsAndTheLastTakesTheRest) {
    FormBed bed(1);
    TVelmoraDB& db = bed.sdm->DB();
    db.dialect().createTable(
        db, QStringLiteral("AYARLAR"),
        QStringLiteral("AYARID INT NOT NULL PRIMARY KEY, PROGNAME NVARCHAR(50), "
                       "SECTIONSTR NVARCHAR(200), KEYNAME NVARCHAR(200), VALUESTR NVARCHAR(200)"));
    const QString longest = QStringLiteral("NORMAL MOD da otomatik arama yapilacak maximum kayit sayisi");
    int id = 0;
    for (const QString& key :
         {QStringLiteral("Listelerde Std Kayit Sayisi"), longest, QStringLiteral("Port")})
        db.exec(
            QStringLiteral("INSERT INTO AYARLAR VALUES (?,?,?,?,?)"),
            {++id, QStringLiteral("Velmora"), QStringLiteral("Genel Tanimlar"), key, QStringLiteral("100")});
    TFStdAdo form(bed.context);
    form.setObjectName(QStringLiteral("FAYARLAR"));
    form.SetCaption(QStringLiteral("AYARLAR Listesi"));
    form.tDBG().eTableName = QStringLiteral("AYARLAR");
    form.show();
    const ListGridModel& model = form.GridModel();
    const int key = model.ColumnOf(QStringLiteral("KEYNAME"));
    EXPECT_GE(form.DBG->columnWidth(key), form.DBG->fontMetrics().horizontalAdvance(longest));
    int total = 0;
    for (int column = 0; column < model.columnCount(); ++column)
        total += form.DBG->columnWidth(column);
    EXPECT_EQ(total, form.DBG->viewport()->width());
    ListDesignFile design(bed.home, QStringLiteral("FAYARLAR"));
    design.Load();
    const QList<DesignColumn> written = design.Columns(QStringLiteral("Alanlar"));
    ASSERT_EQ(written.size(), model.columnCount());
    for (int column = 0; column < model.columnCount(); ++column)
        EXPECT_EQ(written[column].width, form.DBG->columnWidth(column)) << column;
}
