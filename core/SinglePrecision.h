// A double into a float slot, the one rule for every stored number (the
// model, typed values, food web files): the nearest float, and an infinity
// of the value's sign only where the nearest float would be beyond the
// range. Values from FLT_MAX up to the midpoint below 2^128 still round to
// FLT_MAX; a plain cast of a larger value would be undefined behaviour.
#pragma once

#include <cmath>
#include <limits>

namespace trophnet {

// The smallest double that rounds to infinity as a float: FLT_MAX plus half
// a unit in its last place (the tie rounds to even, i.e. up).
constexpr double kFloatOverflow = 0x1.ffffffp+127;

inline float ToSingle(double value)
{
    if (std::isnan(value))
        return std::numeric_limits<float>::quiet_NaN();
    if (value >= kFloatOverflow)
        return std::numeric_limits<float>::infinity();
    if (value <= -kFloatOverflow)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

}  // namespace trophnet
