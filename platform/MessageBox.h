// Message boxes in the program's own style numbers: 48 exclamation + OK,
// 33 question + OK/Cancel, 1 OK/Cancel without icon, 0 OK without icon.
// The answer is 1 for OK and 2 for Cancel; closing the box counts as Cancel.
#pragma once

#include <QString>
#include <string>

class QFontMetrics;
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

// The style as a message-table text ("48", "33") or as a number.
int ShowMessage(const std::string& prompt, const std::string& styleText, const std::string& title);
int ShowMessage(const std::string& prompt, int style, const std::string& title);

// The real box for a prompt, set up but not shown. Prompts can hold names
// and paths, which show as typed, never as markup.
void SetUpMessageBox(QMessageBox& box, const std::string& prompt, int style, const std::string& title);

// CR LF, LF CR and lone CR or LF become one line break each for display;
// the message table keeps its bytes.
QString DisplayText(const std::string& prompt);

// `text` with every run without blanks that is wider than `widest` pixels
// given places where it may wrap (a zero-width space, U+200B, after each
// slash or backslash, and wherever a piece between them would still be too
// wide), so that it wraps over lines of at most `widest` and shows whole.
// Only a run longer than kMostWrappedLines such lines is first shortened
// in its middle ("..." in one character). The other words, the blanks and
// the line breaks stay as they are. A box's prompt is set through it, so a
// name or a path of any length leaves the rest readable.
constexpr int kMostWrappedLines = 16;
QString FitRuns(const QString& text, const QFontMetrics& metrics, int widest);
// The text as the user reads it: `shown` without the wrap places FitRuns
// gave it.
QString WithoutWrapPlaces(const QString& shown);

// While a test's ScriptedMessages (TestSeams.h) lives, it answers in place
// of the real box.

}  // namespace platform
