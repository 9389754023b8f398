// How the dialogs read a typed number and the field tests that reject it.
// Every dialog check (chemical, environment, concentrations, food web) uses
// these, so a field gets the same verdict and message wherever it is typed.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

#include "MessageTable.h"

namespace trophnet {

// Value of a typed text: blanks, tabs and line feeds anywhere are skipped,
// then an optional sign, digits with "." as decimal point and an optional
// exponent are read up to the first character that cannot continue the
// number. No digits gives 0. A text beyond the double range gives an
// infinity (and one below it the smallest denormal), so the magnitude test
// rejects it rather than anything crashing or reading it as 0.
double LeadingNumber(const std::string& text);

// True when the whole text, blanks around it aside, is one number with "."
// as the decimal point. Never follows the locale: "2,5" and "1,000" are not
// numbers here, since their leading-number values (2 and 1) would be stored
// silently otherwise.
bool IsNumeric(const std::string& text);

// A count typed in a box: the leading number rounded to the nearest whole
// number, halves to the even neighbour, held in an unsigned byte (values
// outside 0..255 are clamped; the callers accept only 2..9).
uint8_t CountFromText(const std::string& text);

// Control: the text holds a control character (core/LibraryText.h), which
// a name read from a damaged database may bring into its box.
enum class FieldTest { Empty, Numeric, Negative, Magnitude, Zero, Fraction, LogKowRange, Control };

bool FieldFails(FieldTest test, const std::string& text);

// The first test of the list that the text fails, if any.
std::optional<FieldTest> FirstFailure(const std::string& text, std::initializer_list<FieldTest> tests);

// The first box of a dialog's check that failed, and how.
struct FieldFailure {
    int field;        // index into the texts handed to the check
    FieldTest test;   // the test it failed (gives prompt, title, clearing)
};

struct FieldMessage {
    const std::string& prompt;
    const std::string& title;
    bool clearsText;  // every rejection but the empty test empties the box
};

FieldMessage MessageFor(FieldTest test, const MessageTable& table);

// A text that holds no number, in the words a message or a confirmation
// shows it in where a number would stand: quoted with its control
// characters as codes (ShownWithControls), or MsgDbEmptyValue.
std::string NoNumberWords(const std::string& text, const MessageTable& table);

}  // namespace trophnet
