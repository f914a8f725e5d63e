// The key write log ("Anahtar Yazma Logu") over a million rows, as a clerk meets it: opened
// until its first screen shows (OpenLog); opened, its row limit lifted with "%" in the room box
// and counted until "Toplam : 1.000.000 Kayıt" shows (OpenLogAll); and, sorted by checkout date,
// "Bul" finding a room first met at row 50,301 of that order (FindInSortedLog). Against the
// database's command-line client printing the first 1000 rows of the log, started afresh per
// round. Last line: ratio=<OpenLogAll time / client time>.
#include "DatabaseClient.h"
#include "EventWait.h"
#include "FormContext.h"
#include "KeyWriteLogColumns.h"
#include "ListFilterRow.h"
#include "ListGridModel.h"
#include "LocalTimeZone.h"
#include "LoginTestBed.h"
#include "SqlDialect.h"
#include "TFKeyWriteLog.h"
#include "TimeRecorder.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

constexpr int kRows = 1000000;
constexpr int kFoundAt = 50300; // the row "Bul" finds, counted from 0 in the order of COUTTARIH
const QString kRoom = QStringLiteral("9999");

struct Fixture {
    LoginTestBed bed;
    FormContext context{*bed.sdm, *bed.services};

    // Row g checks out on day g % 300 after 05.03.2026 in room 100 + g % 400; one row far
    // down the order of COUTTARIH is in room 9999.
    Fixture() {
        TVelmoraDB& db = bed.sdm->DB();
        const QString columns = QStringLiteral("KNO, ODANO, VERNO, URETIMNO, COUTTARIH, COUTSAAT, ANAHTARNO, "
                                               "EKHAK1, EKHAK2, EKHAK3, EKHAK4, EKHAK5, "
                                               "KAYDEDEN, KAYITTARIH, SONUC");
        if (LoginTestBed::OnServer()) {
            db.execNative(
                QStringLiteral("INSERT INTO anahtarlog (%1) SELECT g % 5000, (100 + g % 400)::text, 'V1', "
                               "g % 50, timestamp '2026-03-05 11:40' + (g % 300) * interval '1 day', "
                               "timestamp '1899-12-30 11:40', 1 + g % 3, g % 2, 0, 0, 0, 0, 'RESEPSIYON', "
                               "timestamp '2026-01-01' + g * interval '1 minute', 1 + g % 4 "
                               "FROM generate_series(1, %2) g")
                    .arg(columns)
                    .arg(kRows));
            db.execNative(QStringLiteral("ANALYZE anahtarlog"));
        } else {
            db.execNative(
                QStringLiteral("WITH RECURSIVE c(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM c WHERE g < %2) "
                               "INSERT INTO ANAHTARLOG (%1) SELECT g % 5000, CAST(100 + g % 400 AS TEXT), "
                               "'V1', g % 50, datetime('2026-03-05 11:40:00', '+' || (g % 300) || ' days'), "
                               "'1899-12-30 11:40:00', 1 + g % 3, g % 2, 0, 0, 0, 0, 'RESEPSIYON', "
                               "datetime('2026-01-01 00:00:00', '+' || g || ' minutes'), 1 + g % 4 FROM c")
                    .arg(columns)
                    .arg(kRows));
        }
        const QVariant id = db.scalar(
            QStringLiteral(
                "SELECT ANAHTARLOGID FROM ANAHTARLOG ORDER BY COUTTARIH, ANAHTARLOGID LIMIT 1 OFFSET %1")
                .arg(kFoundAt));
        db.exec(QStringLiteral("UPDATE ANAHTARLOG SET ODANO = ? WHERE ANAHTARLOGID = ?"),
                QVariantList{kRoom, id});
    }

    DatabaseClient Client() const {
        return DatabaseClient(bed.database->parameters(),
                              bed.sdm->DB().dialect().rewrite(
                                  QStringLiteral("SELECT TOP 1000 %1 FROM ANAHTARLOG ORDER BY ANAHTARLOGID ")
                                      .arg(KeyWriteLogColumns::fieldNames().join(QLatin1Char(',')))));
    }
};

std::unique_ptr<Fixture> fixture;

void ClientPrints1000Rows(benchmark::State& state) {
    fixture->Client().Run(state, 1000);
}

// Lifts the row limit with "%" in the room box and waits for the count.
bool LiftAndCount(TFKeyWriteLog& log) {
    log.FilterRow().Box(QStringLiteral("ODANO"))->setText(QStringLiteral("%"));
    log.btnFilitrele->click();
    return EventWait::Until(
        [&log] { return log.GridModel().rowCount() == kRows && !log.LCount->text().isEmpty(); });
}

void OpenLog(benchmark::State& state) {
    for (auto _ : state) {
        auto log = std::make_unique<TFKeyWriteLog>(fixture->context);
        log->show();
        state.PauseTiming();
        const bool shown = log->GridModel().rowCount() == 1000;
        log.reset();
        if (!shown) {
            state.SkipWithError("the first screen is not in the model");
            break;
        }
        state.ResumeTiming();
    }
}

void OpenLogAll(benchmark::State& state) {
    for (auto _ : state) {
        auto log = std::make_unique<TFKeyWriteLog>(fixture->context);
        log->show();
        const bool counted = LiftAndCount(*log);
        state.PauseTiming();
        const bool right = counted && log->LCount->text() == QStringLiteral("Toplam : 1.000.000 Kayıt");
        log.reset();
        if (!right) {
            state.SkipWithError("the log was not counted");
            break;
        }
        state.ResumeTiming();
    }
}

void FindInSortedLog(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto log = std::make_unique<TFKeyWriteLog>(fixture->context);
        log->show();
        const bool counted = LiftAndCount(*log);
        emit log->DBG->horizontalHeader()->sectionClicked(
            log->GridModel().ColumnOf(QStringLiteral("COUTTARIH")));
        const bool sorted = counted && EventWait::Until([&log] { return !log->LCount->text().isEmpty(); });
        log->LBul->setText(QStringLiteral("ODANO"));
        log->EAra->setText(kRoom);
        state.ResumeTiming();
        log->BBul->click();
        state.PauseTiming();
        const bool found = sorted && log->tDBG().CurrentRow() == kFoundAt;
        log.reset();
        if (!found) {
            state.SkipWithError("the room was not found at its row");
            break;
        }
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(ClientPrints1000Rows)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(OpenLog)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(OpenLogAll)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(FindInSortedLog)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    LocalTimeZone::pinSystemZone(); // as the station does at start-up
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    fixture = std::make_unique<Fixture>();
    const int result =
        TimeRecorder::runAndPrintRatio("OpenLogAll", "ClientPrints1000Rows", [](const TimeRecorder& times) {
            std::printf("open_ms=%.0f open_all_ms=%.0f find_ms=%.0f\n", times.realTime("OpenLog"),
                        times.realTime("OpenLogAll"), times.realTime("FindInSortedLog"));
            return true;
        });
    fixture.reset();
    return result;
}
