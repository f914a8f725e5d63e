/*
 * Reads a statement's rows in this process through the SQLite or libpq C library, turning each
 * value into text. The constructor opens one handle, read-only for SQLite, and leaves it null when
 * opening fails. Run refuses to start then; otherwise it reruns the whole statement each round,
 * and the readers append every value to one flat list and set columns_.
 */
#include "InProcessReader.h"

#include <QFile>
#include <libpq-fe.h>
#include <sqlite3.h>

InProcessReader::InProcessReader(const SqlConnectionParameters& p, const QString& statement)
    : statement_(statement.toUtf8()) {
    if (p.engine == SqlEngine::Sqlite) {
        // A failed open can still leave a handle, so it is closed before being cleared.
        if (sqlite3_open_v2(QFile::encodeName(p.filePath).constData(), &sqlite_, SQLITE_OPEN_READONLY,
                            nullptr) != SQLITE_OK) {
            sqlite3_close(sqlite_);
            sqlite_ = nullptr;
        }
        return;
    }
    // These arrays must outlive the connect call, since values points into them; a port of 0 or
    // less becomes empty.
    const QByteArray host = p.host.toUtf8(), port = p.port > 0 ? QByteArray::number(p.port) : QByteArray(),
                     database = p.database.toUtf8(), user = p.user.toUtf8(), password = p.password.toUtf8();
    // Empty values count as not given: the socket, the default port, PGPASSWORD or ~/.pgpass.
    const char* keywords[] = {"host", "port", "dbname", "user", "password", nullptr};
    const char* values[] = {host.constData(), port.constData(),     database.constData(),
                            user.constData(), password.constData(), nullptr};
    postgres_ = PQconnectdbParams(keywords, values, 0);
    if (PQstatus(postgres_) != CONNECTION_OK) {
        PQfinish(postgres_);
        postgres_ = nullptr;
    }
}

InProcessReader::~InProcessReader() {
    sqlite3_close(sqlite_);
    PQfinish(postgres_);
}

bool InProcessReader::ReadSqlite(QStringList& values) {
    sqlite3_stmt* statement = nullptr;
    // Preparing inside each call puts the parse into every round's time.
    if (sqlite3_prepare_v2(sqlite_, statement_.constData(), static_cast<int>(statement_.size()), &statement,
                           nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return false;
    }
    columns_ = sqlite3_column_count(statement);
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
        for (int column = 0; column < columns_; ++column)
            values << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                                        sqlite3_column_bytes(statement, column));
    sqlite3_finalize(statement);
    // A step error after some rows returns false even though values were already appended.
    return rc == SQLITE_DONE;
}

bool InProcessReader::ReadPostgres(QStringList& values) {
    PGresult* result = PQexec(postgres_, statement_.constData());
    const bool read = PQresultStatus(result) == PGRES_TUPLES_OK;
    columns_ = read ? PQnfields(result) : 0;
    const int rows = read ? PQntuples(result) : 0;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns_; ++column)
            values << QString::fromUtf8(PQgetvalue(result, row, column), PQgetlength(result, row, column));
    PQclear(result);
    return read;
}

void InProcessReader::Run(benchmark::State& state, int minRows) {
    if (!sqlite_ && !postgres_) {
        state.SkipWithError("the database did not open");
        return;
    }
    for (auto _ : state) {
        QStringList values;
        const bool read = sqlite_ ? ReadSqlite(values) : ReadPostgres(values);
        benchmark::DoNotOptimize(values.data());
        // For example, 1000 rows of 5 columns give 5000 values, and 5000 / 5 = 1000 rows; columns_
        // == 0 is checked first so the division never runs on zero.
        if (!read || columns_ == 0 || values.size() / columns_ < minRows) {
            state.SkipWithError(read ? "too few rows came back" : "the statement failed");
            break;
        }
    }
}
