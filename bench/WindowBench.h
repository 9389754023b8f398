// What the window benchmarks share: a fresh state for each benchmark's
// set-up, and a main that runs them in an application under the offscreen
// platform (unless another is named) with the program's faces.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>

#include "core/SimulationState.h"
#include "platform/Platform.h"

namespace windowbench {

inline trophnet::SimulationState& FreshState()
{
    trophnet::ResetState();
    trophnet::InitGlobals();
    return trophnet::TheState();
}

// Whether the set-up computed; when it did not, the benchmark is skipped.
inline bool Computed(benchmark::State& state, bool ok)
{
    if (!ok)
        state.SkipWithError("the web has no defined result");
    return ok;
}

inline int RunBenchmarks(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::InstallFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace windowbench

// The main of a window benchmark.
#define WINDOW_BENCHMARK_MAIN() \
    int main(int argc, char** argv) { return windowbench::RunBenchmarks(argc, argv); }
