// The record page of a standard form on each engine (offscreen): the automatic editors in
// Turkish forms, clone and delete through the buttons, a new record in record mode.
#include "DetailPage.h"
#include "ListFilterRow.h"
#include "ListGridModel.h"
#include "RecordPage.h"
#include "RecordSideBed.h"
#include "RelatedRecordError.h"
#include "SqlDialect.h"
#include "StdRecordSide.h"
#include "TDDSet.h"
#include "TFStdAdo.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The list over CARI with the movements of the chosen account on its detail page.
class TFCariHareket : public TFCariListesi {
public:
    TFCariHareket(FormContext& context, TDDSet& movements) : TFCariListesi(context) {
        movements.setObjectName(QStringLiteral("tHAREKET"));
        movements.SetConnection(&context.DB());
        movements.SetMessages(&context.Messages());
        movements.eTableName = QStringLiteral("HAREKET");
        movements.eOrder = QStringLiteral("HAREKETID");
        RecordSide().SetDetail(&movements);
    }
};

// Shows the form as the active window, so that its mnemonics and shortcuts reach it.
void ShowActive(QWidget& form) {
    form.show();
    QApplication::setActiveWindow(&form);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
}

// Types into a box of the record page and leaves the cursor there, as a clerk does before a key.
void TypeInto(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

const QString UnsavedQuestion =
    QStringLiteral("Yaptığınız Değişiklikler Kaydedilmedi; Kaydetmek İster misiniz ?");

} // namespace

TEST(RecordSide, CloneAndDeleteThroughTheButtons) {
    RecordSideBed bed;
    TFCariListesi form(bed.context);
    form.show();
    ASSERT_EQ(form.tDBG().RecordCount(), 1);
    form.CloneRec->click();
    EXPECT_EQ(form.CurrentPage(), 1);
    EXPECT_EQ(RecordSideBed::Editor(form, "ADI")->text(), "Şule");
    EXPECT_EQ(RecordSideBed::Editor(form, "CARIID")->text(), "2");
    form.RecordSide().Record().BtnKaydet->click();
    EXPECT_EQ(form.CurrentPage(), 0);
    EXPECT_EQ(bed.Rows(), 2);

    form.DBG->selectRow(1);
    bed.messages.answerYes();
    form.DeleteRec->click();
    EXPECT_EQ(bed.Rows(), 1);
    EXPECT_EQ(bed.messages.unusedAnswers(), 0);
    EXPECT_TRUE(bed.messages.texts(MessageKind::Error).isEmpty())
        << bed.messages.texts(MessageKind::Error).join('\n').toStdString();
}

// A row another table still refers to stays, and the message names that table.
TEST(RecordSide, DeleteOfAReferencedRowNamesTheRelatedTable) {
    RecordSideBed bed;
    if (TestDatabase::engine() == SqlEngine::Sqlite)
        bed.sdm->DB().execNative(QStringLiteral("PRAGMA foreign_keys = ON"));
    bed.Exec(QStringLiteral("CREATE TABLE HAREKET (HAREKETID INT NOT NULL PRIMARY KEY, "
                            "CARIID INT REFERENCES CARI (CARIID))"));
    bed.Exec(QStringLiteral("INSERT INTO HAREKET (HAREKETID, CARIID) VALUES (1, 1)"));
    TFCariListesi form(bed.context);
    form.show();
    bed.messages.answerYes();
    form.DeleteRec->click();
    EXPECT_EQ(bed.Rows(), 1);
    EXPECT_EQ(form.tDBG().RecordCount(), 1);
    EXPECT_EQ(bed.messages.texts(MessageKind::Error), QStringList{RelatedRecordError::Prefix() + "HAREKET"});
}

