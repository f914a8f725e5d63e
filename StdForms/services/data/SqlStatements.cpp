/*
 * Runs the shared data module's statements on DB. The older calls (the ExecuteSql family, the
 * SqlHasRows family and SQLLookup) go through RunOn or HasRows. These load the statement into one
 * of the member datasets. A text that IsQueryText marks as a SELECT is opened there; any other
 * text runs directly on DB. Failures are then reported in a fixed way chosen by each call. The
 * raising calls go through RunRaising and let SqlError reach the caller. Counter numbers come from
 * SqlCounters, with a day count as fallback, and WriteLogEntry adds audit rows to LOG.
 */
#include "SqlStatements.h"

#include "ActionTrace.h"
#include "Clock.h"
#include "CurrentUserState.h"
#include "ErrorText.h"
#include "MessageService.h"
#include "SettingsStore.h"
#include "SqlCounters.h"
#include "SqlDialect.h"
#include "SqlError.h"
#include "SqlTexts.h"
#include "TVelmoraDB.h"

#include <QCoreApplication>

namespace {
// Shows the SQL-wait cursor for the life of the object, also when an error leaves early.
class WaitCursorScope {
public:
    // Holds a reference to the WaitCursor member, not a copy; an empty WaitCursor makes the scope
    // do nothing.
    explicit WaitCursorScope(const std::function<void(bool)>& cursor) : cursor_(cursor) {
        if (cursor_)
            cursor_(true);
    }
    ~WaitCursorScope() {
        if (cursor_)
            cursor_(false);
    }

private:
    const std::function<void(bool)>& cursor_;
};
} // namespace

// Each of the seven shared datasets gets a name, which its error texts use, plus DB and the
// message service. The two arrays and the loop count of seven must stay in step.
SqlStatements::SqlStatements(TVelmoraDB& db, MessageService& messages, SettingsStore& settings,
                             const CurrentUserState& user, ActionTrace& trace)
    : db_(db), messages_(messages), settings_(settings), user_(user), trace_(trace) {
    TDDSet* sets[] = {&q, &qL, &q2, &q3, &qRapor, &qRapor2, &qRaporTarih};
    const char* names[] = {"q", "qL", "q2", "q3", "qRapor", "qRapor2", "qRaporTarih"};
    for (int i = 0; i < 7; ++i) {
        sets[i]->setObjectName(QLatin1String(names[i]));
        sets[i]->SetConnection(&db_);
        sets[i]->SetMessages(&messages_);
    }
    q.eDontExc = true;
}

// The setting defaults to the text "300", and blanks around it are ignored, so " 120 " gives 120.
// An empty or non-numeric value such as "5m" throws SqlError instead of falling back. Callers read
// it before running, so a bad setting stops the statement.
int SqlStatements::CommandTimeoutSetting() {
    const QString text = settings_.ReadConfigValue(
        QStringLiteral("Raporlar"), QStringLiteral("Zaman Asimi Suresi"), QStringLiteral("300"));
    bool ok = false;
    const int seconds = text.trimmed().toInt(&ok);
    if (!ok)
        throw SqlError(
            QStringLiteral("'%1' geçerli bir tam sayı değil (Raporlar / Zaman Asimi Suresi)").arg(text));
    return seconds;
}

// Only a SqlError flagged as a lost connection counts; any other exception type gives false.
bool SqlStatements::IsConnectionLoss(const std::exception& error) {
    const auto* sql = dynamic_cast<const SqlError*>(&error);
    return sql && sql->isConnectionLost();
}

// Does nothing unless StatementTraceOn is set. The target name is "SQL" followed by today's date
// as dd.MM.yyyy, so each day's commands collect under their own name. Each entry carries the
// program path, the user code and the quoted statement.
void SqlStatements::Trace(const QString& statement) {
    if (!StatementTraceOn)
        return;
    const QString file =
        QStringLiteral("SQL") + Clock::current().now().date().toString(QStringLiteral("dd.MM.yyyy"));
    trace_.AppendActionTrace(file, QStringLiteral(" Program : ") + QCoreApplication::applicationFilePath() +
                                       QStringLiteral(" Kullanıcı : ") + user_.code + QStringLiteral(" \"") +
                                       statement + QStringLiteral(" \""));
}

