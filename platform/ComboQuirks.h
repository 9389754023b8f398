// Two habits of an editable combo box that a box whose list is a choice
// (a name box over a library, a count box) must not have: it reports a
// pick from its list when the user only leaves the box or presses Enter
// with a listed text, and opening its own list takes the keyboard focus
// out of the box although the user stays in it. The wheel's habits are
// off for every control (InputHabits.h).
//
// A name box over a library is a NameListBox, which says when its list is
// about to drop down (by the mouse, Alt+Down, F4 or any other way the
// style offers) before the list is shown, so that the window can read the
// names again from the library another copy may have changed.
#pragma once

#include <QComboBox>
#include <functional>

class QFocusEvent;

namespace platform {

// Leaving the box or pressing Enter in it no longer selects the list item
// of the typed name nor reports it as picked (activated): only a pick from
// the list does. Call once the box is editable.
void PickOnlyFromList(QComboBox* box);

// True when `e`, a FocusOut of the box or of its line edit, comes from
// opening the box's own list: the user has not left the box.
bool OpensOwnList(const QComboBox* box, const QFocusEvent* e);

class NameListBox : public QComboBox {
    Q_OBJECT
public:
    explicit NameListBox(QWidget* parent = nullptr) : QComboBox(parent) {}
    // Every way of dropping the list down passes here; an empty list
    // drops down too once the hook has filled it.
    void showPopup() override;

private:
    friend void BeforeDropDown(QComboBox*, std::function<void()>);
    std::function<void()> beforeDropDown_;
};

// `reread` runs each time the list of `box`, a NameListBox, is about to
// drop down, before the list is shown. It is to leave the box's text as it
// is and report no pick.
void BeforeDropDown(QComboBox* box, std::function<void()> reread);

}  // namespace platform
