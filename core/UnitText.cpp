/*
 * Replaces each "{3}" marker with the UTF-8 superscript three and copies the text between markers
 * unchanged, so "Pa m{3}/mol" becomes "Pa m³/mol"; a text without a marker comes back as it was.
 */
#include "UnitText.h"

namespace trophnet {

namespace {
constexpr std::string_view kSupThreeMarker = "{3}";
constexpr std::string_view kSupThree = "\u00B3";
}  // namespace

std::string ComposeUnits(std::string_view text)
{
    std::string out;
    size_t from = 0;
    for (size_t at = text.find(kSupThreeMarker); at != std::string_view::npos; at = text.find(kSupThreeMarker, from)) {
        out.append(text, from, at - from);
        out += kSupThree;
        from = at + kSupThreeMarker.size();
    }
    out.append(text, from, std::string_view::npos);
    return out;
}

}  // namespace trophnet