// The common path of the Execute family: a command runs on DB, a query opens the dataset.
void SqlStatements::RunOn(TDDSet& dataSet, const QString& statement, int timeout, Routing commandErrors,
                          bool catchCommand, Routing queryErrors, const QVariantList& values) {
    // The scope is made first, so the cursor is removed on every return and on any exception that
    // leaves the function.
    WaitCursorScope cursor(WaitCursor);
    // The shared dataset's previous result is dropped even when the new text is a command; the
    // text and values are stored on the dataset in both cases.
    dataSet.Close();
    dataSet.SetConnection(&db_);
    dataSet.CommandTimeout = timeout;
    dataSet.SetCommandText(statement, values);
    // A text that IsQueryText rejects runs directly on DB, never through the dataset, and is
    // traced. With values the bound form is used and its result finished at once.
    if (!IsQueryText(statement)) {
        Trace(statement);
        const auto execute = [&] {
            if (values.isEmpty())
                db_.execCommand(statement, timeout);
            else
                db_.exec(statement, values, timeout).finish();
        };
        // ExecuteSqlSecond and ExecuteSqlThird pass false here, so their command failures reach
        // the caller and commandErrors is not used.
        if (!catchCommand) {
            execute();
            return;
        }
        try {
            execute();
        } catch (const std::exception& error) {
            // Quiet puts the error text in the status bar only; Report sends it to the error
            // report together with the statement.
            if (commandErrors == Routing::Quiet)
                messages_.ShowStatusText(ErrorText(error), 0);
            else
                messages_.ReportError(ErrorText(error) + QLatin1Char(' ') + statement);
        }
        return;
    }
    // A query failure never leaves this function; the routing decides what the user sees.
    try {
        dataSet.Open();
    } catch (const std::exception& error) {
        QueryFailed(error, queryErrors);
    }
}

// Quiet drops the failure. Dialog, on a lost connection, closes DB and shows the plain text as an
// error; otherwise it shows a dialog with the translated "Query Calismadi" prefix. Report, on a
// lost connection, closes DB; otherwise it reports the prefixed text. In both cases Report then
// reports the plain text, so an ordinary failure yields two reports.
void SqlStatements::QueryFailed(const std::exception& error, Routing routing) {
    const QString text = ErrorText(error);
    const QString failed = TranslateText(QStringLiteral("Query Calismadi")) + QStringLiteral(" : ") + text;
    switch (routing) {
    case Routing::Quiet:
        return;
    case Routing::Dialog:
        // A server that cannot be reached is an error the clerk must act on, not a notice.
        if (IsConnectionLoss(error)) {
            db_.close();
            messages_.ShowError(text);
        } else {
            messages_.ShowMessageDialog(failed);
        }
        return;
    case Routing::Report:
        if (IsConnectionLoss(error))
            db_.close(); // the next statement connects again
        else
            messages_.ReportError(failed);
        messages_.ReportError(text);
        return;
    }
}

// Uses q with the setting's time-out. Command and query failures are both reported, never thrown,
// but a bad time-out setting still throws from CommandTimeoutSetting.
void SqlStatements::ExecuteSql(const QString& statement) {
    RunOn(q, statement, CommandTimeoutSetting(), Routing::Report, true, Routing::Report);
}

void SqlStatements::ExecuteSql(const QString& statement, const QVariantList& values) {
    RunOn(q, statement, CommandTimeoutSetting(), Routing::Report, true, Routing::Report, values);
}

// Uses time-out 0 and does not read the setting, so a bad setting does not stop a lookup.
void SqlStatements::ExecuteLookupSql(const QString& statement) {
    RunOn(qL, statement, 0, Routing::Report, true, Routing::Report);
}

// Uses time-out 0 and Quiet routing for both kinds: a command failure shows only in the status
// bar, and a query failure shows nothing.
void SqlStatements::ExecuteSqlQuietly(const QString& statement) {
    RunOn(q, statement, 0, Routing::Quiet, true, Routing::Quiet);
}

// On q2, and q3 below: command failures are thrown to the caller, and query failures show a
// dialog.
void SqlStatements::ExecuteSqlSecond(const QString& statement) {
    RunOn(q2, statement, CommandTimeoutSetting(), Routing::Report, false, Routing::Dialog);
}

void SqlStatements::ExecuteSqlThird(const QString& statement) {
    RunOn(q3, statement, CommandTimeoutSetting(), Routing::Report, false, Routing::Dialog);
}

