// The buttons of a kind-and-unit choice (display/UnitChoice.h): a kind
// array in one frame and a unit array whose pairs stand in one frame per
// kind. Reads the choice from the buttons, where alone it lives, and
// writes a choice back; while it writes, the Click handlers of the
// buttons it turns on are to do nothing (writing() tells them), since the
// switch that writes goes on to build the view itself.
#pragma once

#include "display/UnitChoice.h"
#include "display/frmOutputDialog.h"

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

private:
    OptionArray& kinds_;
    OptionArray& units_;
    UnitChoice shape_;
    bool writing_ = false;
};

}  // namespace trophnet
