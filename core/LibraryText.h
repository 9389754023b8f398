// How the texts of the libraries (the food web files, the list of stored
// webs, the names and texts of the database's records) are read, as a text
// editor reads them: a file that begins with a UTF-8 byte-order mark is
// UTF-8 text after it, and a control character inside a name is a fault of
// the library, told when it is read and never carried on into the windows,
// the report or a file written back.
//
// Plain C++17. Entry points: LibraryFileText, IsControlCharacter,
// FirstControlCharacter, ShownWithControls; a control character is named
// in messages by its code (CodePointText, core/CodePage.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace trophnet {

// The three bytes a UTF-8 file may begin with.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// The text of a library file as UTF-8. Without a byte-order mark the file
// is Windows-1252, the library's own code page. With one (some Windows
// editors write it) the mark is no part of the text, and the rest is read
// as the UTF-8 it says it is; a rest that is no valid UTF-8 is read as
// Windows-1252, the mark still left out, so that no byte is lost.
std::string LibraryFileText(std::string_view bytes);

// Whether a character is one no name may hold: below a blank, DEL, and
// U+0080 to U+009F.
bool IsControlCharacter(char32_t c);

// The first control character of a UTF-8 text, or nullopt when it holds
// none. A byte of a malformed sequence is no control character.
std::optional<char32_t> FirstControlCharacter(std::string_view utf8);

// A text as a message shows it: each control character written as its
// code in brackets ("Zoo[U+0000]plankton"), so that none of them reaches a
// message box, where it would be shown as nothing or cut the text.
std::string ShownWithControls(std::string_view utf8);

}  // namespace trophnet
