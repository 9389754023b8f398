// The field checks of the chemical, environment and concentrations
// dialogs as plain rules over the boxes' texts, so an editor and its
// new-item dialog share one copy. A check returns the first failing box
// and test; the window then rejects that box (platform/FieldReject.h).
//
// Entry points: CheckChemTexts, CheckEnvTexts, CheckConcTexts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/FieldTests.h"

namespace trophnet {

// Chemical: texts[0] the name box (cmbChemName / txtChemProp1), texts[1..3]
// txtChemProp2..4 (MolMass, HenLaw, LogKow). Missing texts count as empty.
std::optional<FieldFailure> CheckChemTexts(const std::vector<std::string>& texts);

// Environment: texts[0] the name box (cmbEnvName / txtEnviroprop0),
// texts[1..6] txtEnviroProp1..6 in column order (SusMatCon, VolFracSol,
// OrgCarbSus, OrgCarbSed, DenPar, DenSed). The boxes are checked in the
// order 0, 1, 5, 3, 2, 6, 4, each with its own tests.
std::optional<FieldFailure> CheckEnvTexts(const std::vector<std::string>& texts);

// Concentrations: texts[0] txtchemcon1 (water), texts[1] txtchemcon2
// (sediment). Each gets empty, numeric, negative, magnitude; when both
// values are 0 the water box fails the zero test.
std::optional<FieldFailure> CheckConcTexts(const std::vector<std::string>& texts);

}  // namespace trophnet
