// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bench/quiet_offscreen.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <functional>

// Runs the registered benchmarks inside a QApplication on the offscreen
// platform unless another is asked for; `cleanUp` runs while it still exists.
inline int runWidgetsBenchmarks(int argc, char **argv, const std::function<void()> &cleanUp = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    quietOffscreenMessages();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (cleanUp)
        cleanUp();
    return 0;
}
