// Unit texts and the superscript three. The program writes every unit with
// a superscript three as "{3}" in its text ("m{3}", "Pa m{3}/mol",
// "mol/m{3}Pa"), and ComposeUnits puts the character in: the one place it
// is spelled. It is code 179 of the Windows-1252 code page, held here in
// UTF-8 like every text of the program; the report file and the pages turn
// it back into that code.
//
// Plain C++17. Entry point: ComposeUnits.
#pragma once

#include <string>
#include <string_view>

namespace trophnet {

// `text` with each "{3}" replaced by the superscript three. Only for the
// program's own texts: a name the user typed is never composed.
std::string ComposeUnits(std::string_view text);

}  // namespace trophnet
