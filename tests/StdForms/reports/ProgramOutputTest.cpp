#include "ProgramOutput.h"
#include "FormBed.h"
#include "TFCikti.h"
#include "TFLCTuru.h"
#include "XlsxReadBack.h"

#include <QButtonGroup>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

struct OutputBed : FormBed {
    explicit OutputBed(int rows) : FormBed(rows) {}

    QString Folder() { return home.ProgramFolder(QStringLiteral("EXPORT")); }
    QStringList opened;
    // The chooser's answer, and the types it was preset with.
    std::optional<int> choice = 2;
    QList<int> presets;
    QString savePath;
    ProgramOutput output{[this](const QString& path) {
                             opened << path;
                             return true;
                         },
                         [this](QWidget*, int current, const QList<int>&) {
                             presets << current;
                             return choice;
                         },
                         [this](QWidget*, const QString&) { return savePath; }};
    FormContext outputContext{*sdm, *services, output};
};

// "&Listele" of a list writes the list as its grid shows it (the design's columns, their
// captions, a code as its word) to the EXPORT folder and opens it; only the entries the
// output serves are shown.
TEST(ProgramOutput, ListOutputExportsTheGridsColumnsAndOpensTheFile) {
    OutputBed bed(3);
    bed.WriteDesign("[Alanlar]\nSIRA=Sıra,40\nKAT=Kat,40\nTARIH=Tarih,80\n");
    FDeneme form(bed.outputContext);
    form.SetValueText(QStringLiteral("KAT"), [](const QVariant& value) {
        return value.toInt() == 0 ? QStringLiteral("Zemin") : QStringLiteral("Üst");
    });
    form.SetDisplayFormat(QStringLiteral("TARIH"), QStringLiteral("dd.MM.yyyy HH:mm"));
    form.show();
    EXPECT_TRUE(form.Report->isVisible());
    EXPECT_FALSE(form.PrintRec->isVisible());

    bed.messages.answerYes();
    form.Report->click();
    EXPECT_EQ(bed.messages.texts(MessageKind::YesNoCancel),
              QStringList({"Deneme Listesi Yazdırılacaktır. Emin misiniz ? "}));
    const QString path = bed.Folder() + QStringLiteral("Deneme Listesi.xlsx");
    ASSERT_EQ(bed.opened, QStringList({path}));
    const XlsxReadBack book = XlsxReadBack::Read(path);
    ASSERT_TRUE(book.error.isEmpty()) << book.error.toStdString();
    EXPECT_EQ(book.Text("A3"), QStringLiteral("Deneme Listesi"));
    EXPECT_EQ(book.Text("A5"), QStringLiteral("Sıra"));
    EXPECT_EQ(book.Text("B5"), QStringLiteral("Kat"));
    EXPECT_EQ(book.Text("C5"), QStringLiteral("Tarih"));
    EXPECT_FALSE(book.cells.contains(QStringLiteral("D5")));
    EXPECT_EQ(book.cells.value("A6"), (XlsxCell{{}, QStringLiteral("1"), {}}));
    EXPECT_EQ(book.Text("B6"), QStringLiteral("Üst"));
    EXPECT_EQ(book.Text("B8"), QStringLiteral("Zemin"));
    EXPECT_EQ(book.cells.value("C6").type, QString());
    EXPECT_EQ(book.cells.value("A9").formula, QStringLiteral("SUM(A6:A8)"));
}

// Without rows there is nothing to ask and nothing written; a station that keeps the file
// closed is told where it is.
TEST(ProgramOutput, EmptyListIsRefusedAndAFileKeptClosedIsNamed) {
    {
        OutputBed bed(0);
        FDeneme form(bed.outputContext);
        form.show();
        form.Report->click();
        EXPECT_EQ(bed.messages.texts(MessageKind::Error), QStringList({"Yazdırılacak Kayıt Yok ! "}));
        EXPECT_TRUE(bed.messages.texts(MessageKind::YesNoCancel).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(bed.Folder() + QStringLiteral("Deneme Listesi.xlsx")));
    }
    OutputBed bed(2);
    bed.sdm->Settings().WriteWorkstationConfigValue(
        QStringLiteral("Excel"), QStringLiteral("Exceli acmadan kaydet"), QStringLiteral("1"));
    FDeneme form(bed.outputContext);
    form.show();
    bed.messages.answerNo();
    form.Report->click();
    EXPECT_FALSE(QFileInfo::exists(bed.Folder() + QStringLiteral("Deneme Listesi.xlsx")));
    bed.messages.answerYes();
    form.Report->click();
    EXPECT_TRUE(bed.opened.isEmpty());
    EXPECT_EQ(bed.messages.texts(MessageKind::PlainMessage),
              QStringList({"Dosya kaydedildi : " + bed.Folder() + "Deneme Listesi.xlsx"}));
}

