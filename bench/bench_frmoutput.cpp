// Loading the output windows on a nine-organism web where every organism
// eats every organism (81 links): building the window, its labels, grids
// and picture or chart, as the output buttons do before the window is
// shown (the results window: bench_frmresults). Every window stays under
// 30 ms; the grids fit their columns to their texts as they are built.
//
//   bench_frmoutput --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <string>

#include "bench/WindowBench.h"
#include "core/Calculations.h"
#include "display/frmChart.h"
#include "display/frmChemEnviroPara.h"
#include "display/frmDiagram.h"
#include "display/frmOrgPara.h"
#include "tests/common/NineOrganismWeb.h"

namespace {

using namespace trophnet;

// With `widest`, organism names of sixteen W and chemical and environment
// names of 255: the grids that widen their window, the heading that wraps.
template <typename Window>
void LoadWindow(benchmark::State& state, bool widest = false)
{
    SimulationState& s = windowbench::FreshState();
    nineweb::FillNineOrganismWeb(s);
    if (widest) {
        for (std::string& name : s.Web.OrgName)
            name = std::string(16, 'W');
        s.Chem.ChemName = std::string(255, 'W');
        s.Env.EnvName = std::string(255, 'M');
    }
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
void BM_LoadChemEnviroParaNineOrganisms(benchmark::State& state) { LoadWindow<frmChemEnviroPara>(state); }
void BM_LoadOrgParaNineOrganisms(benchmark::State& state) { LoadWindow<frmOrgPara>(state); }
void BM_LoadChemEnviroParaWidestNames(benchmark::State& state) { LoadWindow<frmChemEnviroPara>(state, true); }
void BM_LoadOrgParaNineWidestNames(benchmark::State& state) { LoadWindow<frmOrgPara>(state, true); }

BENCHMARK(BM_LoadDiagramNineOrganisms)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadChartNineOrganisms)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadChemEnviroParaNineOrganisms)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadOrgParaNineOrganisms)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadChemEnviroParaWidestNames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadOrgParaNineWidestNames)->Unit(benchmark::kMillisecond);

}  // namespace

WINDOW_BENCHMARK_MAIN()
