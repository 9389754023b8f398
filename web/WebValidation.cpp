#include "WebValidation.h"

namespace trophnet {

CheckResult CheckFields(const WebBoxTexts&, SimulationState&) { return {}; }
CheckResult CheckFields(const WebBoxTexts& boxes) { return CheckFields(boxes, TheState()); }

}  // namespace trophnet
