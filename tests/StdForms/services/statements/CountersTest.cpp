// The named counters of SAYACLAR: each number is handed out once, also when
// several stations ask at the same moment.
#include "ServicesTestBed.h"
#include "SqlCounters.h"
#include "SqlError.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <gtest/gtest.h>

namespace {
// This reads a counter's stored SIRANO directly. The name is pasted into the SQL unquoted, so it
// is only used here with names that contain no quote.
QVariant Sirano(ServicesTestBed& bed, const QString& name) {
    return bed.Scalar(QStringLiteral("SELECT SIRANO FROM SAYACLAR WHERE [TABLENAME]='") + name +
                      QLatin1Char('\''));
}
} // namespace

// SIRANO holds the next number to hand out: the first request returns 1 and stores 2.
// NextCounterValueOn continues the same sequence, a different name starts its own at 1, and
// nothing is shown on success.
TEST(Counters, FirstRequestGivesOneAndLeavesTwo) {
    ServicesTestBed bed;
    EXPECT_EQ(bed.statements.NextCounterValue(QStringLiteral("ANAHTARLOG")), 1);
    EXPECT_EQ(Sirano(bed, QStringLiteral("ANAHTARLOG")).toInt(), 2);
    EXPECT_EQ(bed.statements.NextCounterValue(QStringLiteral("ANAHTARLOG")), 2);
    EXPECT_EQ(Sirano(bed, QStringLiteral("ANAHTARLOG")).toInt(), 3);
    EXPECT_EQ(bed.statements.NextCounterValueOn(QStringLiteral("ANAHTARLOG")), 3);
    EXPECT_EQ(bed.statements.NextCounterValue(QStringLiteral("BASKA")), 1);
    EXPECT_TRUE(bed.messages.shown().isEmpty());
}

// A counter row whose SIRANO is empty starts afresh instead of asking forever.
TEST(Counters, EmptyCounterStartsAtOne) {
    ServicesTestBed bed;
    // A NULL SIRANO is treated as a fresh counter: the request returns 1 and stores 2.
    bed.db.exec(QStringLiteral("INSERT INTO SAYACLAR ([TABLENAME],SIRANO) VALUES ('BOS',NULL)"));
    EXPECT_EQ(bed.statements.NextCounterValue(QStringLiteral("BOS")), 1);
    EXPECT_EQ(Sirano(bed, QStringLiteral("BOS")).toInt(), 2);
}

// A quote in the name must not break the statement, and both requests must use the same single
// row.
TEST(Counters, CounterNameIsQuoted) {
    ServicesTestBed bed;
    const QString name = QStringLiteral("O'NEIL");
    EXPECT_EQ(bed.statements.NextCounterValue(name), 1);
    EXPECT_EQ(bed.statements.NextCounterValue(name), 2);
    EXPECT_EQ(bed.Count(QStringLiteral("SAYACLAR")), 1);
}

// Without a counter table the request is reported and the day number is handed out.
TEST(Counters, FailureReportsAndGivesTheDayNumber) {
    // Dropping the table makes reading the counter fail.
    ServicesTestBed bed;
    bed.db.exec(QStringLiteral("DROP TABLE SAYACLAR"));
    // The fallback is the count of days from the fixed epoch in this line to the test clock's
    // date.
    const qint64 dayNumber = QDate(1899, 12, 30).daysTo(QDate(2026, 3, 5));
    EXPECT_EQ(bed.statements.NextCounterValueOn(QStringLiteral("ANAHTARLOG")), dayNumber);
    const QStringList errors = bed.messages.texts(MessageKind::Error);
    // Exactly one error is shown, and its text starts with the fixed warning followed by an
    // opening parenthesis.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Sıradaki Fis No Okunamıyor; Sayaclar Dosyasına Bakım "
                                                    "Yaptırınız.(")));
}

// --- two processes asking at the same time -------------------------------------------------

