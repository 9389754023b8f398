// Switching a view of the food web results window at nine organisms: a
// click on an option button of pages 3 to 5, which rebuilds the chosen
// table once. The target is below 5 ms a switch. (Opening the whole window
// is measured by bench_frmresults.)
//
//   QT_QPA_PLATFORM=offscreen bench_frmresultspages --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QRadioButton>
#include <memory>

#include "core/SimulationState.h"
#include "display/frmResults.h"
#include "platform/Platform.h"
#include "tests/common/ResultsStates.h"
#include "web/frmWebParts.h"

namespace {

using namespace trophnet;

bool NineOrganisms()
{
    ResetState();
    InitGlobals();
    return resultsstates::FillComputed(TheState(), 9);
}

// Clicks between two buttons of a page, so every click turns one on.
void Switch(benchmark::State& state, int page, const char* first, const char* second)
{
    if (!NineOrganisms()) {
        state.SkipWithError("the web has no defined result");
        return;
    }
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
