// The key write log exported to .xlsx: 100,000 rows of 10 columns through the list export
// (the dataset's windowed reading and the sheet writer), against a bare loop that reads the
// same rows with one forward-only query and writes the same cells with libxlsxwriter in
// constant-memory mode. Then 1,000,000 rows are exported once and the peak resident memory
// of the process is printed as rss_mb=N, then ratio=<export time / bare loop time> last.
#include "DataSetRows.h"
#include "ListExport.h"
#include "LocalTimeZone.h"
#include "LoginTestBed.h"
#include "ProcessMemory.h"
#include "SqlConnection.h"
#include "TDDSet.h"
#include "TimeRecorder.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <xlsxwriter.h>

namespace {

// Rows the fixture inserts once, and the size of the single untimed export whose peak memory is
// printed.
constexpr int kRows = 1000000;
// Rows each timed round handles; both benchmarks select ANAHTARLOGID <= this and fail the round
// unless exactly this many rows come out.
constexpr int kMeasuredRows = 100000;
// The ten columns in the order both paths read them; the bare loop's fixed count of 10 columns
// depends on this list.
const QString kColumns = QStringLiteral(
    "ANAHTARLOGID,ODANO,VERNO,URETIMNO,COUTTARIH,COUTSAAT,ANAHTARNO,KAYDEDEN,KAYITTARIH,SONUC");

// Owns the test bed for the whole run and fills the table once on construction, before any
// benchmark starts.
struct Fixture {
    LoginTestBed bed;

    Fixture() {
        TVelmoraDB& db = bed.sdm->DB();
        const QString columns = QStringLiteral(
            "(KNO,ODANO,VERNO,URETIMNO,COUTTARIH,COUTSAAT,ANAHTARNO,EKHAK1,EKHAK2,EKHAK3,EKHAK4,EKHAK5,"
            "KAYDEDEN,KAYITTARIH,SONUC)");
        // Server engine: one INSERT ... SELECT over generate_series with lowercase column names,
        // then ANALYZE so the planner has statistics for the freshly filled table.
        if (LoginTestBed::OnServer()) {
            db.execNative(QStringLiteral("INSERT INTO anahtarlog ") + columns.toLower() +
                          QStringLiteral(" SELECT g, (100 + g % 400)::text, 'V' || g, g % 64, "
                                         "timestamp '2026-03-05 12:00', timestamp '1899-12-30 12:00', 1, "
                                         "0, 0, 0, 0, 0, 'Resepsiyon', timestamp '2026-03-01 10:00', 3 "
                                         "FROM generate_series(1, %1) g")
                              .arg(kRows));
            db.execNative(QStringLiteral("ANALYZE anahtarlog"));
        } else {
            // SQLite: a recursive CTE counts x from 1 to kRows and inserts one row per x in one
            // statement; x = 401 gives ODANO '101', VERNO 'V401' and URETIMNO 17.
            db.execNative(QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c "
                                         "WHERE x < %1) INSERT INTO ANAHTARLOG ")
                              .arg(kRows) +
                          columns +
                          QStringLiteral(" SELECT x, CAST(100 + x % 400 AS TEXT), 'V' || x, x % 64, "
                                         "'2026-03-05 12:00:00', '1899-12-30 12:00:00', 1, 0, 0, 0, 0, 0, "
                                         "'Resepsiyon', '2026-03-01 10:00:00', 3 FROM c"));
        }
    }

    QString Folder() { return bed.home.ProgramFolder(QStringLiteral("EXPORT")); }

    // The key write log as its list reads it, the first `rows` rows.
    void OpenLog(TDDSet& log, int rows) {
        log.SetConnection(&bed.sdm->DB());
        log.eTableName = QStringLiteral("ANAHTARLOG");
        log.eColumns = kColumns;
        log.eOrder = QStringLiteral("ANAHTARLOGID");
        log.eFilter = QStringLiteral("ANAHTARLOGID <= %1").arg(rows);
        log.FetchBlockSize = 200;
        log.Open();
    }

