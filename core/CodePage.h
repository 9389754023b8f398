// Windows-1252, the code page of the food web files and the report file,
// and UTF-8, the program's own text: both ways, and a character count.
//
// Entry points: Utf8ToCp1252, Utf8ToCp1252Replacing, Utf8ToCp1252Noting,
// Cp1252ToUtf8, Cp1252CodePoint, Utf8Length, Utf8Characters, IsUtf8,
// Utf8CodePoint, CodePointText.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trophnet {

// UTF-8 text to Windows-1252 bytes. Every one of the 256 byte values has
// exactly one character (the five bytes the code page leaves unassigned,
// 0x81 0x8D 0x8F 0x90 0x9D, stand for U+0081 ... as Windows maps them), so
// a file read and written again keeps its bytes. Returns nullopt for
// malformed UTF-8 or a character the code page cannot carry.
std::optional<std::string> Utf8ToCp1252(std::string_view utf8);

// The same conversion for an export that writes every text it is given: a
// character the code page cannot carry becomes "?", and so does each byte
// of a malformed UTF-8 sequence; every other character is converted as above.
std::string Utf8ToCp1252Replacing(std::string_view utf8);

// The byte Utf8ToCp1252Replacing writes in place of what it cannot carry.
inline constexpr char kCp1252Replacement = '?';

// Utf8ToCp1252Replacing, noting what it replaced: each character the code
// page cannot carry once, as its UTF-8 text, in the order it first occurs
// (a byte of a malformed sequence as U+FFFD). So a user can be told of a
// replacement by the very conversion that makes it. Like every conversion
// here it takes the characters as they come: a letter followed by a
// combining accent is two characters, the second one replaced. A caller
// that writes what users typed or pasted composes it first (the report
// file: platform/UnicodeText.h).
struct Cp1252Noted {
    std::string bytes;
    std::vector<std::string> replaced;
};
Cp1252Noted Utf8ToCp1252Noting(std::string_view utf8);

// The character of one Windows-1252 byte.
char32_t Cp1252CodePoint(unsigned char b);

// Windows-1252 bytes to UTF-8. Total: every byte has its character.
std::string Cp1252ToUtf8(std::string_view bytes);

// Number of characters (code points) of a UTF-8 text; a malformed byte
// counts as one character.
size_t Utf8Length(std::string_view utf8);

// A UTF-8 text cut into the characters Utf8Length counts (a malformed byte
// alone): the conversions above write one byte for each, so the n-th of a
// text stands for the n-th byte it is written as.
std::vector<std::string_view> Utf8Characters(std::string_view utf8);

// Whether a text is well-formed UTF-8 throughout, by the rules every
// conversion here reads it with (no overlong form, no surrogate, nothing
// past U+10FFFF).
bool IsUtf8(std::string_view text);

// The code point of a text that is one character (one of Utf8Characters);
// nullopt for a malformed byte, or for anything but exactly one character.
std::optional<char32_t> Utf8CodePoint(std::string_view character);

// A code point as a message names it: "U+0301", "U+1F41F".
std::string CodePointText(char32_t c);

}  // namespace trophnet
