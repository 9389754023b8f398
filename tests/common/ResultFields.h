// The result records member by member: each member's name and a pointer
// to it, typed as the float, organism array or organism matrix it is, so
// that a walk over the numbers of a record reads each member as what it
// is. The tables come from the lists that declare the records; each is
// still checked, when it compiles, to hold distinct members whose sizes add
// up to the whole record, so a member declared in a record outside its
// list fails the build here.
#pragma once

#include <array>
#include <cstddef>

#include "core/SimulationState.h"

namespace resultfields {

template <class Record, class Part>
struct NamedMember {
    const char* name;
    Part Record::*member;
};

template <class Record, class Part, size_t N>
constexpr bool Covers(const std::array<NamedMember<Record, Part>, N>& table)
{
    for (size_t i = 0; i < N; ++i)
        for (size_t j = i + 1; j < N; ++j)
            if (table[i].member == table[j].member)
                return false;
    return N * sizeof(Part) == sizeof(Record);
}

#define TROPHNET_ABIOTIC(f) NamedMember<trophnet::AbioticResults, float>{#f, &trophnet::AbioticResults::f},
#define TROPHNET_ORGANISM(f) \
    NamedMember<trophnet::OrganismResults, trophnet::OrgArray>{#f, &trophnet::OrganismResults::f},
#define TROPHNET_SPECIES(f) \
    NamedMember<trophnet::SpeciesMatrices, trophnet::OrgMatrix>{#f, &trophnet::SpeciesMatrices::f},

// From the lists that declare the records, in their order.
inline constexpr std::array kAbiotic = {TROPHNET_ABIOTIC_RESULTS(TROPHNET_ABIOTIC)};
inline constexpr std::array kOrganism = {TROPHNET_ORGANISM_RESULTS(TROPHNET_ORGANISM)};
inline constexpr std::array kSpecies = {TROPHNET_SPECIES_RESULTS(TROPHNET_SPECIES)};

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
