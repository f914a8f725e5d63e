// Connections on the engine of the run (SQLite file or PostgreSQL server):
// statements in the framework's T-SQL forms, dates, compatibility functions,
// schema questions, transactions, time-outs and reconnection.
#include "SqlConnection.h"
#include "ClosedLocalPort.h"
#include "QuotedSql.h"
#include "SqlDateTimeValue.h"
#include "SqlDialect.h"
#include "SqlError.h"
#include "TestDatabase.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Each test gets its own TestDatabase and a connection on it. database is declared before
// connection, so it is built first and parameters() can be read in connection's initializer;
// swapping the two members would read an unbuilt object.
class SqlConnectionTest : public testing::Test {
protected:
    // Lives for the whole test, so helper connections opened later in a test can reach the same
    // database through parameters().
    TestDatabase database;
    // Opened on the test database of the engine chosen for the run; every statement below goes
    // through its dialect before the engine sees it.
    SqlConnection connection{database.parameters()};
    // Returns a reference to the connection's dialect for the engine of the run; tests use it to
    // build engine-specific literals and schema statements.
    const SqlDialect& dialect() { return connection.dialect(); }
    // Schema creation installs them on every hotel database.
    void SetUp() override { dialect().installCompatibilityFunctions(connection); }
};

// Runs T-SQL forms through the connection: bracketed names, T-SQL column types, TOP, + between
// texts, ISNULL, CHARINDEX and GETDATE. It passes only if the rewriting and the installed
// compatibility functions together give the T-SQL results.
TEST_F(SqlConnectionTest, FrameworkStatementsRunOnTheEngine) {
    // NTEXT, IMAGE, BIT and TINYINT are T-SQL type names that the dialect maps per engine, for
    // example IMAGE to BLOB on SQLite and to BYTEA on PostgreSQL.
    connection.exec("CREATE TABLE SUBELER (SUBEID INT, SUBEKODU NVARCHAR(10), SUBEADI [nvarchar] (150), "
                    "AKTIF BIT, NOTLAR NTEXT, LOGO IMAGE, TARIH DATETIME, ADET TINYINT)");
    connection.exec("INSERT INTO [SUBELER] (SUBEID,SUBEKODU,SUBEADI,AKTIF) VALUES (1,'MRK','Merkez Şube',1)");
    connection.exec("INSERT INTO [SUBELER] (SUBEID,SUBEKODU,SUBEADI,AKTIF) VALUES (2,'KŞD','Kuşadası',0)");
    // Row 3 leaves AKTIF out and stores NULL in SUBEADI, for the ISNULL check below.
    connection.exec("INSERT INTO [SUBELER] (SUBEID,SUBEKODU,SUBEADI) VALUES (3,'ALN',NULL)");

    // TOP 1 becomes a trailing LIMIT 1, and the + chain holding a text literal becomes ||.
    // SUBEID=02 keeps its leading zero and still matches 2, so exactly one row comes back and a
    // second next() fails.
    QSqlQuery q = connection.exec("SELECT TOP 1 SUBEKODU+' '+SUBEADI FROM SUBELER WHERE SUBEID=02");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "KŞD Kuşadası");
    EXPECT_FALSE(q.next());

    // ISNULL turns into IFNULL or COALESCE; row 3's NULL name yields the fallback text.
    EXPECT_EQ(connection.scalar("SELECT ISNULL(SUBEADI,'yok') FROM SUBELER WHERE SUBEID=3").toString(),
              "yok");
    // The inner TOP 2 must become a LIMIT at the end of the subquery, after its ORDER BY. IDs 3,
    // 2, 1 sorted descending keep 3 and 2, so the count is 2.
    EXPECT_EQ(connection
                  .scalar("SELECT COUNT(*) FROM SUBELER WHERE SUBEID IN "
                          "(SELECT TOP 2 SUBEID FROM SUBELER ORDER BY SUBEID DESC)")
                  .toInt(),
              2);
    // TOP 0 gives LIMIT 0, an empty derived table, so COUNT is 0 rather than 3.
    EXPECT_EQ(connection.scalar("SELECT COUNT(*) FROM (SELECT TOP 0 * FROM SUBELER) X").toInt(), 0);
    // The search text is ',MRK,ALN,'. ',MRK,' is found at 1 and ',ALN,' at 5, while ',KŞD,' is not
    // found (0), so two rows pass the >0 test.
    EXPECT_EQ(connection
                  .scalar("SELECT COUNT(*) FROM SUBELER WHERE "
                          "CHARINDEX(','+SUBEKODU+',',',MRK,ALN,')>0")
                  .toInt(),
              2);
    // GETDATE is rewritten to DATETIME('now','localtime') on SQLite, which returns text, and to
    // LOCALTIMESTAMP(0) on PostgreSQL. fromVariant must read both kinds of value.
    EXPECT_TRUE(SqlDateTimeValue::fromVariant(connection.scalar("SELECT GETDATE()")).isValid());
}

