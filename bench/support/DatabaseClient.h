#pragma once
// The database's command-line client (sqlite3 or psql) running statements on the test
// database, started afresh per round like a second program: the floor the list
// benchmarks are measured against.
#include "SqlConnectionParameters.h"

#include <QString>
#include <QStringList>
#include <benchmark/benchmark.h>

class DatabaseClient {
public:
    // statements: in the engine's own form (the dialect's rewrite).
    DatabaseClient(const SqlConnectionParameters& database, const QString& statements);
    // Runs the client once per round; a round fails when it prints fewer lines than minLines.
    void Run(benchmark::State& state, int minLines) const;

private:
    QString program_;
    QStringList arguments_;
};
