// A Print Simulation run with "Tables" ticked on a nine-organism web, as
// the user starts it: the dialog's Print builds the report, paints its
// pages into a PDF in memory and writes the file in one checked write (the
// no-printer path; the file name comes from the scripted save-as dialog).
// The target is a median below 300 ms.
//
//   bench_frmprint --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>

#include "bench/WindowBench.h"
#include "core/Calculations.h"
#include "platform/FileDialogs.h"
#include "platform/TestSeams.h"
#include "reports/frmPrint.h"
#include "tests/common/NineOrganismWeb.h"
#include "tests/common/PrintServer.h"

namespace {

using namespace trophnet;

void BM_PrintTablesToPdfNineOrganisms(benchmark::State& state)
{
    QTemporaryDir folder;
    SimulationState& s = windowbench::FreshState();
    nineweb::FillNineOrganismWeb(s);
    for (int j = 0; j < kMaxOrgs; ++j)
        s.Web.DietSum[size_t(j)] = 1;
    if (!windowbench::Computed(state, RunModel(s).Ok))
        return;
    const QString pdf = folder.filePath(QStringLiteral("Sim.pdf"));
    platform::ScriptedSaveAs saveAs(pdf);
    for (auto _ : state) {
        frmPrint dialog;
        dialog.load();
        dialog.chkPrint[0]->setChecked(true);
        dialog.cmdPS_Print->click();
        if (dialog.result() != QDialog::Accepted) {
            state.SkipWithError("the print run failed");
            break;
        }
    }
}
BENCHMARK(BM_PrintTablesToPdfNineOrganisms)->Unit(benchmark::kMillisecond);

}  // namespace

// No print server, whatever printers the machine has: the runs never send
// a job anywhere.
int main(int argc, char** argv)
{
    printserver::IsolateFromMachinePrinters();
    return windowbench::RunBenchmarks(argc, argv);
}
