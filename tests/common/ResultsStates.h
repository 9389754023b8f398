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
#include "tests/common/ResultFields.h"

namespace resultsstates {

constexpr float kSentinel = -8.88E+22f;
inline const char* const kSentinelText = "-8.88E+22";
inline const char* const kStaleName = "Stale organism";

inline void PutSentinels(trophnet::SimulationState& s)
{
    using namespace trophnet;
    const int n = s.Web.OrgCount;
    for (const auto& field : resultfields::kOrganism)
        for (int i = n; i < kMaxOrgs; ++i)
            (s.Org.*field.member)[static_cast<size_t>(i)] = kSentinel;
    for (const auto& field : resultfields::kSpecies)
        for (int p = 0; p < kMaxOrgs; ++p)
            for (int q = 0; q < kMaxOrgs; ++q)
                if (p >= n || q >= n)
                    (s.Species.*field.member)[static_cast<size_t>(Cell(p, q))] = kSentinel;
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
