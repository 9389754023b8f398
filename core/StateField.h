// A field of the simulation state named by its member alone: Field<&M>(s)
// finds the record M belongs to, so a table of views, printed lines or
// report lines names each value once (&OrganismResults::ZOrg) and a member
// renamed or moved to another record fails the build where it is named.
//
// Entry points: Field, and the three shapes a table reads a number in as
// plain functions (Scalar, Column, Matrix), so that a table row holds a
// pointer to one.
#pragma once

#include <cstddef>

#include "SimulationState.h"

namespace trophnet {

// Where each record sits in the state. A member of anything else has no
// record here and does not compile.
template <class Record> struct StateRecord;
#define TROPHNET_STATE_RECORD(Type, member) \
    template <> \
    struct StateRecord<Type> { \
        static constexpr Type SimulationState::*record = &SimulationState::member; \
    };
TROPHNET_STATE_RECORD(ChemicalInput, Chem)
TROPHNET_STATE_RECORD(EnvironmentInput, Env)
TROPHNET_STATE_RECORD(ConcentrationInput, Conc)
TROPHNET_STATE_RECORD(WebInput, Web)
TROPHNET_STATE_RECORD(SimulationInfo, Sim)
TROPHNET_STATE_RECORD(AbioticResults, Abiotic)
TROPHNET_STATE_RECORD(OrganismResults, Org)
TROPHNET_STATE_RECORD(SpeciesMatrices, Species)
#undef TROPHNET_STATE_RECORD

template <class Member> struct RecordOfMember;
template <class Record, class Value> struct RecordOfMember<Value Record::*> {
    using Type = Record;
};

template <auto Member>
const auto& Field(const SimulationState& s)
{
    using Record = typename RecordOfMember<decltype(Member)>::Type;
    return (s.*StateRecord<Record>::record).*Member;
}

using ScalarValue = float (*)(const SimulationState&);
using OrgValue = float (*)(const SimulationState&, int organism);
using MatrixValue = float (*)(const SimulationState&, int prey, int predator);

// A float field: Scalar<&AbioticResults::FugWater>.
template <auto Member>
float Scalar(const SimulationState& s)
{
    return Field<Member>(s);
}
// Organism `organism`'s element of a per-organism array.
template <auto Member>
float Column(const SimulationState& s, int organism)
{
    return Field<Member>(s)[static_cast<size_t>(organism)];
}
// Element (prey, predator) of an organism matrix.
template <auto Member>
float Matrix(const SimulationState& s, int prey, int predator)
{
    return Field<Member>(s)[static_cast<size_t>(Cell(prey, predator))];
}

}  // namespace trophnet
