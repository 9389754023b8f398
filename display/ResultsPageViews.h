// What the food web results window's pages 2 to 6 (Z values, rate
// constants, D values, fluxes, balance matrix) need besides their views
// (RatesFluxesBalanceViews in display/ResultsViews.h): the page each grid
// stands on, the option frames of those pages, the explanation under the
// mass balance check and the shapes of the two kind-and-unit choices.
//
// Entry points: ResultsPageOf(grid), ResultsPageFrames(), MassCheckExplanation,
// RateChoice(), FluxChoice().
#pragma once

#include <string_view>
#include <vector>

#include "display/TableView.h"
#include "display/UnitChoice.h"

namespace trophnet {

// The tab index of the page a grid of pages 2 to 6 stands on; -1 for any
// other name.
int ResultsPageOf(std::string_view grid);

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
