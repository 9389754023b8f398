// The table views of the food web results window's pages 2 to 6 (Z values,
// rate constants, D values, fluxes, balance matrix) as rows of the view
// table, looked up by the name of the routine that builds them, and the
// option frames that stand on those pages. The window only replays them;
// tests lay every view out without a window.
//
// Entry points: ResultsPageViews(), ResultsPageView(name), ResultsPageFrames(),
// MassCheckExplanation, the two UnitChoice shapes.
#pragma once

#include <string_view>
#include <vector>

#include "display/TableView.h"
#include "display/UnitChoice.h"

namespace trophnet {

// The tab control the views are placed in, in twips.
constexpr TwipsSize kResultsTabSize{9240, 5415};

struct PageView {
    int page = 0;  // tab index
    ViewRow row;
};

// Every view of pages 2 to 6, in the order the window's method list names
// them. The rate constant views are whole rows; the window writes their
// layout part (layoutRateUp, layoutRateRem) and their values part
// (loadRateUpH, ...) separately.
const std::vector<PageView>& ResultsPageViews();

// The row of the view built by the routine `name` ("loadSpecFluxG"); an
// unknown name is a programming error and gives an empty row that names no
// grid, so showing it does nothing.
const ViewRow& ResultsPageView(std::string_view name);

// A frame of option buttons on one of the pages, placed in the tab control.
struct PageFrame {
    int page = 0;
    const char* name = "";
    int left = 0, top = 0, width = 0, height = 0;
};
const std::vector<PageFrame>& ResultsPageFrames();

// The three lines under the mass balance check: the first break is CR LF,
// the second LF CR.
extern const char* const MassCheckExplanation;

// Page 3: two kinds (uptake, removal), units 1/h and 1/d under each.
inline UnitChoice RateChoice() { return UnitChoice{2, 2}; }
// Page 5: three kinds (uptake, removal, species-to-species), units mol/hour
// and micro-g/d under each.
inline UnitChoice FluxChoice() { return UnitChoice{3, 2}; }

}  // namespace trophnet
