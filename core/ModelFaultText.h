// What the user reads when a computation has no defined result: the
// quantity in the words of the field, with its unit, and the input most
// likely responsible. The model only reports which quantity faulted
// (ModelStatus); this is where that becomes a sentence.
//
// Entry points: QuantityWords (one table over every quantity the model can
// name) and ModelFaultPrompt.
#pragma once

#include <string>

#include "Calculations.h"
#include "SimulationState.h"

namespace trophnet {

struct QuantityWords {
    const char* words;  // "the organism-to-sediment fugacity ratio"
    const char* unit;   // "Pa", "mol/m{3}" (ComposeUnits); "" for a ratio or a pure number
};

// The words for a quantity of kModelQuantityNames; nullptr for a name the
// table does not know.
const QuantityWords* WordsFor(const std::string& quantity);

// Text of the warning box for a failed computation: the message table's
// lead line, the quantity (and organism, by number and name) that has no
// defined value, and the hint on the input most likely responsible. Shown
// with TitleModelFault and MsgStyleWarn.
std::string ModelFaultPrompt(const ModelStatus& status, const SimulationState& s);
std::string ModelFaultPrompt(const ModelStatus& status);  // on TheState()

}  // namespace trophnet