    // Exports the first `rows` rows through the list export; the rows written.
    qint64 Export(int rows) {
        TDDSet log;
        OpenLog(log, rows);
        DataSetRows exported(log, DataSetRows::AllFields(log));
        // Each round starts with no workbook of this name in the folder.
        QFile::remove(Folder() + QStringLiteral("Anahtar Yazma Logu.xlsx"));
        ListExport exporter({bed.sdm->Settings(), bed.messages, Folder(), bed.clock.now()});
        qint64 written = 0;
        const auto saved =
            exporter.ExportListToExcel(exported, QStringLiteral("Anahtar Yazma Logu"), [&](qint64 count) {
                written = count;
                return true;
            });
        // A saved export gives the dataset's row count; a failed one gives the last progress count
        // negated, which can never equal a positive expected count.
        return saved ? exported.Count() : -written;
    }
};

// Global so the benchmark functions, which receive only the State, can reach it; main resets it
// while the QCoreApplication still exists.
std::unique_ptr<Fixture> fixture;

// Seconds become whole; any milliseconds of the QDateTime are dropped.
lxw_datetime DateTimeOf(const QDateTime& at) {
    return lxw_datetime{at.date().year(), at.date().month(),  at.date().day(),
                        at.time().hour(), at.time().minute(), double(at.time().second())};
}

// The same rows read once, forward only, and the same cells written straight to the sheet.
void BareLoopWritesTheSameCells(benchmark::State& state) {
    const QString path = fixture->Folder() + QStringLiteral("bare.xlsx");
    for (auto _ : state) {
        lxw_workbook_options options{};
        // In constant-memory mode libxlsxwriter writes rows out as it goes and needs them in
        // rising order, which the ORDER BY and the rising row counter give.
        options.constant_memory = LXW_TRUE;
        lxw_workbook* book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
        lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
        QSqlQuery query = fixture->bed.sdm->DB().exec(
            QStringLiteral("SELECT %1 FROM ANAHTARLOG WHERE ANAHTARLOGID <= %2 ORDER BY ANAHTARLOGID")
                .arg(kColumns)
                .arg(kMeasuredRows));
        // Forward only, so the driver need not keep the rows already read.
        query.setForwardOnly(true);
        // Data starts at zero-based row 5; the count check below expects the counter to end at 5 +
        // kMeasuredRows.
        lxw_row_t row = 5;
        while (query.next()) {
            for (int column = 0; column < 10; ++column) {
                const QVariant value = query.value(column);
                if (value.typeId() == QMetaType::QDateTime) {
                    lxw_datetime at = DateTimeOf(value.toDateTime());
                    worksheet_write_datetime(sheet, row, lxw_col_t(column), &at, nullptr);
                } else if (value.typeId() == QMetaType::QString) {
                    worksheet_write_string(sheet, row, lxw_col_t(column),
                                           value.toString().toUtf8().constData(), nullptr);
                } else {
                    worksheet_write_number(sheet, row, lxw_col_t(column), value.toDouble(), nullptr);
                }
            }
            ++row;
        }
        // Closing writes the file and also frees the workbook, so book is not touched afterwards.
        workbook_close(book);
        // A wrong row count stops the benchmark with an error instead of timing a different amount
        // of work.
        if (row != lxw_row_t(5 + kMeasuredRows)) {
            state.SkipWithError("the bare loop wrote another number of rows");
            break;
        }
    }
}

void ListExportWritesTheRows(benchmark::State& state) {
    for (auto _ : state) {
        // Each round builds a new dataset and exporter inside Export, so their set-up is timed as
        // well.
        if (fixture->Export(kMeasuredRows) != kMeasuredRows) {
            state.SkipWithError("the export wrote another number of rows");
            break;
        }
    }
}

} // namespace

// One iteration per repetition and three repetitions with only aggregates reported; TimeRecorder
// keeps the median of the three.
BENCHMARK(BareLoopWritesTheSameCells)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(ListExportWritesTheRows)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    LocalTimeZone::pinSystemZone(); // as the station does at start-up
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Filling the 1,000,000 rows happens here, outside every timed round.
    fixture = std::make_unique<Fixture>();
    const int result = TimeRecorder::runAndPrintRatio(
        "ListExportWritesTheRows", "BareLoopWritesTheSameCells", [](const TimeRecorder&) {
            // Runs after both benchmarks; VmHWM is the process's peak resident set since start, so
            // the printed figure also covers the benchmark rounds.
            const qint64 written = fixture->Export(kRows);
            std::printf("rows=%lld\n", static_cast<long long>(written));
            std::printf("rss_mb=%ld\n", ProcessMemory::Megabytes("VmHWM"));
            return written == kRows;
        });
    // Dropped while app still exists, before main returns.
    fixture.reset();
    return result;
}
