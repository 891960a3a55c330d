// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

// Prints the runs as the console does and hands each run's time per
// iteration (in seconds) to `keep`, for the goal tables the benchmarks end with.
class TimeCollector : public benchmark::ConsoleReporter {
public:
    using Keep = std::function<void(const Run &run, double secondsPerIteration)>;
    explicit TimeCollector(Keep keep) : keep(std::move(keep)) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration)
                continue;
            keep(run, run.real_accumulated_time /
                          double(std::max<benchmark::IterationCount>(run.iterations, 1)));
        }
        ConsoleReporter::ReportRuns(runs);
    }

private:
    Keep keep;
};
