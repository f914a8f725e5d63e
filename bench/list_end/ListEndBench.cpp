// The key write log over a million rows, sorted by the room number: from lifting the row
// limit ("%" in a filter box) to the last screen shown after Ctrl+End, against the
// database's command-line client (sqlite3 or psql) counting the rows and printing the same
// last screen in the same order, started afresh per round like a second program. Prints
// the resident memory of the process after the rounds as rss_mb=N, then ratio=<list time
// / client time> as the last line.
#include "DatabaseClient.h"
#include "FormContext.h"
#include "KeyWriteLogColumns.h"
#include "ListFilterRow.h"
#include "ListGridModel.h"
#include "LocalTimeZone.h"
#include "LoginTestBed.h"
#include "ProcessMemory.h"
#include "SqlConnection.h"
#include "SqlDialect.h"
#include "TFKeyWriteLog.h"
#include "TimeRecorder.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

constexpr int kRows = 1000000;
constexpr int kScreen = 30; // rows of the last screen the client prints

struct Fixture {
    LoginTestBed bed;
    FormContext context{*bed.sdm, *bed.services};

    // Rooms 100 to 499 over and over, as text: the list sorts by a text column with ties.
    Fixture() {
        TVelmoraDB& db = bed.sdm->DB();
        const QString columns = QStringLiteral(
            "(KNO,ODANO,VERNO,URETIMNO,COUTTARIH,COUTSAAT,ANAHTARNO,EKHAK1,EKHAK2,EKHAK3,EKHAK4,EKHAK5,"
            "KAYDEDEN,KAYITTARIH,SONUC)");
        if (LoginTestBed::OnServer()) {
            db.execNative(QStringLiteral("INSERT INTO anahtarlog ") + columns.toLower() +
                          QStringLiteral(" SELECT g, (100 + g % 400)::text, 'V' || g, g % 64, "
                                         "timestamp '2026-03-05 12:00', timestamp '1899-12-30 12:00', 1, "
                                         "0, 0, 0, 0, 0, 'S', timestamp '2026-03-01 10:00', 3 "
                                         "FROM generate_series(1, %1) g")
                              .arg(kRows));
            db.execNative(QStringLiteral("ANALYZE anahtarlog"));
        } else {
            db.execNative(QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c "
                                         "WHERE x < %1) INSERT INTO ANAHTARLOG ")
                              .arg(kRows) +
                          columns +
                          QStringLiteral(" SELECT x, CAST(100 + x % 400 AS TEXT), 'V' || x, x % 64, "
                                         "'2026-03-05 12:00:00', '1899-12-30 12:00:00', 1, 0, 0, 0, 0, 0, "
                                         "'S', '2026-03-01 10:00:00', 3 FROM c"));
        }
    }

    // The client counting the rows and printing the last screen in the list's order.
    DatabaseClient Client() const {
        const QString condition = QStringLiteral(" FROM ANAHTARLOG WHERE ODANO LIKE '%'");
        const QString statements =
            QStringLiteral("SELECT COUNT(*)") + condition + QStringLiteral("; SELECT * FROM (SELECT ") +
            KeyWriteLogColumns::fieldNames().join(QLatin1Char(',')) + condition +
            QStringLiteral(
                " ORDER BY ODANO DESC, ANAHTARLOGID DESC LIMIT %1) L ORDER BY ODANO, ANAHTARLOGID;")
                .arg(kScreen);
        return DatabaseClient(bed.database->parameters(), bed.sdm->DB().dialect().rewrite(statements));
    }
};

std::unique_ptr<Fixture> fixture;

void ClientCountsAndPrintsTheLastScreen(benchmark::State& state) {
    fixture->Client().Run(state, kScreen);
}

void FilterAndGoToTheEnd(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto form = std::make_unique<TFKeyWriteLog>(fixture->context);
        form->show();
        const int room = form->GridModel().ColumnOf(QStringLiteral("ODANO"));
        form->DBG->horizontalHeader()->sectionClicked(room); // sorted, with the row limit
        state.ResumeTiming();
        form->FilterRow().Box(QStringLiteral("ODANO"))->setText(QStringLiteral("%"));
        form->btnFilitrele->click();
        QTest::keyClick(form->DBG, Qt::Key_End, Qt::ControlModifier);
        form->DBG->viewport()->repaint();
        state.PauseTiming();
        const int last = form->GridModel().rowCount() - 1;
        const bool atTheEnd =
            last == kRows - 1 && form->DBG->currentIndex().row() == last &&
            form->tDBG().FieldByName(QStringLiteral("ODANO")).AsString() == QStringLiteral("499");
        form.reset();
        if (!atTheEnd) {
            state.SkipWithError("the last screen is not shown");
            break;
        }
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(ClientCountsAndPrintsTheLastScreen)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(FilterAndGoToTheEnd)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    LocalTimeZone::pinSystemZone(); // as the station does at start-up
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    fixture = std::make_unique<Fixture>();
    const int result = TimeRecorder::runAndPrintRatio(
        "FilterAndGoToTheEnd", "ClientCountsAndPrintsTheLastScreen", [](const TimeRecorder&) {
            std::printf("rss_mb=%ld\n", ProcessMemory::Megabytes("VmRSS"));
            return true;
        });
    fixture.reset();
    return result;
}
