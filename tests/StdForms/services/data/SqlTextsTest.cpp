// The query-or-command rule.
#include "SqlTexts.h"

#include <gtest/gtest.h>

TEST(SqlTexts, SelectWithinTheFirstThreeCharactersIsAQuery) {
    const struct {
        const char* text;
        bool query;
    } cases[] = {
        {"SELECT * FROM ODALAR", true},
        {" SELECT 1", true},
        {"  SELECT 1", true},
        {"(SELECT 1)", true},
        {"   SELECT 1", false},          // three characters before SELECT
        {"select * from odalar", false}, // the rule is case-sensitive
        {"Select 1", false},
        {"UPDATE ODALAR SET A=(SELECT 1)", false},
        {"", false},
    };
    // Every case is converted from UTF-8 and its text is streamed on failure, so a failing case
    // names itself; SELECT preceded by up to two characters is a query, by three it is not.
    for (const auto& c : cases)
        EXPECT_EQ(IsQueryText(QString::fromUtf8(c.text)), c.query) << c.text;
}
