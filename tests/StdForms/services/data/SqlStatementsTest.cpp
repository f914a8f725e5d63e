// The statement operations: how each runs a text and where each sends its errors.
#include "ClosedLocalPort.h"
#include "ServicesTestBed.h"
#include "SqlDateTimeValue.h"
#include "SqlError.h"

#include <QDir>
#include <QSqlRecord>
#include <functional>
#include <gtest/gtest.h>

namespace {
// Both texts name a table that does not exist, so every operation fails; one is a query and one a
// command, because several operations route the two kinds differently.
const QString kBadQuery = QStringLiteral("SELECT * FROM YOKTABLO");
const QString kBadCommand = QStringLiteral("UPDATE YOKTABLO SET A=1");
// The prefix a failed query's message starts with.
const QString kFailed = QStringLiteral("Query Calismadi : ");

// One value per statement operation, so a table of cases can run each of them through
// RunOperation.
enum class Op {
    ExecuteSql,
    Lookup,
    Quietly,
    Second,
    Third,
    HasRows,
    HasRowsSecond,
    DateHasRows,
    HasRowsQuietly,
    Open
};

// Runs one operation on the statement; the has-rows and open operations must also answer false
// when they fail, and dataSet only receives what OpenSqlDataSet opens.
void RunOperation(ServicesTestBed& bed, Op op, const QString& statement) {
    std::unique_ptr<TDDSet> dataSet;
    switch (op) {
    case Op::ExecuteSql:
        bed.statements.ExecuteSql(statement);
        break;
    case Op::Lookup:
        bed.statements.ExecuteLookupSql(statement);
        break;
    case Op::Quietly:
        bed.statements.ExecuteSqlQuietly(statement);
        break;
    case Op::Second:
        bed.statements.ExecuteSqlSecond(statement);
        break;
    case Op::Third:
        bed.statements.ExecuteSqlThird(statement);
        break;
    case Op::HasRows:
        EXPECT_FALSE(bed.statements.SqlHasRows(statement));
        break;
    case Op::HasRowsSecond:
        EXPECT_FALSE(bed.statements.SqlHasRowsSecond(statement));
        break;
    case Op::DateHasRows:
        EXPECT_FALSE(bed.statements.SqlDateHasRows(statement));
        break;
    case Op::HasRowsQuietly:
        EXPECT_FALSE(bed.statements.SqlHasRowsQuietly(statement));
        break;
    case Op::Open:
        EXPECT_FALSE(bed.statements.OpenSqlDataSet(statement, dataSet));
        break;
    }
}
} // namespace

