// ExecuteSql against the sqlite3 command-line client: 10,000 INSERT statements into
// LOG of a hotel database file, in one transaction on both sides (in autocommit
// every statement waits for its own disk flush, which would measure the disk and
// not the statement path). The client reads the same statements, already in the
// engine's form, from one file, and is started afresh per round like a second
// program. ExecuteSql runs through the shared data module as the program does:
// settings cache on, statement log hooks attached, the text rewritten per statement.
// Last line: ratio=<ExecuteSql time / client time>.
#include "HotelSchema.h"
#include "ManualClock.h"
#include "ScriptedMessageService.h"
#include "SqlConnection.h"
#include "SqlDialect.h"
#include "SqlStatements.h"
#include "StationHome.h"
#include "TFSDM.h"
#include "TimeRecorder.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kStatements = 10000;

QString Statement(int i) {
    return QStringLiteral("INSERT INTO LOG (TARIH,SAAT,[USER],ISLEM,[TABLE],KAYITNO,DEGISIKLIK) VALUES "
                          "('2026-03-05 00:00:00','14:20:00','ADMIN','EKLE','ODALAR','%1','ODA %1 eklendi')")
        .arg(i);
}

struct Fixture {
    QTemporaryDir folder;
    QString empty = folder.filePath(QStringLiteral("empty.db"));
    QString file = folder.filePath(QStringLiteral("hotel.db"));
    QString script = folder.filePath(QStringLiteral("inserts.sql"));

    Fixture() {
        SqlConnection::createSqliteFile(empty);
        {
            SqlConnection connection(SqlConnectionParameters::sqliteFile(empty));
            HotelSchema::create(connection);
        }
        const SqlDialect& dialect = SqlDialect::forEngine(SqlEngine::Sqlite);
        QFile out(script);
        out.open(QIODevice::WriteOnly);
        out.write("BEGIN;\n");
        for (int i = 0; i < kStatements; ++i)
            out.write((dialect.rewrite(Statement(i)) + QStringLiteral(";\n")).toUtf8());
        out.write("COMMIT;\n");
    }

    // A fresh copy of the empty hotel database for each round.
    void FreshFile() {
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(file + QLatin1String(suffix));
        QFile::copy(empty, file);
    }
};

std::unique_ptr<Fixture> fixture;

void SqliteClient(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        fixture->FreshFile();
        state.ResumeTiming();
        QProcess client;
        client.start(QStringLiteral("sqlite3"),
                     {QStringLiteral("-bail"), fixture->file, QStringLiteral(".read ") + fixture->script});
        if (!client.waitForFinished(600000) || client.exitCode() != 0)
            state.SkipWithError("sqlite3 failed");
    }
}

void ExecuteSql(benchmark::State& state) {
    QStringList statements;
    for (int i = 0; i < kStatements; ++i)
        statements << Statement(i);
    for (auto _ : state) {
        state.PauseTiming();
        fixture->FreshFile();
        QTemporaryDir homeFolder;
        StationHome home(homeFolder.path());
        ManualClock clock(QDateTime(QDate(2026, 3, 5), QTime(14, 20)));
        ScriptedMessageService messages(home, clock);
        const ApplicationProfile profile = ApplicationProfile::station();
        TFSDM dataModule(messages, home, profile, {fixture->file});
        dataModule.Start();
        state.ResumeTiming();
        dataModule.DB().beginTransaction();
        for (const QString& statement : statements)
            dataModule.Statements().ExecuteSql(statement);
        dataModule.DB().commit();
        state.PauseTiming();
        if (!messages.shown().isEmpty() ||
            dataModule.DB().scalar(QStringLiteral("SELECT COUNT(*) FROM LOG")).toInt() != kStatements)
            state.SkipWithError("ExecuteSql did not insert every row");
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(SqliteClient)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK(ExecuteSql)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    fixture = std::make_unique<Fixture>();
    const int result = TimeRecorder::runAndPrintRatio("ExecuteSql", "SqliteClient");
    fixture.reset();
    return result;
}