// One label and editor per field; dates and numbers are typed the Turkish way.
TEST(RecordSide, AutomaticRecordPageTakesTurkishDatesAndNumbers) {
    RecordSideBed bed;
    TFCariListesi form(bed.context);
    form.show();
    form.EditRec->click();
    ASSERT_EQ(form.CurrentPage(), 1);
    EXPECT_EQ(form.TSR->findChild<QLabel*>("lbTARIH")->text(), "TARIH ");
    EXPECT_EQ(RecordSideBed::Editor(form, "TUTAR")->text(), "10,5");
    RecordSideBed::Editor(form, "TARIH")->setText("05.03.2026 14:20");
    RecordSideBed::Editor(form, "TARIH")->setModified(true);
    emit RecordSideBed::Editor(form, "TARIH")->editingFinished();
    RecordSideBed::Editor(form, "TUTAR")->setText("1.234,5");
    RecordSideBed::Editor(form, "TUTAR")->setModified(true);
    emit RecordSideBed::Editor(form, "TUTAR")->editingFinished();
    form.RecordSide().Record().BtnKaydet->click();
    EXPECT_DOUBLE_EQ(bed.Value("SELECT TUTAR FROM CARI WHERE CARIID=1").toDouble(), 1234.5);
    EXPECT_TRUE(bed.Value("SELECT TARIH FROM CARI WHERE CARIID=1")
                    .replace(QLatin1Char('T'), QLatin1Char(' '))
                    .startsWith("2026-03-05 14:20"));

    RecordSideBed::Editor(form, "TARIH")->setText("31.02.2026");
    RecordSideBed::Editor(form, "TARIH")->setModified(true);
    emit RecordSideBed::Editor(form, "TARIH")->editingFinished();
    EXPECT_EQ(bed.messages.texts(MessageKind::Error), QStringList{"'31.02.2026' geçerli bir tarih değildir"});
}

// Opened for a new record, the form is a record dialog: saving ends it and names the new key.
TEST(RecordSide, NewRecordInRecordModeEndsTheFormWithItsKey) {
    RecordSideBed bed;
    int pageShown = -1;
    whenModalOpens([&](QWidget* dialog) {
        auto& form = *qobject_cast<TFStdAdo*>(dialog);
        pageShown = form.CurrentPage();
        QLineEdit* code = RecordSideBed::Editor(form, "KODU");
        code->setText("Ç2");
        code->setModified(true);
        emit code->editingFinished();
        form.RecordSide().Record().BtnKaydet->click();
    });
    EXPECT_EQ(bed.launcher.OpenListForm("TFCariListesi", -1, true), QDialog::Accepted);
    EXPECT_EQ(pageShown, 1);
    EXPECT_EQ(bed.sdm->SelectedRecordKey, "2");
    EXPECT_EQ(bed.Value("SELECT KODU FROM CARI WHERE CARIID=2"), "Ç2");
}

// Ctrl+Ins in an editor of the record page saves the row and starts the next one, except in
// the forms whose rows are parts of a document.
TEST(RecordSide, CtrlInsSavesAndStartsANewRecordExceptInDocumentForms) {
    RecordSideBed bed;
    const struct {
        const char* name;
        bool saves;
    } cases[] = {{"FCariListesi", true}, {"FSiparis", false}};
    for (const auto& c : cases) {
        const int rowsBefore = bed.Rows();
        TFCariListesi form(bed.context);
        form.setObjectName(QString::fromUtf8(c.name));
        form.show();
        form.NewRec->click();
        form.tDBG().FieldByName("KODU").SetValue(QStringLiteral("B2"));
        QTest::keyClick(RecordSideBed::Editor(form, "ADI"), Qt::Key_Insert, Qt::ControlModifier);
        EXPECT_EQ(bed.Rows(), rowsBefore + (c.saves ? 1 : 0)) << c.name;
        EXPECT_EQ(form.CurrentPage(), 1) << c.name;
        EXPECT_EQ(form.tDBG().State(), DataSetState::Insert) << c.name;
        EXPECT_EQ(form.tDBG().FieldByName("KODU").IsNull(), c.saves) << c.name;
        form.tDBG().Cancel();
    }
    EXPECT_EQ(bed.Value("SELECT KODU FROM CARI WHERE CARIID=2"), "B2");
}

