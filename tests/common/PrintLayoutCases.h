// Simulations that push the printed layout: organism names of the full 16
// characters in capitals (the widest names a web can hold), identifiers,
// comments and names as long as the fields allow, and the checks that no
// recorded item meets the next one or passes the printable area.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "core/Calculations.h"
#include "core/SimulationState.h"
#include "reports/PrintSurface.h"
#include "tests/common/NineOrganismWeb.h"
#include "tests/common/ReportCases.h"

namespace printcases {

// Sixteen characters each, as the web window lets a name hold.
inline const char* const kCapitalNames[trophnet::kMaxOrgs] = {
    "PHYTOPLANKTON AB", "ZOOPLANKTON MIXD", "MYSID SHRIMP JUV", "BENTHIC OMNIVORE", "YELLOW PERCH ADU",
    "SMALLMOUTH BASSW", "WALLEYE MATURE W", "DREISSENID MUSSL", "PISCIVORE TOP 16",
};

// 255 characters, the most an identifier or a comment holds, in words.
inline std::string LongText(const std::string& word)
{
    std::string text;
    for (int i = 1; text.size() < 255; ++i)
        text += (text.empty() ? "" : " ") + word + std::to_string(i);
    return text.substr(0, 255);
}

inline const char* const kLongChemical = "2,2',4,4',5,5'-Hexachlorobiphenyl (PCB-153)";

enum class Names { Short, Capitals };

// The nine-organism lake cut to `count` organisms and computed.
inline bool FillPrintCase(trophnet::SimulationState& s, int count, Names names, bool longTexts)
{
    trophnet::ResetState();
    trophnet::InitGlobals();
    nineweb::FillNineOrganismWeb(s);
    s.Web.OrgCount = count;
    if (names == Names::Capitals)
        for (int i = 0; i < trophnet::kMaxOrgs; ++i)
            s.Web.OrgName[size_t(i)] = kCapitalNames[i];
    s.Chem.ChemName = longTexts ? kLongChemical : "Test chemical";
    s.Env.EnvName = "Test lake";
    s.Web.WebName = "Nine organisms";
    s.Sim.SimID = longTexts ? LongText("Identifier") : "Nine";
    s.Sim.SimComments = longTexts ? LongText("Comment") : "";
    reportcases::SetDietSums(s);
    return trophnet::RunModel(s).Ok;
}

// The text items of one page, line by line: a new line where an item
// stands lower than the line's first item by more than a narrowed item's
// drop to its baseline.
inline std::vector<std::vector<trophnet::RecordingSurface::Item>> RecordedLines(const trophnet::RecordingSurface& r)
{
    std::vector<std::vector<trophnet::RecordingSurface::Item>> lines;
    for (const trophnet::RecordingSurface::Item& i : r.Items()) {
        if (i.Picture)
            continue;
        if (lines.empty() || lines.back().front().Page != i.Page || std::abs(lines.back().front().Y - i.Y) > 100)
            lines.emplace_back();
        lines.back().push_back(i);
    }
    return lines;
}

// Empty when every text item keeps one blank of its own font before the
// next item on its line, ends within the printable width and height and
// prints at 7 points or more; otherwise what went wrong first.
inline std::string CheckRoom(const trophnet::RecordingSurface& r)
{
    using trophnet::NominalTextWidth;
    const double tolerance = 0.05;
    for (const auto& line : RecordedLines(r)) {
        for (size_t k = 0; k < line.size(); ++k) {
            const auto& a = line[k];
            const std::string where = "page " + std::to_string(a.Page) + " \"" + a.Text + "\"";
            // Where its ink ends: the blanks that close a label ("Simulation
            // ID:  ") are room too.
            const double end = a.X + NominalTextWidth(a.Font, a.Text.substr(0, a.Text.find_last_not_of(' ') + 1));
            if (a.Font.Size < trophnet::kSmallestPrintSize)
                return where + " is smaller than 7 points";
            if (end > r.PageWidth() + tolerance)
                return where + " passes the printable width";
            if (a.Y + trophnet::NominalLineHeight(a.Font) > r.PageHeight() + tolerance)
                return where + " passes the printable height";
            if (k + 1 < line.size() && end + NominalTextWidth(a.Font, " ") > line[k + 1].X + tolerance)
                return where + " runs into \"" + line[k + 1].Text + "\"";
        }
    }
    return {};
}

}  // namespace printcases
