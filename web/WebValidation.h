// The food web validation CheckFields as a rule over the texts of an
// editor's boxes (frmOrgProp and frmNewOrg share it): web name, every
// visible diet cell, each predator's diet total rounded through FormatValue
// after every addition, then organism by organism its name, ten numeric
// boxes and respiration total. It stops at the first failure and says
// which box failed, how, and which tab shows it; the window applies the
// rejection (empty, highlight, tab, focus, message) in the order given.
//
// Entry points: CheckFields, and DietTotals for the store of a web.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/FieldTests.h"
#include "core/SimulationState.h"
#include "web/WebFile.h"

namespace trophnet {

// The longest organism name, in characters.
constexpr size_t kMaxOrgNameLength = 16;

enum class CheckTarget {
    None,         // the web passed
    OrgCount,     // count box text outside 2..9 (the count boxes never allow it)
    WebName,      // the web name box (empty); not emptied, tab unchanged
    DietCell,     // txtOrg{column}(row)
    DietColumn,   // the column's cells txtOrg{column}(0..N-1), all emptied
    OrgName,      // txtOrgName(org): empty (test Empty) or longer than kMaxOrgNameLength
    OrgField,     // a numeric organism box: field, org
    Respiration,  // txtRespWatSed(org) and txtRespSedWat(org), water first
};

struct CheckResult {
    bool passed = true;
    CheckTarget target = CheckTarget::None;
    uint8_t count = 0;     // N used
    int org = -1;          // organism index (OrgName, OrgField, Respiration)
    int row = -1;          // prey row (DietCell)
    int column = 0;        // predator column K, 1..9 (DietCell, DietColumn)
    OrgField field = OrgField::Name;   // OrgField: which box
    std::optional<FieldTest> test;     // DietCell, OrgField, and OrgName when empty
    bool nameTooLong = false;          // OrgName: more than kMaxOrgNameLength characters
    // Tab selected when the validation ends: 0 for the feeding matrix,
    // org + 1 for an organism (N after a pass), -1 when the web name failed
    // (the selected tab does not change).
    int tab = -1;
    bool clearText = false;      // the failing box(es) are emptied first
    bool messageFirst = false;   // message box before the focus (magnitude, fraction)
    std::string prompt;          // shown with MsgStyleWarn
    std::string title;
    // Each predator's diet total (index K - 1), summed once every shown
    // diet cell passed its own tests, whatever failed later.
    bool dietSummed = false;
    std::array<float, kMaxOrgs> dietSum{};
};

// Each predator column's diet total over the prey rows 0 to n - 1, hidden
// columns included, rounded after every addition to the decimals its
// display shows and held in single precision. `overflow`, when given,
// marks the columns whose total left the single range.
std::array<float, kMaxOrgs> DietTotals(const WebBoxTexts& boxes, int n,
                                       std::array<bool, kMaxOrgs>* overflow = nullptr);

// Runs the validation over `boxes` (WebName, OrgCount, the organism boxes
// and all 81 diet cells) with N the count parse of boxes.OrgCount.
// Writes into `state`: Edit.InputError false at the start and true on a
// failure (set before the window applies the rejection: the rejection's
// emptying runs Change handlers that only restore colours, which the
// highlight then overrides); Edit.MatrixError false (the window sets it
// true itself while it empties a failing column, and false afterwards).
// N goes into the result's count, for the window to shape itself by; the
// validation writes nothing else outside `state`. The diet totals go into the
// result, not into Web.DietSum: the check sums shown with a simulation
// belong to the web it holds, which a refused or cancelled editor, or a
// new web never accepted, did not change; the store that writes the web
// writes its totals. A column total that leaves the single range (hidden
// cells near 3E+38) fails the column like any total other than 0 or 1.
CheckResult CheckFields(const WebBoxTexts& boxes, SimulationState& state);
CheckResult CheckFields(const WebBoxTexts& boxes);  // on TheState()

}  // namespace trophnet
