// The framework dataset as a window onto a long list: the whole count at once, the last
// rows read from the end, pages that follow on by the values of the order (nulls and ties
// included) on both engines, and a bounded number of blocks held.
#include "AbortOperation.h"
#include "ServicesTestBed.h"
#include "SqlDialect.h"
#include "SqlError.h"
#include "TDDSet.h"
#include "TDDSetModel.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {
// SATIR: SIRA 1..rows, ADI "S" + SIRA, GRUP a few repeated values with a null every
// seventh row, so that an order by GRUP has ties and nulls.
struct BlockBed : ServicesTestBed {
    TDDSet set;

    explicit BlockBed(int rows, int block = 200) {
        db.dialect().createTable(db, QStringLiteral("SATIR"),
                                 QStringLiteral("SIRA INT NOT NULL PRIMARY KEY, ADI NVARCHAR(20), GRUP INT"));
        db.beginTransaction();
        for (int i = 1; i <= rows; ++i)
            db.exec(QStringLiteral("INSERT INTO SATIR (SIRA,ADI,GRUP) VALUES (?,?,?)"),
                    {i, QStringLiteral("S%1").arg(i), i % 7 == 0 ? QVariant() : QVariant(i % 4)});
        db.commit();
        set.SetConnection(&db);
        set.SetMessages(&messages);
        set.eTableName = QStringLiteral("SATIR");
        set.eOrder = QStringLiteral("SIRA");
        set.FetchBlockSize = block;
    }

    // SIRA of every row as the database orders the statement in one read.
    QList<int> Expected(const QString& order) {
        QList<int> numbers;
        QSqlQuery query = db.exec(QStringLiteral("SELECT SIRA FROM SATIR ORDER BY ") + order);
        while (query.next())
            numbers << query.value(0).toInt();
        return numbers;
    }
    int Sira(int row) { return set.RowValue(row, set.FieldIndex(QStringLiteral("SIRA"))).toInt(); }
};

} // namespace

TEST(TDDSetFetching, CountsEveryRowAndReadsTheLastOnesFromTheEnd) {
    BlockBed bed(1000);
    bed.set.Open();
    EXPECT_EQ(bed.set.RecordCount(), 200); // the first rows, before the list is counted
    EXPECT_FALSE(bed.set.Counted());
    EXPECT_EQ(bed.set.CountAllRows(), 1000);
    EXPECT_EQ(bed.set.RecordCount(), 1000);
    EXPECT_EQ(bed.set.HeldBlockCount(), 1);
    EXPECT_FALSE(bed.set.Holds(999));

    EXPECT_EQ(bed.StatementsDuring([&] { bed.set.Last(); }), 1);
    EXPECT_EQ(bed.set.FieldByName(QStringLiteral("SIRA")).AsInteger(), 1000);
    EXPECT_TRUE(bed.set.Eof());
    EXPECT_FALSE(bed.set.Holds(600)); // nothing between the first and the last block was read
    EXPECT_EQ(bed.Sira(800), 801);

    BlockBed shortList(150);
    shortList.set.Open(); // learns the table's columns
    shortList.set.Close();
    EXPECT_EQ(shortList.StatementsDuring([&] { shortList.set.Open(); }), 1); // no count for a short list
    EXPECT_TRUE(shortList.set.Counted());
    EXPECT_EQ(shortList.set.RecordCount(), 150);
}

