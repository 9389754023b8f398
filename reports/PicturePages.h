// The diagram page and the chart page of a print run: each one landscape
// page with the picture-page header (the title, then three lines of an
// optional item on the left, identifier, comments and date, beside the
// chemical, environment and food web names in 12 point) and its pictures
// at their designed places and sizes. Every header item is fitted by the
// surface's one rule: the identifier, comments and names wrap within the
// printable width, and a header so grown that it would reach the pictures
// goes on below them, or on a page of its own where there is no room
// below. The pictures themselves come from the caller, so the pages print
// the same on a recorder as on a printer.
//
// Entry points: PrintPictureHeader, PrintDiagramPage, PrintChartPage.
#pragma once

#include "core/SimulationState.h"
#include "reports/PrintSurface.h"
#include "reports/TablesReport.h"

namespace trophnet {

// Where the pictures stand on their pages, in twips.
constexpr double kDiagramPictureLeft = 1500, kDiagramPictureTop = 3000;
constexpr double kDiagramPictureWidth = 11175, kDiagramPictureHeight = 6135;
constexpr double kChartPictureLeft = 750, kChartPictureWidth = 12885, kChartPictureHeight = 4500;
constexpr double kFugacityChartTop = 2000, kConcentrationChartTop = 6700;

// The header from the top of the current page; the stamp's texts are taken
// by the caller right before (the date line is the time of printing).
void PrintPictureHeader(PrintSurface& surface, const SimulationState& s, const ReportStamp& stamp);

// Each page starts a new page first when something was printed before it
// in the run (`newPage`), so a run never has a blank page; a header's page
// of its own follows its picture page. False when a new page could not be
// added.
bool PrintDiagramPage(PrintSurface& surface, const SimulationState& s, const ReportStamp& stamp, bool newPage,
                      const PrintPicture& diagram);
bool PrintChartPage(PrintSurface& surface, const SimulationState& s, const ReportStamp& stamp, bool newPage,
                    const PrintPicture& fugacityChart, const PrintPicture& concentrationChart);

}  // namespace trophnet
