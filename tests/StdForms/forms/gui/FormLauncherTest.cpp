// Opening forms on each engine: list forms once in tabbed mode, a fresh modal instance
// otherwise, the record a filter finds (or a new one), and picking a record.
#include "FormLauncher.h"
#include "FormTabBar.h"
#include "LauncherTestBed.h"
#include "ListFilterRow.h"
#include "ListGridModel.h"
#include "StdRecordSide.h"
#include "TDDSet.h"
#include "TFStdAdo.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// A list form over the rooms of the hotel.
class TFOdaListesi : public TFStdAdo {
public:
    explicit TFOdaListesi(FormContext& context) : TFStdAdo(context) {
        setObjectName(QStringLiteral("FOdaListesi"));
        SetCaption(QStringLiteral("Oda Listesi"));
        tDBG().eTableName = QStringLiteral("ODALAR");
        tDBG().eOrder = QStringLiteral("ODANO");
    }
};

// The rooms with their floor, a column the rooms table does not have yet.
class TFOdaKatListesi : public TFOdaListesi {
public:
    explicit TFOdaKatListesi(FormContext& context) : TFOdaListesi(context) {
        setObjectName(QStringLiteral("FOdaKatListesi"));
        tDBG().PersistentFields = {{QStringLiteral("ODANO"), FieldKind::String, 15},
                                   {QStringLiteral("KATNO"), FieldKind::Integer}};
    }
};

// The rooms one user may see: the user's and the branch's conditions of the list dataset.
class TFKisitliOdaListesi : public TFOdaListesi {
public:
    explicit TFKisitliOdaListesi(FormContext& context) : TFOdaListesi(context) {
        setObjectName(QStringLiteral("FKisitliOdaListesi"));
        tDBG().eFilterUser = QStringLiteral("ODANO<>'102' OR ODANO IS NULL");
        tDBG().eFilterSube = QStringLiteral("ODANO<>'104'");
    }
};

struct LauncherBed : LauncherTestBed {
    LauncherBed() {
        registry.Register<TFOdaListesi>(QStringLiteral("TFOdaListesi"));
        registry.Register<TFKisitliOdaListesi>(QStringLiteral("TFKisitliOdaListesi"));
        for (const char* room : {"101", "102", "103", "104"})
            Exec(QStringLiteral("INSERT INTO ODALAR (ODANO) VALUES ('%1')").arg(QLatin1String(room)));
    }
};

} // namespace

TEST(FormLauncher, AListFormOpensOnceInTabbedMode) {
    LauncherBed bed;
    EXPECT_EQ(bed.launcher.OpenListForm("TFOdaListesi", 0, false), 0);
    QPointer<TFormML> first = bed.launcher.OpenForm("FOdaListesi");
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(bed.launcher.OpenListForm("TFOdaListesi", 0, false), 0);
    EXPECT_EQ(bed.launcher.OpenForm("FOdaListesi"), first.data()) << "the open window comes to the front";
    ASSERT_NE(bed.launcher.TabBar(), nullptr);
    EXPECT_EQ(bed.launcher.TabBar()->count(), 1);
    EXPECT_EQ(bed.launcher.TabBar()->tabText(0), "Oda Listesi");

    first->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first) << "a closed form frees itself";
    EXPECT_EQ(bed.launcher.OpenForm("FOdaListesi"), nullptr);
    EXPECT_EQ(bed.launcher.TabBar()->count(), 0);
}

// A modal call (as the station opens its lists) frees the open instance and opens a fresh one,
// freed again when it closes.
TEST(FormLauncher, AModalCallOpensAFreshInstance) {
    LauncherBed bed;
    bed.launcher.OpenListForm("TFOdaListesi", 0, false);
    QPointer<TFormML> open = bed.launcher.OpenForm("FOdaListesi");
    QPointer<TFStdAdo> modal;
    bool openGone = false;
    bed.WithModal<TFStdAdo>([&] { return bed.launcher.OpenListForm("TFOdaListesi", 0, true); },
                            [&](TFStdAdo& form) {
                                modal = &form;
                                openGone = open.isNull();
                                EXPECT_EQ(form.tDBG().RecordCount(), 4);
                                form.reject();
                            });
    EXPECT_TRUE(openGone);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(modal.isNull());
    EXPECT_EQ(bed.launcher.TabBar()->count(), 0);
}

