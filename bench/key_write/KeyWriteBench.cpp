// 50 keys written end to end, an original then a copy of it by turns (checks, transponder code, POS
// check, erase, database steps with the copy's key number taken from the locked register,
// slot write and, as the station does by default, the read-back of the written slot) against the
// encoder simulator paced like a 9600 baud line with no device time, on the database of
// VELMORA_TEST_ENGINE. The floor is the pure wire time of the frames exchanged: every request and
// every reply is 12 bytes of 10 bits. The last line is ratio = measured / wire time.
#include "EncoderLink.h"
#include "EncoderSimServer.h"
#include "GuestKeyWriter.h"
#include "KeyStationTestBed.h"
#include "SimulatedEncoder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int KeyCount = 50;
constexpr int Baud = 9600;

double measuredSeconds = 0;
double wireSeconds = 0;

// Even keys are originals, odd ones copies of the original before them.
GuestKeyForm guestKey(int index) {
    const bool copy = index % 2 == 1;
    const int original = copy ? index - 1 : index;
    GuestKeyForm form;
    form.copyMode = copy;
    form.slotText = QString::number(1 + index % 4);
    form.roomText = QStringLiteral("101");
    form.keyNumberText = copy ? QStringLiteral("2") : QStringLiteral("1");
    form.productionNumberText = QString::number(original % 64);
    form.dayText = QStringLiteral("8");
    form.monthText = QStringLiteral("3");
    form.yearText = QStringLiteral("2026");
    // A checkout of its own for every original, so no key asks about the keys given before.
    form.hourText = QString::number(10 + original / 60);
    form.minuteText = QString::number(original % 60);
    form.stayNumber = 1;
    form.roomHolderFlag = 1;
    form.inHouseFlag = true;
    form.guestKey = 1;
    return form;
}

void WriteFiftyKeys(benchmark::State& state) {
    KeyStationTestBed bed;
    SimulatedEncoder device;
    device.setBaudRate(Baud);
    device.setPacing(true);
    device.setDeviceTime(0);
    device.layCard();
    EncoderSimServer server{device};
    server.start();
    EncoderLink link;
    server.openLink(link);
    GuestKeyWriter writer{bed.stationMessages, link, bed.statements, bed.db, bed.keySettings, bed.user};
    // Warm up the connection and the settings rows the statements read.
    bed.statements.CommandTimeoutSetting();

    for (auto _ : state) {
        const int requestsBefore = device.requestCount();
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < KeyCount; ++i) {
            device.setTransponderCode(5000 + i); // a new card each time: no POS question
            if (writer.write(guestKey(i)).result != GuestKeyWriter::Result::Written) {
                state.SkipWithError("a key was not written");
                return;
            }
        }
        const double seconds = clock.nsecsElapsed() / 1e9;
        const int requests = device.requestCount() - requestsBefore;
        measuredSeconds += seconds;
        wireSeconds += requests * 2.0 * 12 * 10 / Baud;
        state.counters["keys"] = KeyCount;
        state.counters["exchanges"] = requests;
        state.counters["ms_per_key"] = seconds * 1000 / KeyCount;
    }
}
BENCHMARK(WriteFiftyKeys)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (wireSeconds <= 0)
        return 1;
    std::printf("measured=%.3fs wire=%.3fs\n", measuredSeconds, wireSeconds);
    std::printf("ratio=%.3f\n", measuredSeconds / wireSeconds);
    return 0;
}
