// Food web records for the tests of the food web library and windows:
// n organisms with ordinary values, the test choosing the volumes, the
// half-life and who eats whom.
#pragma once

#include <cstdint>
#include <string>

#include "core/SimulationState.h"

namespace webrecords {

// Organisms named prefix1, prefix2 ... with volumes volumeStep, 2 volumeStep
// ..., the given half-life for all, and nobody eating anybody yet.
inline trophnet::WebInput PlainWeb(int n, float volumeStep, float halfLife, const std::string& prefix = "Org")
{
    trophnet::WebInput w;
    w.OrgCount = static_cast<uint8_t>(n);
    for (int i = 0; i < n; ++i) {
        const size_t u = static_cast<size_t>(i);
        w.OrgName[u] = prefix + std::to_string(i + 1);
        w.OrgVol[u] = volumeStep * static_cast<float>(i + 1);
        w.LipFrac[u] = 0.05f;
        w.MetHalf[u] = halfLife;
        w.DigestFac[u] = 3;
        w.GrowRt[u] = 0.01f;
        w.FeedRt[u] = 2;
        w.RespWSed[u] = 1;
        w.RespSedW[u] = 0;
        w.GutW[u] = 5.3E-08f;
        w.GutOrg[u] = 2;
    }
    return w;
}

}  // namespace webrecords