// In select mode " Se&ç" chosen while a filter box holds text lists first; Enter on the
// button, like its click, picks the current row.
TEST(RecordSide, SelectModeFiltersFromATypedBoxAndEnterOnTheButtonPicks) {
    RecordSideBed bed;
    bed.Exec(QStringLiteral("INSERT INTO CARI (CARIID, KODU, ADI) VALUES (2, 'B1', 'Ayşe')"));
    TFCariListesi form(bed.context);
    form.State().SelectRequested = true;
    form.show();
    ASSERT_EQ(form.tDBG().RecordCount(), 2);
    QLineEdit* box = form.FilterRow().Box(QStringLiteral("KODU"));
    box->setText(QStringLiteral("B"));
    box->setFocus();
    form.SelectRec->click();
    EXPECT_EQ(form.tDBG().RecordCount(), 1);
    EXPECT_FALSE(form.State().RecordSelected);
    EXPECT_TRUE(form.isVisible());

    form.SelectRec->setFocus();
    QTest::keyClick(form.SelectRec, Qt::Key_Return);
    EXPECT_TRUE(form.State().RecordSelected);
    EXPECT_EQ(form.result(), 99);
    EXPECT_EQ(bed.sdm->SelectedRecordKey, "2");
}

// A record page button pressed by its Alt letter leaves the cursor in the box just typed into;
// saving takes what the box holds, cancelling drops it.
TEST(RecordSide, ButtonsPressedByTheirLetterTakeTheValueStillBeingTyped) {
    struct Case {
        const char* button;
        Qt::Key letter;
        const char* stored; // ADI afterwards
        int page;           // the page shown afterwards
    };
    const Case cases[] = {
        {"BtnKaydet", Qt::Key_K, "Nazan", 0},
        {"BitBtn10", Qt::Key_Y, "Nazan", 1}, // saved, and a new record is started
        {"BtnVazgec", Qt::Key_V, "Şule", 0},
    };
    for (const Case& c : cases) {
        RecordSideBed bed;
        TFCariListesi form(bed.context);
        ShowActive(form);
        form.EditRec->click();
        TypeInto(RecordSideBed::Editor(form, "ADI"), "Nazan");
        auto* button = form.TSR->findChild<QPushButton*>(QString::fromUtf8(c.button));
        QSignalSpy clicked(button, &QPushButton::clicked);
        QTest::keyClick(RecordSideBed::Editor(form, "ADI"), c.letter, Qt::AltModifier);
        ASSERT_TRUE(clicked.wait()) << c.button;
        EXPECT_EQ(bed.StoredName(), QString::fromUtf8(c.stored)) << c.button;
        EXPECT_EQ(form.CurrentPage(), c.page) << c.button;
        EXPECT_EQ(bed.Rows(), 1) << c.button;
        if (c.page == 0) {
            form.EditRec->click(); // the box shows what is stored, nothing typed before
            EXPECT_EQ(RecordSideBed::Editor(form, "ADI")->text(), QString::fromUtf8(c.stored)) << c.button;
        }
        EXPECT_TRUE(bed.messages.shown().isEmpty()) << c.button;
    }
}