// Stores dates as literals and checks that comparison, sorting, equality against a midnight
// literal, binding and DATEDIFF agree on both engines.
TEST_F(SqlConnectionTest, DatesCompareSortAndComeBack) {
    connection.exec("CREATE TABLE RES (KNO INT, COUTTARIHI DATETIME, COSAATI DATETIME)");
    // The values cross a month boundary from September to October, so sorting is correct only if
    // stored values order by time and not by unpadded text.
    const QDateTime times[] = {QDateTime(QDate(2024, 9, 30), QTime(12, 0)),
                               QDateTime(QDate(2024, 10, 1), QTime(9, 5, 7)),
                               QDateTime(QDate(2024, 10, 12), QTime(0, 0))};
    int kno = 0;
    // Each row gets KNO 1, 2 and 3 in turn. After .arg(++kno) fills %1, the two-argument arg()
    // fills %2 and %3 with the date literal and the time-of-day literal on the zero day.
    for (const QDateTime& t : times)
        connection.exec(
            QStringLiteral("INSERT INTO RES VALUES (%1, %2, %3)")
                .arg(++kno)
                .arg(dialect().SqlDateTimeLiteral(t), dialect().SqlTimeLiteral("HH:MM:SS", t.time())));

    // MAX and MIN must return the last and the first instant, so the stored form has to order by
    // time.
    EXPECT_EQ(SqlDateTimeValue::fromVariant(connection.scalar("SELECT MAX(COUTTARIHI) FROM RES")), times[2]);
    EXPECT_EQ(SqlDateTimeValue::fromVariant(connection.scalar("SELECT MIN(COUTTARIHI) FROM RES")), times[0]);
    // SqlDateLiteral writes midnight, so >= midnight of the second value's day keeps rows 2 and 3.
    EXPECT_EQ(connection
                  .scalar("SELECT COUNT(*) FROM RES WHERE COUTTARIHI >= " +
                          dialect().SqlDateLiteral(QDate(2024, 10, 1)))
                  .toInt(),
              2);
    // Row 3 was stored at 00:00, so it equals the date literal written for the same day.
    EXPECT_EQ(
        connection
            .scalar("SELECT KNO FROM RES WHERE COUTTARIHI = " + dialect().SqlDateLiteral(QDate(2024, 10, 12)))
            .toInt(),
        3);
    // A time-only column comes back as that time on SqlDialect::timeOnlyDay(), which is the same
    // day SqlTimeLiteral wrote.
    const QDateTime time =
        SqlDateTimeValue::fromVariant(connection.scalar("SELECT COSAATI FROM RES WHERE KNO=2"));
    EXPECT_EQ(time, QDateTime(SqlDialect::timeOnlyDay(), QTime(9, 5, 7)));
    // timeOfDayText builds an expression giving hours and minutes only: the stored 09:05:07 reads
    // "09:05".
    EXPECT_EQ(connection.scalar("SELECT " + dialect().timeOfDayText("COSAATI") + " FROM RES WHERE KNO=2")
                  .toString(),
              "09:05");

    // A bound date-time meets the literal-written one.
    EXPECT_EQ(connection.scalar("SELECT KNO FROM RES WHERE COUTTARIHI = ?", {QVariant(times[1])}).toInt(), 2);
    // DATEDIFF(d) counts day boundaries, not elapsed days. From noon on row 1's day to midnight
    // two days later is 36 hours but crosses two midnights, so the result is 2.
    EXPECT_EQ(connection
                  .scalar("SELECT DATEDIFF(d, COUTTARIHI, " + dialect().SqlDateLiteral(QDate(2024, 10, 2)) +
                          ") FROM RES WHERE KNO=1")
                  .toInt(),
              2);
}

