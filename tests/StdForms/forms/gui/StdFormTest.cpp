// A standard form of a second kind, beside the list form: a plain grid over its table with
// the record commands on a tool bar, as the grid form has. The launcher, the record side,
// the rights and the keys reach it through the base alone, on each engine (offscreen).
#include "StdForm.h"
#include "FormOutput.h"
#include "FormTabBar.h"
#include "LauncherTestBed.h"
#include "RecordPage.h"
#include "SqlStatements.h"
#include "StatementLog.h"
#include "StdRecordSide.h"
#include "TDDSet.h"
#include "TDDSetModel.h"
#include "TextTranslator.h"

#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

class TFOdaTablosu : public StdForm {
public:
    explicit TFOdaTablosu(FormContext& context) : StdForm(context) {
        setObjectName(QStringLiteral("FOdaTablosu"));
        SetCaption(QStringLiteral("Oda Tablosu"));
        tDBG().eTableName = QStringLiteral("ODALAR");
        tDBG().eOrder = QStringLiteral("ODANO");
        auto* page = new QVBoxLayout(TSG);
        auto* bar = new QToolBar(TSG);
        for (StdCommand command : {StdCommand::New, StdCommand::Edit, StdCommand::Delete, StdCommand::Select,
                                   StdCommand::Clone, StdCommand::Detail})
            bar->addAction(Command(command));
        page->addWidget(bar);
        page->addWidget(DBG);
        SetListModel(new TDDSetModel(tDBG()));
        DBG->setSelectionBehavior(QAbstractItemView::SelectRows);
        RecordSide().SetAutomaticRecordPage(true);
    }

    // The whole table, read again only when it is closed.
    void RunListQuery() override {
        PostPendingRow();
        if (!tDBG().Active())
            tDBG().Open();
        RecordNoShow();
    }
    void RecordNoShow() override {
        Counter = QStringLiteral("%1 / %2").arg(tDBG().CurrentRow() + 1).arg(tDBG().RecordCount());
    }

    QString Counter;

protected:
    void FormShow() override {
        OpenList();
        emit formShown();
        ShowPage(State().OpenMode);
        ApplyFormRights();
    }
};

// The second kind over a view without end: its list is a window, and counting it never ends.
class TFSayilar : public TFOdaTablosu {
public:
    explicit TFSayilar(FormContext& context) : TFOdaTablosu(context) {
        setObjectName(QStringLiteral("FSayilar"));
        tDBG().eTableName = QStringLiteral("SAYILAR");
        tDBG().eOrder.clear();
        tDBG().FetchBlockSize = 200;
    }
};

struct SecondFormBed : LauncherTestBed {
    SecondFormBed() {
        registry.Register<TFOdaTablosu>(QStringLiteral("TFOdaTablosu"));
        for (const char* room : {"101", "102", "103"})
            Exec(QStringLiteral("INSERT INTO ODALAR (ODANO, KAT) VALUES ('%1', 1)").arg(QLatin1String(room)));
    }
    int Rooms() { return Value(QStringLiteral("SELECT COUNT(*) FROM ODALAR")).toInt(); }

    static QLineEdit* Editor(StdForm& form, const QString& field) {
        return form.TSR->findChild<QLineEdit*>(QStringLiteral("ed") + field);
    }
};

void Type(QLineEdit* editor, const QString& text) {
    editor->setText(text);
    editor->setModified(true);
    emit editor->editingFinished();
}

} // namespace

