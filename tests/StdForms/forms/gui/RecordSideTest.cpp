// The record page of a standard form on each engine (offscreen): the automatic editors in
// Turkish forms, clone and delete through the buttons, a new record in record mode.
#include "ListFilterRow.h"
#include "RecordPage.h"
#include "RecordSideBed.h"
#include "RelatedRecordError.h"
#include "SqlDialect.h"
#include "StdRecordSide.h"
#include "TDDSet.h"
#include "TFStdAdo.h"

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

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