// Unlike RunOn, always opens the text as a query, with time-out 0, and leaves the dataset open for
// the caller to read. Any failure returns false, the same answer as an empty result. With quiet
// the error goes to the status bar; otherwise a lost connection closes DB without a message and
// any other error is reported with the translated prefix.
bool SqlStatements::HasRows(TDDSet& dataSet, const QString& statement, bool quiet,
                            const QVariantList& values) {
    WaitCursorScope cursor(WaitCursor);
    dataSet.Close();
    dataSet.SetConnection(&db_);
    dataSet.CommandTimeout = 0;
    dataSet.SetCommandText(statement, values);
    try {
        dataSet.Open();
    } catch (const std::exception& error) {
        if (quiet)
            messages_.ShowStatusText(ErrorText(error), 0);
        else if (IsConnectionLoss(error))
            db_.close();
        else
            messages_.ReportError(TranslateText(QStringLiteral("Query Calismadi")) + QStringLiteral(" : ") +
                                  ErrorText(error));
        return false;
    }
    return !dataSet.IsEmpty();
}

// Each variant has its own dataset, so a caller can keep one result open while asking another
// question; SqlHasRows and SqlHasRowsQuietly share qRapor.
bool SqlStatements::SqlHasRows(const QString& statement) {
    return HasRows(qRapor, statement, false);
}
bool SqlStatements::SqlHasRows(const QString& statement, const QVariantList& values) {
    return HasRows(qRapor, statement, false, values);
}
bool SqlStatements::SqlHasRowsSecond(const QString& statement) {
    return HasRows(qRapor2, statement, false);
}
bool SqlStatements::SqlDateHasRows(const QString& statement) {
    return HasRows(qRaporTarih, statement, false);
}
bool SqlStatements::SqlHasRowsQuietly(const QString& statement) {
    return HasRows(qRapor, statement, true);
}

bool SqlStatements::OpenSqlDataSet(const QString& statement, std::unique_ptr<TDDSet>& dataSet,
                                   TVelmoraDB* connection) {
    return OpenSqlDataSet(statement, {}, dataSet, connection);
}

// Makes a new dataset in the caller's pointer, replacing what it held, on the given connection or
// on DB when none is given. The time-out is read first, so a bad setting throws and leaves the
// pointer untouched. On any open failure, not only a lost connection, the target connection is
// closed, the error is reported and false is returned.
bool SqlStatements::OpenSqlDataSet(const QString& statement, const QVariantList& values,
                                   std::unique_ptr<TDDSet>& dataSet, TVelmoraDB* connection) {
    WaitCursorScope cursor(WaitCursor);
    TVelmoraDB& target = connection ? *connection : db_;
    const int timeout = CommandTimeoutSetting();
    dataSet = std::make_unique<TDDSet>();
    dataSet->eDontExc = true;
    dataSet->SetConnection(&target);
    dataSet->SetMessages(&messages_);
    dataSet->CommandTimeout = timeout;
    dataSet->SetCommandText(statement, values);
    try {
        dataSet->Open();
    } catch (const std::exception& error) {
        target.close();
        messages_.ReportError(ErrorText(error));
        return false;
    }
    // False also for a query that succeeded with no rows.
    return !dataSet->IsEmpty();
}

QString SqlStatements::SQLLookup(const QString& statement, const QVariantList& values) {
    qL.Close();
    RunOn(qL, statement, 0, Routing::Report, true, Routing::Report, values);
    QString result;
    try {
        // Reading the field can throw too; that is reported together with the statement instead of
        // leaving the function, and qL is still closed below.
        if (qL.Active() && !qL.IsEmpty() && qL.FieldCount() > 0)
            result = qL.Fields(0).AsString();
    } catch (const std::exception& error) {
        messages_.ReportError(QStringLiteral("SQLLookup: ") + statement + QLatin1Char(' ') +
                              ErrorText(error));
    }
    qL.Close();
    return result;
}

// --- calls that return their result and raise on failure ---------------------------------------

QSqlQuery SqlStatements::RunRaising(const QString& statement, const QVariantList& values,
                                    int timeoutSeconds) {
    // The raising calls' common path. A timeoutSeconds of TimeoutFromSetting (-1) reads the
    // setting; any other value, including 0, is used as given. Only commands are traced. Errors
    // from DB are not caught, so they reach the caller while the scope still removes the cursor.
    WaitCursorScope cursor(WaitCursor);
    const int timeout = timeoutSeconds == TimeoutFromSetting ? CommandTimeoutSetting() : timeoutSeconds;
    if (!IsQueryText(statement))
        Trace(statement);
    return values.isEmpty() ? db_.exec(statement, timeout) : db_.exec(statement, values, timeout);
}

QList<QSqlRecord> SqlStatements::QueryRows(const QString& statement, const QVariantList& values,
                                           int timeoutSeconds) {
    // Every row is copied out before returning, so the whole result is held in memory.
    QSqlQuery query = RunRaising(statement, values, timeoutSeconds);
    QList<QSqlRecord> rows;
    while (query.next())
        rows.append(query.record());
    return rows;
}

