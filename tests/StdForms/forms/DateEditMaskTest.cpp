// The date mask of grid cells: which fields take it and what a typed text becomes.
#include "DateEditMask.h"

#include <QDateTime>
#include <gtest/gtest.h>

// COUTTARIH gets the mask, while COUTSAAT gets none although it is also DateTime, and a String
// field gets none. Text shows only the day part of a date-time and gives an empty string for a
// null value.
TEST(DateEditMask, DatesButNotTimesAreTypedThroughTheMask) {
    EXPECT_EQ(DateEditMask::For(QStringLiteral("COUTTARIH"), FieldKind::DateTime),
              QStringLiteral("99/99/0000;_"));
    EXPECT_EQ(DateEditMask::For(QStringLiteral("COUTSAAT"), FieldKind::DateTime), QString());
    EXPECT_EQ(DateEditMask::For(QStringLiteral("TARIH"), FieldKind::String), QString());
    EXPECT_EQ(DateEditMask::Text(QDateTime(QDate(2026, 3, 5), QTime(11, 40))), QStringLiteral("05/03/2026"));
    EXPECT_EQ(DateEditMask::Text(QVariant()), QString());
}

// Value gives a date-time at midnight, an empty QVariant for a box left blank, or nullopt for text
// that is no real date or has a two-digit year.
TEST(DateEditMask, TypedTextGivesTheDayNoValueOrNothing) {
    const QVariant none;
    const struct {
        const char* typed;
        std::optional<QVariant> value;
    } cases[] = {
        {"15/03/2026", QDateTime(QDate(2026, 3, 15), QTime(0, 0))},
        {"5/3/2026", QDateTime(QDate(2026, 3, 5), QTime(0, 0))}, // blanks the mask kept
        {"//", none},
        {"  /  /    ", none},
        {"31/02/2026", std::nullopt},
        {"15/03/26", std::nullopt},
        {"15/13/2026", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateEditMask::Value(QString::fromUtf8(c.typed)), c.value) << c.typed;
}
