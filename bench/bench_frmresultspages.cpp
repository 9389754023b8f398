// Switching a view of the food web results window at nine organisms: a
// click on an option button of pages 3 to 5, which rebuilds the chosen
// table once. The target is below 5 ms a switch. (Opening the whole window
// is measured by bench_frmresults.)
//
//   QT_QPA_PLATFORM=offscreen bench_frmresultspages --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <QRadioButton>
#include <memory>

#include "bench/WindowBench.h"
#include "core/SimulationState.h"
#include "display/frmResults.h"
#include "tests/common/ResultsStates.h"
#include "platform/TabControl.h"

namespace {

using namespace trophnet;

// Clicks between two buttons of a page, so every click turns one on.
void Switch(benchmark::State& state, int page, const char* first, const char* second)
{
    if (!windowbench::Computed(state, resultsstates::FillComputed(windowbench::FreshState(), 9)))
        return;
    auto w = std::make_unique<frmResults>();
    w->load();
    w->show();
    w->TabResult->tabButton(page)->click();
    auto* a = w->findChild<QRadioButton*>(QLatin1String(first));
    auto* b = w->findChild<QRadioButton*>(QLatin1String(second));
    if (!a || !b) {
        state.SkipWithError("no such button");
        return;
    }
    bool toA = true;
    for (auto _ : state) {
        (toA ? a : b)->click();
        toA = !toA;
    }
}

void BM_SwitchFluxMatrixUnit(benchmark::State& state) { Switch(state, 5, "optFlux_5", "optFlux_4"); }
void BM_SwitchFluxKind(benchmark::State& state) { Switch(state, 5, "optFluxPick_2", "optFluxPick_0"); }
void BM_SwitchRateProcess(benchmark::State& state) { Switch(state, 3, "optRate_3", "optRate_0"); }
void BM_SwitchDValueView(benchmark::State& state) { Switch(state, 4, "optDVal_2", "optDVal_1"); }

BENCHMARK(BM_SwitchFluxMatrixUnit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwitchFluxKind)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwitchRateProcess)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwitchDValueView)->Unit(benchmark::kMillisecond);

}  // namespace

WINDOW_BENCHMARK_MAIN()
