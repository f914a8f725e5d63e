// The named counters of SAYACLAR: each number is handed out once, also when
// several stations ask at the same moment.
#include "ChildHandshake.h"
#include "ChildTestRun.h"
#include "ServicesTestBed.h"
#include "SqlCounters.h"
#include "SqlError.h"

#include <QFile>
#include <QSet>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {
// Reads the stored SIRANO of one counter row straight from SAYACLAR, past the counter service, so
// a test can see the value left for the next request; the name is pasted into the text unquoted,
// so only names without an apostrophe are passed here.
QVariant Sirano(ServicesTestBed& bed, const QString& name) {
    return bed.scalar(QStringLiteral("SELECT SIRANO FROM SAYACLAR WHERE [TABLENAME]='") + name +
                      QLatin1Char('\''));
}
} // namespace

// SIRANO holds the next number to hand out: a request returns it and leaves it one higher, so the
// first request returns 1 and leaves 2, the second returns 2 and leaves 3.
TEST(Counters, FirstRequestGivesOneAndLeavesTwo) {
    ServicesTestBed bed;
    EXPECT_EQ(bed.statements.NextCounterValue(QStringLiteral("ANAHTARLOG")), 1);
    EXPECT_EQ(Sirano(bed, QStringLiteral("ANAHTARLOG")).toInt(), 2);
    EXPECT_EQ(bed.statements.NextCounterValue(QStringLiteral("ANAHTARLOG")), 2);
    EXPECT_EQ(Sirano(bed, QStringLiteral("ANAHTARLOG")).toInt(), 3);
    // NextCounterValueOn draws from the same ANAHTARLOG row, so it continues at 3 instead of
    // starting afresh.
    EXPECT_EQ(bed.statements.NextCounterValueOn(QStringLiteral("ANAHTARLOG")), 3);
    // A name with no row yet, such as BASKA, gets its own sequence starting at 1, untouched by
    // ANAHTARLOG.
    EXPECT_EQ(bed.statements.NextCounterValue(QStringLiteral("BASKA")), 1);
    EXPECT_TRUE(bed.messages.shown().isEmpty());
}

// A counter row whose SIRANO is empty starts afresh instead of asking forever.
TEST(Counters, EmptyCounterStartsAtOne) {
    ServicesTestBed bed;
    // The row exists but holds NULL, so the service must treat the missing value as "start at 1"
    // rather than failing to read it.
    bed.db.exec(QStringLiteral("INSERT INTO SAYACLAR ([TABLENAME],SIRANO) VALUES ('BOS',NULL)"));
    EXPECT_EQ(bed.statements.NextCounterValue(QStringLiteral("BOS")), 1);
    EXPECT_EQ(Sirano(bed, QStringLiteral("BOS")).toInt(), 2);
}

TEST(Counters, CounterNameIsQuoted) {
    ServicesTestBed bed;
    const QString name = QStringLiteral("O'NEIL");
    // The apostrophe has to be quoted in the statement; the second request returning 2 and a
    // single SAYACLAR row show both requests found the same row instead of inserting a new one.
    EXPECT_EQ(bed.statements.NextCounterValue(name), 1);
    EXPECT_EQ(bed.statements.NextCounterValue(name), 2);
    EXPECT_EQ(bed.count(QStringLiteral("SAYACLAR")), 1);
}

// Without a counter table the request is reported and the day number is handed out.
TEST(Counters, FailureReportsAndGivesTheDayNumber) {
    ServicesTestBed bed;
    bed.db.exec(QStringLiteral("DROP TABLE SAYACLAR"));
    // The expected fallback is the day count from 30 December 1899 to 5 March 2026, the date the
    // test bed's clock stands at (the trace and log tests see the same date).
    const qint64 dayNumber = QDate(1899, 12, 30).daysTo(QDate(2026, 3, 5));
    EXPECT_EQ(bed.statements.NextCounterValueOn(QStringLiteral("ANAHTARLOG")), dayNumber);
    // Exactly one error box is expected, and only its opening words are checked because the rest
    // carries the database's own error text.
    const QStringList errors = bed.messages.texts(MessageKind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Sıradaki Fis No Okunamıyor; Sayaclar Dosyasına Bakım "
                                                    "Yaptırınız.(")));
}