// Checks the T-SQL functions and LIKE behaviour that installCompatibilityFunctions supplies or
// adjusts, compared as text so the same table serves both engines.
TEST_F(SqlConnectionTest, CompatibilityFunctions) {
    dialect().installCompatibilityFunctions(connection); // a second run does no harm
    struct Case {
        // SQL text placed after SELECT; it may carry its own FROM clause.
        const char* expression;
        // Compared through toString(), so integer and text expectations share one comparison.
        QVariant expected;
    } cases[] = {
        {"CHARINDEX('b','abc')", 2},
        {"CHARINDEX(',KŞD,', ',MRK,kşd,')", 5},
        {"CHARINDEX('x','abc')", 0},
        {"CHARINDEX('b','abcb',3)", 4},
        {"REVERSE('rapor.FR3')", "3RF.ropar"},
        {"LEN('ab  ')", 2},
        {"UPPER('ışık iğne')", "IŞIK İĞNE"},
        {"LOWER('IŞIK İĞNE')", "ışık iğne"},
        {"DATEDIFF(d, '2024-02-28 23:00:00', '2024-03-01 01:00:00')", 2},
        // LIKE ignores case as the server's Turkish collation did.
        {"CASE WHEN 'ŞÜKRÜ IŞIK' LIKE '%ükrü ışık' THEN 1 ELSE 0 END", 1},
        {"CASE WHEN 'İSTANBUL' LIKE 'ist_nbul' THEN 1 ELSE 0 END", 1},
        {"CASE WHEN 'ISPARTA' LIKE 'isparta' THEN 1 ELSE 0 END", 0},
        {"CASE WHEN ',A,B,' LIKE '%,b,%' THEN 1 ELSE 0 END", 1},
        {"CASE WHEN '50%' LIKE '50!%' ESCAPE '!' THEN 1 ELSE 0 END", 1},
        {"CASE WHEN '505' LIKE '50!%' ESCAPE '!' THEN 1 ELSE 0 END", 0},
        {"CASE WHEN 'KIRMIZI Oda' LIKE 'kırmızı oda' THEN 1 ELSE 0 END", 1},
        {"CASE WHEN 'KIRMIZI' LIKE 'kirmizi' THEN 1 ELSE 0 END", 0},
        {"CASE WHEN '' LIKE '%%' THEN 1 ELSE 0 END", 1},
        {"CASE WHEN NULL LIKE '%' THEN 1 ELSE 0 END", 0},
        // A pattern that changes from row to row is not taken for the first row's.
        {"SUM(CASE WHEN T LIKE P THEN 1 ELSE 0 END) FROM (SELECT 'AB' T, 'a%' P UNION ALL SELECT 'AB', 'b%' "
         "UNION ALL SELECT 'ab', '%' UNION ALL SELECT 'BA', 'b%') L",
         3},
        {"SUM(CASE WHEN T LIKE '%!%' ESCAPE E THEN 1 ELSE 0 END) FROM (SELECT '5%' T, '!' E UNION ALL "
         "SELECT '5%', '#') L",
         1},
        {"DATEDIFF(mi, '2024-02-28 23:59:00', '2024-02-29 00:01:00')", 2},
    };
    // Streaming the expression names the failing case in the test output.
    for (const Case& c : cases)
        EXPECT_EQ(connection.scalar(QStringLiteral("SELECT ") + c.expression).toString(),
                  c.expected.toString())
            << c.expression;
    // toLongLong returns 0 and sets numeric to false on unparsable text, so the flag tells a parse
    // failure apart from a real zero.
    bool numeric = false;
    EXPECT_GT(connection.scalar("SELECT HOST_ID()").toString().trimmed().toLongLong(&numeric), 0);
    EXPECT_TRUE(numeric);
    // An unknown date part must raise SqlError on both engines rather than yield a number.
    EXPECT_THROW(connection.scalar("SELECT DATEDIFF(fortnight, GETDATE(), GETDATE())"), SqlError);
}