// The list filled into its text layout (made from the grid when missing) in the report text
// window, or saved to a text file; the chooser starts from the workstation's output type and
// keeps what was chosen until the program ends.
TEST(ProgramOutput, ListGoesThroughItsLayoutToTheTextWindowOrAFile) {
    OutputBed bed(3);
    bed.sdm->Settings().WriteWorkstationConfigValue(
        QStringLiteral("Printer"),
        QStringLiteral("Listeden Çıktı Türü (0:EkranI 1:EkranII 2:Excel 3:Dosya 5:XML 9:Yazici)"),
        QStringLiteral("x"));
    bed.WriteDesign("[Alanlar]\nSIRA=Sıra,40\nADI=Adı,80\n");
    FDeneme form(bed.outputContext);
    form.show();
    bed.choice = 0;
    bed.messages.answerYes();
    form.Report->click();
    EXPECT_TRUE(QFileInfo::exists(bed.home.filePath(QStringLiteral("Tsr/FDeneme.Lst"))));
    auto* window = form.findChild<TFCikti*>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("FDeneme.Lst"));
    const QStringList shown = window->M->toPlainText().split(QLatin1Char('\n'));
    EXPECT_TRUE(shown.first().isEmpty());
    EXPECT_TRUE(window->M->toPlainText().contains(QStringLiteral("Sıra")));
    EXPECT_TRUE(window->M->toPlainText().contains(QStringLiteral("K0003")));
    EXPECT_TRUE(window->M->toPlainText().contains(QStringLiteral(" Listelenen    3")));
    EXPECT_TRUE(window->M->isReadOnly());
    window->close();

    bed.choice = 3;
    bed.savePath = bed.folder.filePath(QStringLiteral("liste.txt"));
    bed.messages.answerYes();
    form.Report->click();
    QFile saved(bed.savePath);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(saved.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("K0001")));
    EXPECT_EQ(text.count(QStringLiteral("K000")), 3);

    // Closing the chooser asks nothing.
    bed.choice = std::nullopt;
    form.Report->click();
    EXPECT_EQ(bed.presets, QList<int>({0, 0, 3}));
    EXPECT_EQ(bed.messages.unusedAnswers(), 0);
    EXPECT_EQ(bed.messages.texts(MessageKind::YesNoCancel).size(), 2);
}

// The chooser shows its six types preset with the one in force, the ones the list cannot
// serve disabled.
TEST(ProgramOutput, ChooserPresetsTheTypeInForce) {
    TFLCTuru chooser(3, {0, 2, 3, 4});
    EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Çıktı Türünü Seçiniz"));
    EXPECT_EQ(chooser.Kind->buttons().size(), 6);
    EXPECT_EQ(chooser.Choice(), 3);
    EXPECT_FALSE(chooser.Kind->button(1)->isEnabled());
    EXPECT_FALSE(chooser.Kind->button(5)->isEnabled());
    EXPECT_EQ(chooser.Kind->button(2)->text(), QStringLiteral("&3-Excel Çıktısı"));
    chooser.Kind->button(2)->click();
    EXPECT_EQ(chooser.Choice(), 2);
    TFLCTuru unserved(5, {0, 2});
    EXPECT_EQ(unserved.Choice(), 0);
}

// The text window saves its text after asking.
TEST(ProgramOutput, TextWindowSavesItsTextAfterAsking) {
    OutputBed bed(0);
    TFCikti window(QStringLiteral("FDeneme.Lst"), {QStringLiteral("Başlık"), QStringLiteral(" 101  Şükrü")},
                   bed.sdm->Settings(), bed.messages, bed.home.ProgramFolder(QStringLiteral("Text")));
    const QString path = bed.home.ProgramFolder(QStringLiteral("Text")) + QStringLiteral("rapor.txt");
    bed.messages.answerNo();
    EXPECT_FALSE(window.SaveTo(path));
    EXPECT_FALSE(QFileInfo::exists(path));
    bed.messages.answerYes();
    EXPECT_TRUE(window.SaveTo(path));
    EXPECT_EQ(bed.messages.texts(MessageKind::Confirmation).last(),
              QStringLiteral("rapor.txt Kaydedilsin mi ?"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), QStringLiteral("Başlık\n 101  Şükrü\n"));
}

} // namespace
