// Loading the diagram window and the charts window on a nine-organism web
// where every organism eats every organism (81 links): building the
// window, its labels and its picture or chart, as the Diagram and Charts
// buttons do before the window is shown. The targets are 20 ms for the
// diagram window and 50 ms for the charts window.
//
//   bench_frmoutput --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <QApplication>

#include "core/Calculations.h"
#include "display/frmChart.h"
#include "display/frmDiagram.h"
#include "platform/Platform.h"
#include "tests/common/NineOrganismWeb.h"

namespace {

using namespace trophnet;

bool Computed()
{
    ResetState();
    InitGlobals();
    nineweb::FillNineOrganismWeb(TheState());
    return RunModel(TheState()).Ok;
}

template <typename Window>
void LoadWindow(benchmark::State& state)
{
    if (!Computed()) {
        state.SkipWithError("the web has no defined result");
        return;
    }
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
