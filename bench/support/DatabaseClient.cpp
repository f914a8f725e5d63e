/*
 * Builds the command line once: for Postgres, psql with the connection's host, port, user and
 * database and the statements after -c; otherwise, sqlite3 with the file path and the statements.
 * Run starts it afresh each round.
 */
#include "DatabaseClient.h"

#include <QProcess>

DatabaseClient::DatabaseClient(const SqlConnectionParameters& p, const QString& statements) {
    if (p.engine == SqlEngine::Postgres) {
        program_ = QStringLiteral("psql");
        arguments_ = {QStringLiteral("-h"), p.host,    QStringLiteral("-p"), QString::number(p.port),
                      QStringLiteral("-U"), p.user,    QStringLiteral("-d"), p.database,
                      QStringLiteral("-c"), statements};
    } else {
        program_ = QStringLiteral("sqlite3");
        arguments_ = {p.filePath, statements};
    }
}

void DatabaseClient::Run(benchmark::State& state, int minLines) const {
    for (auto _ : state) {
        QProcess client;
        client.start(program_, arguments_);
        // A run longer than two minutes or a nonzero exit ends the benchmark.
        if (!client.waitForFinished(120000) || client.exitCode() != 0) {
            state.SkipWithError("the client failed");
            break;
        }
        if (client.readAllStandardOutput().count('\n') < minLines) {
            state.SkipWithError("the client printed too few lines");
            break;
        }
    }
}
