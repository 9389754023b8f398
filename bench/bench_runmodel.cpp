// RunModel on a nine-organism web where every organism eats every organism
// (a full diet matrix). The target is a median below 5 microseconds and no
// heap allocation per computation; the allocations are counted through the
// global operator new and reported as the counter allocs_per_call.
//
//   bench_runmodel --benchmark_repetitions=20 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "core/Calculations.h"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

void* operator new(std::size_t size)
{
    if (g_counting.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
// The replacement new above takes its memory from malloc, so free is the
// matching release; GCC cannot see the pairing across the replacement.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using namespace trophnet;

void FillNineOrganismWeb(SimulationState& s)
{
    s.Chem.MolMass = 360.9f;
    s.Chem.HenLaw = 2.5f;
    s.Chem.LogKow = 6.9f;
    s.Env.SusMatCon = 12;
    s.Env.DenPar = 1500;
    s.Env.OrgCarbSus = 0.12f;
    s.Env.VolFracSol = 0.25f;
    s.Env.OrgCarbSed = 0.03f;
    s.Env.DenSed = 2500;
    s.Conc.WaterConc = 0.05f;
    s.Conc.SedConc = 18;
    WebInput& w = s.Web;
    w.OrgCount = 9;
    for (int i = 0; i < kMaxOrgs; ++i) {
        w.OrgVol[i] = std::pow(5.0f, float(i)) * 0.01f;
        w.LipFrac[i] = 0.01f + 0.01f * float(i);
        w.MetHalf[i] = i % 3 == 0 ? 1E+11f : 5.0f + float(i);
        w.DigestFac[i] = 2.5f + 0.25f * float(i);
        w.GrowRt[i] = 0.02f / float(i + 1);
        w.FeedRt[i] = 8.0f - 0.5f * float(i);
        w.RespWSed[i] = 1.0f - 0.1f * float(i % 4);
        w.RespSedW[i] = 0.1f * float(i % 4);
        w.GutW[i] = 5.3E-08f;
        w.GutOrg[i] = 2;
        for (int j = 0; j < kMaxOrgs; ++j)
            w.DietMatrix[Cell(j, i)] = float(j + 1) / 45.0f;
    }
}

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