// Each operation's failure goes where its own rule says: error box (ReportError),
// message dialog, status bar, nowhere, or up to the caller.
TEST(SqlStatements, ErrorsAreRoutedPerOperation) {
    // {err} stands for the database's error text, {stmt} for the statement.
    const struct {
        Op op;
        // Picks kBadCommand when true and kBadQuery when false.
        bool command;
        QStringList errors;  // ReportError texts (shown as error boxes)
        QStringList dialogs; // ShowMessageDialog texts
        bool status;         // the error text in status panel 0
        // True when the operation must throw SqlError to its caller instead of reporting the
        // failure.
        bool raises;
    } cases[] = {
        {Op::ExecuteSql, true, {"{err} {stmt}"}, {}, false, false},
        {Op::ExecuteSql, false, {kFailed + "{err}", "{err}"}, {}, false, false},
        {Op::Lookup, true, {"{err} {stmt}"}, {}, false, false},
        {Op::Lookup, false, {kFailed + "{err}", "{err}"}, {}, false, false},
        {Op::Quietly, true, {}, {}, true, false},
        {Op::Quietly, false, {}, {}, false, false},
        {Op::Second, true, {}, {}, false, true},
        {Op::Second, false, {}, {kFailed + "{err}"}, false, false},
        {Op::Third, true, {}, {}, false, true},
        {Op::Third, false, {}, {kFailed + "{err}"}, false, false},
        {Op::HasRows, false, {kFailed + "{err}"}, {}, false, false},
        {Op::HasRowsSecond, false, {kFailed + "{err}"}, {}, false, false},
        {Op::DateHasRows, false, {kFailed + "{err}"}, {}, false, false},
        {Op::HasRowsQuietly, false, {}, {}, true, false},
        {Op::Open, false, {"{err}"}, {}, false, false},
    };
    ServicesTestBed bed;
    for (const auto& c : cases) {
        const QString statement = c.command ? kBadCommand : kBadQuery;
        // errorOf gives the database's own error text for the statement, so the expectations hold
        // on any engine.
        const QString error = bed.errorOf(statement);
        ASSERT_FALSE(error.isEmpty());
        // Replaces {err} and {stmt} in a copy of each text, e.g. "{err} {stmt}" becomes the error,
        // a blank and the statement.
        const auto expand = [&](QStringList texts) {
            for (QString& text : texts)
                text.replace(QStringLiteral("{err}"), error).replace(QStringLiteral("{stmt}"), statement);
            return texts;
        };
        // Messages and status texts are cleared for each case, so every case sees only its own.
        bed.messages.clearShown();
        bed.statusTexts.clear();
        if (c.raises)
            EXPECT_THROW(RunOperation(bed, c.op, statement), SqlError) << int(c.op);
        else
            EXPECT_NO_THROW(RunOperation(bed, c.op, statement)) << int(c.op);
        // A failed ExecuteSql query gives two error boxes in order, the prefixed text and then the
        // bare error, while a failed command gives one box with the error and the statement.
        EXPECT_EQ(bed.messages.texts(MessageKind::Error), expand(c.errors)) << int(c.op) << " " << c.command;
        EXPECT_EQ(bed.messages.texts(MessageKind::MessageDialog), expand(c.dialogs)) << int(c.op);
        EXPECT_EQ(bed.statusTexts, c.status ? QStringList{error} : QStringList{}) << int(c.op);
    }
}

// The calls that hand their result back take bound values and raise every failure with the
// database's message, showing nothing: no caller can take a failure for an empty answer.
TEST(SqlStatements, ResultCallsReturnRowsAndRaiseEveryFailure) {
    ServicesTestBed bed;
    SqlStatements& statements = bed.statements;
    const QString insert = QStringLiteral("INSERT INTO SAYACLAR ([TABLENAME],SIRANO) VALUES (?,?)");
    // ExecuteCommand returns the number of rows affected: 1 for each insert and 2 for the update
    // that touches both rows; bound values keep the apostrophe in O'DA intact.
    EXPECT_EQ(statements.ExecuteCommand(insert, {QStringLiteral("O'DA"), 7}), 1);
    EXPECT_EQ(statements.ExecuteCommand(insert, {QStringLiteral("KAT"), 3}), 1);
    EXPECT_EQ(statements.ExecuteCommand(QStringLiteral("UPDATE SAYACLAR SET SIRANO = SIRANO + 1")), 2);

    const QList<QSqlRecord> rows =
        statements.QueryRows(QStringLiteral("SELECT [TABLENAME], SIRANO FROM SAYACLAR ORDER BY SIRANO"));
    ASSERT_EQ(rows.size(), 2);
    // The update took KAT from 3 to 4 and O'DA from 7 to 8, so ordering by SIRANO puts KAT first.
    EXPECT_EQ(rows[0].value(QStringLiteral("SIRANO")).toInt(), 4);
    // The name is trimmed so that padding added by the column does not fail the comparison.
    EXPECT_EQ(rows[1].value(QStringLiteral("TABLENAME")).toString().trimmed(), QStringLiteral("O'DA"));
    const QString byName = QStringLiteral("SELECT SIRANO FROM SAYACLAR WHERE [TABLENAME] = ?");
    EXPECT_EQ(statements.QueryValue(byName, {QStringLiteral("O'DA")}).toInt(), 8);
    // A query with no row gives a null value and an empty optional, not an error.
    EXPECT_TRUE(statements.QueryValue(byName, {QStringLiteral("YOK")}).isNull());
    EXPECT_FALSE(statements.QueryFirstRow(byName, {QStringLiteral("YOK")}).has_value());
    EXPECT_EQ(statements.QueryFirstRow(byName, {QStringLiteral("KAT")})->value(0).toInt(), 4);

    // Each failing call is paired with its statement, so the raised text can be compared with that
    // statement's own error.
    const std::pair<QString, std::function<void()>> failures[] = {
        {kBadQuery, [&] { statements.QueryRows(kBadQuery); }},
        {kBadQuery, [&] { statements.QueryFirstRow(kBadQuery); }},
        {kBadQuery, [&] { statements.QueryValue(kBadQuery); }},
        {kBadCommand, [&] { statements.ExecuteCommand(kBadCommand); }},
    };
    for (const auto& [statement, call] : failures) {
        const QString error = bed.errorOf(statement);
        try {
            call();
            // Reached only when the call returned instead of raising.
            ADD_FAILURE() << "no error raised: " << statement.toStdString();
        } catch (const SqlError& raised) {
            EXPECT_EQ(raised.text(), error);
        }
    }
    // The result calls only raise: nothing is shown and nothing goes to the status bar.
    EXPECT_TRUE(bed.messages.shown().isEmpty());
    EXPECT_TRUE(bed.statusTexts.isEmpty());
}

