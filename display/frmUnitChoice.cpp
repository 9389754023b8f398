/*
 * Keeps a kind-and-unit choice in two option arrays: read() builds it from shape_ and the first
 * set button of each array, write() sets the buttons back, and click() and agree() read, adjust
 * with ClickUnit or AgreeUnitWithKind, then write.
 */
#include "frmUnitChoice.h"

namespace trophnet {

UnitChoice UnitChoiceButtons::read() const
{
    UnitChoice c = shape_;
    for (int k = 0; k < c.kinds && k < kinds_.size(); ++k)
        if (kinds_.value(k)) {
            c.kind = k;
            break;
        }
    for (int u = 0; u < c.kinds * c.unitsPerKind && u < units_.size(); ++u)
        if (units_.value(u)) {
            c.unit = u;
            break;
        }
    return c;
}

void UnitChoiceButtons::write(const UnitChoice& c)
{
    // Saved and restored rather than cleared, so a nested write leaves the flag set for the outer
    // one.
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
