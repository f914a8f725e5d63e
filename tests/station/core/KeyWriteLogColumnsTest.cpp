/*
 * Checks how KeyWriteLogColumns::display turns one stored log column value into the text the list
 * shows. The cases cover checkout dates and times from either database engine, text that is not a
 * date, nulls, the record stamp, ordinary columns and the result column.
 */
#include "KeyWriteLogColumns.h"

#include "KeyWriteResult.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

// One row of the table: the column name as the list asks for it, the value the engine handed out,
// and the text expected for it.
struct DisplayCase {
    const char* field;
    QVariant value;
    const char* shown;
};

} // namespace

// PostgreSQL hands date-time columns out as QDateTime, SQLite as the text it stored: the list shows
// both the same way.
TEST(KeyWriteLogColumns, ShowsDateAndTimeColumnsAlikeFromEitherEngine) {
    const QDateTime checkout(QDate(2026, 3, 5), QTime(11, 55));
    // A time-only column can come back on this zero date; the date part must be dropped so that
    // only "11:55" shows.
    const QDateTime timeOnZeroDate(QDate(1899, 12, 30), QTime(11, 55));
    const DisplayCase cases[] = {
        {"COUTTARIH", checkout, "05.03.2026"},
        {"COUTTARIH", QStringLiteral("2026-03-05 11:55:00"), "05.03.2026"},
        {"couttarih", QStringLiteral("2026-03-05"), "05.03.2026"},
        {"COUTSAAT", timeOnZeroDate, "11:55"},
        {"COUTSAAT", QStringLiteral("1899-12-30T11:55:00.000"), "11:55"},
        {"COUTSAAT", QTime(11, 55), "11:55"},
        {"COUTTARIH", QStringLiteral("yarın"), "yarın"},
        {"COUTTARIH", QVariant(), ""},
        {"KAYITTARIH", checkout, "05.03.2026 11:55:00"},
        {"ODANO", QStringLiteral("105"), "105"},
    };
    // The failure note names the column and the value, so a failing row can be found among the
    // cases.
    for (const DisplayCase& c : cases)
        EXPECT_EQ(KeyWriteLogColumns::display(c.field, c.value), QString::fromUtf8(c.shown))
            << c.field << " " << c.value.toString().toStdString();
}

TEST(KeyWriteLogColumns, ShowsTheResultAsItsText) {
    const QVariant verified = KeyWriteResult::columnValue(KeyWriteResult::WrittenAndVerified);
    EXPECT_EQ(KeyWriteLogColumns::display("SONUC", verified), QStringLiteral("Yazıldı ve doğrulandı"));
    // Column names match regardless of case, and a missing result shows as empty text rather than
    // as a status.
    EXPECT_EQ(KeyWriteLogColumns::display("sonuc", QVariant()), QString());
}
