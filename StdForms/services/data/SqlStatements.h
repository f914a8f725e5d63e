#pragma once
// The statement operations of the shared data module. Each runs on the hotel
// database DB through its own shared dataset, which stays open on the result
// until the next operation on it (callers read qRapor after SqlHasRows), decides
// by the text whether a statement returns rows, and reports failures in its own
// fixed way. New code uses the calls that hand the rows back and raise on
// failure (QueryRows, QueryFirstRow, QueryValue, ExecuteCommand).
#include "TDDSet.h"

#include <QList>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

class ActionTrace;
class MessageService;
class SettingsStore;
class TVelmoraDB;
struct CurrentUserState;

class SqlStatements {
public:
    SqlStatements(TVelmoraDB& db, MessageService& messages, SettingsStore& settings,
                  const CurrentUserState& user, ActionTrace& trace);

    TDDSet q, qL, q2, q3, qRapor, qRapor2, qRaporTarih;

    // Set while the report windows are open: commands are appended to the day's trace file.
    bool StatementTraceOn = false;
    // Shows (true) and removes (false) the SQL-wait cursor; the windows set it.
    std::function<void(bool)> WaitCursor;
    // Translation of the texts shown: the data module puts its translator here.
    std::function<QString(const QString&)> TranslateText = [](const QString& text) { return text; };

    void ExecuteSql(const QString& statement);
    // As ExecuteSql, "?" in the text taking the values in order.
    void ExecuteSql(const QString& statement, const QVariantList& values);
    void ExecuteLookupSql(const QString& statement);
    void ExecuteSqlQuietly(const QString& statement);
    void ExecuteSqlSecond(const QString& statement);
    void ExecuteSqlThird(const QString& statement);
    bool SqlHasRows(const QString& statement);
    bool SqlHasRows(const QString& statement, const QVariantList& values);
    bool SqlHasRowsSecond(const QString& statement);
    bool SqlDateHasRows(const QString& statement);
    bool SqlHasRowsQuietly(const QString& statement);
    // Calls that hand the result back and raise SqlError (the database's message) on failure, so
    // that a failure is never taken for an empty answer; nothing is shown. "?" in the text takes the
    // values in order. The time-out is the setting "Raporlar" / "Zaman Asimi Suresi" unless one is
    // given (a caller that holds a lock reads it before it takes the lock).
    static constexpr int TimeoutFromSetting = -1;
    QList<QSqlRecord> QueryRows(const QString& statement, const QVariantList& values = {},
                                int timeoutSeconds = TimeoutFromSetting);
    // The first row; none when the query returned no row.
    std::optional<QSqlRecord> QueryFirstRow(const QString& statement, const QVariantList& values = {},
                                            int timeoutSeconds = TimeoutFromSetting);
    // The first column of the first row; a null value when there is no row.
    QVariant QueryValue(const QString& statement, const QVariantList& values = {},
                        int timeoutSeconds = TimeoutFromSetting);
    // A statement that returns no rows; the number of rows it changed.
    int ExecuteCommand(const QString& statement, const QVariantList& values = {},
                       int timeoutSeconds = TimeoutFromSetting);

    // Opens the statement into a new dataset handed to the caller; true when it returned a row.
    bool OpenSqlDataSet(const QString& statement, std::unique_ptr<TDDSet>& dataSet,
                        TVelmoraDB* connection = nullptr);
    bool OpenSqlDataSet(const QString& statement, const QVariantList& values,
                        std::unique_ptr<TDDSet>& dataSet, TVelmoraDB* connection = nullptr);
    // The first column of the first row as text; empty when there is none.
    QString SQLLookup(const QString& statement, const QVariantList& values = {});

    int NextCounterValue(const QString& name);
    qint64 NextCounterValueOn(const QString& name, TVelmoraDB* connection = nullptr);

    void WriteLogEntry(const QString& table, const QString& recordNumber, const QString& operation,
                       const QString& change);

    // Literals of DB's engine: dates and times in the form the database stores them.
    QString SqlDateTimeLiteral(const QDateTime& value) const;
    QString SqlDateLiteral(const QDate& value) const;
    // The working date (today) as a date literal.
    QString SqlProgramDateLiteral() const;
    // A time of day; the pattern ("HH:MM:SS", "HH:MM") tells whether seconds count.
    QString SqlTimeLiteral(const QString& pattern, const QTime& value) const;

    // The setting "Raporlar" / "Zaman Asimi Suresi"; throws when it is not a number.
    int CommandTimeoutSetting();
    // An error text of a lost connection, which makes the query operations close DB.
    static bool IsConnectionLoss(const std::exception& error);

private:
    enum class Routing { Report, Quiet, Dialog };
    void RunOn(TDDSet& dataSet, const QString& statement, int timeout, Routing commandErrors,
               bool catchCommand, Routing queryErrors, const QVariantList& values = {});
    bool HasRows(TDDSet& dataSet, const QString& statement, bool quiet, const QVariantList& values = {});
    QSqlQuery RunRaising(const QString& statement, const QVariantList& values, int timeoutSeconds);
    void QueryFailed(const std::exception& error, Routing routing);
    void Trace(const QString& statement);
    qint64 CounterFallback() const;

    TVelmoraDB& db_;
    MessageService& messages_;
    SettingsStore& settings_;
    const CurrentUserState& user_;
    ActionTrace& trace_;
};
