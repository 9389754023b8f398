/*
 * Turns library file bytes into UTF-8 text and finds or marks control characters in it; both scans
 * step through the text one UTF-8 character at a time with Utf8Characters and Utf8CodePoint.
 */
#include "LibraryText.h"

#include "core/CodePage.h"

namespace trophnet {

namespace {

// substr clamps at the end, so input shorter than the mark, empty input included, compares unequal
// and is read as Windows-1252.
bool HasByteOrderMark(std::string_view bytes) { return bytes.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark; }

}  // namespace

bool IsControlCharacter(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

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
        const std::optional<char32_t> cp = Utf8CodePoint(c);
        if (cp && IsControlCharacter(*cp))
            return cp;
    }
    return std::nullopt;
}

std::string ShownWithControls(std::string_view utf8)
{
    std::string shown;
    shown.reserve(utf8.size());
    for (std::string_view c : Utf8Characters(utf8)) {
        const std::optional<char32_t> cp = Utf8CodePoint(c);
        // A character that has no code point is copied unchanged.
        if (cp && IsControlCharacter(*cp))
            shown += "[" + CodePointText(*cp) + "]";
        else
            shown += c;
    }
    return shown;
}

}  // namespace trophnet
