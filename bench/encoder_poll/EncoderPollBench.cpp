// 200 poll exchanges against the simulator paced at 9600 baud, with no device time. The floor is the
// pure wire time of the frames (12 bytes each way, 10 bits a byte); the ratio tells how much the
// link adds on top of the line.
#include "EncoderLink.h"
#include "EncoderSimServer.h"
#include "SimulatedEncoder.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

namespace {

constexpr int Polls = 200;
constexpr int Baud = 9600;
constexpr double BitsPerByte = 10;

double wireSeconds() {
    return Polls * 2 * 12 * BitsPerByte / Baud;
}

double measuredSeconds = 0;
int failedPolls = 0;

void pollExchanges(benchmark::State& state) {
    SimulatedEncoder device;
    device.setBaudRate(Baud);
    device.setPacing(true);
    device.setDeviceTime(0);
    device.layCard();
    EncoderSimServer server(device);
    server.start();
    EncoderLink link;
    server.openLink(link);
    link.PollTransponder(); // the first exchange settles the line and the threads

    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < Polls; ++i)
            if (link.PollTransponder() <= 0)
                ++failedPolls;
        measuredSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(measuredSeconds);
    }
    state.counters["wire_s"] = wireSeconds();
    state.counters["failed"] = failedPolls;
}
BENCHMARK(pollExchanges)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (failedPolls > 0)
        std::printf("polls without a transponder: %d\n", failedPolls);
    std::printf("measured=%.3fs wire=%.3fs\n", measuredSeconds, wireSeconds());
    std::printf("ratio=%.4f\n", measuredSeconds / wireSeconds());
    return failedPolls == 0 ? 0 : 1;
}
