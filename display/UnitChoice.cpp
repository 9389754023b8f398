/*
 * Moves the chosen unit under the chosen kind, or sets the kind from a clicked unit.
 */
#include "UnitChoice.h"

namespace trophnet {

void AgreeUnitWithKind(UnitChoice& c)
{
    if (c.kind < 0 || c.unit < 0 || c.unit / c.unitsPerKind == c.kind)
        return;
    // With two units per kind, unit 1 under kind 1 becomes unit 3.
    c.unit = c.kind * c.unitsPerKind + c.place();
}

void ClickUnit(UnitChoice& c, int unit)
{
    if (unit < 0 || unit >= c.kinds * c.unitsPerKind)
        return;
    c.unit = unit;
    c.kind = unit / c.unitsPerKind;
}

}  // namespace trophnet
