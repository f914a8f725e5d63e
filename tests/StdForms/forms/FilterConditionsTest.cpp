// Conditions joined for a WHERE text.
#include "FilterConditions.h"

#include <gtest/gtest.h>

// Blank or whitespace-only parts are dropped. When two or more parts remain, each is wrapped in
// parentheses so that an OR inside one cannot bind across the AND. A single remaining part is
// returned as given, spaces included.
TEST(FilterConditions, JoinsNonEmptyPartsInParentheses) {
    const struct {
        QStringList parts;
        QString joined;
    } cases[] = {
        {{"A=1 OR B=2", "C=3"}, "(A=1 OR B=2) AND (C=3)"},
        {{"", "C=3"}, "C=3"},
        {{" 1=1 ", "  "}, " 1=1 "},
        {{"", " ", ""}, ""},
        {{"A=1", "", "B=2", "C=3"}, "(A=1) AND (B=2) AND (C=3)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FilterConditions::Join(c.parts), c.joined) << c.parts.join('|').toStdString();
}

// Any does the same as Join, but puts OR between the parts.
TEST(FilterConditions, AnyJoinsNonEmptyPartsWithOr) {
    const struct {
        QStringList parts;
        QString joined;
    } cases[] = {
        {{"A > ?", "A = ? AND B > ?"}, "(A > ?) OR (A = ? AND B > ?)"},
        {{"", "A IS NOT NULL"}, "A IS NOT NULL"},
        {{"A=1 OR B=2", "C=3"}, "(A=1 OR B=2) OR (C=3)"},
        {{" ", ""}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FilterConditions::Any(c.parts), c.joined) << c.parts.join('|').toStdString();
}
