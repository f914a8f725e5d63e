// The query-or-command rule and the filter builders.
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
    for (const auto& c : cases)
        EXPECT_EQ(IsQueryText(QString::fromUtf8(c.text)), c.query) << c.text;
}

TEST(SqlTexts, BranchFilterListsTheCodes) {
    const struct {
        const char* list;
        const char* filter;
    } cases[] = {
        {",A,B,", " (SUBEID IN (SELECT SUBEID FROM SUBELER WHERE SUBEKODU IN ('A','B') )) "},
        {"A,B", " (SUBEID IN (SELECT SUBEID FROM SUBELER WHERE SUBEKODU IN ('A','B') )) "},
        {",A,", " (SUBEID IN (SELECT SUBEID FROM SUBELER WHERE SUBEKODU IN ('A') )) "},
        {"", " 1=1 "},
        {",", " 1=1 "},
        // a quote inside a code stays inside its literal
        {"A'B", " (SUBEID IN (SELECT SUBEID FROM SUBELER WHERE SUBEKODU IN ('A''B') )) "},
        {"A') OR 1=1 --", " (SUBEID IN (SELECT SUBEID FROM SUBELER WHERE SUBEKODU IN ('A'') OR 1=1 --') )) "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BranchFilter(QString::fromUtf8(c.list)), QString::fromUtf8(c.filter)) << c.list;
}

TEST(SqlTexts, ListLikeFilterMatchesEachItemOrAnEmptyColumn) {
    const struct {
        const char* given;
        const char* list;
        const char* filter;
    } cases[] = {
        {"", "A,B", "(SKODU LIKE '%,A,%') OR (SKODU LIKE '%,B,%') OR  ISNULL(SKODU,'')=''"},
        {"", "A", "(SKODU LIKE '%,A,%') OR  ISNULL(SKODU,'')=''"},
        {"X=1 AND ", "A", "X=1 AND (SKODU LIKE '%,A,%') OR  ISNULL(SKODU,'')=''"},
        {"X=1", "", "X=1"},
        {"", "O'K", "(SKODU LIKE '%,O''K,%') OR  ISNULL(SKODU,'')=''"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            ListLikeFilter(QString::fromUtf8(c.given), QString::fromUtf8(c.list), QStringLiteral("SKODU")),
            QString::fromUtf8(c.filter))
            << c.list;
}
