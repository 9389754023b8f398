// The table views of the food web results window, as rows of the view
// table (display/TableView.h), one table per group of pages, and the
// lookup the window's view routines use by their names.
#pragma once

#include <string_view>
#include <vector>

#include "display/TableView.h"

namespace trophnet {

// The tab control the results grids are centred in.
constexpr TwipsSize kTabResultSize{9240, 5415};

// Pages 0 and 1: fugacities, BCF and BAF, fugacity ratios, concentrations
// and amounts.
const std::vector<ViewRow>& FugacityConcentrationViews();

// Every table above, searched by the view's name; nullptr for a name that
// no table holds.
const ViewRow* FindResultsView(std::string_view name);

}  // namespace trophnet
