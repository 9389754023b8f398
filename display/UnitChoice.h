// A choice of a kind (uptake, removal, ...) and a unit where each kind has
// its own pair of unit buttons, standing in a frame of its own under the
// kind's button. The toolkit keeps one button on per frame; these two rules
// keep one unit button on across all the frames, and always one of the
// pair under the kind that is on.
//
// Unit buttons are numbered kind * unitsPerKind + place, so place 0 of
// every pair is the same unit (per hour, mol/hour) and place 1 the other.
#pragma once

namespace trophnet {

struct UnitChoice {
    int kinds = 0;
    int unitsPerKind = 0;
    int kind = -1;  // the kind button that is on, -1 for none
    int unit = -1;  // the unit button that is on, -1 for none

    int place() const { return unit < 0 ? -1 : unit % unitsPerKind; }
};

// The view switch's first step: when the unit that is on belongs to another
// kind, the unit at the same place under the kind that is on takes over, so
// switching the kind keeps the unit. Nothing changes when no kind is on.
void AgreeUnitWithKind(UnitChoice& choice);

// A click on unit button k: that button is the one unit on, and the kind it
// stands under is on too; a unit clicked under another kind switches the
// kind as well.
void ClickUnit(UnitChoice& choice, int unit);

}  // namespace trophnet
