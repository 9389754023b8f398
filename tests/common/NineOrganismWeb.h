// A full nine-organism web (every organism eats every organism, itself
// included) and a count of heap allocations, for the model test on the
// largest web and for the RunModel benchmark.
//
// This header replaces the global operator new and delete: include it from
// exactly one source file of an executable.
#pragma once

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>

#include "core/SimulationState.h"

namespace nineweb {

// Allocations are counted only while g_counting is set.
inline std::atomic<bool> g_counting{false};
inline std::atomic<long> g_allocations{0};

// A lake with nine organisms from plankton to a large fish. Diet fractions
// grow with the prey's index and sum to one for every predator.
inline void FillNineOrganismWeb(trophnet::SimulationState& s)
{
    s.Chem.MolMass = 360.9f;
    s.Chem.HenLaw = 2.5f;
    s.Chem.LogKow = 6.9f;
    s.Env.SusMatCon = 12;
    s.Env.DenPar = 1500;
    s.Env.OrgCarbSus = 0.12f;
    s.Env.VolFracSol = 0.25f;
    s.Env.OrgCarbSed = 0.03f;
    s.Env.DenSed = 2500;
    s.Conc.WaterConc = 0.05f;
    s.Conc.SedConc = 18;

    trophnet::WebInput& w = s.Web;
    w.OrgCount = 9;
    for (int i = 0; i < trophnet::kMaxOrgs; ++i) {
        w.OrgName[i] = "Org" + std::to_string(i + 1);
        w.OrgVol[i] = std::pow(5.0f, float(i)) * 0.01f;
        w.LipFrac[i] = 0.01f + 0.01f * float(i);
        w.MetHalf[i] = i % 3 == 0 ? 1E+11f : 5.0f + float(i);
        w.DigestFac[i] = 2.5f + 0.25f * float(i);
        w.GrowRt[i] = 0.02f / float(i + 1);
        w.FeedRt[i] = 8.0f - 0.5f * float(i);
        w.RespWSed[i] = 1.0f - 0.1f * float(i % 4);
        w.RespSedW[i] = 0.1f * float(i % 4);
        w.GutW[i] = 5.3E-08f;
        w.GutOrg[i] = 2;
        float total = 0;
        for (int j = 0; j < trophnet::kMaxOrgs; ++j)
            total += float(j + 1);
        for (int j = 0; j < trophnet::kMaxOrgs; ++j)
            w.DietMatrix[trophnet::Cell(j, i)] = float(j + 1) / total;
    }
}

}  // namespace nineweb

void* operator new(std::size_t size)
{
    if (nineweb::g_counting.load(std::memory_order_relaxed))
        nineweb::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
// The no-throw form too (the standard library's temporary buffers take it),
// or a sanitizer's own new would pair with the free below.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    if (nineweb::g_counting.load(std::memory_order_relaxed))
        nineweb::g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
// The replacement new above takes its memory from malloc, so free is the
// matching release; GCC cannot see the pairing across the replacement.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop
