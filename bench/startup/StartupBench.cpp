// Start-up of the station to a ready main window, against the start of a bare Qt window.
//
// Both are measured the way a user meets them: a fresh process from exec to its window
// shown (the station: the data modules on the demo file database, the main window shown,
// the demo user logged in through the scripted message operations, the encoder port open
// on the simulator and polling running). The benchmark program runs itself as the child in
// either role, so both load the same libraries. Last line: ratio=<station / bare window>.
#include "DemoStationHome.h"
#include "StartupChild.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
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

double bareTotal = 0, stationTotal = 0;
int bareRuns = 0, stationRuns = 0;

void BM_BareWindowStart(benchmark::State& state) {
    for (auto _ : state) {
        const double seconds = runChild({"--bare-window"});
        state.SetIterationTime(seconds);
        bareTotal += seconds;
        ++bareRuns;
    }
}

void BM_StationStart(benchmark::State& state) {
    for (auto _ : state) {
        const double seconds = runChild({"--station", demoHome, devicePath});
        state.SetIterationTime(seconds);
        stationTotal += seconds;
        ++stationRuns;
    }
}

BENCHMARK(BM_BareWindowStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_StationStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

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

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double ratio = (stationTotal / stationRuns) / (bareTotal / bareRuns);
    std::printf("ratio=%.3f\n", ratio);
    return 0;
}
