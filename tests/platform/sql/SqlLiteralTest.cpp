// Literal builders and the reading back of date-time values.
#include "QuotedSql.h"
#include "SqlDateTimeValue.h"
#include "SqlDialect.h"

#include <gtest/gtest.h>

namespace {

// Literal builders need no live connection, so every test here checks both dialects in one loop.
const SqlEngine engines[] = {SqlEngine::Sqlite, SqlEngine::Postgres};

// Date-time literals drop milliseconds (09:07:03.450 becomes '09:07:03'), and date literals carry
// an explicit midnight. Because every field is zero-padded, comparing the texts orders them
// correctly.
TEST(SqlLiteralTest, DateTimeLiteralsSortAsTheyCompare) {
    for (SqlEngine engine : engines) {
        const SqlDialect& d = SqlDialect::forEngine(engine);
        const QDateTime value(QDate(2024, 3, 5), QTime(9, 7, 3, 450));
        EXPECT_EQ(d.SqlDateTimeLiteral(value), "'2024-03-05 09:07:03'");
        EXPECT_EQ(d.SqlDateLiteral(QDate(2024, 3, 5)), "'2024-03-05 00:00:00'");
        EXPECT_EQ(d.SqlProgramDateLiteral(QDate(2023, 12, 31)), "'2023-12-31 00:00:00'");
        // Zero-padded fields: text order is time order (October after September).
        EXPECT_LT(d.SqlDateLiteral(QDate(2024, 9, 30)), d.SqlDateLiteral(QDate(2024, 10, 1)));
    }
}

// A time literal is the time on the zero day. A pattern without seconds writes :00, so 14:30:45
// becomes 14:30:00.
TEST(SqlLiteralTest, TimeLiteralIsATimeOfDayOnTheZeroDay) {
    for (SqlEngine engine : engines) {
        const SqlDialect& d = SqlDialect::forEngine(engine);
        EXPECT_EQ(d.SqlTimeLiteral("HH:MM:SS", QTime(11, 40, 0)), "'1899-12-30 11:40:00'");
        EXPECT_EQ(d.SqlTimeLiteral("HH:MM:SS", QTime(23, 59, 58)), "'1899-12-30 23:59:58'");
        // Without seconds in the pattern the seconds are not written.
        EXPECT_EQ(d.SqlTimeLiteral("HH:MM", QTime(14, 30, 45)), "'1899-12-30 14:30:00'");
    }
}

// Each inner quote is doubled and the whole text wrapped in one pair. Empty text gives '' and the
// statement-like text stays a single literal, starting with three quotes.
TEST(SqlLiteralTest, QuotedSqlDoublesInnerQuotes) {
    EXPECT_EQ(QuotedSql(""), "''");
    EXPECT_EQ(QuotedSql("O'Brien"), "'O''Brien'");
    EXPECT_EQ(QuotedSql("'; DROP TABLE LOG; --"), "'''; DROP TABLE LOG; --'");
    EXPECT_EQ(QuotedSql("Şükrü"), "'Şükrü'");
}

// PostgreSQL names are lower-cased and double-quoted, with inner double quotes doubled (A"B gives
// "a""b"); SQLite keeps the name in brackets as given.
TEST(SqlLiteralTest, IdentifierQuoting) {
    EXPECT_EQ(SqlDialect::forEngine(SqlEngine::Postgres).quoteIdentifier("USER"), "\"user\"");
    EXPECT_EQ(SqlDialect::forEngine(SqlEngine::Postgres).quoteIdentifier("A\"B"), "\"a\"\"b\"");
    EXPECT_EQ(SqlDialect::forEngine(SqlEngine::Sqlite).quoteIdentifier("USER"), "[USER]");
}

// fromVariant accepts QDateTime values, text with a space or a T separator (with or without
// milliseconds), date-only text as start of day, and QTime placed on the zero day. Null, empty and
// day-first dotted text give an invalid value.
TEST(SqlLiteralTest, DateTimeValuesReadFromEitherEngine) {
    const QDateTime expected(QDate(2024, 3, 5), QTime(14, 20, 0));
    EXPECT_EQ(SqlDateTimeValue::fromVariant(QVariant(expected)), expected);
    EXPECT_EQ(SqlDateTimeValue::fromVariant(QStringLiteral("2024-03-05 14:20:00")), expected);
    EXPECT_EQ(SqlDateTimeValue::fromVariant(QStringLiteral("2024-03-05T14:20:00.000")), expected);
    EXPECT_EQ(SqlDateTimeValue::fromVariant(QStringLiteral("2024-03-05")), QDate(2024, 3, 5).startOfDay());
    EXPECT_EQ(SqlDateTimeValue::fromVariant(QTime(14, 20)), QDateTime(QDate(1899, 12, 30), QTime(14, 20)));
    EXPECT_FALSE(SqlDateTimeValue::fromVariant(QVariant()).isValid());
    EXPECT_FALSE(SqlDateTimeValue::fromVariant(QStringLiteral("")).isValid());
    EXPECT_FALSE(SqlDateTimeValue::fromVariant(QStringLiteral("05.03.2024")).isValid());
}

// difference counts unit boundaries crossed across a leap day. For example, hours run from the
// 23:00 hour to 00:00 two days later, giving 25; minutes give 24*60+2 = 1442; seconds give
// 86400+120.
TEST(SqlLiteralTest, DateDifferenceCountsBoundaries) {
    const QDateTime lateEvening(QDate(2024, 2, 28), QTime(23, 59, 0));
    const QDateTime earlyMorning(QDate(2024, 3, 1), QTime(0, 1, 0));
    struct Case {
        const char* part;
        qint64 expected;
    } cases[] = {{"d", 2},   {"dd", 2},    {"month", 1},           {"yy", 0},
                 {"hh", 25}, {"mi", 1442}, {"ss", 24 * 3600 + 120}};
    for (const Case& c : cases) {
        bool ok = false;
        EXPECT_EQ(SqlDateTimeValue::difference(c.part, lateEvening, earlyMorning, &ok), c.expected) << c.part;
        EXPECT_TRUE(ok);
    }
    // ok starts as true, so the check proves that an unknown part sets it to false.
    bool ok = true;
    SqlDateTimeValue::difference("fortnight", lateEvening, earlyMorning, &ok);
    EXPECT_FALSE(ok);
}

} // namespace
