#pragma once
// The database's own C library (SQLite's C API or libpq) reading a statement's rows in this
// process and turning each value into text: the floor of the list benchmarks that no process
// start weighs on, so its ratio compares alike on every machine.
#include "SqlConnectionParameters.h"

#include <QByteArray>
#include <QStringList>
#include <benchmark/benchmark.h>

struct sqlite3;
struct pg_conn;

class InProcessReader {
public:
    // statement: in the engine's own form (the dialect's rewrite). The connection is opened
    // here, outside the rounds, as the list's connection is open before the list is.
    InProcessReader(const SqlConnectionParameters& database, const QString& statement);
    ~InProcessReader();
    InProcessReader(const InProcessReader&) = delete;
    InProcessReader& operator=(const InProcessReader&) = delete;

    // Reads the rows once per round; a round fails when fewer than minRows come back.
    void Run(benchmark::State& state, int minRows);

private:
    // The values of every row as text; false when the statement failed.
    bool ReadSqlite(QStringList& values);
    bool ReadPostgres(QStringList& values);

    QByteArray statement_;
    sqlite3* sqlite_ = nullptr;
    pg_conn* postgres_ = nullptr;
    int columns_ = 0; // of the last read, to count its rows
};
