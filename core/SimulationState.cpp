#include "SimulationState.h"

namespace trophnet {

namespace {
SimulationState g_state;
std::string g_programFolder = ".";
}  // namespace

SimulationState& TheState() { return g_state; }

void ResetState() { g_state = SimulationState{}; }

void SetProgramFolder(const std::string& folder) { g_programFolder = folder; }

const std::string& ProgramFolder() { return g_programFolder; }

void InitGlobals()
{
    SimulationState& s = g_state;
    s.Text.SupThree = "\u00B3";
    s.Text.VersionText = "Version 2.00";
    s.Text.NoticeText = "Copyright \u00A9 2026 The Trophnet developers. All rights reserved.";
    // The Jet .mdb of the original design is an SQLite file here.
    s.Text.DbPath = g_programFolder + "/Data/dbChemEnv.sqlite";
    InitMessages(s.Msg);
}

}  // namespace trophnet