TEST(FormLauncher, RecordModeOnTheFoundRowOrANewOneWhenNoneMatches) {
    LauncherBed bed;
    DataSetState state = DataSetState::Inactive;
    QString room;
    bed.WithModal<TFStdAdo>([&] { return bed.launcher.OpenListForm("TFOdaListesi", 1, true, "ODANO='103'"); },
                            [&](TFStdAdo& form) {
                                state = form.tDBG().State();
                                room = form.tDBG().FieldByName("ODANO").AsString();
                                form.reject();
                            });
    EXPECT_EQ(state, DataSetState::Edit);
    EXPECT_EQ(room, "103");
    EXPECT_TRUE(bed.messages.texts(MessageKind::Warning).isEmpty());

    bed.WithModal<TFStdAdo>([&] { return bed.launcher.OpenListForm("TFOdaListesi", 1, true, "ODANO='999'"); },
                            [&](TFStdAdo& form) {
                                state = form.tDBG().State();
                                form.reject();
                            });
    EXPECT_EQ(bed.messages.texts(MessageKind::Warning),
              QStringList{"Aradığınız kayıt olmadığından yeni kayıt açılacaktır!"});
    EXPECT_EQ(state, DataSetState::Insert);
}

// A record form whose table lacks a column of its fields gets the column and opens on the row.
TEST(FormLauncher, RecordModeAddsTheColumnsTheTableLacks) {
    LauncherBed bed;
    bed.registry.Register<TFOdaKatListesi>(QStringLiteral("TFOdaKatListesi"));
    QString room;
    bed.WithModal<TFStdAdo>(
        [&] { return bed.launcher.OpenListForm("TFOdaKatListesi", 1, true, "ODANO='102'"); },
        [&](TFStdAdo& form) {
            room = form.tDBG().FieldByName("ODANO").AsString();
            form.RecordSide().Cancel();
        });
    EXPECT_EQ(room, "102");
    EXPECT_EQ(bed.sdm->DB().scalar(QStringLiteral("SELECT COUNT(KATNO) FROM ODALAR")).toInt(), 0);
    EXPECT_TRUE(bed.messages.shown().isEmpty());
}

// Select mode lists at most the row limit; " Se&ç" hands the picked row's key to the caller.
TEST(FormLauncher, SelectionGivesThePickedRecordsKey) {
    LauncherBed bed;
    bed.sdm->ListRowLimit = QStringLiteral("2");
    int listed = 0;
    const int result = bed.WithModal<TFStdAdo>([&] { return bed.launcher.OpenSelectionForm("TFOdaListesi"); },
                                               [&](TFStdAdo& form) {
                                                   listed = form.tDBG().RecordCount();
                                                   form.DBG->setCurrentIndex(form.DBG->model()->index(1, 0));
                                                   form.SelectRec->click();
                                               });
    EXPECT_EQ(listed, 2) << "at most the row limit";
    EXPECT_EQ(result, FormLauncher::RecordChosen);
    EXPECT_EQ(bed.sdm->SelectedRecordKey, "102");
}

