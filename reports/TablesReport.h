// The nine-page printed tables report of a computed simulation: its
// identification, every input and every result, as labelled text tables in
// landscape.
//
// The pages are built as data first (BuildTablesReport: pages of lines of
// items, each item at the margin or a tab column with its size and style),
// from page tables that list one row per printed line or organism-table
// column; the organism tables and the matrix tables go through one routine
// each. PrintTablesReport then prints the pages on any print surface: every
// line from x = 500, each page from y = 500, and a page whose lines would
// run past the bottom of the paper continued on a new page, the page labels
// counting the pages really printed ("Page 6 of 10"). A table or a section
// continued on a new page repeats its section heading, title and head
// lines there, and those never stand at a page's foot without the first
// line under them; a free text longer than the rest of the page (the
// comments) goes on at the top of the next. Every item is fitted to the
// room before the next item's column, or to the printable width, by the
// surface's one fitting rule; an item that takes more lines makes its row
// taller.
//
// Entry points: BuildTablesReport, PrintTablesReport, PrintTitle (both in
// one), ReportDateLine.
#pragma once

#include <string>
#include <vector>

#include "core/SimulationState.h"
#include "reports/PrintSurface.h"

namespace trophnet {

struct ReportItem {
    int Column = 0;  // 0: at the current position (the margin for a line's first item)
    double Size = 10;
    bool Italic = false;
    bool Underline = false;
    bool PageLabel = false;  // text made at printing: "Page x of y"
    bool Wrap = false;       // a free text (identifier, comments, names): may take more lines
    std::string Text;
};

struct ReportLine {
    std::vector<ReportItem> Items;  // none: a blank line
    double Size = 10;               // of a blank line
    int Table = -1;                 // the table the line belongs to, if any
    bool TableTop = false;          // its title or a head line, repeated where the table continues
    int Section = -1;               // the section heading the line stands under, if any
    bool SectionTop = false;        // the heading or a blank line after it, repeated where the section continues
};

struct ReportPage {
    std::vector<ReportLine> Lines;
    bool Labelled = false;  // its first line carries a page label
};

struct TablesReport {
    std::vector<ReportPage> Pages;
};

// The date and time stamp of page 1, when the print dialog's date box is
// ticked; the texts are the system's, taken by the caller.
struct ReportStamp {
    bool Print = false;
    std::string Date;
    std::string Time;
};

// The fixed sizes and positions of the report.
constexpr double kReportMargin = 500;  // twips, left of every line and top of every page
constexpr int kPageLabelColumn = 150;
inline const char* const kReportFace = "Arial";

TablesReport BuildTablesReport(const SimulationState& s, const ReportStamp& stamp);

// Prints the report onto a job that is open on a fresh page and leaves it
// open on the last page, in 10-point upright Arial. Returns the number of
// pages printed, or 0 when the surface failed (a page could not be added).
int PrintTablesReport(PrintSurface& surface, const TablesReport& report);

// Builds and prints in one go.
int PrintTitle(PrintSurface& surface, const SimulationState& s, const ReportStamp& stamp);

// "Date:  " date, then `gap` blanks, "Time:  " and time.
std::string ReportDateLine(const std::string& date, const std::string& time, int gap);

}  // namespace trophnet