// Schema lookups match table and column names regardless of case and tell views from tables.
// createView's last argument decides whether an existing view of that name is replaced.
TEST_F(SqlConnectionTest, SchemaQuestions) {
    // autoNumberKeyColumn supplies the engine's own column definition for a generated key.
    dialect().createTable(connection, "ANAHTARLOG",
                          dialect().autoNumberKeyColumn("ANAHTARLOGID") + ", ODANO NVARCHAR(15), EKHAK1 BIT");
    EXPECT_TRUE(dialect().tableExists(connection, "ANAHTARLOG"));
    // The lower-case spelling must find the table created in upper case.
    EXPECT_TRUE(dialect().tableExists(connection, "anahtarlog"));
    EXPECT_FALSE(dialect().tableExists(connection, "ANAHTAR"));
    EXPECT_TRUE(dialect().columnExists(connection, "ANAHTARLOG", "odano"));
    EXPECT_FALSE(dialect().columnExists(connection, "ANAHTARLOG", "VERNO"));
    // Only the generated key counts as an auto-number column; a plain column beside it does not.
    EXPECT_TRUE(dialect().isAutoNumberColumn(connection, "ANAHTARLOG", "ANAHTARLOGID"));
    EXPECT_FALSE(dialect().isAutoNumberColumn(connection, "ANAHTARLOG", "ODANO"));

    dialect().addColumn(connection, "ANAHTARLOG", "VERNO", "NVARCHAR(30)");
    EXPECT_TRUE(dialect().columnExists(connection, "ANAHTARLOG", "VERNO"));

    dialect().createView(connection, "VWLOG", "SELECT ANAHTARLOGID, ODANO FROM ANAHTARLOG", false);
    EXPECT_TRUE(dialect().viewExists(connection, "VWLOG"));
    // A view is not reported as a table.
    EXPECT_FALSE(dialect().tableExists(connection, "VWLOG"));
    // With true the existing VWLOG is replaced. The missing ANAHTARLOGID shows the new definition
    // took effect, not the first one.
    dialect().createView(connection, "VWLOG", "SELECT ODANO FROM ANAHTARLOG", true);
    EXPECT_FALSE(dialect().columnExists(connection, "VWLOG", "ANAHTARLOGID"));
}

// lastInsertId returns the generated key of the latest insert; two inserts in a row differ by
// exactly 1, and that key then finds the second row.
TEST_F(SqlConnectionTest, AutomaticNumbersAndLastInsertId) {
    dialect().createTable(connection, "ANAHTARLOG",
                          dialect().autoNumberKeyColumn("ANAHTARLOGID") + ", ODANO NVARCHAR(15)");
    connection.exec("INSERT INTO ANAHTARLOG (ODANO) VALUES ('101')");
    const qint64 first = connection.lastInsertId();
    connection.exec("INSERT INTO ANAHTARLOG (ODANO) VALUES ('102')");
    EXPECT_EQ(connection.lastInsertId(), first + 1);
    EXPECT_EQ(
        connection.scalar("SELECT ODANO FROM ANAHTARLOG WHERE ANAHTARLOGID = ?", {first + 1}).toString(),
        "102");
}

// Rolling back to a savepoint undoes only what came after it, and a full rollback undoes the whole
// transaction.
TEST_F(SqlConnectionTest, TransactionsAndSavepoints) {
    connection.exec("CREATE TABLE SAYACLAR (TABLENAME CHAR(50) NOT NULL PRIMARY KEY, SIRANO INT)");
    connection.beginTransaction();
    connection.exec("INSERT INTO SAYACLAR VALUES ('ODALAR', 2)");
    // Only the RES insert after this point is undone; the commit keeps ODALAR, so the count is 1.
    connection.savepoint("ikinci");
    connection.exec("INSERT INTO SAYACLAR VALUES ('RES', 2)");
    connection.rollbackToSavepoint("ikinci");
    connection.commit();
    EXPECT_EQ(connection.scalar("SELECT COUNT(*) FROM SAYACLAR").toInt(), 1);

    connection.beginTransaction();
    // The increment is rolled back, so SIRANO stays at 2.
    connection.exec("UPDATE SAYACLAR SET SIRANO = SIRANO + 1");
    connection.rollback();
    EXPECT_EQ(connection.scalar("SELECT SIRANO FROM SAYACLAR WHERE TABLENAME = 'ODALAR'").toInt(), 2);
}

