#include "NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace trophnet {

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
    std::string sci(buf, r.ptr);
    const auto epos = sci.find('e');
    std::string mant = sci.substr(0, epos);
    const int exp = std::atoi(sci.c_str() + epos + 1);

    const bool negative = mant[0] == '-';
    if (negative)
        mant.erase(0, 1);
    std::string digitsOnly;
    for (char c : mant)
        if (c != '.')
            digitsOnly += c;
    while (digitsOnly.size() > 1 && digitsOnly.back() == '0')
        digitsOnly.pop_back();

    std::string out;
    if (exp < -4 || exp >= digits) {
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

std::string NumberText(float value)
{
    return NumberTextDouble(static_cast<double>(value), 7);
}

}  // namespace trophnet
