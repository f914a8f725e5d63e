// A setting read from the cache against the same setting read from the database (the floor),
// on the engine of VELMORA_TEST_ENGINE. Prints ratio = cached / database as its last line.
#include "ManualClock.h"
#include "ScriptedMessageService.h"
#include "SettingsStore.h"
#include "StationHome.h"
#include "TVelmoraDB.h"
#include "TestDatabase.h"
#include "TimeRecorder.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct Station {
    Station() {
        db.setParameters(database.parameters());
        // A realistic cache: the settings a station reads in its first minutes.
        for (int i = 0; i < 200; ++i)
            store.ReadConfigValue(QStringLiteral("Bolum %1").arg(i % 20), QStringLiteral("Anahtar %1").arg(i),
                                  QStringLiteral("1"));
    }
    TestDatabase database{TestDatabase::Content::HotelSchema};
    TVelmoraDB db;
    QTemporaryDir folder;
    StationHome home{folder.path()};
    ManualClock clock{QDateTime(QDate(2024, 3, 9), QTime(10, 0))};
    ScriptedMessageService messages{home, clock};
    ApplicationProfile profile = ApplicationProfile::station();
    SettingsStore store{db, messages, home, profile};
};

Station* station = nullptr;

void readSetting(benchmark::State& state, bool cached) {
    station->store.setCacheEnabled(cached);
    const QString section = QStringLiteral("Bolum 7");
    const QString key = QStringLiteral("Anahtar 107");
    for (auto _ : state)
        benchmark::DoNotOptimize(station->store.ReadConfigValue(section, key, QStringLiteral("1")));
}

void BM_DatabaseRead(benchmark::State& state) {
    readSetting(state, false);
}
void BM_CachedRead(benchmark::State& state) {
    readSetting(state, true);
}
BENCHMARK(BM_DatabaseRead);
BENCHMARK(BM_CachedRead);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Station fixture;
    station = &fixture;
    return TimeRecorder::runAndPrintRatio("BM_CachedRead", "BM_DatabaseRead");
}
