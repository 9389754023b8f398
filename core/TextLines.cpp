/*
 * Breaks text greedily into lines that fit a width the caller measures, stepping through UTF-8 in
 * whole characters. BreakIntoLines walks the blank-separated words, growing one candidate line and
 * measuring it. A word too wide for any line is cut by FittingPrefix, and NextCharacter gives both
 * of them their character steps.
 */
#include "TextLines.h"

#include <algorithm>

namespace trophnet {

size_t NextCharacter(const std::string& text, size_t at)
{
    // Steps past the lead byte, then past the continuation bytes (10xxxxxx); for "é" stored as C3
    // A9, starting at 0 gives 2.
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
        ++at;
    return at;
}

namespace {

// The most of `word` from its start that fits the room, in whole
// characters, and at least one character.
size_t FittingPrefix(const std::string& word, const TextWidthOf& width, double room)
{
    size_t cut = NextCharacter(word, 0);
    for (size_t next = NextCharacter(word, cut); cut < word.size(); next = NextCharacter(word, next)) {
        if (width(word.substr(0, next)) > room)
            break;
        cut = next;
        if (next >= word.size())
            break;
    }
    return std::min(cut, word.size());
}

}  // namespace

std::vector<std::string> BreakIntoLines(const std::string& text, const TextWidthOf& width, double room)
{
    std::vector<std::string> lines;
    std::string line;
    bool fresh = true;  // the line has nothing yet
    size_t p = 0;
    while (p < text.size()) {
        const size_t b = text.find_first_not_of(' ', p);
        if (b == std::string::npos)
            break;
        const size_t e = std::min(text.find(' ', b), text.size());
        // A fresh first line starts at 0, so the text's leading blanks stay. A fresh later line
        // starts at the word, dropping the blanks at the break. A line that already has words also
        // takes the blanks before this one; for "ab cd ef" this gives "ab cd" then "ef" when the
        // whole does not fit.
        const size_t from = fresh ? (lines.empty() ? 0 : b) : p;
        const std::string candidate = (fresh ? std::string() : line) + text.substr(from, e - from);
        if (width(candidate) <= room) {
            line = candidate;
            fresh = false;
            p = e;
            continue;
        }
        if (!fresh) {
            lines.push_back(line);
            line.clear();
            fresh = true;
            continue;
        }
        const size_t cut = FittingPrefix(candidate, width, room);
        lines.push_back(candidate.substr(0, cut));
        p = from + cut;
    }
    if (!fresh)
        lines.push_back(line);
    if (lines.empty())
        lines.emplace_back();
    return lines;
}

}  // namespace trophnet
