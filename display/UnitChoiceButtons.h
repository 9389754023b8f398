// The buttons of a kind-and-unit choice (display/UnitChoice.h): a kind
// array in one frame and a unit array whose pairs stand in one frame per
// kind. Reads the choice from the buttons, where alone it lives, and
// writes a choice back; while it writes, the Click handlers of the
// buttons it turns on do nothing (click() and writing() tell them), since
// the switch that writes goes on to build the view itself.
#pragma once

#include <optional>

#include "display/UnitChoice.h"
#include "display/OutputDialog.h"

namespace trophnet {

class UnitChoiceButtons {
public:
    UnitChoiceButtons(OptionArray& kinds, OptionArray& units, UnitChoice shape)
        : kinds_(kinds), units_(units), shape_(shape)
    {
    }

    UnitChoice read() const;
    // The unit buttons other than the chosen one go off first, so at no
    // time are two on.
    void write(const UnitChoice& choice);
    bool writing() const { return writing_; }

    // The Click of unit button k: false while the choice is being written
    // (the switch that writes it builds the view), else the unit and its
    // kind are on and the caller runs the switch.
    bool click(int unit);
    // The switch's first step: the unit moved under the kind that is on;
    // nothing when no kind is on.
    std::optional<UnitChoice> agree();

private:
    OptionArray& kinds_;
    OptionArray& units_;
    UnitChoice shape_;
    bool writing_ = false;
};

}  // namespace trophnet
