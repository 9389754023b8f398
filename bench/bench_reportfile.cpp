// The report file's bytes for a computed nine-organism web (every
// organism eats every organism): building them must take well under a
// millisecond, so that Save to File waits only on the disk.
//
//   bench_reportfile --benchmark_repetitions=20 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include "core/Calculations.h"
#include "reports/ReportFile.h"
#include "tests/common/NineOrganismWeb.h"

namespace {

using namespace trophnet;

void BM_ReportFileNineOrganisms(benchmark::State& state)
{
    SimulationState s;
    nineweb::FillNineOrganismWeb(s);
    s.Sim.SimID = "Benchmark";
    s.Sim.SimComments = "Nine organisms";
    if (!RunModel(s).Ok) {
        state.SkipWithError("the web has no defined result");
        return;
    }
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string report = ReportFileBytes(s, "12/16/2026", "10:15:42");
        bytes = report.size();
        benchmark::DoNotOptimize(report.data());
    }
    state.counters["bytes"] = benchmark::Counter(double(bytes));
}
BENCHMARK(BM_ReportFileNineOrganisms)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
