// The Unicode knowledge the report file and the food web library need
// beyond their code page: the composed form of a text, and a readable name
// for a character that cannot show by itself (a message that refuses or
// replaces it names it so). Both rest on Qt Core's Unicode tables; the code page
// itself (core/CodePage.h) knows none.
//
// Entry points: ComposedText, NamedCharacter.
#pragma once

#include <string>
#include <string_view>

namespace trophnet {

// `utf8` in its composed form (Unicode NFC): an accent that follows its
// letter as a combining mark, as text pasted from a PDF or another system
// often holds it, joins the letter where one character is both ("e" and
// U+0301 become "\u00E9"). The form of the code page's own characters, so
// a text the code page carries is never changed, and one it carries only
// when composed is then carried whole. A malformed byte stays as it is, and
// no character composes across it.
std::string ComposedText(std::string_view utf8);

// One character (UTF-8) as a message names it. A character that shows by
// itself is shown in double quotes ("\u03A9"). One that cannot (a
// combining mark, which would sit on the quotation mark; a zero-width,
// format or control character, a variation selector, a space other than
// the blank, a filler) is named by its code point and Unicode name,
// "U+0301 COMBINING ACUTE ACCENT"; where the names below lack it, by its
// code point and kind, "U+1DC4 (a combining mark)". A malformed byte is
// shown as itself in quotes.
std::string NamedCharacter(std::string_view character);

}  // namespace trophnet
