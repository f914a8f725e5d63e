// Opening a standard list over a table of a million rows until its first screen is in
// the grid's model, against the database's command-line client (sqlite3 or psql)
// printing the same 1000 rows of the same statement, started afresh per round like a
// second program. Built twice: list_open opens the list with its row limit (TOP 1000);
// list_open_all lifts the limit with "%" in a filter box, where only the list's first block
// is read before the first screen shows; the count that follows it is checked, not timed;
// list_open_lookup shows each row's floor name from a lookup table, against the client
// printing the rows joined with that table.
// A second floor reads the same rows in this process through the engine's C library, each value
// turned into text: no process start in it, so its ratio compares alike across machines.
// Last lines: inproc_ratio=<list time / in-process time>, ratio=<list time / client time>.
#include "DatabaseClient.h"
#include "EventWait.h"
#include "FormContext.h"
#include "InProcessReader.h"
#include "ListFilterRow.h"
#include "ListGridModel.h"
#include "LocalTimeZone.h"
#include "LoginTestBed.h"
#include "SqlConnection.h"
#include "SqlDialect.h"
#include "TFStdAdo.h"
#include "TimeRecorder.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

constexpr int kRows = 1000000;
#ifdef LIST_OPEN_LOOKUP
const QString kStatement = QStringLiteral("SELECT TOP 1000 B.*, K.KATADI FROM [BUYUK] B LEFT JOIN [KATLAR] K "
                                          "ON K.KATNO = B.KAT ORDER BY B.SIRA ");
#else
const QString kStatement = QStringLiteral("SELECT TOP 1000  * FROM [BUYUK] ORDER BY SIRA ");
#endif

class FBuyuk : public TFStdAdo {
public:
    explicit FBuyuk(FormContext& context) : TFStdAdo(context) {
        setObjectName(QStringLiteral("FBuyuk"));
        SetCaption(QStringLiteral("Büyük Liste"));
        tDBG().eTableName = QStringLiteral("BUYUK");
        tDBG().eOrder = QStringLiteral("SIRA");
#ifdef LIST_OPEN_LOOKUP
        tDBG().LookupFields << TDDLookupField{QStringLiteral("KATADI"),
                                              {QStringLiteral("KAT")},
                                              QStringLiteral("KATLAR"),
                                              {QStringLiteral("KATNO")},
                                              QStringLiteral("KATADI")};
#endif
        SetReadOnly(true);
    }
};

struct Fixture {
    LoginTestBed bed;
    FormContext context{*bed.sdm, *bed.services};

    Fixture() {
        TVelmoraDB& db = bed.sdm->DB();
        db.dialect().createTable(
            db, QStringLiteral("BUYUK"),
            QStringLiteral("SIRA INT NOT NULL PRIMARY KEY, ADI NVARCHAR(30), KAT INT, TARIH DATETIME"));
        if (LoginTestBed::OnServer()) {
            db.execNative(
                QStringLiteral("INSERT INTO buyuk SELECT g, 'AD' || g, g % 7, timestamp '2026-03-05 10:00' "
                               "FROM generate_series(1, %1) g")
                    .arg(kRows));
            db.execNative(QStringLiteral("ANALYZE buyuk"));
        } else
            db.execNative(
                QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < %1) "
                               "INSERT INTO BUYUK SELECT x, 'AD' || x, x % 7, '2026-03-05 10:00:00' FROM c")
                    .arg(kRows));
#ifdef LIST_OPEN_LOOKUP
        db.dialect().createTable(db, QStringLiteral("KATLAR"),
                                 QStringLiteral("KATNO INT NOT NULL PRIMARY KEY, KATADI NVARCHAR(30)"));
        for (int floor = 0; floor < 7; ++floor)
            db.exec(QStringLiteral("INSERT INTO KATLAR (KATNO,KATADI) VALUES (?,?)"),
                    {floor, QStringLiteral("Kat %1").arg(floor)});
#endif
    }

    // The client printing the statement's rows in the engine's own form.
    DatabaseClient Client() const {
        return DatabaseClient(bed.database->parameters(), EngineStatement());
    }
    QString EngineStatement() const {
        return bed.sdm->DB().dialect().rewrite(kStatement);
    }
};

std::unique_ptr<Fixture> fixture;

void ClientPrints1000Rows(benchmark::State& state) {
    fixture->Client().Run(state, 1000);
}

void InProcessReads1000Rows(benchmark::State& state) {
    InProcessReader reader(fixture->bed.database->parameters(), fixture->EngineStatement());
    reader.Run(state, 1000);
}

// The first row shows its floor name (list_open_lookup); nothing to look at elsewhere.
bool ResultsShown(FBuyuk& form) {
#ifdef LIST_OPEN_LOOKUP
    const ListGridModel& model = form.GridModel();
    return model.index(0, model.ColumnOf(QStringLiteral("KATADI"))).data().toString() ==
           QStringLiteral("Kat 1");
#else
    Q_UNUSED(form);
    return true;
#endif
}

void OpenList(benchmark::State& state) {
    for (auto _ : state) {
#ifdef LIST_OPEN_ALL
        // Only the lifting of the limit counts: the list is open with its row limit before.
        state.PauseTiming();
        auto form = std::make_unique<FBuyuk>(fixture->context);
        form->show();
        state.ResumeTiming();
        form->FilterRow().Box(QStringLiteral("ADI"))->setText(QStringLiteral("%"));
        form->btnFilitrele->click();
        state.PauseTiming();
        // The list counts its rows after its first screen is shown, in a posted event.
        const bool lifted = EventWait::Until(
            [&form] { return form->tDBG().eTop.isEmpty() && form->GridModel().rowCount() == kRows; });
#else
        auto form = std::make_unique<FBuyuk>(fixture->context);
        form->show();
        state.PauseTiming();
        const bool lifted = true;
#endif
        const bool shown = lifted && form->GridModel().rowCount() >= 30 && ResultsShown(*form);
        form.reset();
        if (!shown) {
            state.SkipWithError("the first screen is not in the model");
            break;
        }
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(ClientPrints1000Rows)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(InProcessReads1000Rows)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(OpenList)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    LocalTimeZone::pinSystemZone(); // as the station does at start-up
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    fixture = std::make_unique<Fixture>();
    const int result =
        TimeRecorder::runAndPrintRatio("OpenList", "ClientPrints1000Rows", [](const TimeRecorder& times) {
            const double inProcess = times.ratio("OpenList", "InProcessReads1000Rows");
            std::printf("InProcessReads1000Rows %g\ninproc_ratio=%.4g\n",
                        times.realTime("InProcessReads1000Rows"), inProcess);
            return inProcess > 0;
        });
    fixture.reset();
    return result;
}