namespace {
// Each child takes this many numbers, so together the two must produce 1 through 1000 with no gap
// and no repeat.
constexpr int kRequestsPerProcess = 500;
const char* kChildDatabase = "VELMORA_COUNTER_CHILD_DATABASE";
const char* kChildOutput = "VELMORA_COUNTER_CHILD_OUTPUT";
} // namespace

// The child's part: run only when the parent started this program as a child.
TEST(CountersChild, TakeNumbers) {
    if (qEnvironmentVariableIsEmpty(kChildOutput))
        GTEST_SKIP() << "runs as a child of Counters.TwoProcessesNeverShareANumber";
    const QString database = qEnvironmentVariable(kChildDatabase);
    const SqlConnectionParameters parameters =
        TestDatabase::engine() == SqlEngine::Sqlite
            ? SqlConnectionParameters::sqliteFile(database)
            : SqlConnectionParameters::postgres(qEnvironmentVariable("VELMORA_TEST_PGHOST"),
                                                qEnvironmentVariable("VELMORA_TEST_PGPORT").toInt(), database,
                                                qEnvironmentVariable("VELMORA_TEST_PGUSER"));
    SqlConnection connection(parameters);
    QFile output(qEnvironmentVariable(kChildOutput));
    ASSERT_TRUE(output.open(QIODevice::WriteOnly));
    for (int i = 0; i < kRequestsPerProcess; ++i) {
        const qint64 number =
            SqlCounters::Take(connection, QStringLiteral("ODALAR"), [] { return qint64(1); });
        output.write(QByteArray::number(number) + '\n');
    }
}

// Starts this same test program twice, with a filter that runs only CountersChild, and passes each
// child the database name and its own output file through the environment. It skips when it is
// itself running as a child.
TEST(Counters, TwoProcessesNeverShareANumber) {
    if (!qEnvironmentVariableIsEmpty(kChildOutput))
        GTEST_SKIP();
    ServicesTestBed bed;
    const QString database = bed.database->name();
    QList<QProcess*> children;
    for (int i = 0; i < 2; ++i) {
        auto* child = new QProcess;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kChildDatabase), database);
        environment.insert(QString::fromLatin1(kChildOutput),
                           bed.homeFolder.filePath(QStringLiteral("numbers%1").arg(i)));
        child->setProcessEnvironment(environment);
        // Forwarded channels pass the children's output on to this process, so their failures stay
        // visible.
        child->setProcessChannelMode(QProcess::ForwardedChannels);
        child->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--gtest_filter=CountersChild.*")});
        children << child;
    }
    QSet<qint64> numbers;
    int total = 0;
    for (int i = 0; i < 2; ++i) {
        // Each child gets up to two minutes to finish.
        ASSERT_TRUE(children[i]->waitForFinished(120000));
        EXPECT_EQ(children[i]->exitCode(), 0);
        delete children[i];
        QFile file(bed.homeFolder.filePath(QStringLiteral("numbers%1").arg(i)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        for (const QByteArray& line : file.readAll().split('\n'))
            if (!line.isEmpty()) {
                numbers.insert(line.toLongLong());
                ++total;
            }
    }
    // total counts lines and numbers counts distinct values. Both equal 1000 only if no number was
    // handed out twice, and a minimum of 1 with a maximum of 1000 means none was skipped. SIRANO
    // is left at 1001, the next number to hand out.
    EXPECT_EQ(total, 2 * kRequestsPerProcess);
    EXPECT_EQ(numbers.size(), 2 * kRequestsPerProcess);
    EXPECT_EQ(*std::min_element(numbers.begin(), numbers.end()), 1);
    EXPECT_EQ(*std::max_element(numbers.begin(), numbers.end()), 2 * kRequestsPerProcess);
    EXPECT_EQ(Sirano(bed, QStringLiteral("ODALAR")).toInt(), 2 * kRequestsPerProcess + 1);
}
