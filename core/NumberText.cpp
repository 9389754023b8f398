#include "NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace trophnet {

namespace {

// Lays out significant digits (no leading or trailing zeros) with the
// decimal exponent of the first one: fixed-point unless the exponent is
// below -4 or at least `maxDigits` (as %G does), E-notation with a signed
// exponent of at least two digits otherwise.
std::string Compose(bool negative, const std::string& digitsOnly, int exp, int maxDigits)
{
    std::string out;
    if (exp < -4 || exp >= maxDigits) {
        out = digitsOnly.substr(0, 1);
        if (digitsOnly.size() > 1)
            out += "." + digitsOnly.substr(1);
        out += 'E';
        out += exp < 0 ? '-' : '+';
        const int a = std::abs(exp);
        if (a < 10)
            out += '0';
        out += std::to_string(a);
    } else if (exp < 0) {
        out = "0." + std::string(static_cast<size_t>(-exp - 1), '0') + digitsOnly;
    } else {
        const size_t intLen = static_cast<size_t>(exp) + 1;
        if (digitsOnly.size() <= intLen) {
            out = digitsOnly + std::string(intLen - digitsOnly.size(), '0');
        } else {
            out = digitsOnly.substr(0, intLen) + "." + digitsOnly.substr(intLen);
        }
    }
    return negative ? "-" + out : out;
}

// Splits a to_chars scientific text ("-1.2345e-07") into sign, significant
// digits without trailing zeros, and exponent.
void SplitScientific(const std::string& sci, bool* negative, std::string* digitsOnly, int* exp)
{
    const auto epos = sci.find('e');
    std::string mant = sci.substr(0, epos);
    *exp = std::atoi(sci.c_str() + epos + 1);
    *negative = mant[0] == '-';
    if (*negative)
        mant.erase(0, 1);
    digitsOnly->clear();
    for (char c : mant)
        if (c != '.')
            *digitsOnly += c;
    while (digitsOnly->size() > 1 && digitsOnly->back() == '0')
        digitsOnly->pop_back();
}

}  // namespace

std::string NumberTextDouble(double value, int digits)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Inf" : "Inf";
    if (value == 0.0)
        return "0";

    // Round to the significant digits first; the exponent of the rounded
    // value decides between fixed and E-notation (as %G does).
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, digits - 1);
    bool negative = false;
    std::string digitsOnly;
    int exp = 0;
    SplitScientific(std::string(buf, r.ptr), &negative, &digitsOnly, &exp);
    return Compose(negative, digitsOnly, exp, digits);
}

std::string NumberText(float value)
{
    if (!std::isfinite(value) || value == 0.0f)
        return NumberTextDouble(static_cast<double>(value), 7);
    // The shortest digits that read back as this single value, when seven
    // or fewer do; near some powers of two two 7-digit texts read back as
    // the same value and rounding to 7 digits would not give the shorter.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    bool negative = false;
    std::string digitsOnly;
    int exp = 0;
    SplitScientific(std::string(buf, r.ptr), &negative, &digitsOnly, &exp);
    if (digitsOnly.size() > 7)
        return NumberTextDouble(static_cast<double>(value), 7);
    return Compose(negative, digitsOnly, exp, 7);
}

}  // namespace trophnet
