// RunModel on a nine-organism web where every organism eats every organism
// (a full diet matrix). The target is a median below 5 microseconds and no
// heap allocation per computation; the allocations are counted through the
// global operator new and reported as the counter allocs_per_call.
//
//   bench_runmodel --benchmark_repetitions=20 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include "core/Calculations.h"
#include "tests/common/NineOrganismWeb.h"

namespace {

using namespace trophnet;
using nineweb::FillNineOrganismWeb;
using nineweb::g_allocations;
using nineweb::g_counting;

void BM_RunModelNineOrganisms(benchmark::State& state)
{
    SimulationState s;
    FillNineOrganismWeb(s);
    if (!RunModel(s).Ok) {
        state.SkipWithError("the web has no defined result");
        return;
    }
    g_allocations = 0;
    g_counting = true;
    for (auto _ : state) {
        const ModelStatus st = RunModel(s);
        benchmark::DoNotOptimize(st);
        benchmark::ClobberMemory();
    }
    g_counting = false;
    const long allocations = g_allocations.load();
    state.counters["allocs_per_call"] =
        benchmark::Counter(double(allocations) / double(state.iterations()));
    if (allocations != 0)
        state.SkipWithError("RunModel allocated heap memory");
}
BENCHMARK(BM_RunModelNineOrganisms)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
