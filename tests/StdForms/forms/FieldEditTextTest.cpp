// Turkish dates and numbers in the editors of the record page.
#include "FieldEditText.h"

#include <QDateTime>
#include <gtest/gtest.h>

// A comma is the decimal separator and a dot the thousands separator. Trailing letters, a comma in
// an integer or an impossible day make the text fail to read.
TEST(FieldEditText, ReadsTurkishDatesAndNumbers) {
    const struct {
        FieldKind kind;
        QString text;
        QVariant value; // invalid: the text does not read
    } cases[] = {
        {FieldKind::Float, "1234,5", 1234.5},
        {FieldKind::Float, "1.234,5", 1234.5},
        {FieldKind::Float, "12,5abc", {}},
        {FieldKind::Integer, "42", 42LL},
        {FieldKind::Integer, "4,2", {}},
        {FieldKind::DateTime, "05.03.2026", QDateTime(QDate(2026, 3, 5), QTime(0, 0))},
        {FieldKind::DateTime, "05.03.2026 14:20", QDateTime(QDate(2026, 3, 5), QTime(14, 20))},
        {FieldKind::DateTime, "31.02.2026", {}},
        {FieldKind::String, "Işıl Çağ", QStringLiteral("Işıl Çağ")},
    };
    // Cases with an invalid expected value must give no result. The others must read to their
    // value and survive a Format and Parse round trip.
    for (const auto& c : cases) {
        const auto parsed = FieldEditText::Parse(c.kind, c.text);
        if (!c.value.isValid()) {
            EXPECT_FALSE(parsed.has_value()) << c.text.toStdString();
            continue;
        }
        ASSERT_TRUE(parsed.has_value()) << c.text.toStdString();
        EXPECT_EQ(*parsed, c.value) << c.text.toStdString();
        EXPECT_EQ(FieldEditText::Parse(c.kind, FieldEditText::Format(c.kind, *parsed)), parsed)
            << "formats back to a text that reads the same: " << c.text.toStdString();
    }
    // A blank date box reads as a present but null value, unlike text that fails to read, which
    // gives no value at all.
    const auto empty = FieldEditText::Parse(FieldKind::DateTime, "  ");
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->isNull()) << "an empty box empties the field";
}

// Dates at midnight show without a time; other dates show hours and minutes padded to two digits.
TEST(FieldEditText, ShowsTurkishForms) {
    EXPECT_EQ(FieldEditText::Format(FieldKind::Float, 1234.5), "1234,5");
    EXPECT_EQ(FieldEditText::Format(FieldKind::DateTime, QDateTime(QDate(2026, 3, 5), QTime(0, 0))),
              "05.03.2026");
    EXPECT_EQ(FieldEditText::Format(FieldKind::DateTime, QDateTime(QDate(2026, 3, 5), QTime(9, 5))),
              "05.03.2026 09:05");
    EXPECT_EQ(FieldEditText::InvalidText(FieldKind::DateTime, "31.02"), "'31.02' geçerli bir tarih değildir");
}
