// Start-up of the station to a ready main window, against the start of a bare Qt window.
//
// Both are measured the way a user meets them: a fresh process from exec to its window
// shown (the station: the data modules on the demo file database, the main window shown,
// the demo user logged in through the scripted message operations, the encoder port open
// on the simulator and polling running). The benchmark program runs itself as the child in
// either role, so both load the same libraries. Last line: ratio=<station / bare window>, the
// median of the rounds.
#include "DemoStationHome.h"
#include "StartupChild.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

std::string self;
std::string demoHome;
std::string devicePath;

double runChild(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.push_back(self.data());
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("cannot start the child");
    int status = 0;
    waitpid(pid, &status, 0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the child failed: " + arguments.front());
    return seconds;
}

std::vector<double> roundRatios;

// Each round starts the bare window and the station back to back, so that a change of the
// machine's load (it may be shared) falls on the floor and the measured start alike; the ratio is
// the median of the rounds' ratios, which a single straying round does not move.
void BM_StationAgainstBareWindow(benchmark::State& state) {
    double bareTotal = 0;
    double stationTotal = 0;
    for (auto _ : state) {
        const double bare = runChild({"--bare-window"});
        const double station = runChild({"--station", demoHome, devicePath});
        state.SetIterationTime(station);
        bareTotal += bare;
        stationTotal += station;
        roundRatios.push_back(station / bare);
    }
    const double rounds = double(state.iterations());
    state.counters["bare_ms"] = 1000 * bareTotal / rounds;
    state.counters["station_ms"] = 1000 * stationTotal / rounds;
}

BENCHMARK(BM_StationAgainstBareWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--bare-window") == 0)
        return StartupChild::bareWindow(argc, argv);
    if (argc >= 4 && std::strcmp(argv[1], "--station") == 0)
        return StartupChild::station(argc, argv, argv[2], argv[3]);

    QCoreApplication application(argc, argv);
    self = QCoreApplication::applicationFilePath().toStdString();
    QTemporaryDir home;
    StartupChild::Simulator simulator;
    DemoStationHome::prepare(home.path(), simulator.devicePath());
    demoHome = home.path().toStdString();
    devicePath = simulator.devicePath().toStdString();
    // The first start on a fresh home writes the defaults of its settings (and looks for a local
    // server) once; the rounds measure the starts that follow, the ones a clerk meets every day.
    runChild({"--station", demoHome, devicePath});

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("ratio=%.3f\n", median(roundRatios));
    return 0;
}