std::optional<QSqlRecord> SqlStatements::QueryFirstRow(const QString& statement, const QVariantList& values,
                                                       int timeoutSeconds) {
    QSqlQuery query = RunRaising(statement, values, timeoutSeconds);
    if (!query.next())
        return std::nullopt;
    return query.record();
}

QVariant SqlStatements::QueryValue(const QString& statement, const QVariantList& values, int timeoutSeconds) {
    QSqlQuery query = RunRaising(statement, values, timeoutSeconds);
    // Only the first row is read and any further rows are ignored. With no row an invalid QVariant
    // comes back, so a missing row and a stored NULL both test as null.
    return query.next() ? query.value(0) : QVariant();
}

int SqlStatements::ExecuteCommand(const QString& statement, const QVariantList& values, int timeoutSeconds) {
    // numRowsAffected gives -1 when the driver cannot tell the count.
    return RunRaising(statement, values, timeoutSeconds).numRowsAffected();
}

// --- literals ------------------------------------------------------------------------------

QString SqlStatements::SqlDateTimeLiteral(const QDateTime& value) const {
    return db_.dialect().SqlDateTimeLiteral(value);
}

QString SqlStatements::SqlDateLiteral(const QDate& value) const {
    return db_.dialect().SqlDateLiteral(value);
}

QString SqlStatements::SqlProgramDateLiteral() const {
    // The working date comes from Clock, not from the database server.
    return db_.dialect().SqlProgramDateLiteral(Clock::current().today());
}

QString SqlStatements::SqlTimeLiteral(const QString& pattern, const QTime& value) const {
    return db_.dialect().SqlTimeLiteral(pattern, value);
}

// --- counters --------------------------------------------------------------------------------

// The whole days since 30.12.1899: the number handed out when the counter table cannot be read.
qint64 SqlStatements::CounterFallback() const {
    // The number grows by one a day, so two failures on the same day hand out the same number.
    return QDate(1899, 12, 30).daysTo(Clock::current().now().date());
}

int SqlStatements::NextCounterValue(const QString& name) {
    // Closes q first, dropping its last result; the qint64 number is narrowed to int.
    q.Close();
    return int(NextCounterValueOn(name, &db_));
}

qint64 SqlStatements::NextCounterValueOn(const QString& name, TVelmoraDB* connection) {
    const qint64 fallback = CounterFallback();
    try {
        TVelmoraDB& target = connection ? *connection : db_;
        qint64 number = 0;
        // firstNumber returns 1, so a counter without a row hands out 1 and is left at 2. Any
        // exception here is reported and answered with the day count computed above.
        target.runBeside([&] { number = SqlCounters::Take(target, name, [] { return qint64(1); }); });
        return number;
    } catch (const std::exception& error) {
        messages_.ReportError(
            QStringLiteral("Sıradaki Fis No Okunamıyor; Sayaclar Dosyasına Bakım Yaptırınız.(") +
            ErrorText(error) + QLatin1Char(')'));
        return fallback;
    }
}

// --- LOG -------------------------------------------------------------------------------------

void SqlStatements::WriteLogEntry(const QString& table, const QString& recordNumber, const QString& operation,
                                  const QString& change) {
    // The date goes into the text as the dialect's literal, while the time (as HH:mm:ss text) and
    // the other values are bound.
    const QDateTime now = Clock::current().now();
    QString shortChange = change;
    // Quotes are removed before the change is cut to 100 characters; the operation is cut to 25.
    shortChange.remove(QLatin1Char('\'')).remove(QLatin1Char('"'));
    // At most 5 characters of the user code and 8 of the computer name are kept: code "ABCDEFG" on
    // computer "FRONTDESK01" gives "ABCDE(FRONTDES)".
    const QString who =
        user_.code.left(5) + QLatin1Char('(') + settings_.computerName().left(8) + QLatin1Char(')');
    const QString statement =
        QStringLiteral("INSERT INTO LOG (TARIH,SAAT,[TABLE],[USER],ISLEM,KAYITNO,DEGISIKLIK) "
                       "VALUES  (") +
        db_.dialect().SqlDateLiteral(now.date()) + QStringLiteral(",?,?,?,?,?,?)");
    try {
        db_.runBeside([&] {
            db_.exec(statement, {now.time().toString(QStringLiteral("HH:mm:ss")), table, who,
                                 operation.left(25), recordNumber, shortChange.left(100)});
        });
    } catch (const std::exception& error) {
        // A failed log write is shown and swallowed, so the operation being logged goes on.
        messages_.ShowPlainMessage(ErrorText(error));
    }
}
