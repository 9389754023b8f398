// Breaking a text into lines no wider than their room, for any face the
// caller measures: the printed items that no size or face holds on as few
// lines, and the diagram's names too wide for their boxes.
//
// Entry points: BreakIntoLines, NextCharacter.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace trophnet {

// The width of a UTF-8 text in the caller's face and unit.
using TextWidthOf = std::function<double(const std::string&)>;

// The end of the UTF-8 sequence that starts at `at`.
size_t NextCharacter(const std::string& text, size_t at);

// Greedy breaking: each line takes as many words as fit within `room`; a
// word that does not fit after others starts the next line, and a word
// longer than a whole line is broken at the character that fills it (whole
// UTF-8 characters, and at least one a line, so every line takes some).
// The blanks at a break are dropped, no other character; the text's own
// leading blanks stay on its first line. An empty text is one empty line.
std::vector<std::string> BreakIntoLines(const std::string& text, const TextWidthOf& width, double room);

}  // namespace trophnet