// Esc while a row is being edited never stores it unasked: the clerk is asked, a save checks
// the mandatory fields, and "Hayır" drops the change. Esc leaves only once nothing is edited.
TEST(RecordSide, EscWithARowBeingEditedAsksBeforeAnythingIsStored) {
    // On the list page, a row changed in the grid.
    {
        RecordSideBed bed;
        TFCariListesi form(bed.context);
        ShowActive(form);
        ASSERT_TRUE(
            form.GridModel().setData(form.GridModel().index(0, form.GridModel().ColumnOf("ADI")), "X"));
        bed.messages.answerNo();
        QTest::keyClick(form.DBG, Qt::Key_Escape);
        EXPECT_EQ(bed.messages.texts(MessageKind::Confirmation), QStringList{UnsavedQuestion});
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(bed.StoredName(), "Şule");
        QTest::keyClick(form.DBG, Qt::Key_Escape);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(bed.StoredName(), "Şule");
    }
    // On the record page, a mandatory field emptied: "Evet" is refused and the page stays;
    // "Hayır" drops the change and goes back to the list.
    {
        RecordSideBed bed;
        bed.MakeKoduMandatory();
        TFCariListesi form(bed.context);
        ShowActive(form);
        form.EditRec->click();
        TypeInto(RecordSideBed::Editor(form, "ADI"), "Nazan");
        RecordSideBed::Editor(form, "KODU")->clear();
        RecordSideBed::Editor(form, "KODU")->setModified(true);
        bed.messages.answerYes();
        QTest::keyClick(RecordSideBed::Editor(form, "KODU"), Qt::Key_Escape);
        EXPECT_EQ(form.CurrentPage(), 1);
        EXPECT_EQ(bed.messages.texts(MessageKind::Error).size(), 1);
        EXPECT_EQ(bed.StoredName(), "Şule");
        bed.messages.answerNo();
        QTest::keyClick(RecordSideBed::Editor(form, "KODU"), Qt::Key_Escape);
        EXPECT_EQ(form.CurrentPage(), 0);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(bed.StoredName(), "Şule");
        EXPECT_EQ(bed.Value("SELECT KODU FROM CARI WHERE CARIID=1"), "A1");
        EXPECT_EQ(bed.messages.texts(MessageKind::Confirmation), QStringList(2, UnsavedQuestion));
    }
}

// Opened as a record dialog, Esc asks; "Hayır" closes it without saving, "Evet" saves and ends it.
TEST(RecordSide, EscInRecordModeSavesOnlyWhenTheClerkSaysSo) {
    for (const bool save : {false, true}) {
        RecordSideBed bed;
        int result = -1;
        whenModalOpens([&](QWidget* dialog) {
            auto& form = *qobject_cast<TFStdAdo*>(dialog);
            TypeInto(RecordSideBed::Editor(form, "ADI"), "Nazan");
            save ? bed.messages.answerYes() : bed.messages.answerNo();
            QTest::keyClick(RecordSideBed::Editor(form, "ADI"), Qt::Key_Escape);
        });
        result = bed.launcher.OpenListForm("TFCariListesi", 1, true, "CARIID=1");
        EXPECT_EQ(result, save ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(bed.StoredName(), save ? "Nazan" : "Şule");
        EXPECT_EQ(bed.messages.texts(MessageKind::Confirmation), QStringList{UnsavedQuestion});
    }
}

// Leaving the detail page with a row still being typed asks whether to save it, and does as told.
TEST(RecordSide, LeavingTheDetailPageAsksAboutItsUnsavedRows) {
    for (const bool save : {true, false}) {
        RecordSideBed bed;
        bed.Exec(QStringLiteral("CREATE TABLE HAREKET (HAREKETID INT NOT NULL PRIMARY KEY, CARIID INT, "
                                "ACIKLAMA NVARCHAR(50))"));
        TDDSet movements;
        TFCariHareket form(bed.context, movements);
        ShowActive(form);
        form.BtnDetay->click();
        ASSERT_EQ(form.CurrentPage(), 2);
        DetailPage& page = form.RecordSide().Detail();
        page.BtnAdd->click();
        const QModelIndex cell = page.DBD->model()->index(0, movements.FieldIndex("ACIKLAMA"));
        page.DBD->setCurrentIndex(cell);
        page.DBD->edit(cell);
        ASSERT_NE(page.DBD->indexWidget(cell), nullptr);
        QTest::keyClicks(page.DBD->indexWidget(cell), "Kira");
        save ? bed.messages.answerYes() : bed.messages.answerNo();
        page.BitBtn1->click();
        EXPECT_EQ(form.CurrentPage(), 0);
        EXPECT_EQ(bed.messages.texts(MessageKind::Confirmation), QStringList{UnsavedQuestion});
        EXPECT_EQ(bed.Value("SELECT COUNT(*) FROM HAREKET WHERE ACIKLAMA='Kira'"), save ? "1" : "0");
    }
}
