// The SELECT the framework dataset builds from its properties, and the table it finds.
#include "TDDSet.h"

#include <gtest/gtest.h>

// BuildSelectText always leaves two spaces after SELECT when there is no DISTINCT or TOP, brackets
// a short table name, and ends an ORDER BY clause with a space: ODALAR, ODANO>100 and ODANO give
// "SELECT  * FROM [ODALAR] WHERE ODANO>100 ORDER BY ODANO ".
TEST(TDDSetSelect, BuildsTheStatementFromItsProperties) {
    TDDSet odalar;
    odalar.eTableName = QStringLiteral("ODALAR");
    odalar.eFilter = QStringLiteral("ODANO>100");
    odalar.eOrder = QStringLiteral("ODANO");
    EXPECT_EQ(odalar.BuildSelectText(),
              QStringLiteral("SELECT  * FROM [ODALAR] WHERE ODANO>100 ORDER BY ODANO "));

    // Each row sets the three filters, the options that switch filters off, the column list, TOP
    // and DISTINCT, and gives the expected text. A blank filter of two spaces adds no WHERE. Three
    // filters are each put in parentheses and joined with AND. A lone remaining filter is written
    // bare. The name of exactly 30 letters (ABCDEFGHIJ three times) is still bracketed, and the
    // 31-letter one is not.
    const struct {
        const char* table;
        const char* filter;
        const char* user;
        const char* branch;
        // An empty value switches no filter off. foNotUseFilter together with foNotUseSubeFilter
        // leaves only the user filter, so "A=1", "B=2" and "C=3" give just "WHERE B=2".
        TEFilterOptions off;
        const char* columns;
        const char* top;
        bool distinct;
        const char* select;
    } cases[] = {
        {"RES", "", "", "", {}, "", "", false, "SELECT  * FROM [RES]"},
        {"RES", "  ", "", "", {}, "", "", false, "SELECT  * FROM [RES]"},
        {"RES",
         "A=1",
         "B=2",
         "C=3",
         {},
         "",
         "",
         false,
         "SELECT  * FROM [RES] WHERE (A=1) AND (B=2) AND (C=3)"},
        {"RES", "A=1", "B=2", "C=3", TeFilterOption::foNotUseFilter | TeFilterOption::foNotUseSubeFilter, "",
         "", false, "SELECT  * FROM [RES] WHERE B=2"},
        {"RES", "", "", "", {}, "ODANO,ADI", "10", true, "SELECT DISTINCT TOP 10 ODANO,ADI FROM [RES]"},
        {"RES", "", "", "", {}, "", "1000", false, "SELECT TOP 1000  * FROM [RES]"},
        // 31 characters or more: a join or a sub-query, taken as written
        {"RES R INNER JOIN ODALAR O ON O.ODANO=R.ODANO",
         "",
         "",
         "",
         {},
         "",
         "",
         false,
         "SELECT  * FROM RES R INNER JOIN ODALAR O ON O.ODANO=R.ODANO"},
        {"ABCDEFGHIJABCDEFGHIJABCDEFGHIJ",
         "",
         "",
         "",
         {},
         "",
         "",
         false,
         "SELECT  * FROM [ABCDEFGHIJABCDEFGHIJABCDEFGHIJ]"},
        {"ABCDEFGHIJABCDEFGHIJABCDEFGHIJK",
         "",
         "",
         "",
         {},
         "",
         "",
         false,
         "SELECT  * FROM ABCDEFGHIJABCDEFGHIJABCDEFGHIJK"},
    };
    // A fresh dataset for each row, so no property of one case carries into the next.
    for (const auto& c : cases) {
        TDDSet set;
        set.eTableName = QString::fromUtf8(c.table);
        set.eFilter = QString::fromUtf8(c.filter);
        set.eFilterUser = QString::fromUtf8(c.user);
        set.eFilterSube = QString::fromUtf8(c.branch);
        set.eFilterOptions = c.off;
        set.eColumns = QString::fromUtf8(c.columns);
        set.eTop = QString::fromUtf8(c.top);
        set.eDistinct = c.distinct;
        EXPECT_EQ(set.BuildSelectText(), QString::fromUtf8(c.select));
    }
}

