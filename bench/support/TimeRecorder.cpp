/*
 * Keeps each benchmark's adjusted real time as the console reporter receives its runs, keyed by
 * the name before the first slash, and compares two of them as a ratio. runAndPrintRatio drives
 * it: it runs the benchmarks into a fresh recorder, prints both times, lets the caller's check
 * print and judge, then prints the ratio last and returns the exit code.
 */
#include "TimeRecorder.h"

#include <cstdio>

void TimeRecorder::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        const bool repeated = run.repetitions > 1;
        // Under repetitions, the single repetition rows (no aggregate name) and the mean and
        // stddev aggregates are skipped, so only the median is stored.
        if (repeated && run.aggregate_name != "median")
            continue;
        const std::string name = run.benchmark_name();
        // A later run with the same base name overwrites the earlier one.
        realTimes_[name.substr(0, name.find('/'))] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
}

double TimeRecorder::realTime(const std::string& name) const {
    const auto found = realTimes_.find(name);
    return found == realTimes_.end() ? 0 : found->second;
}

double TimeRecorder::ratio(const std::string& measured, const std::string& floor) const {
    const double floorTime = realTime(floor);
    return floorTime > 0 ? realTime(measured) / floorTime : 0;
}

int TimeRecorder::runAndPrintRatio(const std::string& measured, const std::string& floor,
                                   const std::function<bool(const TimeRecorder&)>& beforeRatio) {
    TimeRecorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    std::printf("%s %g, %s %g\n", measured.c_str(), recorder.realTime(measured), floor.c_str(),
                recorder.realTime(floor));
    // The check runs before the ratio is printed, so anything it prints comes above the ratio
    // line.
    const bool beforeRan = !beforeRatio || beforeRatio(recorder);
    const double ratio = recorder.ratio(measured, floor);
    std::printf("ratio=%.4g\n", ratio);
    // Exit 0 only when the ratio is positive, which needs both benchmarks to have run with nonzero
    // time, and the check passed.
    return ratio > 0 && beforeRan ? 0 : 1;
}