// The engine's message must reach SqlError and name the missing table. The check ignores case
// because PostgreSQL folds unquoted names to lower case.
TEST_F(SqlConnectionTest, ErrorsCarryTheEngineText) {
    try {
        connection.exec("SELECT * FROM YOKTABLO");
        FAIL() << "no error";
    } catch (const SqlError& error) {
        EXPECT_TRUE(error.text().contains("yoktablo", Qt::CaseInsensitive)) << error.text().toStdString();
        // A missing table is an ordinary error, not a lost connection.
        EXPECT_FALSE(error.isConnectionLost());
    }
    // The connection goes on after an error.
    EXPECT_EQ(connection.scalar("SELECT 1").toInt(), 1);
}

// Errors whose text speaks of a connection are ordinary errors: the connection stays open and
// the statement is not run a second time.
TEST_F(SqlConnectionTest, AnErrorMentioningAConnectionIsNoLostConnection) {
    // On PostgreSQL the backend pid and a sequence reveal any reconnect or repeated run, which
    // SQLite cannot show.
    const bool server = TestDatabase::engine() == SqlEngine::Postgres;
    // Both statements fail only because the tables do not exist; their names merely contain
    // connection-related words.
    QStringList statements = {QStringLiteral("SELECT * FROM connection"),
                              QStringLiteral("SELECT * FROM [Bağlantı kesildi]")};
    if (server) {
        // nextval() is kept although the block fails, so it counts the runs.
        connection.exec("CREATE SEQUENCE runs");
        // RAISE EXCEPTION without an ERRCODE reports P0001, which the code test below counts as no
        // loss. The message text alone must therefore not make it one.
        statements << QStringLiteral("DO $$ BEGIN PERFORM nextval('runs'); "
                                     "RAISE EXCEPTION 'server closed the connection unexpectedly'; END $$");
    }
    for (const QString& statement : statements) {
        // The session pid is taken before each statement; on SQLite the value stays 0 and is never
        // compared.
        const qint64 session = server ? connection.scalar("SELECT pg_backend_pid()").toLongLong() : 0;
        try {
            connection.exec(statement);
            ADD_FAILURE() << "no error: " << statement.toStdString();
        } catch (const SqlError& error) {
            EXPECT_FALSE(error.isConnectionLost()) << error.text().toStdString();
            // That prefix belongs only to a connection lost inside a transaction, as a later test
            // shows.
            EXPECT_FALSE(error.text().startsWith("Bağlantı kesildi: ")) << error.text().toStdString();
        }
        EXPECT_TRUE(connection.isOpen()) << statement.toStdString();
        if (server) {
            // An unchanged pid means no reconnection took place.
            EXPECT_EQ(connection.scalar("SELECT pg_backend_pid()").toLongLong(), session)
                << "the same session";
        }
    }
    if (server) {
        // A silent rerun after the error would have left last_value at 2.
        EXPECT_EQ(connection.scalar("SELECT last_value FROM runs").toInt(), 1)
            << "the failing block ran once";
    }
}

// Only whole codes in the first list mark a lost connection. The second list holds an empty code,
// the bare "08", short numeric codes and other codes of the same classes, so matching on a prefix
// would fail this test.
TEST(SqlErrorCodes, OnlyTheCodesOfAGoneConnectionAreALoss) {
    for (const char* code : {"08000", "08003", "08006", "08001", "08P01", "57P01", "57P02", "57P03"})
        EXPECT_TRUE(SqlError::isConnectionLossCode(code)) << code;
    for (const char* code : {"", "42P01", "57014", "57P04", "40001", "08", "1", "19", "P0001"})
        EXPECT_FALSE(SqlError::isConnectionLossCode(code)) << code;
}

