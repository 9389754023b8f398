// Simulations that push the printed layout: organism names of the full 16
// characters in capitals and in the widest letters (W, M, Æ), identifiers,
// comments and names as long as a user types them, with and without
// blanks, and the checks that no recorded item meets another or passes the
// printable area and that every text reads whole, its lines joined.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/Calculations.h"
#include "core/SimulationState.h"
#include "reports/PrintSurface.h"
#include "tests/common/NineOrganismWeb.h"
#include "tests/common/ReportCases.h"

namespace printcases {

// A picture the recording surface knows by its name.
class NamedPicture : public trophnet::PrintPicture {
public:
    explicit NamedPicture(std::string name) : name_(std::move(name)) {}
    std::string Name() const override { return name_; }

private:
    std::string name_;
};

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

// Sixteen of the widest letters, two of them differing only in the last.
inline const char* const kWidestNames[trophnet::kMaxOrgs] = {
    "WWWWWWWWWWWWWWWW", "WWWWWWWWWWWWWWWM", "MMMMMMMMMMMMMMMM", "\u00C6\u00C6\u00C6\u00C6\u00C6\u00C6\u00C6\u00C6"
    "\u00C6\u00C6\u00C6\u00C6\u00C6\u00C6\u00C6\u00C6", "MWWWWWWWWWWWWWWW", "WMWMWMWMWMWMWMWM", "MMMMMMMMMMMMMMMW",
    "WWWWWWWWWWWWWWMW", "WWWWWWW WWWWWWWW",
};

// `length` characters of numbered words: "Station1 Station2 ..." with
// blanks, or written as one code without them, "Station_1-Station_2-...".
inline std::string TypedText(const std::string& word, size_t length, bool blanks)
{
    std::string text;
    for (int i = 1; text.size() < length; ++i)
        text += blanks ? (text.empty() ? "" : " ") + word + std::to_string(i)
                       : (text.empty() ? "" : "-") + word + "_" + std::to_string(i);
    text = text.substr(0, length);
    while (!text.empty() && text.back() == ' ')
        text.back() = 'x';
    return text;
}

// The extreme case: the widest names, and every name, the identifier and
// the comments as long as stated, with or without blanks.
inline bool FillExtremeCase(trophnet::SimulationState& s, int count, bool blanks, size_t commentLength)
{
    trophnet::ResetState();
    trophnet::InitGlobals();
    nineweb::FillNineOrganismWeb(s);
    s.Web.OrgCount = count;
    for (int i = 0; i < trophnet::kMaxOrgs; ++i)
        s.Web.OrgName[size_t(i)] = kWidestNames[i];
    s.Chem.ChemName = TypedText("Chemical", 255, blanks);
    s.Env.EnvName = TypedText("Environment", 255, blanks);
    s.Web.WebName = TypedText("Foodweb", 255, blanks);
    s.Sim.SimID = TypedText("Station", 255, blanks);
    s.Sim.SimComments = TypedText("Remark", commentLength, blanks);
    reportcases::SetDietSums(s);
    return trophnet::RunModel(s).Ok;
}

using Item = trophnet::RecordingSurface::Item;

// The printed texts with their lines joined: consecutive items of one page
// at one x in one font, each lower than the one before, are the lines of
// one text (a name that took a second line, a wrapped sentence).
struct JoinedText {
    Item First;
    std::vector<std::string> Lines;
    double LastY = 0;
};
inline bool SameFont(const trophnet::PrintFont& a, const trophnet::PrintFont& b)
{
    return a.Name == b.Name && a.Size == b.Size && a.Bold == b.Bold && a.Italic == b.Italic &&
           a.Underline == b.Underline;
}
inline std::vector<JoinedText> JoinedTexts(const std::vector<Item>& items)
{
    std::vector<JoinedText> texts;
    for (const Item& i : items) {
        if (i.Picture)
            continue;
        if (!texts.empty()) {
            JoinedText& last = texts.back();
            if (last.First.Page == i.Page && last.First.X == i.X && SameFont(last.First.Font, i.Font) &&
                last.LastY < i.Y) {
                last.Lines.push_back(i.Text);
                last.LastY = i.Y;
                continue;
            }
        }
        texts.push_back({i, {i.Text}, i.Y});
    }
    return texts;
}

// How often `text` is printed whole: from an item that begins it, the
// items at the same x in the same font that follow (other items may stand
// between, as a page label where the text goes on on a new page) give the
// rest of it line by line, a break taking only blanks.
inline int TimesWhole(const std::vector<Item>& items, const std::string& text)
{
    int whole = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& first = items[i];
        if (first.Picture || first.Text.size() < std::min<size_t>(text.size(), 6) || text.rfind(first.Text, 0) != 0)
            continue;
        size_t at = first.Text.size();
        for (size_t j = i + 1; j < items.size() && at < text.size(); ++j) {
            const Item& next = items[j];
            if (next.Picture || next.X != first.X || !SameFont(next.Font, first.Font))
                continue;
            size_t from = at;
            while (from < text.size() && text[from] == ' ')
                ++from;
            if (text.compare(from, next.Text.size(), next.Text) != 0)
                break;
            at = from + next.Text.size();
        }
        if (at == text.size())
            ++whole;
    }
    return whole;
}

