// The comma-separated report file of a computed simulation: its
// identification, every input, the parameters derived from the inputs and
// every result, as the bytes a spreadsheet opens. Nothing here touches a
// file or the process-wide state, so a report can be rebuilt from any
// state; the main window's SaveFile writes these bytes.
//
// Entry points: BuildReportFile (the whole file, and the stored texts it
// cannot carry whole), ReportFileBytes (the file alone), UncarriedPrompt
// (the words that tell of those texts), NumberItem (the form of most
// numbers in it).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/SimulationState.h"

namespace trophnet {

// The whole report of `state` as Windows-1252 bytes with CR LF after every
// line, the closing sentence last. `date` and `time` are the texts the
// header stamps (UTF-8, as the clock gave them). Numbers always take "."
// as decimal point. Fields are unquoted, except that a stored text (or a
// date or time text) holding a comma, a double quote or a line break makes
// its field one quoted field with inner quotes doubled, so that it stays
// one field. A field holding a stored text whose first character is "=",
// "+", "-", "@", a tab or a carriage return starts with an apostrophe
// (inside the quotes of a quoted field), so that no spreadsheet takes a
// name for a formula. Each stored text (and the date and time) is written
// in its composed form (ComposedText), so an accent that follows its letter
// as a combining mark is written as the code page's accented letter where
// it has one; a character Windows-1252 cannot carry even so is written as
// "?" (kCp1252Replacement).
// Reads organisms 0 to OrganismCount(state) - 1; expects a state after a
// Compute.
std::string ReportFileBytes(const SimulationState& state, std::string_view date, std::string_view time);

// The texts of the state (and the stamp) that the report writes.
enum class ReportText { SimID, SimComments, Date, Time, ChemName, EnvName, WebName, OrgName };

// A text the report cannot carry whole: which text it is (`org` the
// organism's index for OrgName), the text in its composed form (what was
// converted: its n-th character stands for the n-th of `written`), each
// character Windows-1252 cannot carry (UTF-8, once each, in order) and the
// text as the file holds it (UTF-8; before any quotes or apostrophe of its
// field).
struct UncarriedText {
    ReportText which = ReportText::SimID;
    int org = -1;
    std::string text;
    std::vector<std::string> characters;
    std::string written;
};

// The bytes of ReportFileBytes and, once per text in the order the file
// first writes it, every text whose characters those bytes do not all
// carry: both come from the one conversion of each text.
struct ReportFile {
    std::string bytes;
    std::vector<UncarriedText> uncarried;
};
ReportFile BuildReportFile(const SimulationState& state, std::string_view date, std::string_view time);

// The question Save to File asks before it writes such a file
// (TitleReportUncarried): every text whole, its characters (each as
// NamedCharacter names it) and what the file holds instead.
std::string UncarriedPrompt(const MessageTable& m, const std::vector<UncarriedText>& uncarried);

// A number item of the file: a blank (a minus sign for a negative value),
// the number text of the value (NumberText) and a blank.
std::string NumberItem(float value);

}  // namespace trophnet