// Some sites keep their database reading backslashes in literals (standard_conforming_strings
// off) for old programs. A typed text must still stay one literal, quoted or bound.
TEST(SqlLiteralsOnALegacyServer, BackslashesAndQuotesStayInsideTheText) {
    // Uses its own database and connection instead of the fixture. setServerDefault is called
    // before the connection is built, so the setting is in place when the session opens.
    TestDatabase database;
    database.setServerDefault("standard_conforming_strings", "off");
    SqlConnection connection(database.parameters());
    connection.exec("CREATE TABLE T (ID INT, V NVARCHAR(100))");
    // Each text puts a backslash before a quote or ends in one. If the quoted literal ended early,
    // the embedded CREATE TABLE X would run.
    const QStringList texts = {"\\'); CREATE TABLE X (A INT); --",
                               "\\')); CREATE TABLE X (A INT); --",
                               "\\'; CREATE TABLE X (A INT); --",
                               "\\",
                               "a\\\\b",
                               "O'Brien\\",
                               "\\n\\t"};
    // Row id holds the quoted literal and row -id the bound value of the same text, so both paths
    // are checked side by side.
    for (int id = 1; id <= texts.size(); ++id) {
        const QString& text = texts[id - 1];
        connection.exec(QStringLiteral("INSERT INTO T VALUES (%1, %2)").arg(id).arg(QuotedSql(text)));
        connection.exec("INSERT INTO T VALUES (?, ?)", {-id, text});
        // Both rows must equal the quoted literal, giving exactly 2.
        EXPECT_EQ(connection.scalar("SELECT COUNT(*) FROM T WHERE V = " + QuotedSql(text)).toInt(), 2)
            << text.toStdString();
        EXPECT_EQ(connection.scalar("SELECT V FROM T WHERE ID = ?", {id}).toString(), text);
        EXPECT_EQ(connection.scalar("SELECT V FROM T WHERE ID = ?", {-id}).toString(), text);
    }
    // X exists only if some text escaped its literal.
    EXPECT_FALSE(connection.dialect().tableExists(connection, "X"));
}

// A row another table refers to stays, on the file database as on the server.
TEST_F(SqlConnectionTest, ARowThatIsReferredToIsNotDeleted) {
    // SQLite enforces REFERENCES only when foreign keys are switched on for the connection, so
    // this passes on the file engine only if the connection does that.
    connection.exec("CREATE TABLE CARI (CARIID INT NOT NULL PRIMARY KEY)");
    connection.exec(
        "CREATE TABLE HAREKET (HAREKETID INT NOT NULL PRIMARY KEY, CARIID INT REFERENCES CARI (CARIID))");
    connection.exec("INSERT INTO CARI VALUES (1)");
    connection.exec("INSERT INTO CARI VALUES (2)");
    connection.exec("INSERT INTO HAREKET VALUES (10, 1)");
    // CARIID 1 is referenced by HAREKET 10, so deleting it fails.
    EXPECT_THROW(connection.exec("DELETE FROM CARI WHERE CARIID = 1"), SqlError);
    // CARIID 3 does not exist in CARI, so the insert fails.
    EXPECT_THROW(connection.exec("INSERT INTO HAREKET VALUES (11, 3)"), SqlError);
    // CARIID 2 is not referenced and may go.
    connection.exec("DELETE FROM CARI WHERE CARIID = 2");
    EXPECT_EQ(connection.scalar("SELECT COUNT(*) FROM CARI").toInt(), 1);
    EXPECT_EQ(connection.scalar("SELECT COUNT(*) FROM HAREKET").toInt(), 1);
}

