#include "PicturePages.h"

#include <algorithm>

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

// Where a page's pictures stand: at their designed top, unless the header
// reaches lower (wrapped identifiers, comments or names), which moves them
// down as far; moved pictures that would then pass the printable height
// are scaled down, width and height alike, to end at it.
struct PicturePlace {
    double Top = 0;
    double Scale = 1;
};

PicturePlace PlacePictures(const PrintSurface& surface, double designedTop, double designedHeight)
{
    PicturePlace place{std::max(designedTop, surface.CurrentY), 1};
    if (place.Top > designedTop && place.Top + designedHeight > surface.PageHeight())
        place.Scale = std::max(0.0, surface.PageHeight() - place.Top) / designedHeight;
    return place;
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

bool PrintDiagramPage(PrintSurface& surface, const SimulationState& s, const ReportStamp& stamp, bool newPage,
                      const PrintPicture& diagram)
{
    if (!StartPage(surface, newPage))
        return false;
    PrintPictureHeader(surface, s, stamp);
    const PicturePlace at = PlacePictures(surface, kDiagramPictureTop, kDiagramPictureHeight);
    surface.PaintPicture(diagram, kDiagramPictureLeft, at.Top, kDiagramPictureWidth * at.Scale,
                         kDiagramPictureHeight * at.Scale);
    return !surface.Failed();
}

bool PrintChartPage(PrintSurface& surface, const SimulationState& s, const ReportStamp& stamp, bool newPage,
                    const PrintPicture& fugacityChart, const PrintPicture& concentrationChart)
{
    if (!StartPage(surface, newPage))
        return false;
    PrintPictureHeader(surface, s, stamp);
    const double height = kConcentrationChartTop + kChartPictureHeight - kFugacityChartTop;
    const PicturePlace at = PlacePictures(surface, kFugacityChartTop, height);
    const double width = kChartPictureWidth * at.Scale, chartHeight = kChartPictureHeight * at.Scale;
    surface.PaintPicture(fugacityChart, kChartPictureLeft, at.Top, width, chartHeight);
    surface.PaintPicture(concentrationChart, kChartPictureLeft,
                         at.Top + (kConcentrationChartTop - kFugacityChartTop) * at.Scale, width, chartHeight);
    return !surface.Failed();
}

}  // namespace trophnet