// An eTableName that is set wins over the command text. Otherwise the word after FROM is taken as
// written, matched in either letter case, with its brackets and case kept and cut at the next
// space. A statement without FROM gives an empty name.
TEST(TDDSetSelect, TableNameComesFromThePropertyOrTheCommandText) {
    const struct {
        const char* tableName;
        const char* commandText;
        const char* found;
    } cases[] = {
        {"ODALAR", "SELECT * FROM RES", "ODALAR"},
        {"", "SELECT * FROM RES WHERE ODANO=1", "RES"},
        {"", "select * from [USER] where KODU='A'", "[USER]"},
        {"", "SELECT * FROM Misafir", "Misafir"},
        {"", "SELECT 1", ""},
    };
    for (const auto& c : cases) {
        TDDSet set;
        set.eTableName = QString::fromUtf8(c.tableName);
        set.SetCommandText(QString::fromUtf8(c.commandText));
        // Streaming the command text names the failing case in the test output.
        EXPECT_EQ(set.TableNameFind(), QString::fromUtf8(c.found)) << c.commandText;
    }
}

// The pages of a long list are statements of the one builder: the list's own condition kept
// apart from the page's, the sort values bound, the row count and offset after the order.
TEST(TDDSetSelect, PagesOfALongListAreBuiltStatementsWithBoundValues) {
    // TableText gives the bracketed form of the name, so the statement is written with [SATIR].
    SelectStatement select;
    select.table = SelectStatement::TableText(QStringLiteral("SATIR"));
    select.where = QStringLiteral("GRUP=1 OR GRUP=2");
    select.orderBy = QStringLiteral("ADI");
    // This TOP of 1000 appears in none of the pages or the count below: each page's LIMIT takes
    // its place.
    select.top = QStringLiteral("1000");
    // With both key flags false, First orders [ADI], [SIRA] ascending and Last turns both to DESC.
    // The statement's own ORDER BY ADI is replaced by the key list.
    const KeysetPages pages(select, {{QStringLiteral("ADI"), false}, {QStringLiteral("SIRA"), false}}, false);
    const QString base = QStringLiteral("SELECT  * FROM [SATIR] WHERE ");
    const struct {
        KeysetPages::Page page;
        QString text;
        // The values are the bound parameters in the order of the question marks in the text.
        QVariantList values;
    } cases[] = {
        {pages.First(20), base + "GRUP=1 OR GRUP=2 ORDER BY [ADI], [SIRA]  LIMIT 20", {}},
        {pages.Last(20), base + "GRUP=1 OR GRUP=2 ORDER BY [ADI] DESC, [SIRA] DESC  LIMIT 20", {}},
        {pages.After({"S5", 5}, 20),
         base +
             "(GRUP=1 OR GRUP=2) AND (([ADI] > ?) OR (([ADI] = ?) AND ([SIRA] > ?))) ORDER BY [ADI], [SIRA]  "
             "LIMIT 20",
         {"S5", "S5", 5}},
        {pages.Before({QVariant(), 5}, 20),
         base +
             "(GRUP=1 OR GRUP=2) AND (([ADI] IS NULL) AND (([SIRA] < ? OR [SIRA] IS NULL))) ORDER BY [ADI] "
             "DESC, [SIRA] DESC  LIMIT 20",
         {5}},
        {pages.From({"S5", 5}, 20),
         base + "(GRUP=1 OR GRUP=2) AND (([ADI] > ?) OR (([ADI] = ?) AND ([SIRA] > ?)) OR (([ADI] = ?) AND "
                "([SIRA] = "
                "?))) ORDER BY [ADI], [SIRA]  LIMIT 20",
         {"S5", "S5", 5, "S5", 5}},
        {pages.FromTop(40, 20), base + "GRUP=1 OR GRUP=2 ORDER BY [ADI], [SIRA]  LIMIT 20 OFFSET 40", {}},
        {pages.FromEnd(40, 20),
         base + "GRUP=1 OR GRUP=2 ORDER BY [ADI] DESC, [SIRA] DESC  LIMIT 20 OFFSET 40",
         {}},
    };
    // After wraps the list's condition as "(GRUP=1 OR GRUP=2)" so its OR cannot escape the added
    // AND, and binds S5, S5, 5. Before with a null ADI writes IS NULL, which binds nothing, so
    // only 5 is bound. From adds an equality branch and binds five values.
    for (const auto& c : cases) {
        EXPECT_EQ(c.page.text, c.text);
        EXPECT_EQ(c.page.values, c.values) << c.text.toStdString();
    }
    // The count wraps the statement without order, TOP or LIMIT in a sub-query aliased C.
    EXPECT_EQ(pages.CountText(),
              QStringLiteral("SELECT COUNT(*) FROM (SELECT  * FROM [SATIR] WHERE GRUP=1 OR "
                             "GRUP=2) C"));
}
