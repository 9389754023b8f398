// Display text of a number: the pattern (scientific, or fixed with 0 to 4
// decimals) is chosen by the range the value lies in. Locale-independent:
// "." is always the decimal point, so every text parses back as a number.
#pragma once

#include <string>

namespace trophnet {

// Takes a double on purpose: the food web validation rounds a double
// running sum through it, and a float overload would round that sum first.
// A value that is not a finite number gives an empty text.
std::string FormatValue(double value);

// The number the display text of a value reads as, in single precision:
// the value rounded as the tables show it (0 where they show nothing).
float DisplayedValue(double value);

}  // namespace trophnet
