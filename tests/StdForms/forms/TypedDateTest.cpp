// Days and moments typed the Turkish way, as the filter row, the tabs, the search box and the
// record page read them.
#include "TypedDate.h"

#include <gtest/gtest.h>

TEST(TypedDate, ReadsTheDaysAClerkTypes) {
    const struct {
        const char* text;
        QDate day; // invalid: the text is no day
    } cases[] = {
        {"05.03.2026", QDate(2026, 3, 5)},
        {"5.3.2026", QDate(2026, 3, 5)},
        {" 05/03/2026 ", QDate(2026, 3, 5)},
        {"2026-03-05", QDate(2026, 3, 5)},
        {"05.03.26", QDate(2026, 3, 5)},
        {"05.03.49", QDate(2049, 3, 5)},
        {"05.03.50", QDate(1950, 3, 5)},
        {"31.02.2026", QDate()},
        {"yarın", QDate()},
        {"", QDate()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TypedDate::Day(QString::fromUtf8(c.text)), c.day) << c.text;
    EXPECT_EQ(TypedDate::DayOfYear(QStringLiteral("5.3"), 2026), QDate(2026, 3, 5));
    EXPECT_EQ(TypedDate::DayOfYear(QStringLiteral("29.02"), 2027), QDate());
}

TEST(TypedDate, ReadsMomentsWithOrWithoutTheirTime) {
    const struct {
        const char* text;
        std::optional<QDateTime> moment;
    } cases[] = {
        {"05.03.2026 14:20", QDateTime(QDate(2026, 3, 5), QTime(14, 20))},
        {"05.03.2026 14:20:30", QDateTime(QDate(2026, 3, 5), QTime(14, 20, 30))},
        {"5.3.2026", QDateTime(QDate(2026, 3, 5), QTime(0, 0))},
        {"05.03.2026 25:00", std::nullopt},
        {"14:20", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TypedDate::Moment(QString::fromUtf8(c.text)), c.moment) << c.text;
}
