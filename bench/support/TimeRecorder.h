#pragma once

#include <benchmark/benchmark.h>
#include <functional>
#include <map>
#include <string>

// Shows the usual table (plain, so the ratio line stays the last clean line) and keeps the
// adjusted real time of each benchmark by its name without arguments ("Floor/iterations:3"
// is kept as "Floor"). With repetitions, the median is kept: the machine may be shared and
// single rounds stray.
class TimeRecorder : public benchmark::ConsoleReporter {
public:
    TimeRecorder() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override;

    // The time of a benchmark in its own unit; 0 when it did not run.
    double realTime(const std::string& name) const;
    // The first benchmark's time over the second's; 0 when the second did not run.
    double ratio(const std::string& measured, const std::string& floor) const;

    // Runs the benchmarks of the command line and prints "ratio=<measured / floor>" as the
    // last line, after what beforeRatio prints from the times kept; 1 when either did not run
    // or beforeRatio says false.
    static int runAndPrintRatio(const std::string& measured, const std::string& floor,
                                const std::function<bool(const TimeRecorder&)>& beforeRatio = {});

private:
    std::map<std::string, double> realTimes_;
};