// Every order is walked forwards and backwards in pages of 7 rows and must give the rows
// of one ordered read: ties on GRUP are settled by the key, nulls stand where the engine
// puts them.
TEST(TDDSetFetching, PagesFollowOnByTheOrderWithNullsAndTies) {
    for (const char* order : {"SIRA", "GRUP", "GRUP DESC", "[GRUP] DESC, ADI", "ADI DESC"}) {
        BlockBed bed(100, 7);
        bed.set.eOrder = QString::fromLatin1(order);
        bed.set.Open();
        const QList<int> expected =
            bed.Expected(QString::fromLatin1(order).remove('[').remove(']') + QStringLiteral(", SIRA"));
        QList<int> forwards;
        for (bed.set.First(); !bed.set.Eof(); bed.set.Next())
            forwards << bed.set.FieldByName(QStringLiteral("SIRA")).AsInteger();
        EXPECT_EQ(forwards, expected) << order;

        bed.set.Close();
        bed.set.Open();
        QList<int> backwards;
        for (bed.set.Last(); !bed.set.Bof(); bed.set.Prior())
            backwards.prepend(bed.set.FieldByName(QStringLiteral("SIRA")).AsInteger());
        EXPECT_EQ(backwards, expected) << order;
    }
}

TEST(TDDSetFetching, WalkingAMillionRowListKeepsFewBlocks) {
    BlockBed bed(3000, 20);
    bed.set.Open();
    int walked = 0;
    int heldMost = 0;
    for (bed.set.First(); !bed.set.Eof(); bed.set.Next()) {
        EXPECT_EQ(bed.set.FieldByName(QStringLiteral("SIRA")).AsInteger(), ++walked);
        heldMost = qMax(heldMost, bed.set.HeldBlockCount());
    }
    EXPECT_EQ(walked, 3000);
    EXPECT_LE(heldMost, TDDSet::HeldBlocksMax);
    // A jump far from every block read lands on the right rows.
    EXPECT_EQ(bed.Sira(1400), 1401);
    EXPECT_EQ(bed.Sira(1399), 1400);
}

// Another station writes and deletes rows after the list was counted: rows already passed
// stay as they are, rows ahead are all read once, and the count follows what was found.
TEST(TDDSetFetching, RowsWrittenOrDeletedMeanwhileAreReadOnce) {
    BlockBed bed(100, 10);
    bed.set.eOrder = QStringLiteral("ADI");
    bed.set.Open();
    bed.set.MoveTo(5);
    bed.db.exec(
        QStringLiteral("INSERT INTO SATIR (SIRA,ADI,GRUP) VALUES (0,'S0',1)")); // before the current row
    bed.db.exec(QStringLiteral("INSERT INTO SATIR (SIRA,ADI,GRUP) VALUES (998,'S99x',1)")); // after it
    bed.db.exec(QStringLiteral("INSERT INTO SATIR (SIRA,ADI,GRUP) VALUES (999,'S99y',1)"));
    bed.db.exec(QStringLiteral("DELETE FROM SATIR WHERE SIRA=50"));
    QList<int> seen;
    for (bed.set.First(); !bed.set.Eof(); bed.set.Next())
        seen << bed.set.FieldByName(QStringLiteral("SIRA")).AsInteger();
    QList<int> expected = bed.Expected(QStringLiteral("ADI, SIRA"));
    expected.removeOne(0); // written before the rows already read
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(bed.set.RecordCount(), 101);
}

TEST(TDDSetFetching, ModelGrowsToTheWholeCountAndReadsRowsAfterThePaint) {
    BlockBed bed(450);
    bed.set.Open();
    TDDSetModel model(bed.set);
    EXPECT_EQ(model.rowCount(), 200);
    bed.set.CountAllRows();
    EXPECT_EQ(model.rowCount(), 450);
    EXPECT_EQ(model.data(model.index(0, 0)).toInt(), 1);
    EXPECT_FALSE(model.data(model.index(449, 0)).isValid()); // asked for, read after the paint
    QCoreApplication::processEvents();
    EXPECT_EQ(model.data(model.index(449, 0)).toInt(), 450);
}

TEST(TDDSetFetching, ListWithATopIsReadWhole) {
    BlockBed bed(450);
    bed.set.eTop = QStringLiteral("300");
    bed.set.Open();
    EXPECT_EQ(bed.set.RecordCount(), 300);
    EXPECT_EQ(bed.set.HeldBlockCount(), 1);
    EXPECT_TRUE(bed.set.Holds(299));
}