TEST(SqlStatements, QueriesLeaveTheirDatasetOpenOnTheResult) {
    ServicesTestBed bed;
    bed.db.exec(QStringLiteral("INSERT INTO SAYACLAR ([TABLENAME],SIRANO) VALUES ('ODALAR',7)"));
    ASSERT_TRUE(
        bed.statements.SqlHasRows(QStringLiteral("SELECT SIRANO FROM SAYACLAR WHERE [TABLENAME]='ODALAR'")));
    // SqlHasRows leaves qRapor open on its row, and the field is found under the lowercase name as
    // well.
    EXPECT_EQ(bed.statements.qRapor.FieldByName(QStringLiteral("sirano")).AsInteger(), 7);
    EXPECT_FALSE(
        bed.statements.SqlHasRows(QStringLiteral("SELECT SIRANO FROM SAYACLAR WHERE [TABLENAME]='YOK'")));

    // A single leading blank still counts as a query, so the text opens q on its one row.
    bed.statements.ExecuteSql(QStringLiteral(" SELECT TOP 1 SIRANO FROM SAYACLAR"));
    ASSERT_TRUE(bed.statements.q.Active());
    EXPECT_EQ(bed.statements.q.RecordCount(), 1);

    // SQLLookup gives the first value as text and an empty string when there is no row; either way
    // qL is left closed.
    EXPECT_EQ(bed.statements.SQLLookup(QStringLiteral("SELECT SIRANO FROM SAYACLAR")), QStringLiteral("7"));
    EXPECT_EQ(bed.statements.SQLLookup(QStringLiteral("SELECT SIRANO FROM SAYACLAR WHERE SIRANO=0")),
              QString());
    EXPECT_FALSE(bed.statements.qL.Active());

    std::unique_ptr<TDDSet> own;
    // OpenSqlDataSet hands a new dataset to the caller, with eDontExc set and open on the result.
    EXPECT_TRUE(bed.statements.OpenSqlDataSet(QStringLiteral("SELECT * FROM SAYACLAR"), own));
    EXPECT_TRUE(own->eDontExc);
    EXPECT_EQ(own->RecordCount(), 1);
}

// A text that is not a query by the rule runs as a command, even when it selects.
TEST(SqlStatements, TextsThatAreNotQueriesRunAsCommands) {
    ServicesTestBed bed;
    bed.statements.ExecuteSql(QStringLiteral("INSERT INTO SAYACLAR ([TABLENAME],SIRANO) VALUES ('A',1)"));
    // Three leading blanks and a lowercase "select" both fail the query rule, so q stays closed;
    // the count of 1 shows the commands changed nothing.
    bed.statements.ExecuteSql(QStringLiteral("   SELECT * FROM SAYACLAR")); // three blanks: a command
    EXPECT_FALSE(bed.statements.q.Active());
    bed.statements.ExecuteSql(QStringLiteral("select * from SAYACLAR"));
    EXPECT_FALSE(bed.statements.q.Active());
    EXPECT_EQ(bed.count(QStringLiteral("SAYACLAR")), 1);
    // Two statements joined by a semicolon run as one command, so the update sees the row inserted
    // just before it.
    bed.statements.ExecuteSql(QStringLiteral("INSERT INTO SAYACLAR ([TABLENAME],SIRANO) VALUES ('B',1); "
                                             "UPDATE SAYACLAR SET SIRANO=5 WHERE [TABLENAME]='B'"));
    EXPECT_EQ(bed.count(QStringLiteral("SAYACLAR"), QStringLiteral("SIRANO=5")), 1);
    EXPECT_TRUE(bed.messages.shown().isEmpty());
}

