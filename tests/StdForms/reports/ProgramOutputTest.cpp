#include "ProgramOutput.h"
#include "FormBed.h"
#include "XlsxReadBack.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace {

struct OutputBed : FormBed {
    explicit OutputBed(int rows) : FormBed(rows) {}

    QString Folder() { return home.ProgramFolder(QStringLiteral("EXPORT")); }
    QStringList opened;
    ProgramOutput output{[this](const QString& path) {
        opened << path;
        return true;
    }};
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

} // namespace
