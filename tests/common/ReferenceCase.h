// The reference case: PCB-153 in "Lake Merrowin" with the default
// seven-organism food web, water 1 ng/L and sediment 100 ng/g, and the
// results expected of it.
//
// The expected numbers were obtained with tools/reference_model.py, a second
// implementation of the model equations written separately from the C++
// model and carried entirely in double precision. The program stores every
// intermediate as a float, so the two agree to about six significant digits
// (the script's --float32 mode drifts less than 4e-7 from its double
// results on this case); 1e-5 relative leaves room for that and nothing more.
//
// tests/model/tst_referencecase.cpp fills the case straight into the state;
// tests/gui/tst_endtoend.cpp walks the five steps through the windows on the
// shipped data. Both compare against the one table here.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

#include "core/SimulationState.h"

namespace reference {

constexpr double kRelTol = 1e-5;

struct Organism {
    const char* Name;
    float Vol, Lip, Half, Digest, Grow, Feed, RespWSed, RespSedW;
};

// The default food web as shipped in Data/Lake Merrowin.txt.
constexpr Organism kWeb[] = {
    {"Phytoplankton", 1E-06f, 0.005f, 1E+11f, 3, 0.1f, 0, 1, 0},
    {"Zooplankton", 0.001f, 0.02f, 1E+11f, 3, 0.05f, 50, 1, 0},
    {"Mysids", 0.02f, 0.04f, 1E+11f, 3, 0.02f, 20, 1, 0},
    {"Amphipods", 0.01f, 0.03f, 1E+11f, 3, 0.01f, 10, 0.5f, 0.5f},
    {"Forage fish", 20, 0.05f, 1E+11f, 3.5f, 0.003f, 4, 1, 0},
    {"Benthic fish", 10, 0.06f, 1E+11f, 3.5f, 0.003f, 3, 0.8f, 0.2f},
    {"Piscivore", 3000, 0.16f, 1E+11f, 4, 0.0005f, 1.5f, 1, 0},
};
constexpr int kOrgCount = int(sizeof kWeb / sizeof kWeb[0]);

struct Diet {
    int Prey, Predator;
    float Fraction;
};

constexpr Diet kDiets[] = {
    {0, 1, 1},    {0, 2, 0.2f}, {1, 2, 0.8f}, {0, 3, 0.7f}, {1, 3, 0.3f}, {1, 4, 0.5f},
    {2, 4, 0.4f}, {3, 4, 0.1f}, {2, 5, 0.3f}, {3, 5, 0.7f}, {4, 6, 0.7f}, {5, 6, 0.3f},
};

// The organisms of a table into the food web record, with the gut
// absorption parameters of every web here.
inline void FillOrganisms(trophnet::WebInput& w, const Organism* web, int count)
{
    w.OrgCount = static_cast<uint8_t>(count);
    for (int i = 0; i < count; ++i) {
        const Organism& o = web[i];
        w.OrgName[i] = o.Name;
        w.OrgVol[i] = o.Vol;
        w.LipFrac[i] = o.Lip;
        w.MetHalf[i] = o.Half;
        w.DigestFac[i] = o.Digest;
        w.GrowRt[i] = o.Grow;
        w.FeedRt[i] = o.Feed;
        w.RespWSed[i] = o.RespWSed;
        w.RespSedW[i] = o.RespSedW;
        w.GutW[i] = 5.3E-08f;
        w.GutOrg[i] = 2;
    }
}

inline void FillReferenceCase(trophnet::SimulationState& s)
{
    s.Chem.ChemName = "PCB-153";
    s.Chem.MolMass = 360.9f;
    s.Chem.HenLaw = 17;
    s.Chem.LogKow = 6.92f;
    s.Env.EnvName = trophnet::DefaultName;
    s.Env.SusMatCon = 2;
    s.Env.VolFracSol = 0.2f;
    s.Env.OrgCarbSus = 0.2f;
    s.Env.OrgCarbSed = 0.04f;
    s.Env.DenPar = 1500;
    s.Env.DenSed = 2400;
    s.Conc.WaterConc = 1;
    s.Conc.SedConc = 100;

    trophnet::WebInput& w = s.Web;
    w.WebName = trophnet::DefaultName;
    FillOrganisms(w, kWeb, kOrgCount);
    for (const Diet& d : kDiets)
        w.DietMatrix[trophnet::Cell(d.Prey, d.Predator)] = d.Fraction;
}

struct Expected {
    const char* Row;
    float (*Get)(const trophnet::SimulationState&);
    double Value;
};

using trophnet::SimulationState;

// Reference values of tools/reference_model.py (double precision).
inline const Expected kExpected[] = {
    {"FugWater", [](const SimulationState& s) { return s.Abiotic.FugWater; }, 1.99249758e-08},
    {"FugSed", [](const SimulationState& s) { return s.Abiotic.FugSed; }, 3.45317184e-08},
    {"ZOrg Phytoplankton", [](const SimulationState& s) { return s.Org.ZOrg[0]; }, 2446.36403},
    {"ZOrg Piscivore", [](const SimulationState& s) { return s.Org.ZOrg[6]; }, 78283.649},
    {"FugOrg Phytoplankton", [](const SimulationState& s) { return s.Org.FugOrg[0]; },
     1.96919786e-08},
    {"FugOrg Amphipods", [](const SimulationState& s) { return s.Org.FugOrg[3]; }, 2.42900065e-08},
    {"FugOrg Forage fish", [](const SimulationState& s) { return s.Org.FugOrg[4]; },
     3.11330739e-08},
    {"FugOrg Piscivore", [](const SimulationState& s) { return s.Org.FugOrg[6]; }, 6.01124971e-08},
    {"BAF Zooplankton", [](const SimulationState& s) { return s.Org.BAF[1]; }, 152690.308},
    {"BAF Benthic fish", [](const SimulationState& s) { return s.Org.BAF[5]; }, 743188.684},
    {"BAF Piscivore", [](const SimulationState& s) { return s.Org.BAF[6]; }, 4015012.93},
    {"ConcOrgG Mysids", [](const SimulationState& s) { return s.Org.ConcOrgG[2]; }, 0.142094307},
    {"ConcOrgG Piscivore", [](const SimulationState& s) { return s.Org.ConcOrgG[6]; }, 1.69833247},
    {"FluxFoodNetMol Forage fish", [](const SimulationState& s) { return s.Org.FluxFoodNetMol[4]; },
     3.8596503e-12},
    {"FluxFoodNetMol Piscivore", [](const SimulationState& s) { return s.Org.FluxFoodNetMol[6]; },
     6.10286412e-10},
    {"FluxSpecMol Forage fish to Piscivore",
     [](const SimulationState& s) { return s.Species.FluxSpecMol[trophnet::Cell(4, 6)]; }, 4.09547248e-10},
    {"HalfTimeD Piscivore", [](const SimulationState& s) { return s.Org.HalfTimeD[6]; },
     658.952259},
};
constexpr int kExpectedCount = int(sizeof kExpected / sizeof kExpected[0]);

// Empty when the state holds the expected value within kRelTol; otherwise
// what was found, for the failure message. A NaN never matches.
inline std::string Mismatch(const Expected& e, const SimulationState& s)
{
    const double got = e.Get(s);
    const double rel = std::fabs(got - e.Value) / std::fabs(e.Value);
    if (rel <= kRelTol)
        return {};
    char text[128];
    std::snprintf(text, sizeof text, "got %.9g, expected %.9g (relative %.2g)", got, e.Value, rel);
    return text;
}

}  // namespace reference
