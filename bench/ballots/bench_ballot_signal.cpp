// SPDX-License-Identifier: GPL-3.0-or-later
// Processor time spent in the signal of one ballot (beep, wait, beep, wait,
// beep) on the real clock, against the 0.2 s the signal lasts.
#include "bench/widgets_bench_main.h"
#include "platform/qt_host.h"
#include "windows/ballot.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

namespace {

double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// For comparison: the same waits reading the clock without a pause.
struct SpinningHost : Platform::QtHost {
    void nap(int) override {}
};

template <class Host> void measureSignal(benchmark::State &state)
{
    Host host;
    double cpu = 0;
    double wall = 0;
    for (auto _ : state) {
        const double cpuStart = processCpuSeconds();
        const auto wallStart = std::chrono::steady_clock::now();
        Windows::Ballot::signal(host);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        cpu += processCpuSeconds() - cpuStart;
    }
    const double n = double(state.iterations());
    state.counters["cpu_ms"] = 1000.0 * cpu / n;
    state.counters["wall_s"] = wall / n;
    state.counters["cpu_per_wall"] = cpu / wall;
    state.counters["cpu_per_0.2s"] = cpu / n / 0.2;
}

void BM_BallotSignal(benchmark::State &state)
{
    measureSignal<Platform::QtHost>(state);
}
BENCHMARK(BM_BallotSignal)->Iterations(25)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BallotSignalWithoutNaps(benchmark::State &state)
{
    measureSignal<SpinningHost>(state);
}
BENCHMARK(BM_BallotSignalWithoutNaps)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // The beep needs an application; no window is shown.
    return runWidgetsBenchmarks(argc, argv);
}
