// The table views of the two parameter windows, as rows of the view table
// (display/TableView.h): the abiotic parameters (chemical, suspended
// particles and sediment solids, concentrations and Z values) and the food
// web parameters (volumes, feeding and biotransformation, gill and gut
// transport, respiration, feeding matrix). The windows replay them; tests
// build them from a state without a window.
//
// Every number is a stored input or a stored model result: a unit switch
// picks another stored array, never a converted value.
//
// Entry points: ChemEnviroParaViews(), OrgParaViews(), ViewsNamed(), and
// the designed sizes of the containers the views are centred in.
#pragma once

#include <vector>

#include "display/TableView.h"

namespace trophnet {

// Containers of the abiotic parameters window, twips.
namespace chemenviropara {
constexpr TwipsSize SSTab1{8175, 4215};
constexpr TwipsSize Frame3{3855, 3015};    // "Suspended Particles"
constexpr TwipsSize Frame4{3855, 3015};    // "Sediment Solids"
constexpr TwipsSize Frame1{4215, 2415};    // "Chemical Concentrations"
constexpr TwipsSize frameZVal{3495, 2415};
}  // namespace chemenviropara

// The tab control of the food web parameters window, twips: every grid is
// centred on it both ways.
namespace orgpara {
constexpr TwipsSize SSTab1{8655, 5175};
}

// In load order. loadEnviroPara has two rows (grdSusPar, then grdSedSol);
// the concentrations grid has one row per unit.
const std::vector<ViewRow>& ChemEnviroParaViews();

// In load order. The Volumes and Biotransformation views have one row per
// unit; their layout procedures take the layout part of the first unit's
// row (the layout, the names, row 0 and the unit-free column are the same
// in both units).
const std::vector<ViewRow>& OrgParaViews();

// The rows of `table` that the routine `view` builds, in order.
std::vector<const ViewRow*> ViewsNamed(const std::vector<ViewRow>& table, const char* view);

}  // namespace trophnet