// Empty when every row label of the tables (from page 2 to `lastPage`, the
// texts in italics at the margin, their lines joined) is a whole organism
// name, numbered in the matrices, and every organism labels as many rows
// as the first, at least `least`; otherwise what is wrong.
inline std::string CheckRowLabels(const std::vector<Item>& items, const trophnet::SimulationState& s, int count,
                                  int lastPage, int least)
{
    const auto unbroken = [](std::string text) {  // a name broken at its blank
        text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
        return text;
    };
    std::vector<int> rows(size_t(count), 0);
    for (const JoinedText& t : JoinedTexts(items)) {
        if (t.First.Page == 1 || t.First.Page > lastPage || !t.First.Font.Italic || t.First.X != 500)
            continue;
        std::string label;
        for (const std::string& line : t.Lines)
            label += line;
        int found = -1;
        for (int k = 0; k < count; ++k) {
            const std::string name = s.Web.OrgName[size_t(k)];
            const std::string numbered = std::to_string(k + 1) + " " + name;
            if (label == name || label == numbered ||
                (t.Lines.size() > 1 && (label == unbroken(name) || label == unbroken(numbered))))
                found = k;
        }
        if (found < 0)
            return "page " + std::to_string(t.First.Page) + ": row label \"" + label + "\"";
        ++rows[size_t(found)];
    }
    for (int k = 0; k < count; ++k)
        if (rows[size_t(k)] != rows[0] || rows[0] < least)
            return "organism " + std::to_string(k + 1) + " labels " + std::to_string(rows[size_t(k)]) +
                   " rows, the first " + std::to_string(rows[0]);
    return {};
}

// Empty when no text item meets another or a picture on its page (each as
// the box of its ink and line height); otherwise the first two that meet.
inline std::string CheckOverlaps(const std::vector<Item>& items)
{
    struct Box {
        const Item* item;
        double left, top, right, bottom;
    };
    std::vector<Box> boxes;
    for (const Item& i : items) {
        if (i.Picture) {
            boxes.push_back({&i, i.X, i.Y, i.X + i.Width, i.Y + i.Height});
            continue;
        }
        const std::string ink = i.Text.substr(0, i.Text.find_last_not_of(' ') + 1);
        if (ink.empty())
            continue;
        boxes.push_back({&i, i.X, i.Y, i.X + trophnet::NominalTextWidth(i.Font, ink),
                         i.Y + trophnet::NominalLineHeight(i.Font)});
    }
    const double tolerance = 0.5;
    for (size_t a = 0; a < boxes.size(); ++a)
        for (size_t b = a + 1; b < boxes.size(); ++b) {
            const Box& u = boxes[a];
            const Box& v = boxes[b];
            if (u.item->Page != v.item->Page)
                continue;
            if (std::min(u.right, v.right) - std::max(u.left, v.left) > tolerance &&
                std::min(u.bottom, v.bottom) - std::max(u.top, v.top) > tolerance)
                return "page " + std::to_string(u.item->Page) + " \"" + u.item->Text + "\" meets \"" +
                       v.item->Text + "\"";
        }
    return {};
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
