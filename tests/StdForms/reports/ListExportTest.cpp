/*
 * Tests ListExport, which writes a dataset's rows to an xlsx or csv file in the program's EXPORT
 * folder; results are read back through XlsxReadBack or as raw text. ExportBed adds a TDDSet list
 * to FormBed, prepared by OverDeneme. It builds a new ListExport for each call from the settings,
 * the message sink, the folder and the bed's clock time. The tests check the saved path and cells,
 * that the dataset keeps its current row and its block window, and that a stopped or declined
 * export leaves the folder as it was.
 */
#include "ListExport.h"
#include "FormBed.h"
#include "XlsxReadBack.h"

#include <gtest/gtest.h>

namespace {

struct ExportBed : FormBed {
    explicit ExportBed(int rows) : FormBed(rows) { OverDeneme(list); }

    QString Folder() { return home.ProgramFolder(QStringLiteral("EXPORT")); }
    ListExport Export() { return ListExport({sdm->Settings(), messages, Folder(), clock.now()}); }
    // Hidden files are listed too, so no stray file can escape the checks of the folder's
    // contents.
    QStringList Files() { return QDir(Folder()).entryList(QDir::Files | QDir::Hidden); }
    void Setting(const QString& key, const QString& value) {
        // Writes into the workstation's "Excel" section; the CSV test switches CSV output on this
        // way.
        sdm->Settings().WriteWorkstationConfigValue(QStringLiteral("Excel"), key, value);
    }

    TDDSet list;
};

// A long list is read from its first row through the dataset's window, which keeps only some
// blocks, and the dataset stays on its row.
TEST(ListExport, ReadsALongListFromItsFirstRowThroughTheWindow) {
    ExportBed bed(3000);
    // 3000 rows at 50 per block make 60 blocks, more than the window may hold, so the export has
    // to page through the list.
    bed.list.FetchBlockSize = 50;
    bed.list.Open();
    bed.list.MoveTo(7);
    DataSetRows rows(bed.list, DataSetRows::AllFields(bed.list));
    const auto saved = bed.Export().ExportListToExcel(rows, QStringLiteral("Deneme Listesi"), {});
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->path, bed.Folder() + QStringLiteral("Deneme Listesi.xlsx"));
    EXPECT_TRUE(saved->open);
    EXPECT_EQ(bed.list.CurrentRow(), 7);
    EXPECT_LE(bed.list.HeldBlockCount(), TDDSet::HeldBlocksMax);

    const XlsxReadBack book = XlsxReadBack::Read(saved->path);
    ASSERT_TRUE(book.error.isEmpty()) << book.error.toStdString();
    EXPECT_EQ(book.sheetName, QStringLiteral("Deneme Listesi"));
    // The column header sits in row 5 and data starts in row 6, so 3000 rows end at row 3005 and
    // the sum row is 3006: 1+2+…+3000 = 3000·3001/2 = 4501500.
    EXPECT_EQ(book.Text("A5"), QStringLiteral("SIRA"));
    EXPECT_EQ(book.cells.value("A6"), (XlsxCell{{}, QStringLiteral("1"), {}}));
    EXPECT_EQ(book.Text("B6"), QStringLiteral("K3000"));
    EXPECT_EQ(book.cells.value("A3005"), (XlsxCell{{}, QStringLiteral("3000"), {}}));
    EXPECT_EQ(book.Text("B3005"), QStringLiteral("K0001"));
    EXPECT_EQ(book.cells.value("A3006"),
              (XlsxCell{{}, QStringLiteral("4501500"), QStringLiteral("SUM(A6:A3005)")}));
    // The moment of a row is a date number of the sheet.
    EXPECT_EQ(book.cells.value("D6").type, QString());
    EXPECT_NEAR(book.cells.value("D6").value.toDouble(),
                QDate(1899, 12, 30).daysTo(QDate(2026, 3, 2)) + 10 / 24.0, 1e-6);
}

// CSV, when the station asks for it: every row from the first, quotes inside values doubled,
// the dataset left on its row.
TEST(ListExport, CsvHoldsEveryRowFromTheFirstWithQuotesDoubled) {
    ExportBed bed(3);
    bed.Exec(QStringLiteral("UPDATE DENEME SET ADI='Ali \"Can\"' WHERE SIRA=2"));
    bed.Setting(QStringLiteral("CSV formatinda kaydet"), QStringLiteral("1"));
    bed.list.eColumns = QStringLiteral("SIRA,ADI");
    bed.list.Open();
    bed.list.MoveTo(2);
    DataSetRows rows(bed.list, DataSetRows::AllFields(bed.list));
    const auto saved = bed.Export().ExportListToExcel(rows, QStringLiteral("Deneme (Listesi)"), {});
    ASSERT_TRUE(saved);
    // A CSV name is upper-cased with its parentheses dropped, and a CSV file is never opened after
    // saving.
    EXPECT_EQ(saved->path, bed.Folder() + QStringLiteral("DENEME LISTESI.csv"));
    EXPECT_FALSE(saved->open);
    EXPECT_EQ(bed.list.CurrentRow(), 2);
    QFile file(saved->path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Every value is quoted and followed by ';', each line ends in CRLF, and the rows start from
    // the first, although the dataset stood on row 2.
    EXPECT_EQ(
        QString::fromUtf8(file.readAll()),
        QStringLiteral(
            "\"SIRA\";\"ADI\";\r\n\"1\";\"K0003\";\r\n\"2\";\"Ali \"\"Can\"\"\";\r\n\"3\";\"K0001\";\r\n"));
    EXPECT_EQ(bed.Files(), QStringList({"DENEME LISTESI.csv"}));
}

// A stopped export leaves no file; a file already there is replaced only when the user says so.
TEST(ListExport, StoppedExportOrKeptFileLeavesTheFolderAsItWas) {
    ExportBed bed(1200);
    bed.list.Open();
    DataSetRows rows(bed.list, DataSetRows::AllFields(bed.list));
    EXPECT_FALSE(
        bed.Export().ExportListToExcel(rows, QStringLiteral("Deneme"), [](qint64) { return false; }));
    EXPECT_EQ(bed.Files(), QStringList());

    QFile old(bed.Folder() + QStringLiteral("Deneme.xlsx"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("eski");
    old.close();
    // The old 4-byte file survives a "no" to the overwrite question, which is asked once.
    bed.messages.answerNo();
    EXPECT_FALSE(bed.Export().ExportToExcelWithTitle(rows, QStringLiteral("Deneme"), {}));
    EXPECT_EQ(old.size(), 4);
    ASSERT_EQ(bed.messages.texts(MessageKind::Confirmation).size(), 1);
    EXPECT_TRUE(bed.messages.texts(MessageKind::Confirmation)[0].endsWith(
        QStringLiteral("Deneme.xlsx : Bu dosya zaten var; üzerine yazılsın mı ?")));

    bed.messages.answerYes();
    const auto saved = bed.Export().ExportToExcelWithTitle(rows, QStringLiteral("Deneme"), {});
    ASSERT_TRUE(saved);
    const XlsxReadBack book = XlsxReadBack::Read(saved->path);
    EXPECT_EQ(book.sheetName, QStringLiteral("Velmora"));
    // Row 1205 holds the 1200th record, because the data starts in row 6.
    EXPECT_EQ(book.cells.value("A1205").value, QStringLiteral("1200"));
    EXPECT_EQ(bed.Files(), QStringList({"Deneme.xlsx"}));
}

} // namespace
