#include "PicturePages.h"

#include <algorithm>
#include <initializer_list>

namespace trophnet {

namespace {

// An item at a column, fitted to the room up to the printable width (the
// free texts wrap there) or, for a label, up to the next item's column.
void AtColumn(PrintSurface& surface, int column, const std::string& text, int nextColumn, bool endLine)
{
    const double x = surface.ColumnX(column);
    const bool wrap = nextColumn == 0;
    const double room = wrap ? surface.RoomToEdge(x) : surface.RoomBefore(x, nextColumn);
    surface.PrintAtColumnWithin(column, text, room, wrap, endLine);
}

// The 12-point name pair at columns 75 and 110, which ends the line.
void NamePair(PrintSurface& surface, const char* nameLabel, const std::string& name)
{
    surface.Font.Size = 12;
    AtColumn(surface, 75, nameLabel, 110, false);
    AtColumn(surface, 110, name, 0, true);
}

// One of the header's three lower lines: the optional 10-point item at the
// margin with its value at column 40, then the name pair. A value that
// passes column 75 sends the pair to the next line, as the tab rule does.
void HeaderLine(PrintSurface& surface, const char* label, const std::string& value, const char* nameLabel,
                const std::string& name)
{
    surface.CurrentX = kReportMargin;
    surface.Font.Size = 10;
    if (!value.empty()) {
        surface.PrintWithin(label, surface.RoomBefore(kReportMargin, 40), false, false);
        AtColumn(surface, 40, value, 0, false);
    }
    NamePair(surface, nameLabel, name);
}

bool StartPage(PrintSurface& surface, bool newPage)
{
    if (newPage && !surface.NewPage())
        return false;
    surface.SetLandscape();
    return !surface.Failed();
}

}  // namespace

void PrintPictureHeader(PrintSurface& surface, const SimulationState& s, const ReportStamp& stamp)
{
    // The header sets no face of its own; a page printed first in its run
    // takes the report's face rather than the device's default.
    if (surface.Font.Name.empty())
        surface.Font.Name = kReportFace;
    surface.Font.Italic = false;
    surface.Font.Underline = false;

    surface.Font.Bold = false;
    surface.CurrentY = kReportMargin;
    surface.CurrentX = kReportMargin;
    surface.Font.Size = 14;
    surface.Font.Bold = true;
    surface.PrintWithin("Trophnet Model", surface.RoomToEdge(kReportMargin), true, true);
    surface.Font.Bold = false;

    HeaderLine(surface, "Simulation ID:", s.Sim.SimID, "Chemical Name:", s.Chem.ChemName);
    HeaderLine(surface, "Additional comments:", s.Sim.SimComments, "Environment Name:", s.Env.EnvName);

    surface.Font.Size = 10;
    surface.CurrentX = kReportMargin;
    if (stamp.Print)
        surface.PrintWithin(ReportDateLine(stamp.Date, stamp.Time, 4), surface.RoomToEdge(kReportMargin), true,
                            false);
    NamePair(surface, "Trophnet Name:", s.Web.WebName);
}

namespace {

struct PlacedPicture {
    const PrintPicture& Picture;
    double Left, Top, Width, Height;
};

// The pictures at their designed places and sizes under the header. A
// header that would reach their top (long identifiers, comments or names)
// goes on below the lowest picture, and what does not fit there on a page
// of its own; the pictures never move or shrink for it.
bool PrintPicturePage(PrintSurface& surface, const SimulationState& s, const ReportStamp& stamp, bool newPage,
                      std::initializer_list<PlacedPicture> pictures)
{
    if (!StartPage(surface, newPage))
        return false;
    double top = surface.PageHeight(), bottom = 0;
    for (const PlacedPicture& p : pictures) {
        top = std::min(top, p.Top);
        bottom = std::max(bottom, p.Top + p.Height);
    }
    const auto paint = [&] {
        for (const PlacedPicture& p : pictures)
            surface.PaintPicture(p.Picture, p.Left, p.Top, p.Width, p.Height);
    };
    MeasuringSurface measure(surface);
    measure.Font = surface.Font;
    PrintPictureHeader(measure, s, stamp);
    if (measure.CurrentY <= top + 0.01) {
        PrintPictureHeader(surface, s, stamp);
        paint();
        return !surface.Failed();
    }

    paint();
    bool belowPictures = false;
    surface.TextBottom = top;
    surface.OnTextBottom = [&] {
        surface.TextBottom = 0;
        if (!belowPictures) {
            belowPictures = true;
            surface.CurrentY = bottom + surface.LineHeight();
            if (surface.CurrentY + surface.LineHeight() <= surface.PageHeight())
                return;
        }
        if (surface.NewPage()) {
            surface.SetLandscape();
            surface.CurrentY = kReportMargin;
        }
    };
    PrintPictureHeader(surface, s, stamp);
    surface.OnTextBottom = nullptr;
    surface.TextBottom = 0;
    return !surface.Failed();
}

}  // namespace

bool PrintDiagramPage(PrintSurface& surface, const SimulationState& s, const ReportStamp& stamp, bool newPage,
                      const PrintPicture& diagram)
{
    return PrintPicturePage(surface, s, stamp, newPage,
                            {{diagram, kDiagramPictureLeft, kDiagramPictureTop, kDiagramPictureWidth,
                              kDiagramPictureHeight}});
}

bool PrintChartPage(PrintSurface& surface, const SimulationState& s, const ReportStamp& stamp, bool newPage,
                    const PrintPicture& fugacityChart, const PrintPicture& concentrationChart)
{
    return PrintPicturePage(surface, s, stamp, newPage,
                            {{fugacityChart, kChartPictureLeft, kFugacityChartTop, kChartPictureWidth,
                              kChartPictureHeight},
                             {concentrationChart, kChartPictureLeft, kConcentrationChartTop, kChartPictureWidth,
                              kChartPictureHeight}});
}

}  // namespace trophnet
