/*
 * Picks a display pattern by the range a finite value lies in. It writes fixed text or two-decimal
 * scientific text with to_chars, so the point is always '.', and DisplayedValue reads that text
 * back.
 */
#include "FormatValue.h"

#include <charconv>
#include <cmath>

#include "core/FieldTests.h"
#include "core/SinglePrecision.h"

namespace trophnet {

namespace {

std::string Fixed(double value, int decimals)
{
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    return std::string(buf, r.ptr);
}

std::string Scientific(double value)
{
    char buf[64];
    // Two decimals in scientific form: 123456 gives '1.23E+05', with the mark raised to upper
    // case.
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 2);
    std::string s(buf, r.ptr);
    for (char& c : s)
        if (c == 'e')
            c = 'E';
    return s;
}

}  // namespace

std::string FormatValue(double v)
{
    if (!std::isfinite(v))
        return std::string();
    // The bounds are the double-precision constants; a float argument has
    // already been widened exactly, so 0.01f (just below 0.01) is scientific.
    if (v < -100000.0)
        return Scientific(v);
    if (v <= -100.0)
        return Fixed(v, 0);
    if (v < 0.0)
        return Fixed(v, 2);
    // Negative zero also compares equal here, so it shows as '0'.
    if (v == 0.0)
        return "0";
    if (v < 0.01)
        return Scientific(v);
    if (v < 0.1)
        return Fixed(v, 4);
    if (v < 1.0)
        return Fixed(v, 3);
    if (v < 10.0)
        return Fixed(v, 2);
    if (v < 100.0)
        return Fixed(v, 1);
    if (v < 100000.0)
        return Fixed(v, 0);
    return Scientific(v);
}

// For example, 0.12345 shows as '0.123' and reads back as 0.123f; a non-finite value shows nothing
// and reads as 0.
float DisplayedValue(double value) { return ToSingle(LeadingNumber(FormatValue(value))); }

}  // namespace trophnet