TEST(StdForm, LauncherOpensASecondKindOnceAndPicksItsRecord) {
    SecondFormBed bed;
    EXPECT_EQ(bed.launcher.OpenListForm("TFOdaTablosu", 0, false), 0);
    QPointer<TFormML> open = bed.launcher.OpenForm("FOdaTablosu");
    ASSERT_TRUE(open);
    bed.launcher.OpenListForm("TFOdaTablosu", 0, false);
    EXPECT_EQ(bed.launcher.OpenForm("FOdaTablosu"), open.data());
    EXPECT_EQ(bed.launcher.TabBar()->count(), 1);
    open->close();

    bed.sdm->SelectedRecordKey = QStringLiteral("eski");
    int listed = 0;
    const int result =
        bed.WithModal<TFOdaTablosu>([&] { return bed.launcher.OpenSelectionForm("TFOdaTablosu", "KAT=1"); },
                                    [&](TFOdaTablosu& form) {
                                        listed = form.tDBG().RecordCount();
                                        form.DBG->setCurrentIndex(form.DBG->model()->index(2, 0));
                                        form.Command(StdCommand::Select)->trigger();
                                    });
    EXPECT_EQ(listed, 3);
    EXPECT_EQ(result, FormLauncher::RecordChosen);
    EXPECT_EQ(bed.sdm->SelectedRecordKey, "103");
}

