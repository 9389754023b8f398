// Opening the food web results window on a computed nine-organism web:
// the window made and loaded (every view of its seven pages built from the
// state), and then shown once; also with names of 16 capitals, the widest
// a web holds, whose grids are measured and may fall back to the narrow
// face. The target is below 30 ms an opening.
//
//   QT_QPA_PLATFORM=offscreen bench_frmresults --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench/WindowBench.h"
#include "core/SimulationState.h"
#include "display/frmResults.h"
#include "tests/common/PrintLayoutCases.h"
#include "tests/common/ResultsStates.h"

namespace {

using namespace trophnet;

bool Computed(benchmark::State& state)
{
    return windowbench::Computed(state, resultsstates::FillComputed(windowbench::FreshState(), 9));
}

void BM_OpenResultsNineOrganisms(benchmark::State& state)
{
    if (!Computed(state))
        return;
    for (auto _ : state) {
        frmResults w;
        w.load();
        benchmark::DoNotOptimize(&w);
    }
}
BENCHMARK(BM_OpenResultsNineOrganisms)->Unit(benchmark::kMillisecond);

void BM_OpenAndShowResultsNineOrganisms(benchmark::State& state)
{
    if (!Computed(state))
        return;
    for (auto _ : state) {
        frmResults w;
        w.load();
        w.show();
        QApplication::processEvents();
        w.hide();
    }
}
BENCHMARK(BM_OpenAndShowResultsNineOrganisms)->Unit(benchmark::kMillisecond);

void BM_OpenResultsNineWideOrganisms(benchmark::State& state)
{
    if (!windowbench::Computed(state, printcases::FillPrintCase(windowbench::FreshState(), 9,
                                                                printcases::Names::Capitals, true)))
        return;
    for (auto _ : state) {
        frmResults w;
        w.load();
        benchmark::DoNotOptimize(&w);
    }
}
BENCHMARK(BM_OpenResultsNineWideOrganisms)->Unit(benchmark::kMillisecond);

}  // namespace

WINDOW_BENCHMARK_MAIN()