// A generic list over a SELECT lists that statement's rows, read-only, and filters them; a table
// that is fine is never offered for repair.
TEST(FormLauncher, GenericListOfAStatementListsItsRows) {
    LauncherBed bed;
    bed.Exec(QStringLiteral("INSERT INTO ODALAR (ODANO) VALUES ('201')"));
    int rows = -1;
    int filtered = -1;
    bool takesChanges = true;
    bed.WithModal<TFStdAdo>(
        [&] { return bed.launcher.OpenGenericList("SELECT ODANO, KAT FROM ODALAR WHERE ODANO < '200'", ""); },
        [&](TFStdAdo& form) {
            rows = form.GridModel().rowCount();
            takesChanges =
                form.NewRec->isEnabled() || form.EditRec->isEnabled() || form.GridModel().Editable();
            form.FilterRow().Box("ODANO")->setText("103");
            form.btnFilitrele->click();
            filtered = form.GridModel().rowCount();
            form.close();
        });
    EXPECT_EQ(rows, 4);
    EXPECT_EQ(filtered, 1);
    EXPECT_FALSE(takesChanges);
    EXPECT_TRUE(bed.messages.shown().isEmpty()) << bed.messages.shown().first().text.toStdString();
}

// Rights that cannot be read refuse the form with one message that says so, never a second one
// blaming the group; the group's own refusal stays for rights that were read.
TEST(FormLauncher, ARefusalIsOneMessageNamingItsReason) {
    LauncherBed bed;
    bed.sdm->SecurityActive = true;
    bed.sdm->CurrentUser.group = QStringLiteral("GENEL");
    bed.sdm->CurrentUser.rightsLevel = 7;
    bed.Exec("INSERT INTO USERD (KODU,FORM,LISTE,YENILE,SEC) VALUES ('GENEL','Oda Listesi',0,0,0)");
    struct Case {
        int mode;
        bool readable;
        const char* shown;
    };
    const Case cases[] = {
        {0, true, "GENEL Kodlu Grup veya Kullanıcının Oda Listesi Formunu Açma Yetkisi Yok"},
        {1, true, "GENEL Kodlu Grup veya Kullanıcının Oda Listesi Formunu Açma Yetkisi Yok"},
        {0, false, "Kullanıcı yetkileri okunamadı; işleme izin verilmedi.\n"},
        {1, false, "Kullanıcı yetkileri okunamadı; işleme izin verilmedi.\n"}, // two checks, one message
    };
    for (const Case& c : cases) {
        if (!c.readable)
            bed.Exec("DROP TABLE IF EXISTS USERD");
        bed.messages.clearShown();
        EXPECT_EQ(bed.launcher.OpenListForm("TFOdaListesi", c.mode, false), 0);
        EXPECT_EQ(bed.launcher.OpenForm("FOdaListesi"), nullptr) << "refused";
        const auto shown = bed.messages.shown();
        ASSERT_EQ(shown.size(), 1) << c.mode << c.readable;
        EXPECT_TRUE(shown.first().text.startsWith(QString::fromUtf8(c.shown)))
            << shown.first().text.toStdString();
        EXPECT_EQ(shown.first().kind, c.readable ? MessageKind::MessageDialog : MessageKind::Error);
    }
}

// A list keeps the user's and the branch's conditions of its dataset under whatever the filter
// row adds: the rows they hide never show.
TEST(FormLauncher, AListShowsOnlyTheRowsItsUserAndBranchMaySee) {
    LauncherBed bed;
    bed.launcher.OpenListForm("TFKisitliOdaListesi", 0, false);
    auto* form = qobject_cast<TFStdAdo*>(bed.launcher.OpenForm("FKisitliOdaListesi"));
    ASSERT_NE(form, nullptr);
    const auto rooms = [&] {
        QStringList listed;
        for (form->tDBG().First(); !form->tDBG().Eof(); form->tDBG().Next())
            listed << form->tDBG().FieldByName("ODANO").AsString();
        return listed;
    };
    EXPECT_EQ(rooms(), QStringList({"101", "103"}));
    form->State().TabFilter = QStringLiteral("ODANO LIKE '10%'");
    form->RunListQuery();
    EXPECT_EQ(rooms(), QStringList({"101", "103"}));
    form->tDBG().eFilterOptions = TEFilterOptions(TeFilterOption::foNotUseSubeFilter);
    form->RunListQuery();
    EXPECT_EQ(rooms(), QStringList({"101", "103", "104"}));
}
