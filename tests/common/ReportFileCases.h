// The simulations the report file tests write: the reference case of the
// end-to-end walk, a nine-organism web whose texts need quoting, and the
// named two-organism worked example, each computed.
#pragma once

#include "core/Calculations.h"
#include "core/SimulationState.h"
#include "tests/common/ExampleStates.h"
#include "tests/common/NineOrganismWeb.h"
#include "tests/common/ReportCases.h"

namespace reportfilecases {

using trophnet::Cell;
using trophnet::kMaxOrgs;
using trophnet::SimulationState;

// Nine organisms that all eat themselves among their prey, but the sixth
// eats nothing at all; texts that need quoting or that Windows-1252 cannot
// carry, and a comment, so that the optional line is written.
inline void FillNineOrganismCase(SimulationState& s)
{
    nineweb::FillNineOrganismWeb(s);
    s.Sim.SimID = "Nine organisms, \"all in\"";
    s.Sim.SimComments = "Self-feeding web \u2192 sixth without prey, 5 \u20AC";
    s.Chem.ChemName = "Test chemical";
    s.Env.EnvName = "Test lake";
    s.Web.WebName = "Nine organisms";
    s.Web.OrgName[0] = "Algae, green";
    s.Web.OrgName[4] = "Pike \"big\"";
    for (int p = 0; p < kMaxOrgs; ++p)
        s.Web.DietMatrix[size_t(Cell(p, 5))] = 0;
    reportcases::SetDietSums(s);
}

inline void FillTwoOrganismCase(SimulationState& s)
{
    examples::FillNamedWorkedExample(s);
    s.Sim.SimID = "Two organisms";
    reportcases::SetDietSums(s);
}

enum class Case { DefaultWeb, NineOrganisms, TwoOrganisms };

inline bool Computed(Case c, SimulationState& s)
{
    switch (c) {
    case Case::DefaultWeb: reportcases::FillDefaultWebCase(s); break;
    case Case::NineOrganisms: FillNineOrganismCase(s); break;
    case Case::TwoOrganisms: FillTwoOrganismCase(s); break;
    }
    return trophnet::RunModel(s).Ok;
}

}  // namespace reportfilecases
