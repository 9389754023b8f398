// A Print Simulation run with "Tables" ticked on a nine-organism web, as
// the user starts it: the dialog's Print builds the report, paints its
// pages into a PDF in memory and writes the file in one checked write (the
// no-printer path; the file name comes from the scripted save-as dialog).
// The same with "Tables", "Diagram" and "Charts" ticked, and with organism
// names of 16 capitals and identifiers of 255 characters, which the pages
// narrow and wrap; and "Diagram" alone, every organism eating every one
// (81 share labels to place). The target is a median below 300 ms for each.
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

// `printouts` ticks Tables, Diagram, Charts: bits 0, 1 and 2.
void PrintToPdfNineOrganisms(benchmark::State& state, int printouts, bool wideTexts)
{
    QTemporaryDir folder;
    SimulationState& s = windowbench::FreshState();
    nineweb::FillNineOrganismWeb(s);
    for (int j = 0; j < kMaxOrgs; ++j)
        s.Web.DietSum[size_t(j)] = 1;
    if (wideTexts) {
        for (int j = 0; j < kMaxOrgs; ++j)
            s.Web.OrgName[size_t(j)] = "BENTHIC OMNIVOR" + std::to_string(j + 1);
        std::string words;
        for (int i = 1; words.size() < 255; ++i)
            words += "Identifier" + std::to_string(i) + " ";
        s.Sim.SimID = words.substr(0, 255);
        s.Sim.SimComments = s.Sim.SimID;
        s.Chem.ChemName = "2,2',4,4',5,5'-Hexachlorobiphenyl (PCB-153)";
    }
    if (!windowbench::Computed(state, RunModel(s).Ok))
        return;
    const QString pdf = folder.filePath(QStringLiteral("Sim.pdf"));
    platform::ScriptedSaveAs saveAs(pdf);
    for (auto _ : state) {
        frmPrint dialog;
        dialog.load();
        for (int k = 0; k < 3; ++k)
            dialog.chkPrint[k]->setChecked((printouts >> k) & 1);
        dialog.cmdPS_Print->click();
        if (dialog.result() != QDialog::Accepted) {
            state.SkipWithError("the print run failed");
            break;
        }
    }
}

void BM_PrintTablesToPdfNineOrganisms(benchmark::State& state) { PrintToPdfNineOrganisms(state, 1, false); }
BENCHMARK(BM_PrintTablesToPdfNineOrganisms)->Unit(benchmark::kMillisecond);

void BM_PrintTablesDiagramChartsToPdfNineOrganisms(benchmark::State& state)
{
    PrintToPdfNineOrganisms(state, 7, false);
}
BENCHMARK(BM_PrintTablesDiagramChartsToPdfNineOrganisms)->Unit(benchmark::kMillisecond);

void BM_PrintTablesDiagramChartsToPdfNineWideOrganisms(benchmark::State& state)
{
    PrintToPdfNineOrganisms(state, 7, true);
}
BENCHMARK(BM_PrintTablesDiagramChartsToPdfNineWideOrganisms)->Unit(benchmark::kMillisecond);

void BM_PrintDiagramToPdfNineOrganisms(benchmark::State& state) { PrintToPdfNineOrganisms(state, 2, false); }
BENCHMARK(BM_PrintDiagramToPdfNineOrganisms)->Unit(benchmark::kMillisecond);

}  // namespace

// No print server, whatever printers the machine has: the runs never send
// a job anywhere.
int main(int argc, char** argv)
{
    printserver::IsolateFromMachinePrinters();
    return windowbench::RunBenchmarks(argc, argv);
}
