#pragma once

#include "SqlConnectionParameters.h"
#include "SqlEngine.h"
#include "SqlError.h"

#include <QDeadlineTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>

class SqlDialect;

// One logical connection to the hotel database (or to a server for database
// level work). It opens on first use and runs the before-connect hook at
// every opening, so the caller can rebuild the parameters each time. Every
// statement text passes through the dialect's rewriter first. Errors are
// thrown as SqlError; a lost connection is closed, and the next statement
// opens it again (a statement outside a transaction that finds it lost is
// run once more on a fresh connection).
//
// SQLite: the file must exist (createSqliteFile() makes a new one); it is
// opened in WAL mode with a busy time-out, so several stations can share it.
class SqlConnection {
public:
    using BeforeConnect = std::function<void(SqlConnection&)>;
    using StatementHook = std::function<void(const QString& statement)>;

    explicit SqlConnection(const SqlConnectionParameters& parameters = {});
    ~SqlConnection();
    SqlConnection(const SqlConnection&) = delete;
    SqlConnection& operator=(const SqlConnection&) = delete;

    const SqlConnectionParameters& parameters() const { return parameters_; }
    // New parameters; an open connection is closed first.
    void setParameters(const SqlConnectionParameters& parameters);
    void setBeforeConnect(BeforeConnect hook) { beforeConnect_ = std::move(hook); }
    // Called with the statement text as given before every statement runs, and after it
    // ran (also when it failed): the statement log times slow statements with them.
    void setWillExecuteHook(StatementHook hook) { willExecute_ = std::move(hook); }
    void setExecuteCompleteHook(StatementHook hook) { executeComplete_ = std::move(hook); }

    void open();
    void close();
    bool isOpen() const;
    SqlEngine engine() const { return parameters_.engine; }
    const SqlDialect& dialect() const;
    // The Qt connection name (unique per instance), for QSqlQueryModel and the like.
    QString connectionName() const { return name_; }
    // The opened Qt database handle.
    QSqlDatabase database();

    // Runs a statement (rewritten for the engine); a positive time-out limits
    // its run time in seconds. The query is positioned before the first row.
    // A text of several statements separated by ";" runs them all in order
    // and gives the query of the last.
    QSqlQuery exec(const QString& statement, int timeoutSeconds = 0);
    // The same with "?" placeholders bound in order. Date-time values are
    // bound in the form the literals write.
    QSqlQuery exec(const QString& statement, const QVariantList& values, int timeoutSeconds = 0);
    // Runs a statement that returns no rows (rewritten for the engine). On SQLite the
    // text goes to the engine directly, which is cheaper than a query, and a text of
    // several statements runs them all.
    void execCommand(const QString& statement, int timeoutSeconds = 0);
    // Runs the text exactly as given (no rewriting).
    QSqlQuery execNative(const QString& statement, int timeoutSeconds = 0);
    // The first column of the first row; a null value when there is no row.
    QVariant scalar(const QString& statement, const QVariantList& values = {});

    void beginTransaction();
    void commit();
    void rollback();
    void savepoint(const QString& name);
    void releaseSavepoint(const QString& name);
    void rollbackToSavepoint(const QString& name);
    bool inTransaction() const { return inTransaction_; }
    // Runs a write beside the main work (a log row, a counter) so that its failure leaves the
    // surrounding transaction usable: inside a transaction it runs under a savepoint that is
    // rolled back when it fails. The failure is thrown on.
    void runBeside(const std::function<void()>& write);

    // The automatic number given to the last row inserted on this connection.
    qint64 lastInsertId();
    // Runs a statement between the two hooks; the completion hook runs also when it fails.
    // Work that runs the statement elsewhere (a connection of its own) is logged here too.
    void watched(const QString& statement, const std::function<void()>& execute);

    // Creates a new, empty SQLite database file (and its folder). An existing
    // file is never touched: that is an error.
    static void createSqliteFile(const QString& path);

private:
    QSqlQuery run(const QString& text, const QVariantList* values, int timeoutSeconds);
    QSqlQuery runOne(const QString& text, const QVariantList* values, int timeoutSeconds);
    QSqlQuery runOnce(const QString& text, const QVariantList* values, int timeoutSeconds);
    // Runs once more on a fresh connection when a server connection, found open outside a
    // transaction, turns out lost (a server restart).
    template <typename Run> auto retriedOnFreshConnection(Run run) -> decltype(run());
    void runTransactionCommand(const QString& text);
    QSqlQuery watchedQuery(const QString& statement, const std::function<QSqlQuery()>& execute);
    void runSqliteCommand(const QString& text, int timeoutSeconds);
    void unregister();
    void openSqlite();
    void openPostgres();
    void requireStandardStrings();
    void applyTimeout(int timeoutSeconds);
    [[noreturn]] void fail(const QSqlError& error, const QString& statement);
    [[noreturn]] void fail(const QString& driverText, const QString& statement, const QString& code = {});
    struct ServerAddress {
        QString host;
        int port;
    };
    // The server's host and port; a port written after the host ("host:port") wins.
    ServerAddress serverAddress() const;
    // The error of a server connection that did not open: the login refused, or the server not reached.
    SqlError refusalError(const QString& driverText) const;
    SqlError connectionError(SqlError (*make)(const QString&, int, const QString&),
                             const QString& driverText) const;

    QString name_;
    SqlConnectionParameters parameters_;
    BeforeConnect beforeConnect_;
    StatementHook willExecute_;
    StatementHook executeComplete_;
    int serverTimeoutSeconds_ = 0;
    bool inTransaction_ = false;
    QDeadlineTimer deadline_{QDeadlineTimer::Forever};
};