// An error whose text only speaks of a connection is an ordinary error: it runs once, DB stays
// open and it is reported as a failed query. A connection that is really lost closes DB, so that
// the next use connects again, and is shown bare as an error.
TEST(SqlStatements, LostConnectionClosesTheDatabase) {
    ServicesTestBed bed;
    // Settings kept in memory, as the station runs by default: the statement's time-out is read
    // before the connection is lost, so only the statement meets the loss.
    bed.settings.setCacheEnabled(true);
    // The quoted table name makes the database's error text contain "Bağlantı " as if the
    // connection were lost, while the error is an ordinary one.
    const QString statement = QStringLiteral("SELECT * FROM \"Bağlantı yok\"");
    const QString error = bed.errorOf(statement);
    ASSERT_TRUE(error.contains(QStringLiteral("Bağlantı "))) << error.toStdString();
    int connects = 0;
    // Counts each reconnect; none may happen, because an ordinary error neither closes DB nor runs
    // the statement again.
    bed.db.setBeforeConnect([&](SqlConnection&) { ++connects; });
    bed.statements.ExecuteSql(statement);
    EXPECT_TRUE(bed.db.isOpen());
    EXPECT_EQ(connects, 0) << "neither closed nor run again";
    EXPECT_EQ(bed.messages.texts(MessageKind::Error),
              QStringList({QStringLiteral("Query Calismadi : ") + error, error}));

    if (TestDatabase::engine() != SqlEngine::Postgres)
        return; // a file has no connection to lose
    const qint64 session = bed.db.scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
    SqlConnection other(bed.db.parameters());
    // Ends DB's own session from a second connection, so the next statement meets a connection
    // that is really gone.
    other.exec(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(session));
    SqlConnectionParameters away = bed.db.parameters();
    away.host = QStringLiteral("127.0.0.1");
    away.port = closedLocalPort();
    // Reconnecting is sent to a closed local port, so the new connection fails too, and its
    // failure is what gets shown.
    bed.db.setBeforeConnect([away](SqlConnection& c) { c.setParameters(away); });
    bed.messages.clearShown();
    // ExecuteSqlSecond would show a failed query in a message dialog; a lost connection is shown
    // instead as one bare error box, without raising, and DB is left closed.
    bed.statements.ExecuteSqlSecond(QStringLiteral("SELECT * FROM SAYACLAR"));
    EXPECT_FALSE(bed.db.isOpen());
    ASSERT_EQ(bed.messages.shown().size(), 1);
    EXPECT_EQ(bed.messages.shown().first().kind, MessageKind::Error);
    EXPECT_TRUE(bed.messages.shown().first().text.startsWith(QStringLiteral("Bağlantı kurulamadı: ")))
        << bed.messages.shown().first().text.toStdString();
}

TEST(SqlStatements, TimeOutSettingThatIsNoNumberStopsTheStatement) {
    ServicesTestBed bed;
    // A time-out setting that is not a number makes ExecuteSql raise SqlError before the insert
    // runs, so the count stays 0.
    bed.settings.WriteConfigValue(QStringLiteral("Raporlar"), QStringLiteral("Zaman Asimi Suresi"),
                                  QStringLiteral("on"));
    EXPECT_THROW(
        bed.statements.ExecuteSql(QStringLiteral("INSERT INTO SAYACLAR ([TABLENAME],SIRANO) VALUES ('A',1)")),
        SqlError);
    EXPECT_EQ(bed.count(QStringLiteral("SAYACLAR")), 0);
    bed.statements.ExecuteSqlQuietly(
        QStringLiteral("INSERT INTO SAYACLAR ([TABLENAME],SIRANO) VALUES ('A',1)"));
    EXPECT_EQ(bed.count(QStringLiteral("SAYACLAR")), 1); // the quiet one sets no time-out
}

