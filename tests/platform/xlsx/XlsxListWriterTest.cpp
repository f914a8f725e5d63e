/*
 * Tests the column-letter helper and the xlsx list writer, reading each written workbook back
 * through XlsxReadBack to check cells, types, formulas, merges and widths. Rows come from a
 * callback built by RowsOf over a fixed table, kColumns gives each column's kind, and Heading
 * gives the sheet's heading. The second test pairs the writer with ExportTarget: the writer fills
 * the target's temporary path, and only Commit puts the result under the final name. A target
 * dropped without Commit leaves no file behind.
 */
#include "XlsxListWriter.h"
#include "ColumnLetters.h"
#include "ExportTarget.h"
#include "XlsxReadBack.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(ColumnLetters, NamesColumnsWithUpToTwoLetters) {
    // Column numbers start at 1 and are clamped into 1..702, so anything below 1 gives A and
    // anything above 702 gives ZZ. For example, 53 is one past 2 × 26, which gives B then A.
    const std::pair<int, const char*> cases[] = {{-3, "A"},   {0, "A"},    {1, "A"},    {2, "B"},
                                                 {26, "Z"},   {27, "AA"},  {52, "AZ"},  {53, "BA"},
                                                 {701, "ZY"}, {702, "ZZ"}, {703, "ZZ"}, {100000, "ZZ"}};
    for (const auto& [n, letters] : cases)
        EXPECT_EQ(ColumnLetters(n), QLatin1String(letters)) << n;
}

// Rows handed out one by one from a table.
NextRow RowsOf(QList<QVariantList> rows) {
    // The table and the counter live inside the mutable lambda, so each call copies out the next
    // row and the lambda returns false once all rows are handed out.
    return [rows = std::move(rows), next = 0](QVariantList& row) mutable {
        if (next >= rows.size())
            return false;
        row = rows[next++];
        return true;
    };
}

// The Integer and Number columns get sums under the data, while the text and DateTime columns do
// not. The last column carries its own "hh:mm" format.
const QList<SheetColumn> kColumns = {
    {QStringLiteral("Oda No"), CellKind::Integer, 0, {}},
    {QStringLiteral("Misafir"), CellKind::Text, 0, {}},
    {QStringLiteral("Tutar"), CellKind::Number, 2, {}},
    {QStringLiteral("Çıkış"), CellKind::DateTime, 0, {}},
    {QStringLiteral("Saat"), CellKind::DateTime, 0, QStringLiteral("hh:mm")}};

SheetHeading Heading() {
    SheetHeading heading;
    heading.sheetName = QStringLiteral("Oda Anahtarları");
    heading.heading = QStringLiteral("Velmora");
    // The spaces around the title do not reach the sheet, because A3 reads it trimmed.
    heading.title = QStringLiteral("  Oda Anahtarları  ");
    heading.madeAt = QDateTime(QDate(2026, 12, 14), QTime(15, 30));
    return heading;
}

// Excel's serial day of a date (1900 system).
double Serial(const QDate& day) {
    // 1899-12-30 is day zero of Excel's 1900 serials, so 1899-12-31 is 1, and times are fractions
    // of a day added on top.
    return QDate(1899, 12, 30).daysTo(day);
}

// The cells keep their types and values, the heading and the sums are where the sheet puts
// them, and the columns are as wide as their texts.
TEST(XlsxListWriter, WritesTypedCellsUnderTheHeadingWithSums) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("liste.xlsx"));
    const QDateTime out(QDate(2026, 12, 15), QTime(11, 20));
    const QList<QVariantList> rows = {
        {101, QStringLiteral("Şükrü Öztürk \"Bey\" <a&b>"), 1234.5,
         QDateTime(QDate(2026, 12, 15), QTime(0, 0)), out},
        {102, QString(), -4.25, QVariant(), QVariant()},
        {QVariant(), QStringLiteral("İğdır"), QStringLiteral("yok"), QStringLiteral("yarın"), out}};
    const ExportResult result = XlsxListWriter::Write(path, Heading(), kColumns, RowsOf(rows), {});
    ASSERT_TRUE(result.Succeeded()) << result.error.toStdString();
    EXPECT_EQ(result.rows, 3);

    const XlsxReadBack book = XlsxReadBack::Read(path);
    ASSERT_TRUE(book.error.isEmpty()) << book.error.toStdString();
    EXPECT_EQ(book.sheetName, QStringLiteral("Oda Anahtarları"));
    EXPECT_EQ(book.Text("A1"), QStringLiteral("Velmora"));
    // The time the list was made goes in E1, the last of the five columns, where 15:30 adds
    // 15.5/24 of a day.
    EXPECT_NEAR(book.cells.value("E1").value.toDouble(), Serial(QDate(2026, 12, 14)) + 15.5 / 24, 1e-6);
    EXPECT_EQ(book.Text("A3"), QStringLiteral("Oda Anahtarları"));
    EXPECT_TRUE(book.merged.contains(QStringLiteral("A3:E3")));
    EXPECT_EQ(book.Text("B5"), QStringLiteral("Misafir"));
    EXPECT_EQ(book.Text("D5"), QStringLiteral("Çıkış"));

    // Numbers and dates are numbers (no type), texts are texts, empty cells hold nothing.
    EXPECT_EQ(book.cells.value("A6"), (XlsxCell{{}, QStringLiteral("101"), {}}));
    EXPECT_NE(book.cells.value("B6").type, QString());
    // The characters " < & > in the name come back unchanged.
    EXPECT_EQ(book.Text("B6"), QStringLiteral("Şükrü Öztürk \"Bey\" <a&b>"));
    EXPECT_EQ(book.cells.value("C6"), (XlsxCell{{}, QStringLiteral("1234.5"), {}}));
    EXPECT_NEAR(book.cells.value("D6").value.toDouble(), Serial(QDate(2026, 12, 15)), 1e-6);
    // 11:20 is 680 of the day's 1440 minutes.
    EXPECT_NEAR(book.cells.value("E6").value.toDouble(),
                Serial(QDate(2026, 12, 15)) + (11 * 60 + 20) / 1440.0, 1e-6);
    EXPECT_EQ(book.Text("B7"), QString());
    EXPECT_EQ(book.Text("D7"), QString());
    // A value that is not of its column's kind is kept as the text it is.
    EXPECT_NE(book.cells.value("C8").type, QString());
    EXPECT_EQ(book.Text("C8"), QStringLiteral("yok"));
    EXPECT_EQ(book.Text("D8"), QStringLiteral("yarın"));

    // The sums of the number columns, with their values; none under texts and dates.
    EXPECT_EQ(book.cells.value("A9"), (XlsxCell{{}, QStringLiteral("203"), QStringLiteral("SUM(A6:A8)")}));
    EXPECT_EQ(book.cells.value("C9"),
              (XlsxCell{{}, QStringLiteral("1230.25"), QStringLiteral("SUM(C6:C8)")}));
    EXPECT_TRUE(book.cells.value("B9").formula.isEmpty());
    EXPECT_TRUE(book.cells.value("D9").formula.isEmpty());
    EXPECT_FALSE(book.cells.contains(QStringLiteral("A10")));

    // The guest's column is wider than the room number's.
    EXPECT_GT(book.columnWidths.value(2), book.columnWidths.value(1));
}