// A read the user stops ends at once, even a count that would run for many minutes, and
// leaves the list as it was. Reads in the background give the rows a read on the dataset's
// own connection gives; inside a transaction the dataset's own connection reads, so the
// transaction's rows are seen.
TEST(TDDSetFetching, AStoppedReadEndsAndLeavesTheListAsItWas) {
    BlockBed bed(300);
    bed.db.execCommand(QStringLiteral("CREATE VIEW SAYILAR AS WITH RECURSIVE N(SIRA) AS (SELECT 1 UNION ALL "
                                      "SELECT SIRA + 1 FROM N WHERE SIRA < 2000000000) SELECT SIRA FROM N"));
    TDDSet endless;
    endless.SetConnection(&bed.db);
    endless.SetMessages(&bed.messages);
    endless.eTableName = QStringLiteral("SAYILAR");
    endless.FetchBlockSize = 200;
    endless.Open();
    int asked = 0;
    endless.ReadProgress = [&asked](qint64) {
        ++asked;
        return false;
    };
    EXPECT_THROW(endless.CountAllRows(), AbortOperation);
    EXPECT_GT(asked, 0);
    EXPECT_FALSE(endless.Counted());
    EXPECT_EQ(endless.RecordCount(), 200);
    EXPECT_FALSE(endless.Reading());

    int ended = 0;
    QObject::connect(&bed.set, &TDDSet::readEnded, [&ended] { ++ended; });
    bed.set.ReadProgress = [](qint64) { return true; };
    bed.set.Open();
    EXPECT_EQ(bed.set.CountAllRows(), 300);
    bed.set.Last();
    EXPECT_EQ(bed.Sira(299), 300);
    EXPECT_EQ(bed.Sira(150), 151);
    EXPECT_GT(ended, 0);
    const int endedInBackground = ended;

    bed.set.Close();
    bed.db.beginTransaction();
    bed.db.exec(QStringLiteral("INSERT INTO SATIR (SIRA,ADI,GRUP) VALUES (301,'S301',1)"));
    bed.set.Open();
    EXPECT_EQ(bed.set.CountAllRows(), 301);
    EXPECT_EQ(ended, endedInBackground);
    bed.db.rollback();
}

// A read made of many statements (a search through the list) is one read: it is asked
// between its statements, stops there, and ends once.
TEST(TDDSetFetching, ALongReadIsOneReadThatStopsBetweenItsStatements) {
    BlockBed bed(1000);
    int ended = 0;
    QObject::connect(&bed.set, &TDDSet::readEnded, [&ended] { ++ended; });
    bed.set.ReadProgress = [](qint64) { return true; };
    bed.set.Open();
    ended = 0;
    EXPECT_TRUE(bed.set.Locate(QStringLiteral("ADI"), QStringLiteral("S1000")));
    EXPECT_EQ(bed.set.CurrentRow(), 999);
    EXPECT_EQ(ended, 1);

    bed.set.Close();
    bed.set.Open();
    bed.set.ReadProgress = [](qint64) { return false; };
    ended = 0;
    EXPECT_THROW(bed.set.Locate(QStringLiteral("ADI"), QStringLiteral("yok")), AbortOperation);
    EXPECT_FALSE(bed.set.Holds(200));
    EXPECT_FALSE(bed.set.Reading());
    EXPECT_EQ(ended, 1);
}