// A batch is split on semicolons outside literals and comments. Every part runs in order, and the
// first failure ends the batch with an error.
TEST_F(SqlConnectionTest, EveryStatementOfABatchRuns) {
    connection.exec("CREATE TABLE DOVIZ (KODU NVARCHAR(10), ADI NVARCHAR(50));\n"
                    "INSERT INTO DOVIZ VALUES ('TL', 'TURK LIRASI; YENI');\n"
                    "-- a comment; with a semicolon\n"
                    "INSERT INTO DOVIZ VALUES ('USD', NULL);");
    EXPECT_EQ(connection.scalar("SELECT COUNT(*) FROM DOVIZ").toInt(), 2);
    // The semicolon inside the literal did not split the statement.
    EXPECT_EQ(connection.scalar("SELECT ADI FROM DOVIZ WHERE KODU='TL'").toString(), "TURK LIRASI; YENI");
    // An error in the middle stops the batch and reaches the caller.
    EXPECT_THROW(connection.exec("INSERT INTO DOVIZ VALUES ('EURO', NULL); INSERT INTO YOK VALUES (1); "
                                 "INSERT INTO DOVIZ VALUES ('GBP', NULL)"),
                 SqlError);
    // The GBP insert comes after the failing one and never ran.
    EXPECT_EQ(connection.scalar("SELECT COUNT(*) FROM DOVIZ WHERE KODU='GBP'").toInt(), 0);
}

// The second argument to exec is the time-out. Each statement below runs with no end of its own,
// so only the time-out can stop it, and the connection must still work afterwards.
TEST_F(SqlConnectionTest, TimeOutStopsALongStatement) {
    const QString endless =
        TestDatabase::engine() == SqlEngine::Postgres
            ? QStringLiteral("SELECT pg_sleep(60)")
            : QStringLiteral("WITH RECURSIVE C(X) AS (SELECT 1 UNION ALL SELECT X + 1 FROM C) "
                             "SELECT COUNT(*) FROM C");
    EXPECT_THROW(connection.exec(endless, 1), SqlError);
    EXPECT_EQ(connection.scalar("SELECT 1").toInt(), 1);
}

// A default-built connection opens on its first statement. The hook runs before each opening and
// may set the parameters, so it runs once for consecutive statements and again after close().
TEST_F(SqlConnectionTest, EveryOpeningRunsTheHook) {
    int openings = 0;
    const SqlConnectionParameters real = database.parameters();
    SqlConnection hooked;
    // Captures openings and real by reference; both outlive the hooked connection in this scope.
    hooked.setBeforeConnect([&](SqlConnection& c) {
        ++openings;
        c.setParameters(real);
    });
    EXPECT_FALSE(hooked.isOpen());
    EXPECT_EQ(hooked.scalar("SELECT 7").toInt(), 7);
    EXPECT_EQ(hooked.scalar("SELECT 8").toInt(), 8);
    // The second statement reused the open connection, so the hook ran only once.
    EXPECT_EQ(openings, 1);
    hooked.close();
    EXPECT_EQ(hooked.scalar("SELECT 9").toInt(), 9);
    EXPECT_EQ(openings, 2);
}

// A server connection that dies between two statements, as at a server restart.
class LostServerConnection : public SqlConnectionTest {
protected:
    // Does not call the base SetUp, so compatibility functions are not installed here; these tests
    // use plain statements only.
    void SetUp() override {
        if (TestDatabase::engine() != SqlEngine::Postgres)
            GTEST_SKIP() << "a file has no server connection to lose";
    }
    // Finds this connection's backend pid and ends that backend from a second connection. The
    // tested connection learns of it only at its next statement. The pid is returned so callers
    // can compare sessions.
    qint64 killConnection() {
        const qint64 pid = connection.scalar("SELECT pg_backend_pid()").toLongLong();
        SqlConnection other(database.parameters());
        other.exec(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid));
        return pid;
    }
    // Returns the error the statement raised. If nothing is thrown it returns an empty SqlError,
    // so the caller's text checks fail instead of the test crashing.
    SqlError failure(const QString& statement) {
        try {
            connection.exec(statement);
        } catch (const SqlError& error) {
            return error;
        }
        return SqlError({});
    }
    // Builds the part of a message that names host and port, in the wording the connection
    // messages are expected to contain.
    QString serverAndPort() const {
        const SqlConnectionParameters p = database.parameters();
        return p.host + " sunucusunun " + QString::number(p.port) + " portundaki";
    }
};

