// A nine-organism web without a steady state: Hexachlorobenzene in Lake
// Merrowin, every organism eating its own kind at 0.2 and each of the other
// eight at 0.1 (each diet sums to one), with growth and biotransformation
// small. The larger organisms lose too little by respiration to offset what
// they gain from the food, and since each one also feeds on all the others
// the cycles amplify: the balance equations solve to fugacities below zero
// for organisms 5 to 9.
#pragma once

#include "tests/common/ReferenceCase.h"

namespace cycleweb {

// Name, volume, lipid, half-life, digestion, growth, feeding, respiration
// from water and from sediment.
constexpr reference::Organism kWeb[] = {
    {"Phytoplankton", 1E-06f, 0.005f, 1E+11f, 3, 0.0001f, 5, 1, 0},
    {"Zooplankton", 0.001f, 0.02f, 1E+11f, 3, 0.0001f, 5, 1, 0},
    {"Mysids", 0.02f, 0.04f, 1E+11f, 3, 0.0001f, 4, 1, 0},
    {"Amphipods", 0.01f, 0.03f, 1E+11f, 3, 0.0001f, 4, 0.5f, 0.5f},
    {"Forage fish", 20, 0.05f, 1E+11f, 3.5f, 0.0001f, 4, 1, 0},
    {"Benthic fish", 10, 0.06f, 1E+11f, 3.5f, 0.0001f, 3, 1, 0},
    {"Yellow perch", 200, 0.08f, 1E+11f, 4, 0.0001f, 2.5f, 1, 0},
    {"Walleye", 1500, 0.12f, 1E+11f, 4, 0.0001f, 2, 1, 0},
    {"Piscivore", 3000, 0.16f, 1E+11f, 4, 0.0001f, 1.5f, 1, 0},
};
constexpr int kOrgCount = int(sizeof kWeb / sizeof kWeb[0]);

// The reference case's lake and concentrations (water 1 ng/L, sediment
// 100 ng/g) with the chemical and the web above.
inline void FillFeedingCycleWeb(trophnet::SimulationState& s)
{
    reference::FillReferenceCase(s);
    s.Chem.ChemName = "Hexachlorobenzene";
    s.Chem.MolMass = 284.8f;
    s.Chem.HenLaw = 131;
    s.Chem.LogKow = 5.5f;

    trophnet::WebInput& w = s.Web;
    w.WebName = "Feeding cycles";
    reference::FillOrganisms(w, kWeb, kOrgCount);
    for (int i = 0; i < kOrgCount; ++i) {
        for (int j = 0; j < kOrgCount; ++j)
            w.DietMatrix[trophnet::Cell(j, i)] = j == i ? 0.2f : 0.1f;
        w.DietSum[i] = 1;
    }
}

}  // namespace cycleweb
