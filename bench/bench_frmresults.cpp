// Opening the food web results window on a computed nine-organism web:
// the window made and loaded (every view of its seven pages built from the
// state), and then shown once. The target is below 30 ms an opening.
//
//   QT_QPA_PLATFORM=offscreen bench_frmresults --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <QApplication>

#include "core/SimulationState.h"
#include "display/frmResults.h"
#include "platform/Platform.h"
#include "tests/common/ResultsStates.h"

namespace {

using namespace trophnet;

bool Computed()
{
    ResetState();
    InitGlobals();
    return resultsstates::FillComputed(TheState(), 9);
}

void BM_OpenResultsNineOrganisms(benchmark::State& state)
{
    if (!Computed()) {
        state.SkipWithError("the web has no defined result");
        return;
    }
    for (auto _ : state) {
        frmResults w;
        w.load();
        benchmark::DoNotOptimize(&w);
    }
}
BENCHMARK(BM_OpenResultsNineOrganisms)->Unit(benchmark::kMillisecond);

void BM_OpenAndShowResultsNineOrganisms(benchmark::State& state)
{
    if (!Computed()) {
        state.SkipWithError("the web has no defined result");
        return;
    }
    for (auto _ : state) {
        frmResults w;
        w.load();
        w.show();
        QApplication::processEvents();
        w.hide();
    }
}
BENCHMARK(BM_OpenAndShowResultsNineOrganisms)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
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
