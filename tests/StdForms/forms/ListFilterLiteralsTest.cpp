// What a clerk types into the filter row, and the value of a chosen tab, reach the database as
// texts: the list statement finds the rows holding them and runs nothing else, also on a server
// that reads backslashes in literals (standard_conforming_strings off, kept by some sites for
// old programs).
#include "ListQueryBuilder.h"
#include "SqlConnection.h"
#include "SqlDialect.h"
#include "TabFilter.h"
#include "TestDatabase.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

const QStringList kNames = {"\\", "a\\'b", "\\'); CREATE TABLE X (A INT); --",
                            "\\')); CREATE TABLE X (A INT); --", "\\' OR 1=1; --"};

class ListFilterLiterals : public testing::Test {
protected:
    TestDatabase database;
    SqlConnection db{database.parameters()};

    void SetUp() override {
        db.exec("CREATE TABLE MISAFIR (MID INT, MADI1 NVARCHAR(60), MADI2 NVARCHAR(60))");
        for (int mid = 0; mid < kNames.size(); ++mid)
            db.exec("INSERT INTO MISAFIR VALUES (?, ?, ?)", {mid, kNames[mid], "2" + kNames[mid]});
        database.setServerDefault("standard_conforming_strings", "off");
        db.close();
    }

    // The MIDs the list shows for the query.
    QList<int> Listed(ListQuery query) {
        query.tableName = "MISAFIR";
        query.order = "MID";
        query.rowLimit = "1000";
        QSqlQuery rows = db.exec(ListQueryBuilder(db.dialect(), QDate(2026, 3, 5)).Build(query).text);
        QList<int> mids;
        while (rows.next())
            mids << rows.value(0).toInt();
        return mids;
    }
    QList<int> ByBox(const QString& field, const QString& typed, bool bothNames = false) {
        ListQuery query;
        query.boxes = {{field, FieldKind::String, typed}};
        query.searchBothNames = bothNames;
        return Listed(query);
    }
    QList<int> ByTab(const QString& value) {
        ListQuery query;
        query.tabFilter = TabFilter::Condition("&1 " + value, "MADI1", db.dialect());
        return Listed(query);
    }
};

TEST_F(ListFilterLiterals, TypedTextsFindTheirRowsAndRunNothingElse) {
    for (int mid = 0; mid < kNames.size(); ++mid) {
        const QString& name = kNames[mid];
        EXPECT_EQ(ByBox("MADI1", "=" + name), QList<int>{mid}) << name.toStdString();
        EXPECT_EQ(ByBox("MADI2", "<>2" + name).size(), kNames.size() - 1) << name.toStdString();
        EXPECT_EQ(ByTab(name), QList<int>{mid}) << name.toStdString();
        // A pattern: the server may read a backslash in it as its escape character, so only
        // that it runs as one statement is asked here.
        ByBox("MADI1", name);
        ByBox("MADI1", name, true);
    }
    EXPECT_FALSE(db.dialect().tableExists(db, "X"));
}

} // namespace
