// The SELECT the framework dataset builds from its properties, and the table it finds.
#include "TDDSet.h"

#include <gtest/gtest.h>

TEST(TDDSetSelect, BuildsTheStatementFromItsProperties) {
    TDDSet odalar;
    odalar.eTableName = QStringLiteral("ODALAR");
    odalar.eFilter = QStringLiteral("ODANO>100");
    odalar.eOrder = QStringLiteral("ODANO");
    EXPECT_EQ(odalar.BuildSelectText(),
              QStringLiteral("SELECT  * FROM [ODALAR] WHERE ODANO>100 ORDER BY ODANO "));

    const struct {
        const char* table;
        const char* filter;
        const char* user;
        const char* branch;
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
        EXPECT_EQ(set.TableNameFind(), QString::fromUtf8(c.found)) << c.commandText;
    }
}