TEST(SqlStatements, WaitCursorIsRemovedAlsoAfterAnError) {
    ServicesTestBed bed;
    QStringList cursor;
    // Records each call as "wait" or "arrow", so the test can check that every busy cursor is
    // followed by a normal one.
    bed.statements.WaitCursor = [&](bool busy) {
        cursor << (busy ? QStringLiteral("wait") : QStringLiteral("arrow"));
    };
    // The failing command raises, yet the cursor is reset before the error leaves the call.
    EXPECT_THROW(bed.statements.ExecuteSqlSecond(kBadCommand), SqlError);
    bed.statements.SqlHasRows(QStringLiteral("SELECT 1"));
    EXPECT_EQ(cursor, (QStringList{"wait", "arrow", "wait", "arrow"}));
}

TEST(SqlStatements, StatementTraceRecordsCommandsWhileOn) {
    ServicesTestBed bed;
    bed.user.code = QStringLiteral("ADMIN");
    const QString command = QStringLiteral("DELETE FROM SAYACLAR WHERE [TABLENAME]='X'");
    bed.statements.ExecuteSql(command);
    // The trace file is named SQL followed by the day's date; while tracing is off nothing is
    // written to it.
    const QString file = bed.trace.FilePath(QStringLiteral("SQL05.03.2026"));
    EXPECT_FALSE(QFile::exists(file));

    bed.statements.StatementTraceOn = true;
    bed.statements.ExecuteSql(command);
    bed.statements.ExecuteSql(QStringLiteral("SELECT * FROM SAYACLAR")); // queries are not traced
    QFile trace(file);
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(trace.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("[Liste]"))) << text.toStdString();
    // One timestamp in the text means only the DELETE was traced; the file begins with a "[Liste]"
    // header line.
    EXPECT_EQ(text.count(QStringLiteral("05.03.2026 14:20:00 (")), 1) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral(" Kullanıcı : ADMIN \"") + command + QStringLiteral(" \"")))
        << text.toStdString();
}

// LOG rows carry texts typed by users: they go in as values, never as statement text.
TEST(SqlStatements, WriteLogEntryStoresTextsAsGiven) {
    ServicesTestBed bed;
    // The user column is built from these two: "ADMINISTRATOR" is cut to ADMIN and "RESEPSIYON1"
    // to RESEPSIY, giving "ADMIN(RESEPSIY)".
    bed.user.code = QStringLiteral("ADMINISTRATOR");
    bed.settings.setComputerName(QStringLiteral("RESEPSIYON1"));
    bed.statements.WriteLogEntry(QStringLiteral("ANAHTAR"), QStringLiteral("12'); DROP TABLE LOG; --"),
                                 QStringLiteral("Anahtar yazıldı"),
                                 QStringLiteral("Oda '101' \"asıl\" anahtar"));
    QSqlQuery row =
        bed.db.exec(QStringLiteral("SELECT [TABLE],[USER],ISLEM,KAYITNO,DEGISIKLIK,SAAT,TARIH FROM LOG"));
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.value(0).toString(), QStringLiteral("ANAHTAR"));
    EXPECT_EQ(row.value(1).toString(), QStringLiteral("ADMIN(RESEPSIY)"));
    EXPECT_EQ(row.value(2).toString(), QStringLiteral("Anahtar yazıldı"));
    // The record number is stored exactly as given, the SQL-looking text included, so it went in
    // as a bound value.
    EXPECT_EQ(row.value(3).toString(), QStringLiteral("12'); DROP TABLE LOG; --"));
    // Single and double quotes are taken out of the change text; the other characters stay as
    // given.
    EXPECT_EQ(row.value(4).toString(), QStringLiteral("Oda 101 asıl anahtar"));
    EXPECT_EQ(row.value(5).toString(), QStringLiteral("14:20:00"));
    // SAAT holds the time as text, and TARIH holds the date with the time at midnight.
    EXPECT_EQ(SqlDateTimeValue::fromVariant(row.value(6)), QDateTime(QDate(2026, 3, 5), QTime(0, 0)));
}
