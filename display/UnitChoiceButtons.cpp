/*
 * Holds no choice of its own: read() rebuilds it from the buttons that are on, click() and agree()
 * apply a UnitChoice rule to it, and write() puts it back. The writing_ flag is saved and restored
 * around each write, and it makes click() refuse while the buttons are being set.
 */
#include "UnitChoiceButtons.h"

namespace trophnet {

UnitChoice UnitChoiceButtons::read() const
{
    UnitChoice c = shape_;
    if (const int k = kinds_.firstOn(c.kinds); k >= 0)
        c.kind = k;
    if (const int u = units_.firstOn(c.kinds * c.unitsPerKind); u >= 0)
        c.unit = u;
    return c;
}

void UnitChoiceButtons::write(const UnitChoice& c)
{
    const bool outer = writing_;
    writing_ = true;
    for (int u = 0; u < units_.size(); ++u)
        if (u != c.unit)
            units_.setValue(u, false);
    if (c.unit >= 0)
        units_.setValue(c.unit, true);
    if (c.kind >= 0)
        kinds_.setValue(c.kind, true);
    writing_ = outer;
}

bool UnitChoiceButtons::click(int unit)
{
    if (writing_)
        return false;
    UnitChoice c = read();
    ClickUnit(c, unit);
    write(c);
    return true;
}

std::optional<UnitChoice> UnitChoiceButtons::agree()
{
    UnitChoice c = read();
    if (c.kind < 0)
        return std::nullopt;
    AgreeUnitWithKind(c);
    write(c);
    return c;
}

}  // namespace trophnet
