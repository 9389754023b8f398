// Message boxes in the program's own style numbers: 48 exclamation + OK,
// 33 question + OK/Cancel, 1 OK/Cancel without icon, 0 OK without icon.
// The answer is 1 for OK and 2 for Cancel; closing the box counts as Cancel,
// or as OK where OK is its only button.
#pragma once

#include <QString>
#include <string>

#include "platform/TextFit.h"

class QMessageBox;

namespace platform {

constexpr int MsgOK = 1;
constexpr int MsgCancel = 2;

// A style is its buttons plus its icon.
constexpr int StyleButtonsMask = 0x0F;
constexpr int StyleOkOnly = 0;
constexpr int StyleOkCancel = 1;
constexpr int StyleIconMask = 0xF0;
constexpr int StyleCritical = 16;
constexpr int StyleQuestion = 32;
constexpr int StyleExclamation = 48;
constexpr int StyleInformation = 64;

constexpr int StyleWarn = StyleExclamation | StyleOkOnly;
constexpr int StyleAsk = StyleQuestion | StyleOkCancel;

// What the user can answer at the real box of a style: OK, Cancel where
// the box has it, and what closing the box (Escape, the title bar's close)
// answers: Cancel where there is one, else OK, the box's only button. A
// box with button bits other than OK/Cancel shows OK alone. The real box
// is set up from this, and a test's scripted answer is held to it.
struct BoxChoices {
    bool hasCancel;
    int whenClosed;
};
BoxChoices ChoicesOf(int style);
// Whether the real box of `style` can answer `answer` (by a button or by
// closing it).
bool CanAnswer(int style, int answer);

// The style as a message-table text ("48", "33") or as a number.
int ShowMessage(const std::string& prompt, const std::string& styleText, const std::string& title);
int ShowMessage(const std::string& prompt, int style, const std::string& title);

// The real box for a prompt, set up but not shown. Prompts can hold names
// and paths, which show as typed, never as markup, and whole: a run too
// wide for the box wraps over its lines (FitRuns, TextFit.h).
void SetUpMessageBox(QMessageBox& box, const std::string& prompt, int style, const std::string& title);

// CR LF, LF CR and lone CR or LF become one line break each for display;
// the message table keeps its bytes.
QString DisplayText(const std::string& prompt);

// While a test's ScriptedMessages (TestSeams.h) lives, it answers in place
// of the real box.

}  // namespace platform