// Rows the view asks for together are read in one block, and each of them is announced, so
// that none stays blank on the screen.
TEST(TDDSetFetching, EveryRowAReadPlacesIsAnnounced) {
    BlockBed bed(450);
    bed.set.Open();
    TDDSetModel model(bed.set);
    bed.set.CountAllRows();
    QSet<int> announced;
    QObject::connect(&model, &QAbstractItemModel::dataChanged,
                     [&announced](const QModelIndex& first, const QModelIndex& last) {
                         for (int row = first.row(); row <= last.row(); ++row)
                             announced << row;
                     });
    for (int row = 300; row < 330; ++row)
        EXPECT_FALSE(model.data(model.index(row, 0)).isValid()) << row;
    QCoreApplication::processEvents();
    for (int row = 300; row < 330; ++row) {
        EXPECT_TRUE(announced.contains(row)) << row;
        EXPECT_EQ(model.data(model.index(row, 0)).toInt(), row + 1);
    }
}

// While a read runs, events are handled (the window paints, timers fire): the dataset refuses
// changes and a new statement meanwhile, and a close stops the read and closes the dataset
// once it has ended, with nothing it read placed.
TEST(TDDSetFetching, WhileItReadsChangesAreRefusedAndACloseWaitsForTheRead) {
    BlockBed bed(1000);
    bed.set.Open();
    bool tried = false;
    bed.set.ReadProgress = [&](qint64) {
        if (!tried) {
            tried = true;
            EXPECT_THROW(bed.set.Edit(), SqlError);
            EXPECT_THROW(bed.set.Append(), SqlError);
            EXPECT_THROW(bed.set.Delete(), SqlError);
            EXPECT_THROW(bed.set.SetCommandText(QStringLiteral("SELECT * FROM SATIR")), SqlError);
            EXPECT_THROW(bed.set.Requery(), SqlError);
            EXPECT_EQ(bed.set.State(), DataSetState::Browse);
            bed.set.Close();
            EXPECT_TRUE(bed.set.Active()) << "closed once the read has ended";
        }
        return true;
    };
    int closed = 0;
    QObject::connect(&bed.set, &TDDSet::closed, [&closed] { ++closed; });
    QObject::connect(&bed.set, &TDDSet::rowsRead,
                     [&bed](int, int) { EXPECT_TRUE(bed.set.Active()) << "rows placed into a closed list"; });
    EXPECT_THROW(bed.set.Locate(QStringLiteral("ADI"), QStringLiteral("S1000")), AbortOperation);
    EXPECT_TRUE(tried);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(bed.set.Active());
    EXPECT_EQ(bed.set.RecordCount(), 0);
    EXPECT_FALSE(bed.set.Reading());

    bed.set.ReadProgress = [](qint64) { return true; };
    bed.set.Open(); // the next statement reads as usual
    EXPECT_TRUE(bed.set.Locate(QStringLiteral("ADI"), QStringLiteral("S1000")));
}

// Another station writes thousands of rows between two blocks the list holds: the read of a
// row between them takes a bounded page, and walking the list still gives every row once.
TEST(TDDSetFetching, ARowBetweenTwoBlocksIsReadInABoundedPage) {
    BlockBed bed(60, 20);
    bed.db.exec(QStringLiteral("UPDATE SATIR SET SIRA = SIRA * 10000"));
    bed.set.Open();
    bed.set.CountAllRows();
    EXPECT_EQ(bed.Sira(59), 600000); // the last block, read from the end
    bed.db.beginTransaction();
    for (int i = 1; i <= 3000; ++i)
        bed.db.exec(QStringLiteral("INSERT INTO SATIR (SIRA,ADI,GRUP) VALUES (?,'Y',1)"),
                    QVariantList{300000 + i});
    bed.db.commit();
    EXPECT_EQ(bed.Sira(25), 260000);
    EXPECT_FALSE(bed.set.Holds(20 + 3 * 20)) << "thousands of rows read at once";
    QList<int> walked;
    for (bed.set.First(); !bed.set.Eof(); bed.set.Next())
        walked << bed.set.FieldByName(QStringLiteral("SIRA")).AsInteger();
    EXPECT_EQ(walked, bed.Expected(QStringLiteral("SIRA")));
    EXPECT_EQ(bed.set.RecordCount(), 3060);
}
