#pragma once
// A SELECT run on a connection of its own in a thread of its own, so that the window that
// waits for it stays painted and its user can stop it: a stopped statement is interrupted
// in SQLite or cancelled on the PostgreSQL server, not left to run to its end. The thread
// and its connection stay for the next statement.
#include "SqlConnectionParameters.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

class QSqlQuery;

class BackgroundQuery {
public:
    explicit BackgroundQuery(const SqlConnectionParameters& parameters);
    ~BackgroundQuery();
    BackgroundQuery(const BackgroundQuery&) = delete;
    BackgroundQuery& operator=(const BackgroundQuery&) = delete;

    struct Result {
        QSqlRecord record;
        QList<QList<QVariant>> rows;
    };
    // Called on the waiting thread about every 50 ms while a statement runs, with the
    // milliseconds it has run; false stops it.
    using Progress = std::function<bool(qint64 elapsedMs)>;

    // The rows of the statement (rewritten for the engine, "?" bound in order); nothing
    // when progress stopped it. Throws SqlError when it fails. A stopped statement is
    // interrupted once; progress is still called (its answer no longer counts) until the
    // statement has ended, so the window stays painted, and the next statement runs unharmed.
    std::optional<Result> Run(const QString& statement, const QVariantList& values, int timeoutSeconds,
                              const Progress& progress);
    // Whether the connection is outside any transaction: another connection sees the same rows.
    static bool OutsideTransaction(const QSqlDatabase& database);
    const SqlConnectionParameters& Parameters() const { return parameters_; }
    // Every row of a query that ran.
    static Result ReadAll(QSqlQuery& query);

private:
    struct Job {
        QString statement;
        QVariantList values;
        int timeoutSeconds = 0;
    };
    void Serve();
    // Interrupts the job's statement when it runs, or keeps it from running; the lock is
    // held on entry and on return.
    void Stop(std::unique_lock<std::mutex>& lock);

    SqlConnectionParameters parameters_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<Job> job_;
    bool done_ = false;
    bool quit_ = false;
    bool skip_ = false;    // the job was stopped before its statement began: it does not run
    bool running_ = false; // the job's statement runs on the connection
    Result result_;
    std::exception_ptr error_;
    // What stops the running statement, set by the thread once its connection is open;
    // called only while running_, and at most once per statement.
    std::function<void()> interrupt_;
    std::thread thread_;
};