// Mode 1 edits the row the filter finds; mode -1 is a record dialog that names the new key.
TEST(StdForm, RecordModesOfASecondKindEndWithTheSavedKey) {
    SecondFormBed bed;
    QString found;
    int page = -1;
    bed.WithModal<TFOdaTablosu>(
        [&] { return bed.launcher.OpenListForm("TFOdaTablosu", 1, true, "ODANO='102'"); },
        [&](TFOdaTablosu& form) {
            page = form.CurrentPage();
            found = SecondFormBed::Editor(form, "ODANO")->text();
            Type(SecondFormBed::Editor(form, "ACIKLAMA"), QStringLiteral("Deniz manzaralı"));
            form.RecordSide().Record().BtnKaydet->click();
        });
    EXPECT_EQ(page, StdForm::RecordPage);
    EXPECT_EQ(found, "102");
    EXPECT_EQ(bed.Value("SELECT ACIKLAMA FROM ODALAR WHERE ODANO='102'"), "Deniz manzaralı");
    EXPECT_EQ(bed.sdm->SelectedRecordKey, "102");

    const int result =
        bed.WithModal<TFOdaTablosu>([&] { return bed.launcher.OpenListForm("TFOdaTablosu", -1, true); },
                                    [&](TFOdaTablosu& form) {
                                        Type(SecondFormBed::Editor(form, "ODANO"), QStringLiteral("204"));
                                        form.RecordSide().Record().BtnKaydet->click();
                                    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(bed.sdm->SelectedRecordKey, "204");
    EXPECT_EQ(bed.Rooms(), 4);
}

// The commands on the form's own tool bar drive the record side: clone, save, delete.
TEST(StdForm, RecordCommandsOfASecondKindCloneSaveAndDelete) {
    SecondFormBed bed;
    TFOdaTablosu form(bed.context);
    form.show();
    form.DBG->setCurrentIndex(form.DBG->model()->index(0, 0));
    form.Command(StdCommand::Clone)->trigger();
    ASSERT_EQ(form.CurrentPage(), StdForm::RecordPage);
    Type(SecondFormBed::Editor(form, "ODANO"), QStringLiteral("105"));
    form.RecordSide().Record().BtnKaydet->click();
    EXPECT_EQ(form.CurrentPage(), StdForm::ListPage);
    EXPECT_EQ(bed.Value("SELECT KAT FROM ODALAR WHERE ODANO='105'"), "1");

    // Back on the list, the saved copy is the current row the list shows, and "Sil" takes it.
    EXPECT_EQ(form.DBG->currentIndex().row(), form.tDBG().CurrentRow());
    EXPECT_EQ(form.tDBG().FieldByName("ODANO").AsString(), "105");
    bed.messages.answerYes();
    form.Command(StdCommand::Delete)->trigger();
    EXPECT_EQ(bed.Rooms(), 3);
    EXPECT_EQ(bed.Value("SELECT COUNT(*) FROM ODALAR WHERE ODANO='105'"), "0");
    EXPECT_TRUE(bed.messages.texts(MessageKind::Error).isEmpty())
        << bed.messages.texts(MessageKind::Error).join('\n').toStdString();
}

// The group's row for the form switches its commands, whatever widget shows them.
TEST(StdForm, RightsSwitchTheCommandsOfASecondKind) {
    SecondFormBed bed;
    bed.sdm->SecurityActive = true;
    bed.sdm->CurrentUser.group = QStringLiteral("RESEPSİYON");
    bed.sdm->CurrentUser.rightsLevel = 4;
    bed.Exec(
        QStringLiteral("INSERT INTO USERD (KODU,FORM,LISTE,EKLE,YENILE,SIL,SEC,COGALT,YAZDIR,RAPOR,DETAY) "
                       "VALUES ('RESEPSİYON','Oda Tablosu',1,0,1,0,1,1,1,1,1)"));
    TFOdaTablosu form(bed.context);
    form.show();
    const std::pair<StdCommand, bool> expected[] = {
        {StdCommand::New, false},   {StdCommand::Edit, true},  {StdCommand::Delete, false},
        {StdCommand::Select, true}, {StdCommand::Clone, true}, {StdCommand::Detail, false}, // no detail page
    };
    for (const auto& [command, enabled] : expected)
        EXPECT_EQ(form.CommandEnabled(command), enabled) << form.Command(command)->objectName().toStdString();
    form.DBG->setCurrentIndex(form.DBG->model()->index(0, 0));
    form.Command(StdCommand::New)->trigger();
    EXPECT_EQ(form.CurrentPage(), StdForm::ListPage) << "a command without its right does nothing";
}

// The keys every standard form shares: End and Home in the list, Escape back to the list and
// then closing, Ctrl+Del swallowed, Enter moving on and refreshing the counter.
TEST(StdForm, KeysOfASecondKind) {
    SecondFormBed bed;
    TFOdaTablosu form(bed.context);
    form.show();
    QTest::keyClick(form.DBG, Qt::Key_End);
    EXPECT_EQ(form.tDBG().CurrentRow(), 2);
    EXPECT_EQ(form.DBG->currentIndex().row(), 2);
    QTest::keyClick(form.DBG, Qt::Key_Home);
    EXPECT_EQ(form.DBG->currentIndex().row(), 0);

    form.Counter.clear();
    form.DBG->setFocus();
    QTest::keyClick(form.DBG, Qt::Key_Return);
    EXPECT_EQ(form.Counter, "1 / 3");

    QTest::keyClick(form.DBG, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(bed.Rooms(), 3);
    EXPECT_TRUE(form.isVisible());

    form.Command(StdCommand::Edit)->trigger();
    ASSERT_EQ(form.CurrentPage(), StdForm::RecordPage);
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_EQ(form.CurrentPage(), StdForm::ListPage);
    EXPECT_TRUE(form.isVisible());
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
}

// A row edited in the list is saved before the list is read again.
TEST(StdForm, ListQueryOfASecondKindPostsTheEditedRowFirst) {
    SecondFormBed bed;
    TFOdaTablosu form(bed.context);
    form.show();
    form.tDBG().Edit();
    form.tDBG().FieldByName("ACIKLAMA").SetValue(QStringLiteral("Köşe oda"));
    form.RunListQuery();
    EXPECT_EQ(form.tDBG().State(), DataSetState::Browse);
    EXPECT_EQ(bed.Value("SELECT ACIKLAMA FROM ODALAR WHERE ODANO='101'"), "Köşe oda");
}

// An output that is there and counts the records it printed.
struct PrintCounter : FormOutput {
    int printed = 0;
    bool Available() const override { return true; }
    void PrintRecord(StdForm&) override { ++printed; }
};

// "Kaydet ve Ya&zdır" shows only with an output; it saves the record, even unchanged, then prints it.
TEST(StdForm, SaveAndPrintSavesTheRecordThenPrintsIt) {
    SecondFormBed bed;
    PrintCounter output;
    for (FormOutput* shown : {&FormOutput::None(), static_cast<FormOutput*>(&output)}) {
        FormContext context{*bed.sdm, *bed.services, *shown};
        TFOdaTablosu form(context);
        form.show();
        form.DBG->setCurrentIndex(form.DBG->model()->index(1, 0));
        form.Command(StdCommand::Edit)->trigger();
        ASSERT_EQ(form.CurrentPage(), StdForm::RecordPage);
        QPushButton* saveAndPrint = form.RecordSide().Record().KYaz;
        EXPECT_EQ(saveAndPrint->isVisible(), shown->Available());
        Type(SecondFormBed::Editor(form, "ACIKLAMA"), QStringLiteral("Bahçe tarafı"));
        saveAndPrint->click();
    }
    EXPECT_EQ(output.printed, 1);
    EXPECT_EQ(bed.Value("SELECT ACIKLAMA FROM ODALAR WHERE ODANO='102'"), "Bahçe tarafı");
}

// A translator that marks what it translated.
class MarkingTranslator : public TextTranslator {
public:
    using TextTranslator::TextTranslator;

protected:
    QString Lookup(const QString& text) const override { return QStringLiteral("EN:") + text; }
};

// The forms, the messages and the statements ask the one translator of the data module,
// which leaves texts as written for a Turkish user (empty or "TR" in any letter case).
TEST(StdForm, FormsMessagesAndStatementsShareOneTranslator) {
    SecondFormBed bed;
    bed.sdm->SetTranslator(std::make_unique<MarkingTranslator>(bed.sdm->UserLanguage));
    TFOdaTablosu form(bed.context);
    const QString text = QStringLiteral("Kayıt Yok!");
    const auto answers = [&] {
        return QStringList{form.TranslateText(text), bed.sdm->Messages().translated(text),
                           bed.sdm->Statements().TranslateText(text), bed.sdm->Log().TranslateText(text)};
    };
    for (const char* language : {"", "tr", "TR", "Tr"}) {
        bed.sdm->UserLanguage = QString::fromUtf8(language);
        bed.messages.setUserLanguage(bed.sdm->UserLanguage);
        EXPECT_EQ(answers(), QStringList(4, text)) << language;
        EXPECT_TRUE(form.UserIsTurkish()) << language;
    }
    bed.sdm->UserLanguage = QStringLiteral("en");
    bed.messages.setUserLanguage(bed.sdm->UserLanguage);
    EXPECT_EQ(answers(), QStringList(4, QStringLiteral("EN:") + text));
    EXPECT_FALSE(form.UserIsTurkish());
}

// Going to the end of a list whose count runs long shows "Kayıtlar okunuyor..." over the form
// after a moment; "İptal" stops the count, the dialog goes and the list stays as it was.
TEST(StdForm, ALongReadShowsItsProgressOverTheFormAndStops) {
    SecondFormBed bed;
    bed.Exec(
        QStringLiteral("CREATE VIEW SAYILAR AS WITH RECURSIVE N(SIRA) AS (SELECT 1 UNION ALL SELECT SIRA + 1 "
                       "FROM N WHERE SIRA < 2000000000) SELECT SIRA FROM N"));
    TFSayilar form(bed.context);
    form.show();
    ASSERT_EQ(form.tDBG().RecordCount(), 200);
    QPointer<QProgressDialog> shown;
    QString text;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto* dialog = form.findChild<QProgressDialog*>(QStringLiteral("ReadProgress"));
        if (!dialog || !dialog->isVisible() || shown)
            return;
        shown = dialog;
        text = dialog->labelText();
        dialog->findChild<QPushButton*>()->click();
    });
    user.start(20);
    QTest::keyClick(form.DBG, Qt::Key_End, Qt::ControlModifier);
    user.stop();
    EXPECT_EQ(text, QStringLiteral("Kayıtlar okunuyor..."));
    EXPECT_FALSE(shown); // closed when the read stopped
    EXPECT_FALSE(form.tDBG().Counted());
    EXPECT_EQ(form.tDBG().RecordCount(), 200);
    EXPECT_FALSE(form.tDBG().Reading());
}
