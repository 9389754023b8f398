#include "PicturePages.h"

namespace trophnet {

namespace {

// One of the header's three lower lines: the optional 10-point item at the
// margin with its value at column 40, then the 12-point name pair at
// columns 75 and 110, which ends the line.
void HeaderLine(PrintSurface& surface, const char* label, const std::string& value, const char* nameLabel,
                const std::string& name)
{
    surface.CurrentX = kReportMargin;
    surface.Font.Size = 10;
    if (!value.empty()) {
        surface.Print(label, false);
        surface.PrintAtColumn(40, value, false);
    }
    surface.Font.Size = 12;
    surface.PrintAtColumn(75, nameLabel, false);
    surface.PrintAtColumn(110, name, true);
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
    surface.Print("Trophnet Model", true);
    surface.Font.Bold = false;

    HeaderLine(surface, "Simulation ID:", s.Sim.SimID, "Chemical Name:", s.Chem.ChemName);
    HeaderLine(surface, "Additional comments:", s.Sim.SimComments, "Environment Name:", s.Env.EnvName);

    surface.Font.Size = 10;
    surface.CurrentX = kReportMargin;
    if (stamp.Print)
        surface.Print(ReportDateLine(stamp.Date, stamp.Time, 4), false);
    surface.Font.Size = 12;
    surface.PrintAtColumn(75, "Trophnet Name:", false);
    surface.PrintAtColumn(110, s.Web.WebName, true);
}

bool PrintDiagramPage(PrintSurface& surface, const SimulationState& s, const ReportStamp& stamp, bool newPage,
                      const PrintPicture& diagram)
{
    if (!StartPage(surface, newPage))
        return false;
    PrintPictureHeader(surface, s, stamp);
    surface.PaintPicture(diagram, kDiagramPictureLeft, kDiagramPictureTop, kDiagramPictureWidth, kDiagramPictureHeight);
    return !surface.Failed();
}

bool PrintChartPage(PrintSurface& surface, const SimulationState& s, const ReportStamp& stamp, bool newPage,
                    const PrintPicture& fugacityChart, const PrintPicture& concentrationChart)
{
    if (!StartPage(surface, newPage))
        return false;
    PrintPictureHeader(surface, s, stamp);
    surface.PaintPicture(fugacityChart, kChartPictureLeft, kFugacityChartTop, kChartPictureWidth, kChartPictureHeight);
    surface.PaintPicture(concentrationChart, kChartPictureLeft, kConcentrationChartTop, kChartPictureWidth, kChartPictureHeight);
    return !surface.Failed();
}

}  // namespace trophnet
