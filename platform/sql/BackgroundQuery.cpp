#include "BackgroundQuery.h"

#include "SqlConnection.h"

#include <QElapsedTimer>
#include <QSqlDriver>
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
        const std::lock_guard lock(mutex_);
        quit_ = true;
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

std::optional<BackgroundQuery::Result> BackgroundQuery::Run(const QString& statement,
                                                            const QVariantList& values, int timeoutSeconds,
                                                            const Progress& progress) {
    std::unique_lock lock(mutex_);
    job_ = Job{statement, values, timeoutSeconds};
    done_ = false;
    changed_.notify_all();
    QElapsedTimer clock;
    clock.start();
    bool stopped = false;
    std::exception_ptr progressError; // thrown on once the statement has ended
    while (!changed_.wait_for(lock, kProgressEvery, [this] { return done_; })) {
        if (!stopped) {
            lock.unlock();
            try {
                stopped = !progress(clock.elapsed());
            } catch (...) {
                progressError = std::current_exception();
                stopped = true;
            }
            lock.lock();
        }
        // Asked again while it runs: the statement may not have begun when first asked.
        if (stopped && interrupt_)
            interrupt_();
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
    SqlConnection connection(parameters_);
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return quit_ || job_.has_value(); });
        if (quit_)
            return;
        const Job job = std::move(*job_);
        job_.reset();
        lock.unlock();
        Result result;
        std::exception_ptr error;
        try {
            const std::function<void()> interrupt = InterrupterOf(connection.database());
            lock.lock();
            interrupt_ = interrupt;
            lock.unlock();
            QSqlQuery query = connection.exec(job.statement, job.values, job.timeoutSeconds);
            result = ReadAll(query);
        } catch (...) {
            error = std::current_exception();
        }
        lock.lock();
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
    return result;
}
