/*
 * Tests the CSV writer by writing rows through its row callback into an in-memory buffer and
 * parsing the text back with a small reader made for this format. The first test checks that
 * awkward values come back unchanged after quoting. The second checks that a progress callback
 * returning false stops the export with the row count reached so far. It also checks that a device
 * that cannot be written gives a failed result with an error text.
 */
#include "CsvListWriter.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

// The values of a CSV text of this kind (every value quoted and followed by ";"), read back.
QList<QStringList> ReadBack(const QString& text) {
    // Values after the last "\r\n" are never added to lines, so the comparison also requires every
    // line, the last included, to end with "\r\n". On malformed text the reader returns a single
    // row holding a message with the position, which makes the comparison fail visibly.
    QList<QStringList> lines;
    QStringList values;
    int i = 0;
    while (i < text.size()) {
        if (text.mid(i, 2) == QStringLiteral("\r\n")) {
            lines << values;
            values.clear();
            i += 2;
            continue;
        }
        if (text[i] != u'"')
            return {{QStringLiteral("beklenmeyen karakter %1").arg(i)}};
        QString value;
        for (++i; i < text.size(); ++i) {
            // A doubled quote stands for one quote in the value, so "Ali ""Baba""" reads as Ali
            // "Baba". A "\r\n" between quotes is kept in the value and is not taken as a line end.
            if (text[i] == u'"' && text.mid(i, 2) == QStringLiteral("\"\"")) {
                value += u'"';
                ++i;
            } else if (text[i] == u'"') {
                break;
            } else {
                value += text[i];
            }
        }
        // Here i is on the closing quote, or at the end of the text if none came, where mid gives
        // fewer than two characters and the value counts as unclosed.
        if (text.mid(i, 2) != QStringLiteral("\";"))
            return {{QStringLiteral("kapanmayan değer %1").arg(i)}};
        values << value;
        i += 2;
    }
    return lines;
}

// Quotes, semicolons and line breaks inside values read back as they were.
TEST(CsvListWriter, ValuesReadBackAsTheyWere) {
    const QList<QStringList> rows = {{QStringLiteral("101"), QStringLiteral("Ali \"Baba\"; oğlu")},
                                     {QStringLiteral("102"), QStringLiteral("iki\r\nsatır \"\"")},
                                     {QString(), QString()}};
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    int next = 0;
    const ExportResult result = CsvListWriter::Write(buffer, {QStringLiteral("ODANO"), QStringLiteral("ADI")},
                                                     [&](QStringList& texts) {
                                                         if (next >= rows.size())
                                                             return false;
                                                         texts = rows[next++];
                                                         return true;
                                                     },
                                                     {});
    EXPECT_TRUE(result.Succeeded());
    EXPECT_EQ(result.rows, 3);
    const QString text = QString::fromUtf8(buffer.data());
    EXPECT_TRUE(
        text.startsWith(QStringLiteral("\"ODANO\";\"ADI\";\r\n\"101\";\"Ali \"\"Baba\"\"; oğlu\";\r\n")));
    EXPECT_EQ(ReadBack(text), (QList<QStringList>{{"ODANO", "ADI"}} + rows));
}

TEST(CsvListWriter, StopsWhenTheUserSaysSoAndReportsAFailedWrite) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const auto endless = [](QStringList& texts) {
        texts = {QStringLiteral("x")};
        return true;
    };
    const ExportResult stopped =
        CsvListWriter::Write(buffer, {QStringLiteral("A")}, endless, [](qint64 rows) { return rows < 1500; });
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_EQ(stopped.rows, 1500);

    // This buffer is never opened, so every write fails. With no progress callback and an endless
    // source, the call can only return by giving up on the failed write.
    QBuffer closed;
    const ExportResult failed = CsvListWriter::Write(closed, {QStringLiteral("A")}, endless, {});
    EXPECT_FALSE(failed.Succeeded());
    EXPECT_FALSE(failed.error.isEmpty());
}

} // namespace
