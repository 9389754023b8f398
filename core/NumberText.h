// Number text of a stored single-precision value, as written into boxes,
// labels and food web files: the shortest text of up to 7 significant
// digits, "." as decimal point, no separators, E-notation with a signed
// exponent of at least two digits when the magnitude needs it (1E+11,
// 5.3E-08). Independent of the locale.
#pragma once

#include <string>

namespace trophnet {

std::string NumberText(float value);

// The same rule for a double-precision value (database columns hold
// doubles; up to `digits` significant digits).
std::string NumberTextDouble(double value, int digits);

}  // namespace trophnet
