// Loading the diagram window and the charts window on a nine-organism web
// where every organism eats every organism (81 links): building the
// window, its labels and its picture or chart, as the Diagram and Charts
// buttons do before the window is shown. The targets are 20 ms for the
// diagram window and 50 ms for the charts window.
//
//   bench_frmoutput --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include "bench/WindowBench.h"
#include "core/Calculations.h"
#include "display/frmChart.h"
#include "display/frmDiagram.h"
#include "tests/common/NineOrganismWeb.h"

namespace {

using namespace trophnet;

template <typename Window>
void LoadWindow(benchmark::State& state)
{
    SimulationState& s = windowbench::FreshState();
    nineweb::FillNineOrganismWeb(s);
    if (!windowbench::Computed(state, RunModel(s).Ok))
        return;
    for (auto _ : state) {
        Window w;
        w.load();
        benchmark::DoNotOptimize(&w);
    }
}

void BM_LoadDiagramNineOrganisms(benchmark::State& state) { LoadWindow<frmDiagram>(state); }
void BM_LoadChartNineOrganisms(benchmark::State& state) { LoadWindow<frmChart>(state); }

BENCHMARK(BM_LoadDiagramNineOrganisms)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadChartNineOrganisms)->Unit(benchmark::kMillisecond);

}  // namespace

WINDOW_BENCHMARK_MAIN()