// An export the user stops, and one whose file cannot be written, leave nothing under the
// final name; a file already there stays as it was until a new one is complete.
TEST(XlsxListWriter, StoppedOrFailedExportLeavesNoFileUnderItsName) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Anahtar Yazma Logu.xlsx"));
    QList<QVariantList> many;
    // With 2000 rows, the stop at 1000 falls in the middle of the export.
    for (int i = 0; i < 2000; ++i)
        many << QVariantList{i, QStringLiteral("satır %1").arg(i), i * 1.5, QVariant(), QVariant()};
    {
        ExportTarget target(path);
        ASSERT_FALSE(target.TemporaryPath().isEmpty());
        qint64 told = 0;
        // The writer only ever touches the temporary file. The callback returns false when told
        // 1000 rows, and told shows that this was the last count it received.
        const ExportResult result = XlsxListWriter::Write(target.TemporaryPath(), Heading(), kColumns,
                                                          RowsOf(many), [&](qint64 rows) {
                                                              told = rows;
                                                              return rows < 1000;
                                                          });
        EXPECT_TRUE(result.cancelled);
        EXPECT_EQ(result.rows, 1000);
        EXPECT_EQ(told, 1000);
    }
    // Dropping the target without Commit removed the temporary file. Hidden entries are listed
    // too, so a hidden temporary file would also show up.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());

    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("eski");
    old.close();
    {
        ExportTarget target(path);
        ASSERT_TRUE(
            XlsxListWriter::Write(target.TemporaryPath(), Heading(), kColumns, RowsOf(many), {}).Succeeded());
        // A finished export without Commit leaves the 4-byte old file in place, both while the
        // target lives and after it is gone.
        EXPECT_EQ(QFileInfo(path).size(), 4);
    }
    EXPECT_EQ(QFileInfo(path).size(), 4);
    {
        ExportTarget target(path);
        ASSERT_TRUE(
            XlsxListWriter::Write(target.TemporaryPath(), Heading(), kColumns, RowsOf(many), {}).Succeeded());
        // Commit returns an empty error text on success and replaces the old file.
        EXPECT_EQ(target.Commit(), QString());
    }
    // Data starts in row 6, so table row i lands in sheet row 6 + i, and the last one, i = 1999,
    // is in B2005.
    EXPECT_EQ(XlsxReadBack::Read(path).Text("B2005"), QStringLiteral("satır 1999"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"Anahtar Yazma Logu.xlsx"}));

    // The folder "yok" does not exist, so the file cannot be created.
    const ExportResult failed = XlsxListWriter::Write(dir.filePath(QStringLiteral("yok/liste.xlsx")),
                                                      Heading(), kColumns, RowsOf(many), {});
    EXPECT_FALSE(failed.Succeeded());
    EXPECT_TRUE(failed.error.startsWith(QStringLiteral("Excel dosyası"))) << failed.error.toStdString();
    // A target in a missing folder gets no temporary path and reports the reason through Error.
    ExportTarget nowhere(dir.filePath(QStringLiteral("yok/liste.xlsx")));
    EXPECT_TRUE(nowhere.TemporaryPath().isEmpty());
    EXPECT_TRUE(nowhere.Error().startsWith(QStringLiteral("Dosya oluşturulamadı")))
        << nowhere.Error().toStdString();
}

} // namespace
