#include "CodePage.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace trophnet {

namespace {

// Characters of bytes 0x80 to 0x9F; every other byte is its own code point.
// The five unassigned bytes keep their C1 code points, as Windows maps them.
constexpr std::array<char32_t, 32> kHighTable{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

std::optional<unsigned char> CodePointToByte(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<unsigned char>(cp);
    for (size_t i = 0; i < kHighTable.size(); ++i)
        if (kHighTable[i] == cp)
            return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Next code point of a UTF-8 text, strict (no overlong forms, surrogates
// or values past U+10FFFF); nullopt for a malformed sequence.
std::optional<char32_t> NextCodePoint(std::string_view s, size_t& i)
{
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int extra = 0;
    char32_t cp = 0;
    char32_t min = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, cp = b0 & 0x07, min = 0x10000;
    } else {
        return std::nullopt;
    }
    if (i + static_cast<size_t>(extra) >= s.size())
        return std::nullopt;
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((b & 0xC0) != 0x80)
            return std::nullopt;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return std::nullopt;
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

// The one conversion loop of every encoder: `replacement` 0 refuses the
// text at the first character the code page cannot carry, any other byte
// stands in for it (and for each byte of a malformed sequence), and each
// character so replaced goes once into `replaced` when one is given.
std::optional<std::string> EncodeCp1252(std::string_view utf8, char replacement,
                                        std::vector<std::string>* replaced = nullptr)
{
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        size_t ascii = i;  // most of any text: copied a run at a time
        while (ascii < utf8.size() && static_cast<unsigned char>(utf8[ascii]) < 0x80)
            ++ascii;
        if (ascii > i) {
            out.append(utf8, i, ascii - i);
            i = ascii;
            continue;
        }
        const size_t start = i;
        const auto cp = NextCodePoint(utf8, i);
        const auto b = cp ? CodePointToByte(*cp) : std::nullopt;
        if (b) {
            out += static_cast<char>(*b);
            continue;
        }
        if (replacement == 0)
            return std::nullopt;
        out += replacement;
        if (!cp)
            ++i;
        if (replaced) {
            // A malformed byte has no character of its own to name.
            const std::string character = cp ? std::string(utf8.substr(start, i - start)) : "\xEF\xBF\xBD";
            if (std::find(replaced->begin(), replaced->end(), character) == replaced->end())
                replaced->push_back(character);
        }
    }
    return out;
}

}  // namespace

char32_t Cp1252CodePoint(unsigned char b)
{
    return (b >= 0x80 && b < 0xA0) ? kHighTable[b - 0x80] : static_cast<char32_t>(b);
}

std::optional<std::string> Utf8ToCp1252(std::string_view utf8) { return EncodeCp1252(utf8, 0); }

std::string Utf8ToCp1252Replacing(std::string_view utf8) { return *EncodeCp1252(utf8, kCp1252Replacement); }

Cp1252Noted Utf8ToCp1252Noting(std::string_view utf8)
{
    Cp1252Noted noted;
    noted.bytes = *EncodeCp1252(utf8, kCp1252Replacement, &noted.replaced);
    return noted;
}

std::string Cp1252ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        AppendUtf8(out, Cp1252CodePoint(static_cast<unsigned char>(c)));
    }
    return out;
}

size_t Utf8Length(std::string_view utf8)
{
    size_t n = 0;
    size_t i = 0;
    while (i < utf8.size()) {
        if (!NextCodePoint(utf8, i))
            ++i;
        ++n;
    }
    return n;
}

std::vector<std::string_view> Utf8Characters(std::string_view utf8)
{
    std::vector<std::string_view> characters;
    size_t i = 0;
    while (i < utf8.size()) {
        const size_t start = i;
        if (!NextCodePoint(utf8, i))
            i = start + 1;
        characters.push_back(utf8.substr(start, i - start));
    }
    return characters;
}

bool IsUtf8(std::string_view text)
{
    size_t i = 0;
    while (i < text.size())
        if (!NextCodePoint(text, i))
            return false;
    return true;
}

std::optional<char32_t> Utf8CodePoint(std::string_view character)
{
    if (character.empty())
        return std::nullopt;
    size_t i = 0;
    const std::optional<char32_t> cp = NextCodePoint(character, i);
    return i == character.size() ? cp : std::nullopt;
}

std::string CodePointText(char32_t c)
{
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

}  // namespace trophnet
