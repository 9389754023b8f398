// The model's worked example as inputs: one chemical in a lake with a
// two-organism web, a base organism that eats nothing and a predator that
// eats only it. The model never reads the names; the named example gives
// the ones the window and report tests show.
#pragma once

#include "core/SimulationState.h"

namespace examples {

inline void FillWorkedExample(trophnet::SimulationState& s)
{
    s.Chem.MolMass = 300;
    s.Chem.HenLaw = 10;
    s.Chem.LogKow = 6;
    s.Env.SusMatCon = 10;
    s.Env.DenPar = 1500;
    s.Env.OrgCarbSus = 0.1f;
    s.Env.VolFracSol = 0.2f;
    s.Env.OrgCarbSed = 0.05f;
    s.Env.DenSed = 2400;
    s.Conc.WaterConc = 1;
    s.Conc.SedConc = 10;

    trophnet::WebInput& w = s.Web;
    w.OrgCount = 2;
    const float vol[] = {10, 1000}, lip[] = {0.05f, 0.1f}, half[] = {1E+11f, 10}, digest[] = {3, 4},
                grow[] = {0.01f, 0.002f}, feed[] = {5, 2}, water[] = {1, 0.8f}, sed[] = {0, 0.2f};
    for (int i = 0; i < 2; ++i) {
        w.OrgVol[i] = vol[i];
        w.LipFrac[i] = lip[i];
        w.MetHalf[i] = half[i];
        w.DigestFac[i] = digest[i];
        w.GrowRt[i] = grow[i];
        w.FeedRt[i] = feed[i];
        w.RespWSed[i] = water[i];
        w.RespSedW[i] = sed[i];
        w.GutW[i] = 5.3E-08f;
        w.GutOrg[i] = 2;
    }
    w.DietMatrix[trophnet::Cell(0, 1)] = 1;
}

// The worked example with the names a user gives it in the input steps and
// the diet total the food web step stores for the predator.
inline void FillNamedWorkedExample(trophnet::SimulationState& s)
{
    FillWorkedExample(s);
    s.Chem.ChemName = "Example chemical";
    s.Env.EnvName = "Example lake";
    s.Web.WebName = "Two organisms";
    s.Web.OrgName[0] = "Plankton";
    s.Web.OrgName[1] = "Fish";
    s.Web.DietSum[1] = 1;
}

}  // namespace examples
