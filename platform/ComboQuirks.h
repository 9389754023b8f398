// Two habits of an editable combo box that a box whose list is a choice
// (a name box over a library, a count box) must not have: it reports a
// pick from its list when the user only leaves the box or presses Enter
// with a listed text, and opening its own list takes the keyboard focus
// out of the box although the user stays in it. The wheel's habits are
// off for every control (InputHabits.h).
#pragma once

class QComboBox;
class QFocusEvent;

namespace platform {

// Leaving the box or pressing Enter in it no longer selects the list item
// of the typed name nor reports it as picked (activated): only a pick from
// the list does. Call once the box is editable.
void PickOnlyFromList(QComboBox* box);

// True when `e`, a FocusOut of the box or of its line edit, comes from
// opening the box's own list: the user has not left the box.
bool OpensOwnList(const QComboBox* box, const QFocusEvent* e);

}  // namespace platform
