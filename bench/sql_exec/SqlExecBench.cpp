// The cost of the database layer: the station's statements written in the
// framework's T-SQL form and run through SqlConnection (rewriting, error
// checks) against the floor of the same statements, already in the engine's
// form, run through plain Qt SQL on the same connection. The engine is the
// one of VELMORA_TEST_ENGINE. Last line: ratio=<layer time / floor time>.
#include "HotelSchema.h"
#include "SqlConnection.h"
#include "SqlDialect.h"
#include "TestDatabase.h"
#include "TimeRecorder.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

const QStringList frameworkStatements = {
    "SELECT KNO,ODA, CITARIHI, COUTTARIHI, COSAATI, MADI1, SHARENO  FROM RES WHERE DURUM='I' AND ODANO = "
    "'204' "
    "AND MADI1='S'",
    "SELECT TOP 1 URETIMNO, COUTTARIH, SAYISI FROM ANAHTAR WHERE ODANO = '101'",
    "UPDATE SAYACLAR SET SIRANO = ISNULL(SIRANO,0) + 1 WHERE [TABLENAME] = 'ANAHTARLOG'",
    "SELECT SUBEKODU+' '+SUBEADI FROM SUBELER",
    "SELECT ADI FROM VWRESKISIMISAFIR WHERE KNO=011",
};

struct Fixture {
    TestDatabase database{TestDatabase::Content::HotelSchema};
    SqlConnection connection{database.parameters()};
    QStringList engineStatements;

    Fixture() {
        HotelSchema::loadDemoData(connection);
        connection.exec("INSERT INTO SAYACLAR ([TABLENAME],SIRANO) VALUES('ANAHTARLOG',1)");
        for (const QString& statement : frameworkStatements)
            engineStatements.append(connection.dialect().rewrite(statement));
    }
};

std::unique_ptr<Fixture> fixture;

int readAll(QSqlQuery& query) {
    int rows = 0;
    while (query.next())
        ++rows;
    return rows;
}

void Floor(benchmark::State& state) {
    QSqlDatabase db = fixture->connection.database();
    for (auto _ : state)
        for (const QString& statement : fixture->engineStatements) {
            QSqlQuery query(db);
            query.exec(statement);
            benchmark::DoNotOptimize(readAll(query));
        }
}

void Layer(benchmark::State& state) {
    for (auto _ : state)
        for (const QString& statement : frameworkStatements) {
            QSqlQuery query = fixture->connection.exec(statement);
            benchmark::DoNotOptimize(readAll(query));
        }
}

} // namespace

BENCHMARK(Floor)->MinTime(1.0);
BENCHMARK(Layer)->MinTime(1.0);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    fixture = std::make_unique<Fixture>();
    const int result = TimeRecorder::runAndPrintRatio("Layer", "Floor");
    fixture.reset();
    return result;
}
