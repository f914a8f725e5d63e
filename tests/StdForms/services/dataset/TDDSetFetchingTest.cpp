// The framework dataset reading a long list in blocks, and its model handing the
// blocks to a view as it scrolls.
#include "ServicesTestBed.h"
#include "SqlDialect.h"
#include "TDDSet.h"
#include "TDDSetModel.h"

#include <gtest/gtest.h>

namespace {
// Fills table SATIR with rows numbered 1 to rows, each named "S" plus its number. It then points
// the set at that table, ordered by SIRA, with a first block of 200 rows.
struct BlockBed : ServicesTestBed {
    TDDSet set;

    explicit BlockBed(int rows) {
        db.dialect().createTable(db, QStringLiteral("SATIR"),
                                 QStringLiteral("SIRA INT NOT NULL PRIMARY KEY, ADI NVARCHAR(20)"));
        // All the inserts run in one transaction, which is committed before any test opens the
        // set.
        db.beginTransaction();
        for (int i = 1; i <= rows; ++i)
            db.exec(QStringLiteral("INSERT INTO SATIR (SIRA,ADI) VALUES (?,?)"),
                    {i, QStringLiteral("S%1").arg(i)});
        db.commit();
        set.SetConnection(&db);
        set.SetMessages(&messages);
        set.eTableName = QStringLiteral("SATIR");
        set.eOrder = QStringLiteral("SIRA");
        set.FetchBlockSize = 200;
    }
};
} // namespace

TEST(TDDSetFetching, ReadsBlockByBlockAndCountsAllRows) {
    BlockBed bed(450);
    bed.set.Open();
    // After Open only the first block is held: 200 of the 450 rows, with more still to fetch.
    EXPECT_EQ(bed.set.RecordCount(), 200);
    EXPECT_TRUE(bed.set.CanFetchMore());
    // CountAllRows gives the full 450 rows of the table, not the 200 held so far.
    EXPECT_EQ(bed.set.CountAllRows(), 450);

    TDDSetModel model(bed.set);
    EXPECT_TRUE(model.canFetchMore(QModelIndex()));
    // Each fetchMore adds a block. The first brings the count from 200 to 400. The second is cut
    // at the 50 rows left, giving 450, and nothing more can be fetched.
    model.fetchMore(QModelIndex());
    EXPECT_EQ(model.rowCount(), 400);
    model.fetchMore(QModelIndex());
    EXPECT_EQ(model.rowCount(), 450);
    EXPECT_FALSE(model.canFetchMore(QModelIndex()));
    // Index 449 is the last row, zero-based, so its SIRA is 450.
    EXPECT_EQ(model.data(model.index(449, 0)).toInt(), 450);
}

TEST(TDDSetFetching, WalkingAndLastReachEveryRow) {
    BlockBed bed(401);
    bed.set.Open();
    int walked = 0;
    int previous = 0;
    // The walk crosses the block borders at 200 and 400. Each SIRA must be the previous one plus
    // 1, so a row skipped or repeated at a border fails the test. With 401 rows, the last block
    // holds a single row.
    for (bed.set.First(); !bed.set.Eof(); bed.set.Next()) {
        const int number = bed.set.FieldByName(QStringLiteral("SIRA")).AsInteger();
        EXPECT_EQ(number, previous + 1);
        previous = number;
        ++walked;
    }
    EXPECT_EQ(walked, 401);

    // Reopening leaves only the first block held, so Last itself must fetch the rest.
    bed.set.Close();
    bed.set.Open();
    bed.set.Last();
    EXPECT_EQ(bed.set.FieldByName(QStringLiteral("SIRA")).AsInteger(), 401);
    EXPECT_FALSE(bed.set.CanFetchMore());
}

TEST(TDDSetFetching, ReadingToTheEndTakesFewStatements) {
    BlockBed bed(3001);
    bed.set.Open();
    int statements = 0;
    // The hook is installed after Open, so the statement that read the first block is not counted.
    bed.db.setWillExecuteHook([&statements](const QString&) { ++statements; });
    bed.set.Last();
    bed.db.setWillExecuteHook({});
    // The cumulative totals after the first block are 400, 800, 1600 and 3200. Only the fourth
    // block passes 3001, so Last must end with every row held.
    EXPECT_EQ(bed.set.RecordCount(), 3001);
    EXPECT_EQ(bed.set.FieldByName(QStringLiteral("SIRA")).AsInteger(), 3001);
    // Blocks of 200, 400, 800 and 1600 rows after the first; blocks of 200 would take 15.
    EXPECT_EQ(statements, 4);
}

TEST(TDDSetFetching, ListWithATopIsReadWhole) {
    BlockBed bed(450);
    // A top of 300 is more than one 200-row block, yet the whole list is read at Open.
    // CountAllRows then reports the top, 300, not the table's 450.
    bed.set.eTop = QStringLiteral("300");
    bed.set.Open();
    EXPECT_EQ(bed.set.RecordCount(), 300);
    EXPECT_FALSE(bed.set.CanFetchMore());
    EXPECT_EQ(bed.set.CountAllRows(), 300);
}
