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

namespace {

// The movements of an account, typed on its record page under its editors; a new movement
// belongs to the account on the page.
struct MovementBed : RecordSideBed {
    TDDSet lines;

    explicit MovementBed(const QString& columns = QStringLiteral(", ACIKLAMA NVARCHAR(50)")) {
        if (TestDatabase::engine() == SqlEngine::Sqlite)
            sdm->DB().execNative(QStringLiteral("PRAGMA foreign_keys = ON"));
        Exec(QStringLiteral("CREATE TABLE HAREKET (HAREKETID INT NOT NULL PRIMARY KEY, "
                            "CARIID INT REFERENCES CARI (CARIID)") +
             columns + QLatin1Char(')'));
        lines.setObjectName(QStringLiteral("tHAREKET"));
        lines.SetConnection(&sdm->DB());
        lines.SetMessages(&messages);
        lines.eTableName = QStringLiteral("HAREKET");
        lines.eOrder = QStringLiteral("HAREKETID");
    }
    // The record-detail grid of the form, its new rows linked to the form's current account.
    void Attach(TFStdAdo& form) {
        lines.OnNewRecord = [&form](TDDSet& line) {
            line.FieldByName(QStringLiteral("CARIID")).SetValue(form.tDBG().FieldByName("CARIID").Value());
        };
        form.RecordSide().SetRecordDetail(&lines);
    }
    int Lines(int account) {
        return Value(QStringLiteral("SELECT COUNT(*) FROM HAREKET WHERE CARIID=%1").arg(account)).toInt();
    }
};

// Keys typed into whatever has the focus, letters beyond ASCII too.
void TypeKeys(const QString& text) {
    for (const QChar letter : text)
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(letter),
                            Qt::NoModifier);
}

void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// Enter moves along the columns of a detail grid to the given one (pressed at most once a column).
void EnterTo(QTableView& grid, int column) {
    for (int pressed = 0; pressed < grid.model()->columnCount() && grid.currentIndex().column() != column;
         ++pressed)
        PressKey(Qt::Key_Return);
    ASSERT_EQ(grid.currentIndex().column(), column);
}

} // namespace

// Tab from the last box of a new record into its record-detail grid stores the record first;
// Enter walks the columns and starts a row after the last one, so two movements are typed and
// saved with the record. A missing mandatory field keeps the clerk in the box.
TEST(RecordSide, NewRecordIsStoredBeforeItsDetailRowsWhichEnterAppends) {
    MovementBed bed;
    TFCariListesi form(bed.context);
    bed.Attach(form);
    ShowActive(form);
    form.NewRec->click();
    TypeInto(RecordSideBed::Editor(form, "KODU"), "B2");
    RecordSideBed::Editor(form, "TARIH")->setFocus();
    PressKey(Qt::Key_Tab);
    QTableView& grid = *form.RecordSide().Record().RDBD;
    ASSERT_EQ(QApplication::focusWidget(), &grid);
    EXPECT_EQ(bed.Rows(), 2);
    EXPECT_EQ(form.tDBG().State(), DataSetState::Edit);
    const int text = qobject_cast<ListGridModel*>(grid.model())->ColumnOf("ACIKLAMA");
    for (const QString& line : {QStringLiteral("Kira"), QStringLiteral("Depozito")}) {
        PressKey(Qt::Key_Return); // a new row (at the last column, or in the empty grid)
        EnterTo(grid, text);
        TypeKeys(line);
    }
    EXPECT_EQ(bed.lines.RecordCount(), 2);
    form.RecordSide().Record().BtnKaydet->click();
    EXPECT_EQ(form.CurrentPage(), 0);
    EXPECT_EQ(bed.Lines(2), 2);
    EXPECT_EQ(bed.Value("SELECT ACIKLAMA FROM HAREKET WHERE CARIID=2 ORDER BY HAREKETID DESC"), "Depozito");
    EXPECT_TRUE(bed.messages.shown().isEmpty()) << bed.messages.shown().first().text.toStdString();
}

TEST(RecordSide, NewRecordMissingAMandatoryFieldIsNotStoredWhenItsDetailGridIsEntered) {
    MovementBed bed;
    bed.MakeKoduMandatory();
    TFCariListesi form(bed.context);
    bed.Attach(form);
    ShowActive(form);
    form.NewRec->click();
    QLineEdit* last = RecordSideBed::Editor(form, "TARIH");
    last->setFocus();
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(bed.messages.texts(MessageKind::Error).size(), 1);
    EXPECT_EQ(QApplication::focusWidget(), last);
    EXPECT_EQ(bed.Rows(), 1);
    EXPECT_EQ(form.tDBG().State(), DataSetState::Insert);
}

