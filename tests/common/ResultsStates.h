// Computed states for the results tables: the worked example (two
// organisms) or the nine-organism web, run through the model, with every
// per-organism slot from N on, every matrix cell outside the N x N block
// and every organism name from N on overwritten by values no table may
// show, as an earlier, larger web would have left them.
//
// Includes NineOrganismWeb.h, which replaces the global operator new:
// include this header from exactly one source file of an executable.
#pragma once

#include <string>

#include "core/Calculations.h"
#include "core/SimulationState.h"
#include "tests/common/ExampleStates.h"
#include "tests/common/NineOrganismWeb.h"

namespace resultsstates {

constexpr float kSentinel = -8.88E+22f;
inline const char* const kSentinelText = "-8.88E+22";
inline const char* const kStaleName = "Stale organism";

inline void PutSentinels(trophnet::SimulationState& s)
{
    using namespace trophnet;
    const int n = s.Web.OrgCount;
    static_assert(sizeof(OrganismResults) % sizeof(OrgArray) == 0, "only organism arrays");
    auto* arrays = reinterpret_cast<OrgArray*>(&s.Org);
    for (size_t a = 0; a < sizeof(OrganismResults) / sizeof(OrgArray); ++a)
        for (int i = n; i < kMaxOrgs; ++i)
            arrays[a][static_cast<size_t>(i)] = kSentinel;
    static_assert(sizeof(SpeciesMatrices) % sizeof(OrgMatrix) == 0, "only organism matrices");
    auto* matrices = reinterpret_cast<OrgMatrix*>(&s.Species);
    for (size_t m = 0; m < sizeof(SpeciesMatrices) / sizeof(OrgMatrix); ++m)
        for (int p = 0; p < kMaxOrgs; ++p)
            for (int q = 0; q < kMaxOrgs; ++q)
                if (p >= n || q >= n)
                    matrices[m][static_cast<size_t>(Cell(p, q))] = kSentinel;
    for (int i = n; i < kMaxOrgs; ++i) {
        s.Web.OrgName[static_cast<size_t>(i)] = kStaleName;
        s.Web.GrowRt[static_cast<size_t>(i)] = kSentinel;
    }
}

// n is 2 (the worked example, organisms "Algae" and "Trout") or 9.
inline bool FillComputed(trophnet::SimulationState& s, int n)
{
    using namespace trophnet;
    if (n == 9) {
        nineweb::FillNineOrganismWeb(s);
    } else {
        examples::FillWorkedExample(s);
        s.Web.OrgName[0] = "Algae";
        s.Web.OrgName[1] = "Trout";
    }
    s.Chem.ChemName = "Test chemical";
    s.Env.EnvName = "Test lake";
    const ModelStatus status = RunModel(s);
    PutSentinels(s);
    return status.Ok;
}

}  // namespace resultsstates
