// The long-statement log and the statement echo of the status bar.
#include "StatementLog.h"
#include "ServicesTestBed.h"

#include <gtest/gtest.h>

namespace {
// Counts the LOG rows whose [TABLE] column is UZUNZAMAN, the rows a slow statement leaves.
int SlowRows(ServicesTestBed& bed) {
    return bed.count(QStringLiteral("LOG"), QStringLiteral("[TABLE]='UZUNZAMAN'"));
}
} // namespace

TEST(StatementLog, OnlyStatementsAboveTheThresholdAreLogged) {
    const struct {
        qint64 milliseconds;
        bool logged;
    } cases[] = {{3000, false}, {3001, true}, {3500, true}, {1200, false}};
    // With a 3-second threshold, exactly 3000 ms is not logged and 3001 ms is. A fresh bed for
    // each case keeps earlier rows out of the count.
    for (const auto& c : cases) {
        ServicesTestBed bed;
        StatementLog log(bed.messages, bed.user);
        log.LongStatementLogOn = true;
        log.LongStatementSeconds = 3;
        const QString statement = QStringLiteral("SELECT * FROM ODALAR WHERE ODANO='101'");
        log.WillExecute(statement);
        // Advancing the test clock between the two calls makes the measured time exactly the
        // case's milliseconds.
        bed.clock.advance(c.milliseconds);
        log.ExecuteComplete(bed.db, statement);
        EXPECT_EQ(SlowRows(bed), c.logged ? 1 : 0) << c.milliseconds;
    }
}

// No threshold is set here, and 3.5 s is still logged.
TEST(StatementLog, SlowStatementRowTellsTimeAndText) {
    ServicesTestBed bed;
    bed.db.eUserCode = QStringLiteral("RESEPSIYONIST (istasyon-1)");
    StatementLog log(bed.messages, bed.user);
    log.LongStatementLogOn = true;
    const QString statement = QStringLiteral("SELECT * FROM ODALAR WHERE ODANO='101'");
    log.WillExecute(statement);
    bed.clock.advance(3500);
    log.ExecuteComplete(bed.db, statement);
    QSqlQuery row = bed.db.exec(QStringLiteral("SELECT [USER],ISLEM,KAYITNO,DEGISIKLIK,ICERIK1 FROM LOG"));
    ASSERT_TRUE(row.next());
    // The stored user keeps only the first 15 characters of eUserCode.
    EXPECT_EQ(row.value(0).toString(), QStringLiteral("RESEPSIYONIST ("));
    EXPECT_EQ(row.value(1).toString(), QStringLiteral("SQLTEST"));
    EXPECT_EQ(row.value(2).toString(), QStringLiteral("0"));
    EXPECT_EQ(row.value(3).toString(), QStringLiteral("Sure (sn): 3.5"));
    // The single quotes of the statement are stored as double quotes.
    EXPECT_EQ(row.value(4).toString(), QStringLiteral("SELECT * FROM ODALAR WHERE ODANO=\"101\""));
}

// Attached to a connection, the log times every statement run on it; a statement whose
// text differs from the one that started the clock is not logged, nor the log's own insert.
TEST(StatementLog, TimesTheStatementsOfItsConnection) {
    ServicesTestBed bed;
    StatementLog log(bed.messages, bed.user);
    log.LongStatementLogOn = true;
    log.Attach(bed.db);
    ManualClock slow(QDateTime(QDate(2026, 3, 5), QTime(14, 0)), 4000); // every reading 4 s later
    Clock::setCurrent(&slow);
    // Each clock reading is 4 s after the last, so the statement's start and end are 4 s apart.
    bed.db.exec(QStringLiteral("SELECT COUNT(*) FROM SAYACLAR"));
    Clock::setCurrent(&bed.clock);
    // One row: the log's own insert, run while the slow clock is still current, is not logged
    // again.
    EXPECT_EQ(SlowRows(bed), 1);

    log.LongStatementLogOn = false;
    Clock::setCurrent(&slow);
    bed.db.exec(QStringLiteral("SELECT COUNT(*) FROM SAYACLAR"));
    Clock::setCurrent(&bed.clock);
    EXPECT_EQ(SlowRows(bed), 1);
}

TEST(StatementLog, StatementsAreEchoedForHighRightsLevels) {
    ServicesTestBed bed;
    StatementLog log(bed.messages, bed.user);
    log.Attach(bed.db);
    // Level 5 is not echoed; level 6 is echoed as the clock's time, " : " and the statement.
    bed.user.rightsLevel = 5;
    bed.db.exec(QStringLiteral("SELECT 1"));
    EXPECT_TRUE(bed.statusTexts.isEmpty());
    bed.user.rightsLevel = 6;
    bed.db.exec(QStringLiteral("SELECT 2"));
    EXPECT_EQ(bed.statusTexts, QStringList{QStringLiteral("14:20:00 : SELECT 2")});
}
