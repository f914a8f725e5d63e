#include "BackgroundQuery.h"

#include "SqlConnection.h"
#include "SqlError.h"

#include <QElapsedTimer>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <chrono>
#include <libpq-fe.h>
#include <memory>
#include <sqlite3.h>
#include <utility>

namespace {

constexpr auto kProgressEvery = std::chrono::milliseconds(50);

// Qt names the driver's handle by the type behind libpq's typedef.
bool IsPostgresHandle(const QVariant& handle) {
    return qstrcmp(handle.typeName(), "PGconn*") == 0 || qstrcmp(handle.typeName(), "pg_conn*") == 0;
}

// What stops a statement running on the connection; callable from any thread.
std::function<void()> InterrupterOf(const QSqlDatabase& database) {
    const QVariant handle = database.driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") == 0) {
        sqlite3* db = *static_cast<sqlite3* const*>(handle.data());
        return [db] { sqlite3_interrupt(db); };
    }
    if (IsPostgresHandle(handle)) {
        const std::shared_ptr<PGcancel> cancel(PQgetCancel(*static_cast<PGconn* const*>(handle.data())),
                                               PQfreeCancel);
        return [cancel] {
            char error[256];
            if (cancel)
                PQcancel(cancel.get(), error, sizeof error);
        };
    }
    return {};
}

} // namespace

BackgroundQuery::BackgroundQuery(const SqlConnectionParameters& parameters)
    : parameters_(parameters), thread_([this] { Serve(); }) {}

BackgroundQuery::~BackgroundQuery() {
    {
        // A statement still running is interrupted first: the thread then ends at once.
        std::unique_lock lock(mutex_);
        quit_ = true;
        if (job_ || running_)
            Stop(lock);
    }
    changed_.notify_all();
    thread_.join();
}

bool BackgroundQuery::OutsideTransaction(const QSqlDatabase& database) {
    const QVariant handle = database.driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") == 0)
        return sqlite3_get_autocommit(*static_cast<sqlite3* const*>(handle.data())) != 0;
    if (IsPostgresHandle(handle))
        return PQtransactionStatus(*static_cast<PGconn* const*>(handle.data())) == PQTRANS_IDLE;
    return false;
}

// A job not yet begun is dropped; a running statement gets one interrupt, sent without the
// lock (a cancel goes to the server and waits for its answer). It is sent only while the
// statement runs, so it can never reach the next statement of the connection.
void BackgroundQuery::Stop(std::unique_lock<std::mutex>& lock) {
    if (!running_) {
        skip_ = true;
        return;
    }
    const std::function<void()> interrupt = interrupt_;
    lock.unlock();
    if (interrupt)
        interrupt();
    lock.lock();
}

std::optional<BackgroundQuery::Result> BackgroundQuery::Run(const QString& statement,
                                                            const QVariantList& values, int timeoutSeconds,
                                                            const Progress& progress) {
    std::unique_lock lock(mutex_);
    job_ = Job{statement, values, timeoutSeconds};
    done_ = false;
    skip_ = false;
    changed_.notify_all();
    QElapsedTimer clock;
    clock.start();
    bool stopped = false;
    std::exception_ptr progressError; // thrown on once the statement has ended
    while (!changed_.wait_for(lock, kProgressEvery, [this] { return done_; })) {
        if (progressError)
            continue;
        lock.unlock();
        bool wanted = true;
        try {
            wanted = progress(clock.elapsed());
        } catch (...) {
            progressError = std::current_exception();
        }
        lock.lock();
        if (!stopped && (!wanted || progressError)) {
            stopped = true;
            Stop(lock);
        }
    }
    done_ = false;
    Result result = std::exchange(result_, Result());
    const std::exception_ptr error = std::exchange(error_, nullptr);
    if (progressError)
        std::rethrow_exception(progressError);
    if (stopped)
        return std::nullopt;
    if (error)
        std::rethrow_exception(error);
    return result;
}

void BackgroundQuery::Serve() {
    // The connection is opened, used and closed in this thread only.
    std::optional<SqlConnection> connection;
    std::exception_ptr openError;
    try {
        connection.emplace(parameters_);
    } catch (...) {
        openError = std::current_exception();
    }
    std::unique_lock lock(mutex_);
    if (connection)
        interrupt_ = InterrupterOf(connection->database());
    for (;;) {
        changed_.wait(lock, [this] { return quit_ || job_.has_value(); });
        if (quit_)
            return;
        const Job job = std::move(*job_);
        job_.reset();
        Result result;
        std::exception_ptr error = openError;
        if (!skip_ && connection) {
            running_ = true;
            lock.unlock();
            try {
                QSqlQuery query = connection->exec(job.statement, job.values, job.timeoutSeconds);
                result = ReadAll(query);
            } catch (...) {
                error = std::current_exception();
            }
            lock.lock();
            running_ = false;
        }
        result_ = std::move(result);
        error_ = error;
        done_ = true;
        changed_.notify_all();
    }
}

BackgroundQuery::Result BackgroundQuery::ReadAll(QSqlQuery& query) {
    Result result;
    result.record = query.record();
    const int columns = result.record.count();
    while (query.next()) {
        QList<QVariant> row;
        row.reserve(columns);
        for (int column = 0; column < columns; ++column)
            row << query.value(column);
        result.rows << row;
    }
    // A read that ended on an error (an interrupt among them) is no whole result.
    if (query.lastError().isValid())
        throw SqlError(query.lastError().text(), query.lastError().nativeErrorCode());
    return result;
}