// Enter in the detail page's grid walks its columns and appends a row after the last one;
// Ctrl+Enter on the record-detail grid's ellipsis column presses its button.
TEST(RecordSide, EnterWalksTheDetailGridAndCtrlEnterPressesTheEllipsis) {
    {
        MovementBed bed;
        TFCariHareket form(bed.context, bed.lines);
        ShowActive(form);
        form.BtnDetay->click();
        DetailPage& page = form.RecordSide().Detail();
        page.BtnAdd->click();
        ASSERT_EQ(QApplication::focusWidget(), page.DBD);
        page.DBD->setCurrentIndex(page.DBD->model()->index(0, 0));
        PressKey(Qt::Key_Return);
        EXPECT_EQ(page.DBD->currentIndex().column(), 1);
        EnterTo(*page.DBD, page.DBD->model()->columnCount() - 1);
        TypeKeys("Kira");
        PressKey(Qt::Key_Return);
        EXPECT_EQ(bed.lines.RecordCount(), 2);
        EXPECT_EQ(page.DBD->currentIndex(), page.DBD->model()->index(1, 0));
        EXPECT_EQ(bed.Value("SELECT COUNT(*) FROM HAREKET WHERE ACIKLAMA='Kira'"), "1");
    }
    {
        MovementBed bed;
        bed.Exec(QStringLiteral("INSERT INTO HAREKET (HAREKETID, CARIID, ACIKLAMA) VALUES (1, 1, 'Kira')"));
        TFCariListesi form(bed.context);
        bed.Attach(form);
        ShowActive(form);
        form.EditRec->click();
        RecordPage& page = form.RecordSide().Record();
        QSignalSpy pressed(&page, &RecordPage::editButtonClicked);
        page.RDBD->setFocus();
        page.RDBD->setCurrentIndex(page.RDBD->model()->index(0, 0)); // the first column has the button
        PressKey(Qt::Key_Return, Qt::ControlModifier);
        ASSERT_EQ(pressed.size(), 1);
        EXPECT_EQ(pressed[0][0].toString(), "HAREKETID");
        EXPECT_EQ(pressed[0][1].toInt(), 0);
    }
}

// A detail or record-detail table that lacks a column of its dataset offers the table repair,
// which adds the column and opens the grid.
TEST(RecordSide, DetailTablesThatCannotBeOpenedOfferTheRepair) {
    for (const bool recordDetail : {false, true}) {
        MovementBed bed{QString()}; // HAREKET without ACIKLAMA
        bed.lines.PersistentFields = {{QStringLiteral("HAREKETID"), FieldKind::Integer},
                                      {QStringLiteral("CARIID"), FieldKind::Integer},
                                      {QStringLiteral("ACIKLAMA"), FieldKind::String, 50}};
        TFCariListesi form(bed.context);
        recordDetail ? bed.Attach(form) : form.RecordSide().SetDetail(&bed.lines);
        ShowActive(form);
        bed.messages.answerYes();
        recordDetail ? form.EditRec->click() : form.BtnDetay->click();
        EXPECT_EQ(form.CurrentPage(), recordDetail ? 1 : 2) << recordDetail;
        ASSERT_FALSE(bed.messages.shown().isEmpty()) << recordDetail;
        EXPECT_TRUE(bed.messages.shown().first().text.startsWith(
            "Table Açılamadı, Yapısı Kontrol Edilip Versiyon Düzeltilsin mi?\rHata Mesajı : "))
            << recordDetail;
        EXPECT_TRUE(bed.lines.Active()) << recordDetail;
        EXPECT_EQ(bed.Value("SELECT COUNT(ACIKLAMA) FROM HAREKET"), "0") << recordDetail;
    }
}

