/*
 * Holds the process's single SimulationState and its program folder in file-local variables,
 * reached only through TheState and ProgramFolder. ResetState sets the whole state back.
 * ClearSimulation empties the input records. InitGlobals fills the texts and the message table.
 */
#include "SimulationState.h"

namespace trophnet {

namespace {
SimulationState g_state;
std::string g_programFolder;
}  // namespace

SimulationState& TheState() { return g_state; }

void ResetState() { g_state = SimulationState{}; }

void ClearSimulation(SimulationState& s)
{
    s.Chem.ChemName.clear();
    s.Chem.MolMass = 0;
    s.Chem.HenLaw = 0;
    s.Chem.LogKow = 0;

    s.Env.EnvName.clear();
    s.Env.SusMatCon = 0;
    s.Env.VolFracSol = 0;
    s.Env.OrgCarbSed = 0;
    s.Env.OrgCarbSus = 0;
    s.Env.DenPar = 0;
    s.Env.DenSed = 0;

    WebInput& w = s.Web;
    // Clears all kMaxOrgs slots, not just the first OrgCount, so no old parameters remain in slots
    // beyond the count.
    for (int i = 0; i < kMaxOrgs; ++i) {
        w.OrgName[i].clear();
        w.OrgVol[i] = 0;
        w.LipFrac[i] = 0;
        w.MetHalf[i] = 0;
        w.DigestFac[i] = 0;
        w.GrowRt[i] = 0;
        w.FeedRt[i] = 0;
        w.RespWSed[i] = 0;
        w.RespSedW[i] = 0;
        w.GutW[i] = 0;
        w.GutOrg[i] = 0;
    }

    s.Conc.WaterConc = 0;
    s.Conc.SedConc = 0;

    s.Flow = WorkflowState{};
}

void SetProgramFolder(const std::string& folder) { g_programFolder = folder; }

const std::string& ProgramFolder()
{
    // A function-local static keeps the returned reference valid after the call. An empty folder
    // reads as the current folder.
    static const std::string currentFolder = ".";
    return g_programFolder.empty() ? currentFolder : g_programFolder;
}

void InitGlobals()
{
    SimulationState& s = g_state;
    // DbPath is built from ProgramFolder at the moment this runs, so SetProgramFolder must come
    // first. Changing the folder later does not update DbPath.
    s.Text.VersionText = "Version 2.00";
    s.Text.NoticeText = "Copyright \u00A9 2026 The Trophnet developers. All rights reserved.";
    // The chemical and environment database (SQLite) in the Data folder.
    s.Text.DbPath = ProgramFolder() + "/Data/dbChemEnv.sqlite";
    InitMessages(s.Msg);
}

}  // namespace trophnet
