// The result records member by member: each member's name and a pointer
// to it, typed as the float, organism array or organism matrix it is, so
// that a walk over the numbers of a record reads each member as what it
// is. Each table is checked, when it compiles, to hold distinct members
// whose sizes add up to the whole record: a member added to a record and
// not to its table, or one of another type, fails the build here.
#pragma once

#include <array>
#include <cstddef>

#include "core/SimulationState.h"

namespace resultfields {

template <class Record, class Part>
struct Field {
    const char* name;
    Part Record::*member;
};

template <class Record, class Part, size_t N>
constexpr bool Covers(const std::array<Field<Record, Part>, N>& table)
{
    for (size_t i = 0; i < N; ++i)
        for (size_t j = i + 1; j < N; ++j)
            if (table[i].member == table[j].member)
                return false;
    return N * sizeof(Part) == sizeof(Record);
}

#define TROPHNET_ABIOTIC(f) Field<trophnet::AbioticResults, float>{#f, &trophnet::AbioticResults::f}
#define TROPHNET_ORGANISM(f) Field<trophnet::OrganismResults, trophnet::OrgArray>{#f, &trophnet::OrganismResults::f}
#define TROPHNET_SPECIES(f) Field<trophnet::SpeciesMatrices, trophnet::OrgMatrix>{#f, &trophnet::SpeciesMatrices::f}

// In the order the records declare them.
inline constexpr std::array kAbiotic = {
    TROPHNET_ABIOTIC(Kow), TROPHNET_ABIOTIC(ZSolution), TROPHNET_ABIOTIC(ZLipid),
    TROPHNET_ABIOTIC(Koc), TROPHNET_ABIOTIC(ZSusParticles), TROPHNET_ABIOTIC(ZSedSolids),
    TROPHNET_ABIOTIC(SusVolFraction), TROPHNET_ABIOTIC(ZBulkWater), TROPHNET_ABIOTIC(ZBulkSediment),
    TROPHNET_ABIOTIC(CBulkWaterG), TROPHNET_ABIOTIC(CBulkWaterMol), TROPHNET_ABIOTIC(FugWater),
    TROPHNET_ABIOTIC(CSolutionMol), TROPHNET_ABIOTIC(CSolutionG), TROPHNET_ABIOTIC(CSusPartMol),
    TROPHNET_ABIOTIC(CSusPartG), TROPHNET_ABIOTIC(CSusPartWaterMol), TROPHNET_ABIOTIC(CSusPartWaterG),
    TROPHNET_ABIOTIC(CSedSolidsMol), TROPHNET_ABIOTIC(CSedSolidsG), TROPHNET_ABIOTIC(FugSed),
    TROPHNET_ABIOTIC(CPoreWaterMol), TROPHNET_ABIOTIC(CPoreWaterG), TROPHNET_ABIOTIC(FugRatioSedWater),
    TROPHNET_ABIOTIC(CBulkSedMol), TROPHNET_ABIOTIC(CBulkSedG),
};

inline constexpr std::array kOrganism = {
    TROPHNET_ORGANISM(OrgVolM3), TROPHNET_ORGANISM(OrgVolL), TROPHNET_ORGANISM(BioHalfLifeH),
    TROPHNET_ORGANISM(RateBioH), TROPHNET_ORGANISM(RateBioD), TROPHNET_ORGANISM(RateGrowthH),
    TROPHNET_ORGANISM(LipidVolM3), TROPHNET_ORGANISM(LipidVolCm3), TROPHNET_ORGANISM(FoodIntakeM3H),
    TROPHNET_ORGANISM(GillWaterLd), TROPHNET_ORGANISM(GillLipidLd), TROPHNET_ORGANISM(RateRespUpD),
    TROPHNET_ORGANISM(RateRespUpH), TROPHNET_ORGANISM(ZOrg), TROPHNET_ORGANISM(BCF),
    TROPHNET_ORGANISM(RateRespH), TROPHNET_ORGANISM(RateRespD), TROPHNET_ORGANISM(FoodLipidFraction),
    TROPHNET_ORGANISM(ZFood), TROPHNET_ORGANISM(FeedRatePctH), TROPHNET_ORGANISM(GrowthRateFracH),
    TROPHNET_ORGANISM(DResp), TROPHNET_ORGANISM(DBio), TROPHNET_ORGANISM(DGrowth),
    TROPHNET_ORGANISM(GutEffChemical), TROPHNET_ORGANISM(DFoodGross), TROPHNET_ORGANISM(DFoodNet),
    TROPHNET_ORGANISM(DEgest), TROPHNET_ORGANISM(DRemovalTot), TROPHNET_ORGANISM(RateEgestH),
    TROPHNET_ORGANISM(RateEgestD), TROPHNET_ORGANISM(RespShare), TROPHNET_ORGANISM(ExposureVector),
    TROPHNET_ORGANISM(FugXMatrix), TROPHNET_ORGANISM(FugOrg), TROPHNET_ORGANISM(ConcOrgMol),
    TROPHNET_ORGANISM(ConcOrgG), TROPHNET_ORGANISM(ConcOrgLipMol), TROPHNET_ORGANISM(ConcOrgLipG),
    TROPHNET_ORGANISM(ConcFoodMol), TROPHNET_ORGANISM(ConcFoodG), TROPHNET_ORGANISM(ConcFoodLipMol),
    TROPHNET_ORGANISM(ConcFoodLipG), TROPHNET_ORGANISM(BAF), TROPHNET_ORGANISM(FugRatioOrgWater),
    TROPHNET_ORGANISM(FugFood), TROPHNET_ORGANISM(FugRatioOrgFood), TROPHNET_ORGANISM(FugRatioFoodWater),
    TROPHNET_ORGANISM(FugRatioOrgSed), TROPHNET_ORGANISM(AmtOrgMol), TROPHNET_ORGANISM(AmtOrgG),
    TROPHNET_ORGANISM(AmtOrgLipMol), TROPHNET_ORGANISM(AmtOrgLipG), TROPHNET_ORGANISM(FluxRespUpMol),
    TROPHNET_ORGANISM(FluxRespUpUg), TROPHNET_ORGANISM(FluxRespMol), TROPHNET_ORGANISM(FluxRespUg),
    TROPHNET_ORGANISM(FluxFoodGrossMol), TROPHNET_ORGANISM(FluxFoodGrossUg), TROPHNET_ORGANISM(FluxFoodNetMol),
    TROPHNET_ORGANISM(FluxFoodNetUg), TROPHNET_ORGANISM(FluxEgestMol), TROPHNET_ORGANISM(FluxEgestUg),
    TROPHNET_ORGANISM(FluxBioMol), TROPHNET_ORGANISM(FluxBioUg), TROPHNET_ORGANISM(FluxGrowthMol),
    TROPHNET_ORGANISM(FluxGrowthUg), TROPHNET_ORGANISM(FluxUptakeTotMol), TROPHNET_ORGANISM(FluxUptakeTotUg),
    TROPHNET_ORGANISM(FluxRemovalTotMol), TROPHNET_ORGANISM(FluxRemovalTotUg), TROPHNET_ORGANISM(FluxSpecTotMol),
    TROPHNET_ORGANISM(FluxSpecTotUg), TROPHNET_ORGANISM(RateFoodGrossH), TROPHNET_ORGANISM(RateFoodGrossD),
    TROPHNET_ORGANISM(RateFoodNetH), TROPHNET_ORGANISM(RateFoodNetD), TROPHNET_ORGANISM(RateRemovalTotH),
    TROPHNET_ORGANISM(RateRemovalTotD), TROPHNET_ORGANISM(HalfTimeH), TROPHNET_ORGANISM(HalfTimeD),
};

inline constexpr std::array kSpecies = {
    TROPHNET_SPECIES(DSpecGross), TROPHNET_SPECIES(DSpec), TROPHNET_SPECIES(WebMatrix),
    TROPHNET_SPECIES(FluxSpecMol), TROPHNET_SPECIES(FluxSpecUg),
};

#undef TROPHNET_ABIOTIC
#undef TROPHNET_ORGANISM
#undef TROPHNET_SPECIES

static_assert(Covers(kAbiotic), "every member of AbioticResults is a float named in kAbiotic");
static_assert(Covers(kOrganism), "every member of OrganismResults is an organism array named in kOrganism");
static_assert(Covers(kSpecies), "every member of SpeciesMatrices is an organism matrix named in kSpecies");

// Calls f(name, value) for every float of the three result records of `s`,
// each named by its record, member and slot ("Org.ZOrg", slot 3).
template <class State, class F>
void ForEachResult(State& s, F&& f)
{
    for (const auto& field : kAbiotic)
        f("Abiotic", field.name, -1, s.Abiotic.*field.member);
    for (const auto& field : kOrganism)
        for (size_t k = 0; k < (s.Org.*field.member).size(); ++k)
            f("Org", field.name, int(k), (s.Org.*field.member)[k]);
    for (const auto& field : kSpecies)
        for (size_t k = 0; k < (s.Species.*field.member).size(); ++k)
            f("Species", field.name, int(k), (s.Species.*field.member)[k]);
}

}  // namespace resultfields