// Opened on its record page the form puts the cursor in the first box; on its detail page in
// the detail search box.
TEST(RecordSide, RecordAndDetailModesStartInTheirFirstBox) {
    {
        RecordSideBed bed;
        QWidget* focused = nullptr;
        QWidget* first = nullptr;
        whenModalOpens([&](QWidget* dialog) {
            auto& form = *qobject_cast<TFStdAdo*>(dialog);
            focused = form.focusWidget();
            first = RecordSideBed::Editor(form, "CARIID");
            form.reject();
        });
        bed.launcher.OpenListForm("TFCariListesi", 1, true, "CARIID=1");
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(focused, first);
    }
    {
        MovementBed bed;
        TFCariHareket form(bed.context, bed.lines);
        form.State().OpenMode = 2;
        form.show();
        EXPECT_EQ(form.focusWidget(), form.RecordSide().Detail().EAraD);
    }
}

// "Vazgeç" (or Esc) on the question about unsaved changes goes back to the edit as it was,
// whichever way the clerk tried to leave it; Evet then saves it.
TEST(RecordSide, VazgecOnTheUnsavedQuestionReturnsToTheEdit) {
    const struct {
        const char* how;
        std::function<void(TFStdAdo&)> leave;
    } cases[] = {
        {"Esc", [](TFStdAdo& form) { QTest::keyClick(RecordSideBed::Editor(form, "ADI"), Qt::Key_Escape); }},
        {"close", [](TFStdAdo& form) { form.close(); }},
        {"Sonraki", [](TFStdAdo& form) { form.RecordSide().Record().BtnSonraki->click(); }},
    };
    for (const auto& c : cases) {
        RecordSideBed bed;
        bed.Exec(QStringLiteral("INSERT INTO CARI (CARIID, KODU, ADI) VALUES (2, 'B1', 'Ayşe')"));
        TFCariListesi form(bed.context);
        ShowActive(form);
        form.EditRec->click();
        TypeInto(RecordSideBed::Editor(form, "ADI"), "Nazan");
        bed.messages.answerCancel();
        c.leave(form);
        EXPECT_EQ(bed.messages.texts(MessageKind::Confirmation), QStringList{UnsavedQuestion}) << c.how;
        EXPECT_TRUE(form.isVisible()) << c.how;
        EXPECT_EQ(form.CurrentPage(), 1) << c.how;
        EXPECT_EQ(form.tDBG().CurrentRow(), 0) << c.how;
        EXPECT_EQ(RecordSideBed::Editor(form, "ADI")->text(), "Nazan") << c.how;
        EXPECT_EQ(bed.StoredName(), "Şule") << c.how;
        form.RecordSide().Record().BtnKaydet->click();
        EXPECT_EQ(bed.StoredName(), "Nazan") << c.how;
    }
}

// "Sonraki" and "Önceki" ask about a changed row as Esc does: Evet saves it, Hayır drops it,
// and either way the neighbouring row shows.
TEST(RecordSide, NextAndPreviousAskBeforeTheChangedRowIsStored) {
    const struct {
        bool save;
        const char* button;
        int startRow;
        const char* shownName; // the ADI box on the row moved to
    } cases[] = {
        {true, "BtnSonraki", 0, "Ayşe"}, {false, "BtnSonraki", 0, "Ayşe"}, {false, "BtnOnceki", 1, "Şule"}};
    for (const auto& c : cases) {
        RecordSideBed bed;
        bed.Exec(QStringLiteral("INSERT INTO CARI (CARIID, KODU, ADI) VALUES (2, 'B1', 'Ayşe')"));
        TFCariListesi form(bed.context);
        ShowActive(form);
        form.DBG->selectRow(c.startRow);
        form.EditRec->click();
        const QString before = RecordSideBed::Editor(form, "ADI")->text();
        TypeInto(RecordSideBed::Editor(form, "ADI"), "Nazan");
        c.save ? bed.messages.answerYes() : bed.messages.answerNo();
        form.TSR->findChild<QPushButton*>(QString::fromUtf8(c.button))->click();
        EXPECT_EQ(bed.messages.texts(MessageKind::Confirmation), QStringList{UnsavedQuestion}) << c.button;
        const int changedId = c.startRow + 1;
        EXPECT_EQ(bed.Value(QStringLiteral("SELECT ADI FROM CARI WHERE CARIID=%1").arg(changedId)),
                  c.save ? QStringLiteral("Nazan") : before)
            << c.button;
        EXPECT_EQ(form.tDBG().CurrentRow(), 1 - c.startRow) << c.button;
        EXPECT_EQ(RecordSideBed::Editor(form, "ADI")->text(), QString::fromUtf8(c.shownName)) << c.button;
    }
}
