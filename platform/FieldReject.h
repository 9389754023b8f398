// Rejecting a box that failed a field test, the same in every dialog:
// empty it (unless the test was the empty test), give it the error
// highlight, show the test's message, give it the focus and set InputError.
// And the way back: a box's Change handling restores its normal colour.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/FieldTests.h"

namespace platform {

// The text of a line edit, a combo box (its edit text) or a text edit, as
// UTF-8; "" for any other widget.
std::string FieldText(const QWidget* box);

void RejectField(QWidget* box, trophnet::FieldTest test);

// A name the library never takes, in a box that passed its field tests:
// the box keeps its text, gets the error highlight and the focus with its
// text selected (the next keys replace it), and the warning tells why.
// InputError is left as the field check set it.
void RefuseName(QWidget* box, const std::string& message, const std::string& title);

// Back to the window background colour of a text box.
void RestoreFieldColour(QWidget* box);

// True while the box shows the error highlight (tests read this).
bool FieldHighlighted(const QWidget* box);

// A whole check over a dialog's boxes: clears InputError, runs `check` on
// the boxes' texts and rejects the failing box. Returns true when every
// box passed.
using TextCheck = std::function<std::optional<trophnet::FieldFailure>(const std::vector<std::string>&)>;
bool CheckBoxes(const std::vector<QWidget*>& boxes, const TextCheck& check);

}  // namespace platform
