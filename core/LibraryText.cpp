#include "LibraryText.h"

#include <cstdio>
#include <vector>

#include "core/CodePage.h"

namespace trophnet {

namespace {

// The code point of one character as Utf8Characters cuts it; nullopt for
// a byte of a malformed sequence, which Utf8Characters leaves alone.
std::optional<char32_t> CodePointOf(std::string_view c)
{
    const auto b0 = static_cast<unsigned char>(c[0]);
    if (c.size() == 1)
        return b0 < 0x80 ? std::optional<char32_t>(b0) : std::nullopt;
    char32_t cp = b0 & (c.size() == 2 ? 0x1F : c.size() == 3 ? 0x0F : 0x07);
    for (size_t i = 1; i < c.size(); ++i)
        cp = (cp << 6) | (static_cast<unsigned char>(c[i]) & 0x3F);
    return cp;
}

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// Strict UTF-8: no overlong form, no surrogate, nothing past U+10FFFF. A
// library file may be 1 MiB, so it is checked in one pass, byte by byte.
bool IsUtf8(std::string_view text)
{
    for (size_t i = 0; i < text.size();) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        if (b0 < 0x80) {
            ++i;
            continue;
        }
        const size_t extra = b0 >= 0xC2 && b0 <= 0xDF   ? 1
                             : b0 >= 0xE0 && b0 <= 0xEF ? 2
                             : b0 >= 0xF0 && b0 <= 0xF4 ? 3
                                                        : 0;
        if (extra == 0 || text.size() - i <= extra)
            return false;
        char32_t cp = b0 & (0x3F >> extra);
        for (size_t k = 1; k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(text[i + k]);
            if ((b & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (b & 0x3F);
        }
        const char32_t least = extra == 1 ? 0x80 : extra == 2 ? 0x800 : 0x10000;
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace

bool HasByteOrderMark(std::string_view bytes) { return bytes.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark; }

std::string LibraryFileText(std::string_view bytes)
{
    if (!HasByteOrderMark(bytes))
        return Cp1252ToUtf8(bytes);
    const std::string_view rest = bytes.substr(kUtf8ByteOrderMark.size());
    return IsUtf8(rest) ? std::string(rest) : Cp1252ToUtf8(rest);
}

std::optional<char32_t> FirstControlCharacter(std::string_view utf8)
{
    for (std::string_view c : Utf8Characters(utf8)) {
        const std::optional<char32_t> cp = CodePointOf(c);
        if (cp && IsControl(*cp))
            return cp;
    }
    return std::nullopt;
}

std::string ControlCharacterText(char32_t c)
{
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

std::string ShownWithControls(std::string_view utf8)
{
    std::string shown;
    shown.reserve(utf8.size());
    for (std::string_view c : Utf8Characters(utf8)) {
        const std::optional<char32_t> cp = CodePointOf(c);
        if (cp && IsControl(*cp))
            shown += "[" + ControlCharacterText(*cp) + "]";
        else
            shown += c;
    }
    return shown;
}

}  // namespace trophnet
