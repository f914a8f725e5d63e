// The list statement of the standard list form, built from the filter row's boxes,
// the tab, the extra filter and the sort column.
#include "ListQueryBuilder.h"
#include "SqlDialect.h"
#include "TDDSet.h"
#include "TabFilter.h"

#include <gtest/gtest.h>

namespace {

// Every helper here uses the SQLite dialect, so date conditions come out in its
// datetime(date(...)) form. Only one test checks the Postgres form.
const SqlDialect& Sqlite() {
    return SqlDialect::forEngine(SqlEngine::Sqlite);
}

// The empty ListQuery means no lookup field, date filter or both-names search takes part. The
// builder's day, 5 March 2026, supplies the year or date a typed text leaves out.
QString Condition(const QString& field, FieldKind kind, const QString& text) {
    const ListQueryBuilder builder(Sqlite(), QDate(2026, 3, 5));
    return builder.BoxCondition({field, kind, text}, ListQuery{});
}

// Has no order, so a statement built from it carries no ORDER BY unless a test sets one.
ListQuery RoomList() {
    ListQuery query;
    query.tableName = QStringLiteral("ODALAR");
    query.rowLimit = QStringLiteral("1000");
    return query;
}

// Returns only the text. The top member is checked separately where a test needs it.
QString Statement(const ListQuery& query) {
    return ListQueryBuilder(Sqlite(), QDate(2026, 3, 5)).Build(query).text;
}

// One filter-row box and the exact condition text the builder must return for it.
struct BoxCase {
    const char* field;
    FieldKind kind;
    const char* typed;
    const char* condition; // empty: the box adds none
};

// Integer boxes compare unquoted and drop non-numbers such as "abc" and "1 OR 1=1" entirely. A
// plain string becomes a prefix LIKE; a leading % makes it a contains pattern; quotes are doubled.
// A field name loses any brackets and is wrapped once more, so "F] IS NULL OR [G" stays one name.
// HESAPKODU is compared as KODU.
TEST(ListQueryBuilder, EachBoxGivesItsConditionOrNone) {
    // "7.4" takes the builder's year and becomes 2026-04-07. A lone "14:30" takes its date,
    // 2026-03-05. With a full minute, ">" becomes ">= next minute" and "<=" becomes "< next
    // minute". Seconds step by one second. COUTSAAT compares SUBSTR(...,12,5), padding "9:30" to
    // "09:30", and drops a date or a bare hour.
    const BoxCase cases[] = {
        {"F", FieldKind::Integer, ">=5", "[F]  >= 5"},
        {"F", FieldKind::Integer, "5", "[F]  = 5"},
        {"F", FieldKind::Integer, "abc", ""},
        {"F", FieldKind::Integer, "1 OR 1=1", ""},
        {"F", FieldKind::SmallInt, "<3", "[F]  < 3"},
        {"F", FieldKind::String, "<>x", "[F]  <> 'x'"},
        {"F", FieldKind::String, "ANK", "[F]  LIKE 'ANK%'"},
        {"F", FieldKind::String, "%", "[F] IS NOT NULL"}, // every text, without a comparison per row
        {"F", FieldKind::String, "%%", "[F] IS NOT NULL"},
        {"F", FieldKind::String, "%a", "[F]  LIKE '%a%'"},
        {"F", FieldKind::String, "' OR '1'='1", "[F]  LIKE ''' OR ''1''=''1%'"},
        {"F", FieldKind::String, "=a';DROP TABLE X", "[F]  = 'a'';DROP TABLE X'"},
        {"HESAPKODU", FieldKind::String, "120", "[KODU]  LIKE '120%'"},
        // a name can never close its brackets and go on as SQL
        {"F] IS NULL OR [G", FieldKind::Integer, "5", "[F IS NULL OR G]  = 5"},
        {"[F]", FieldKind::String, "a", "[F]  LIKE 'a%'"},
        // a day without a time matches the whole day; a time is compared as typed
        {"T", FieldKind::DateTime, "05.03.2026", "datetime(date([T]))  = '2026-03-05 00:00:00'"},
        {"T", FieldKind::DateTime, ">=5.3.2026", "datetime(date([T]))  >= '2026-03-05 00:00:00'"},
        {"T", FieldKind::DateTime, ">5.3.2026", "datetime(date([T]))  > '2026-03-05 00:00:00'"},
        {"T", FieldKind::DateTime, "<=5.3.2026", "datetime(date([T]))  <= '2026-03-05 00:00:00'"},
        {"T", FieldKind::DateTime, "14:30", "[T]  = '2026-03-05 14:30:00'"},
        {"T", FieldKind::DateTime, "7.4", "datetime(date([T]))  = '2026-04-07 00:00:00'"},
        {"T", FieldKind::DateTime, "yarın", ""},
        {"T", FieldKind::DateTime, "31.02.2026", ""},
        // a day with its time stands for that minute (or second), whatever the operator
        {"T", FieldKind::DateTime, "12.12.2026 14:05",
         "([T] >= '2026-12-12 14:05:00' AND [T] < '2026-12-12 14:06:00')"},
        {"T", FieldKind::DateTime, ">12.12.2026 14:05", "[T] >= '2026-12-12 14:06:00'"},
        {"T", FieldKind::DateTime, ">=12.12.2026 14:05", "[T] >= '2026-12-12 14:05:00'"},
        {"T", FieldKind::DateTime, "<12.12.2026 14:05", "[T] < '2026-12-12 14:05:00'"},
        {"T", FieldKind::DateTime, "<=12.12.2026 14:05", "[T] < '2026-12-12 14:06:00'"},
        {"T", FieldKind::DateTime, "<>12.12.2026 14:05:30",
         "([T] < '2026-12-12 14:05:30' OR [T] >= '2026-12-12 14:05:31')"},
        {"T", FieldKind::DateTime, "12.12.2026 25:05", ""},
        // a column of times of day compares the time of day
        {"COUTSAAT", FieldKind::DateTime, "12:00", "SUBSTR([COUTSAAT],12,5)  = '12:00'"},
        {"COUTSAAT", FieldKind::DateTime, ">=9:30", "SUBSTR([COUTSAAT],12,5)  >= '09:30'"},
        {"COUTSAAT", FieldKind::DateTime, "05.03.2026", ""},
        {"COUTSAAT", FieldKind::DateTime, "12", ""},
    };
    // The typed text is streamed so that a failing case names itself.
    for (const BoxCase& c : cases)
        EXPECT_EQ(Condition(QString::fromUtf8(c.field), c.kind, QString::fromUtf8(c.typed)),
                  QString::fromUtf8(c.condition))
            << c.typed;
}

// With the date filter active on a field that has a time, a typed day is compared by day. Each
// dialect truncates the field its own way against the same literal.
TEST(ListQueryBuilder, DateFilterFieldWithTimeIsComparedByDay) {
    ListQuery query;
    query.dateFilterActive = true;
    query.dateFieldName = QStringLiteral("TARIH");
    query.dateFieldHasTime = true;
    const ListFilterBox box{QStringLiteral("TARIH"), FieldKind::DateTime, QStringLiteral("05.03.2026")};
    EXPECT_EQ(ListQueryBuilder(Sqlite(), QDate(2026, 3, 5)).BoxCondition(box, query),
              QStringLiteral("datetime(date([TARIH]))  = '2026-03-05 00:00:00'"));
    EXPECT_EQ(ListQueryBuilder(SqlDialect::forEngine(SqlEngine::Postgres), QDate(2026, 3, 5))
                  .BoxCondition(box, query),
              QStringLiteral("date_trunc('day', [TARIH])  = '2026-03-05 00:00:00'"));
}

// Both name fields are searched with a contains pattern %…% rather than a box's prefix pattern.
// The names are not bracketed, and the quote in AY'SE is doubled in both halves.
TEST(ListQueryBuilder, BothNameFieldsAreSearchedWhenAsked) {
    ListQuery query;
    query.searchBothNames = true;
    const ListFilterBox box{QStringLiteral("MADI1"), FieldKind::String, QStringLiteral("AY'SE")};
    EXPECT_EQ(ListQueryBuilder(Sqlite(), QDate(2026, 3, 5)).BoxCondition(box, query),
              QStringLiteral(" ((MADI1 LIKE '%AY''SE%') OR (MADI2 LIKE '%AY''SE%'))"));
}

// A lookup column filters on its result field in the lookup table, typed values quoted as in
// any other box.
TEST(ListQueryBuilder, LookupBoxKeepsTheRowsWhoseKeyTheLookupTableFinds) {
    // The second and fourth arguments are lists of key fields: the appends below extend them as
    // keyFields and lookupKeyFields.
    const TDDLookupField type{QStringLiteral("TIPADI"),
                              {QStringLiteral("TIP")},
                              QStringLiteral("ODATIP"),
                              {QStringLiteral("TIPNO")},
                              QStringLiteral("ADI")};
    const ListQueryBuilder builder(Sqlite(), QDate(2026, 3, 5));
    const auto condition = [&](const TDDLookupField& lookup, FieldKind kind, const char* typed) {
        ListQuery query;
        query.lookupFields = {lookup};
        // The box names the field as "tipadi" in lower case and still reaches the lookup, as the
        // expected subqueries show.
        return builder.BoxCondition({QStringLiteral("tipadi"), kind, QString::fromUtf8(typed)}, query);
    };
    EXPECT_EQ(condition(type, FieldKind::String, "Kral'ın"),
              QStringLiteral("([TIP] IN (SELECT [TIPNO] FROM [ODATIP] WHERE [ADI]  LIKE 'Kral''ın%'))"));
    // An integer lookup compares ADI unquoted, as an ordinary integer box would.
    EXPECT_EQ(condition(type, FieldKind::Integer, ">2"),
              QStringLiteral("([TIP] IN (SELECT [TIPNO] FROM [ODATIP] WHERE [ADI]  > 2))"));
    // A text that is no integer gives no condition at all, not an empty subquery.
    EXPECT_EQ(condition(type, FieldKind::Integer, "abc"), QString());

    TDDLookupField twoKeys = type;
    twoKeys.keyFields << QStringLiteral("BINA");
    twoKeys.lookupKeyFields << QStringLiteral("BINANO");
    // Two key pairs become a row-value IN, with the outer and inner columns in the same order.
    EXPECT_EQ(
        condition(twoKeys, FieldKind::String, "D"),
        QStringLiteral("(([TIP],[BINA]) IN (SELECT [TIPNO],[BINANO] FROM [ODATIP] WHERE [ADI]  LIKE 'D%'))"));

    ListQuery query = RoomList();
    query.lookupFields = {type};
    query.boxes = {{QStringLiteral("TIPADI"), FieldKind::String, QStringLiteral("D")},
                   {QStringLiteral("KAT"), FieldKind::Integer, QStringLiteral("2")}};
    // Both box conditions are grouped in one pair of parentheses. Because a box yields a
    // condition, no TOP is added.
    EXPECT_EQ(
        Statement(query),
        QStringLiteral("SELECT  * FROM [ODALAR] WHERE (([TIP] IN (SELECT [TIPNO] FROM [ODATIP] WHERE [ADI]  "
                       "LIKE 'D%'))) AND ([KAT]  = 2)"));
}

// With nothing to filter, the row limit appears both as TOP in the text and in the top member.
TEST(ListQueryBuilder, UnfilteredListIsCutAtTheRowLimit) {
    ListQuery query = RoomList();
    query.order = QStringLiteral("ODANO");
    const ListStatement statement = ListQueryBuilder(Sqlite(), QDate(2026, 3, 5)).Build(query);
    EXPECT_EQ(statement.text, QStringLiteral("SELECT TOP 1000  * FROM [ODALAR] ORDER BY ODANO "));
    EXPECT_EQ(statement.top, QStringLiteral("1000"));
}

// The "abc" integer box is left out, and the two remaining boxes share one group. The dataset
// condition and the extra filter are each parenthesised, so their ORs stay inside. Since boxes
// filtered, top stays empty.
TEST(ListQueryBuilder, ConditionsAreParenthesisedAndEmptyOnesLeftOut) {
    ListQuery query = RoomList();
    query.conditions = {QStringLiteral("DURUM=1 OR DURUM=2")};
    query.boxes = {{QStringLiteral("KAT"), FieldKind::Integer, QStringLiteral("abc")},
                   {QStringLiteral("ODANO"), FieldKind::Integer, QStringLiteral(">=5")},
                   {QStringLiteral("TIPI"), FieldKind::String, QStringLiteral("D")}};
    query.extraFilter = QStringLiteral("KAT<3 OR KAT>8");
    const ListStatement statement = ListQueryBuilder(Sqlite(), QDate(2026, 3, 5)).Build(query);
    EXPECT_EQ(statement.text,
              QStringLiteral("SELECT  * FROM [ODALAR] WHERE (DURUM=1 OR DURUM=2) AND (([ODANO]  >= 5) "
                             "AND ([TIPI]  LIKE 'D%')) AND (KAT<3 OR KAT>8)"));
    EXPECT_TRUE(statement.top.isEmpty());

    // When the only box yields nothing, the statement is the unfiltered one: TOP kept and no
    // WHERE.
    ListQuery onlyBad = RoomList();
    onlyBad.boxes = {{QStringLiteral("KAT"), FieldKind::Integer, QStringLiteral("abc")}};
    EXPECT_EQ(Statement(onlyBad), QStringLiteral("SELECT TOP 1000  * FROM [ODALAR]"));
}

// The dataset's conditions (its own, the user's and the branch's) stay in every list statement:
// the filter row, the tab and the extra filter narrow what the user may see, never widen it.
TEST(ListQueryBuilder, TheDatasetsConditionsStayInEveryStatement) {
    // The three dataset filters come back from Conditions in the order eFilter, eFilterUser,
    // eFilterSube.
    TDDSet rooms;
    rooms.eTableName = QStringLiteral("ODALAR");
    rooms.eFilter = QStringLiteral("DURUM<>9");
    rooms.eFilterUser = QStringLiteral("KAT IN (1,2) OR KAT IS NULL");
    rooms.eFilterSube = QStringLiteral("SUBEID=3");
    ListQuery query = RoomList();
    query.conditions = rooms.Conditions();
    // Dataset conditions alone do not lift the row limit.
    EXPECT_EQ(
        Statement(query),
        QStringLiteral("SELECT TOP 1000  * FROM [ODALAR] WHERE (DURUM<>9) AND (KAT IN (1,2) OR KAT IS NULL) "
                       "AND (SUBEID=3)"));
    // The tab joins the boxes inside one group, and the extra filter comes last in its own
    // parentheses. "1=1 OR 2=2" therefore cannot widen the AND chain before it.
    query.boxes = {{QStringLiteral("ODANO"), FieldKind::Integer, QStringLiteral("5")}};
    query.tabFilter = QStringLiteral("TIPI='D' OR TIPI='S'");
    query.extraFilter = QStringLiteral("1=1 OR 2=2");
    EXPECT_EQ(Statement(query),
              QStringLiteral("SELECT  * FROM [ODALAR] WHERE (DURUM<>9) AND (KAT IN (1,2) OR KAT IS NULL) AND "
                             "(SUBEID=3) AND (([ODANO]  = 5) AND (TIPI='D' OR TIPI='S')) AND (1=1 OR 2=2)"));
    // foNotUseSubeFilter drops only the branch condition; the user condition stays.
    rooms.eFilterOptions = TEFilterOptions(TeFilterOption::foNotUseSubeFilter);
    query.conditions = rooms.Conditions();
    EXPECT_FALSE(Statement(query).contains(QStringLiteral("SUBEID"))) << "a filter switched off stays off";
    EXPECT_TRUE(Statement(query).contains(QStringLiteral("(KAT IN (1,2) OR KAT IS NULL)")));
}

// A single condition is written without parentheses, as in "WHERE KAT=2". The tab removes TOP,
// while the extra filter leaves it.
TEST(ListQueryBuilder, TabLiftsTheLimitButTheExtraFilterDoesNot) {
    ListQuery tab = RoomList();
    tab.tabFilter = QStringLiteral("KAT=2");
    EXPECT_EQ(Statement(tab), QStringLiteral("SELECT  * FROM [ODALAR] WHERE KAT=2"));
    ListQuery extra = RoomList();
    extra.extraFilter = QStringLiteral("KAT=2");
    EXPECT_EQ(Statement(extra), QStringLiteral("SELECT TOP 1000  * FROM [ODALAR] WHERE KAT=2"));
}

// sortColumn replaces order and is bracketed. HESAPKODU maps to KODU here as it does in boxes.
TEST(ListQueryBuilder, SortColumnOrdersOnTheServer) {
    ListQuery query = RoomList();
    query.order = QStringLiteral("ODANO");
    query.sortColumn = QStringLiteral("TIPI");
    EXPECT_EQ(Statement(query), QStringLiteral("SELECT TOP 1000  * FROM [ODALAR] ORDER BY [TIPI] "));
    query.sortColumn = QStringLiteral("HESAPKODU");
    EXPECT_TRUE(Statement(query).endsWith(QStringLiteral(" ORDER BY [KODU] ")));
}

struct ExtraFilterCase {
    const char* typed;
    bool oneCondition;
};

// Accepted texts have balanced parentheses, and their semicolons, parentheses and doubled quotes
// sit inside quoted text. Rejected ones contain a semicolon outside quotes, a comment, an
// unbalanced quote or parenthesis, an E'…' literal, backticks or $$.
TEST(ListQueryBuilder, ExtraFilterMustBeOneConditionInsideItsParentheses) {
    const ExtraFilterCase cases[] = {
        {"KAT=2 OR SIRA=1", true},
        {"(KAT=2 OR KAT=3) AND ADI LIKE 'A;B%'", true},
        {"ADI='O''NEIL'", true},
        {"ADI='x)' OR ADI='(y'", true},
        {"KAT=1; DELETE FROM ODALAR", false},
        {"KAT=1) OR (1=1", false},
        {"KAT=1 OR 1=1 --", false},
        {"KAT=1 /* x */", false},
        {"ADI='open", false},
        {"ADI='O''NEIL", false},
        {"(KAT=1", false},
        {"ADI=E'\\'' ; DELETE FROM ODALAR ; --'", false},
        {"`'` ; DELETE FROM ODALAR ; `'`", false},
        {"ADI=$$x", false},
    };
    for (const ExtraFilterCase& c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        EXPECT_EQ(ListQueryBuilder::IsOneCondition(typed), c.oneCondition) << c.typed;
        // The list statement never takes an extra filter that is not one condition.
        ListQuery query = RoomList();
        query.conditions = {QStringLiteral("SUBE=1")};
        query.extraFilter = typed;
        // A rejected extra filter is dropped whole: no part of it reaches the statement.
        EXPECT_EQ(Statement(query).contains(typed), c.oneCondition) << c.typed;
        // With only the dataset condition left, it is written bare, as "WHERE SUBE=1". With an
        // accepted filter, both are parenthesised.
        const QString where =
            c.oneCondition ? QStringLiteral("WHERE (SUBE=1) AND (") : QStringLiteral("WHERE SUBE=1");
        EXPECT_TRUE(Statement(query).contains(where)) << c.typed;
    }
}

// One tab's text for a field and the condition it must give, empty meaning none.
struct TabCase {
    const char* field;
    const char* tab;
    const char* condition;
};

// A tab text starts with "&n ". "&0 HEPSI" and "&4 All cities" give no condition. A value before
// "::" is compared unquoted and must be a plain number, so inf, nan and anything with SQL give
// none. A single ":" ends the value ("IZMIR: ege" gives 'IZMIR'). For TARIH a day becomes a
// date-time literal and "bugün" gives none.
TEST(TabFilter, EachTabGivesItsCondition) {
    const TabCase cases[] = {
        {"SEHIR", "&0 HEPSI", ""},
        {"SEHIR", "&4 All cities", ""},
        {"SEHIR", "&3 ANKARA", "SEHIR='ANKARA'"},
        {"SEHIR", "&5 O'NEIL", "SEHIR='O''NEIL'"},
        {"KAT", "&2 1:: Birinci kat", "KAT=1"},
        {"KAT", "&7 7::", "KAT=7"},
        {"KAT", "&8 1 OR 1=1:: x", ""},
        {"KAT", "&9 inf::", ""},
        {"KAT", "&9 nan:: sayı değil", ""},
        {"KAT", "&9 1;DROP TABLE X::", ""},
        {"SEHIR", "&1 IZMIR: ege", "SEHIR='IZMIR'"},
        {"TARIH", "&1 05.03.2026", "TARIH='2026-03-05 00:00:00'"},
        {"TARIH", "&1 bugün", ""},
    };
    for (const TabCase& c : cases)
        EXPECT_EQ(TabFilter::Condition(QString::fromUtf8(c.tab), QString::fromUtf8(c.field), Sqlite()),
                  QString::fromUtf8(c.condition))
            << c.tab;
    // Tabs puts "&0 HEPSI" first and numbers the given values from &1, keeping each text as given.
    EXPECT_EQ(TabFilter::Tabs({QStringLiteral("ANKARA"), QStringLiteral("7:: yedi")}),
              QStringList(
                  {QStringLiteral("&0 HEPSI"), QStringLiteral("&1 ANKARA"), QStringLiteral("&2 7:: yedi")}));
}

} // namespace