// --- two processes asking at the same time -------------------------------------------------

namespace {
// Each child takes this many numbers, so the parent expects 1000 different numbers in all, running
// from 1 to 1000.
constexpr int kRequestsPerProcess = 500;
} // namespace

// The child's part: run only when the parent started this program as a child.
TEST(CountersChild, TakeNumbers) {
    // This test is also picked up by a normal run of the suite, where it must do nothing.
    if (!ChildTestRun::isChild())
        GTEST_SKIP() << "runs as a child of Counters.TwoProcessesNeverShareANumber";
    SqlConnection connection(ChildTestRun::database());
    QFile output(ChildTestRun::value(QStringLiteral("OUTPUT")));
    ASSERT_TRUE(output.open(QIODevice::WriteOnly));
    // Opening the connection here keeps connection time out of the handshake, so both children are
    // ready to take numbers when they meet.
    connection.scalar(QStringLiteral("SELECT 1")); // connected before the other child is met
    // arrive waits for the other child and gives false when it never comes, which would leave no
    // overlap to test.
    ASSERT_TRUE(ChildHandshake::arrive()) << "the other child did not come";
    for (int i = 0; i < kRequestsPerProcess; ++i) {
        const qint64 number =
            SqlCounters::Take(connection, QStringLiteral("ODALAR"), [] { return qint64(1); });
        // One number per line, so the parent can split the file on newlines and count what each
        // child received.
        output.write(QByteArray::number(number) + '\n');
    }
    // leave marks this child as done, which the parent's overlapped check relies on.
    ChildHandshake::leave();
}

TEST(Counters, TwoProcessesNeverShareANumber) {
    ServicesTestBed bed;
    // Each child writes to its own file, numbers0 or numbers1, in the bed's home folder.
    const auto outputOf = [&bed](int child) {
        return bed.homeFolder.filePath(QStringLiteral("numbers%1").arg(child));
    };
    // The handshake is sized for two children; values(i, ...) gives child i its part of the
    // handshake together with the OUTPUT path.
    ChildHandshake handshake(2);
    std::vector<std::unique_ptr<ChildTestRun>> children;
    for (int i = 0; i < 2; ++i)
        children.push_back(
            std::make_unique<ChildTestRun>(QStringLiteral("CountersChild.*"), bed.database->parameters(),
                                           handshake.values(i, {{QStringLiteral("OUTPUT"), outputOf(i)}})));
    QSet<qint64> numbers;
    int total = 0;
    for (int i = 0; i < 2; ++i) {
        // A failed child stops the test here with the child's own output attached.
        ASSERT_TRUE(children[i]->passed()) << children[i]->output();
        QFile file(outputOf(i));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The last newline leaves an empty piece after the split, which is skipped so it is not
        // counted as a number.
        for (const QByteArray& line : file.readAll().split('\n'))
            if (!line.isEmpty()) {
                numbers.insert(line.toLongLong());
                ++total;
            }
    }
    EXPECT_TRUE(handshake.overlapped()) << "the two children did not take numbers at the same time";
    // total counts every line while the set keeps only distinct numbers: equal sizes mean no
    // number was handed out twice, and with minimum 1 and maximum 1000 the numbers are exactly 1
    // to 1000 without a gap.
    EXPECT_EQ(total, 2 * kRequestsPerProcess);
    EXPECT_EQ(numbers.size(), 2 * kRequestsPerProcess);
    EXPECT_EQ(*std::min_element(numbers.begin(), numbers.end()), 1);
    EXPECT_EQ(*std::max_element(numbers.begin(), numbers.end()), 2 * kRequestsPerProcess);
    // After 1000 numbers SIRANO must hold 1001, the next one to hand out.
    EXPECT_EQ(Sirano(bed, QStringLiteral("ODALAR")).toInt(), 2 * kRequestsPerProcess + 1);
}