// Outside a transaction the statement runs again on a new connection and succeeds; the new pid
// differs from the ended one.
TEST_F(LostServerConnection, StatementOutsideATransactionRunsAgainOnAFreshConnection) {
    const qint64 pid = killConnection();
    EXPECT_EQ(connection.scalar("SELECT 1").toInt(), 1);
    EXPECT_NE(connection.scalar("SELECT pg_backend_pid()").toLongLong(), pid);
}

// Inside a transaction the statement is not rerun. The error carries the lost-connection prefix
// with server and port, and the open transaction is gone.
TEST_F(LostServerConnection, InsideATransactionTheLossIsShownWithServerAndPort) {
    connection.exec("CREATE TABLE T (A INT)");
    connection.beginTransaction();
    connection.exec("INSERT INTO T VALUES (1)");
    killConnection();
    const SqlError error = failure("INSERT INTO T VALUES (2)");
    const QString text = error.text();
    EXPECT_TRUE(text.startsWith("Bağlantı kesildi: " + serverAndPort())) << text.toStdString();
    EXPECT_TRUE(error.isConnectionLost());
    // This query runs on a fresh connection. Neither insert is there: the first was never
    // committed, and the second was not retried.
    EXPECT_EQ(connection.scalar("SELECT COUNT(*) FROM T").toInt(), 0) << "nothing half-done is repeated";
}

// When reconnecting also fails, the caller gets a single error. Its first line names host and
// port, advice follows, and after a blank line comes the engine's own text.
TEST_F(LostServerConnection, ServerThatStaysAwayIsOneErrorNamingServerAndPort) {
    killConnection();
    // The fresh connection finds no server (as when it has not come back yet).
    SqlConnectionParameters away = database.parameters();
    away.port = closedLocalPort();
    // Captures away by value, so the hook points every reopening at a port where nothing listens.
    connection.setBeforeConnect([away](SqlConnection& c) { c.setParameters(away); });
    const SqlError error = failure("SELECT 1");
    const QString text = error.text();
    EXPECT_TRUE(text.startsWith("Bağlantı kurulamadı: " + away.host + " sunucusunun " +
                                QString::number(away.port) + " portundaki veritabanına"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("denetleyin")) << "what to do";
    EXPECT_TRUE(text.contains("\n\n")) << "the engine's own text below";
    EXPECT_TRUE(error.isConnectionLost());
}

// Creates, finds, lists and drops a database through a connection to the server itself. The name
// is upper-cased so the lookups have to ignore case.
TEST_F(SqlConnectionTest, ServerListsAndCreatesDatabases) {
    SqlConnection server(database.serverParameters());
    const QString name = TestDatabase::uniqueName().toUpper();
    EXPECT_FALSE(dialect().databaseExists(server, name));
    dialect().createDatabase(server, name);
    EXPECT_TRUE(dialect().databaseExists(server, name));
    EXPECT_TRUE(dialect().listDatabases(server).contains(name, Qt::CaseInsensitive));

    // A copy of the test parameters with only the database name changed, pointing at the new
    // database.
    SqlConnectionParameters created = database.parameters();
    if (TestDatabase::engine() == SqlEngine::Postgres) {
        created.database = name;
        SqlConnection inside(created);
        // Turkish order and case on the new database.
        EXPECT_EQ(inside
                      .scalar("SELECT string_agg(x, '' ORDER BY x) FROM "
                              "(VALUES ('D'), ('Ç'), ('C'), ('Ş'), ('S')) v(x)")
                      .toString(),
                  "CÇDSŞ");
        EXPECT_EQ(inside.scalar("SELECT UPPER('i')").toString(), "İ");
    }
    dialect().dropDatabase(server, name);
    EXPECT_FALSE(dialect().databaseExists(server, name));
}

// createDatabase must reject each name before use: empty, containing a space, a semicolon or a
// quote, or starting with a digit.
TEST_F(SqlConnectionTest, DatabaseNamesAreCheckedBeforeUse) {
    SqlConnection server(database.serverParameters());
    for (const char* name : {"", "otel adi", "a;DROP", "1abc", "x'y"})
        EXPECT_THROW(dialect().createDatabase(server, name), SqlError) << name;
}

} // namespace
