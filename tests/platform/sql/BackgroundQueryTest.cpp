// A statement in the background: stopped, it is interrupted once and the window that waits
// stays painted until it has ended; the next statement on the same connection runs unharmed.
#include "BackgroundQuery.h"
#include "SqlConnection.h"
#include "TestDatabase.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

QVariant FirstValue(const std::optional<BackgroundQuery::Result>& result) {
    return result && !result->rows.isEmpty() ? result->rows.first().value(0) : QVariant();
}

const auto kGoOn = [](qint64) { return true; };

TEST(BackgroundQuery, AStoppedStatementEndsAndTheNextOneRuns) {
    TestDatabase database;
    BackgroundQuery background(database.parameters());
    const QString endless =
        TestDatabase::engine() == SqlEngine::Postgres
            ? QStringLiteral("SELECT COUNT(*) FROM generate_series(1, 2000000000)")
            : QStringLiteral("WITH RECURSIVE N(X) AS (SELECT 1 UNION ALL SELECT X + 1 FROM N "
                             "WHERE X < 2000000000) SELECT COUNT(*) FROM N");
    for (int round = 0; round < 3; ++round) {
        int asked = 0;
        // Stopped at once, and later: a statement stopped before it began does not run either.
        const auto stop = [&asked, round](qint64) { return ++asked <= round; };
        EXPECT_FALSE(background.Run(endless, {}, 0, stop)) << round;
        EXPECT_EQ(FirstValue(background.Run(QStringLiteral("SELECT ?"), {7}, 0, kGoOn)).toInt(), 7) << round;
    }
}

// The statement traps the cancel and goes on for a second: the waiting window is still
// painted meanwhile, the server gets one cancel, and the statements after it are not hit by
// one that came late.
TEST(BackgroundQuery, OneCancelPerStatementAndTheNextStatementUnharmed) {
    if (TestDatabase::engine() != SqlEngine::Postgres)
        GTEST_SKIP() << "a statement that traps its cancel needs the server";
    TestDatabase database;
    SqlConnection connection(database.parameters());
    connection.execNative(QStringLiteral("CREATE TABLE cancels (caught int)"));
    connection.execNative(QStringLiteral(R"(
        CREATE FUNCTION slow_to_stop() RETURNS int LANGUAGE plpgsql AS $$
        DECLARE caught int := 0;
        BEGIN
            FOR i IN 1..20 LOOP
                BEGIN
                    PERFORM pg_sleep(0.05);
                EXCEPTION WHEN query_canceled THEN
                    caught := caught + 1;
                END;
            END LOOP;
            INSERT INTO cancels VALUES (caught);
            RETURN caught;
        END $$)"));
    BackgroundQuery background(database.parameters());
    int asked = 0;
    int askedAfterStop = 0;
    const auto stopAfterTwo = [&](qint64) {
        if (++asked > 2)
            ++askedAfterStop;
        return asked < 2;
    };
    EXPECT_FALSE(background.Run(QStringLiteral("SELECT slow_to_stop()"), {}, 0, stopAfterTwo));
    EXPECT_GE(askedAfterStop, 5) << "the window is painted until the statement has ended";
    // The server signals the statement's process and its process group for one cancel, so the
    // statement may see that one cancel twice; a cancel sent again every moment shows as many more.
    const int caught = connection.scalar(QStringLiteral("SELECT caught FROM cancels")).toInt();
    EXPECT_GE(caught, 1);
    EXPECT_LE(caught, 2);

    for (int round = 0; round < 5; ++round)
        EXPECT_EQ(
            FirstValue(background.Run(QStringLiteral("SELECT 2 FROM pg_sleep(0.1)"), {}, 0, kGoOn)).toInt(),
            2)
            << round;
}

} // namespace
