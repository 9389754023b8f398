// Texts of any length made to fit a width: runs without blanks given places
// where they may wrap, and a name shortened in its middle only when even
// its wrapped lines would not fit the height it may take. Message boxes and
// the dialogs that show a name the user typed (NameLabel.h) fit their texts
// by these rules alone.
#pragma once

#include <QString>
#include <QStringList>

class QFont;
class QFontMetrics;

namespace platform {

// `text` with every run without blanks that is wider than `widest` pixels
// given places where it may wrap (a zero-width space, U+200B, after each
// slash or backslash, and wherever a piece between them would still be too
// wide), so that it wraps over lines of at most `widest` and shows whole.
// The other words, the blanks and the line breaks stay as they are.
QString WrapRuns(const QString& text, const QFontMetrics& metrics, int widest);

// WrapRuns for a message box: only a run longer than kMostWrappedLines
// such lines is first shortened in its middle ("..." in one character). A
// box's prompt is set through it, so a name or a path of any length leaves
// the rest readable.
constexpr int kMostWrappedLines = 16;
QString FitRuns(const QString& text, const QFontMetrics& metrics, int widest);

// The text as the user reads it: `shown` without the wrap places that
// WrapRuns or FitRuns gave it.
QString WithoutWrapPlaces(const QString& shown);

// The height, in pixels, that `text` takes as a label lays out plain text
// wrapped at its words in lines of `width`.
int WrappedHeight(const QString& text, const QFontMetrics& metrics, int width);

// The lines `text` takes in `font` as plain text wrapped in lines of
// `width` (WrapRuns first), each as typed, without its wrap places or the
// line break it ends in, and no wider than `width` with the blanks it ends
// in (but for a word alone on its line): put together, they are `text`
// without its line breaks.
QStringList WrappedLines(const QString& text, const QFont& font, int width);

// `name` followed by `tail` (words that must stay whole, such as the end of
// a sentence; may be empty) as wrapped plain text in lines of `width`: the
// name whole where its lines fit in `height`, otherwise shortened in its
// middle ("..." in one character) as little as the height needs.
struct FittedName {
    QString text;  // with its wrap places
    bool shortened = false;
};
FittedName FitName(const QString& name, const QString& tail, const QFontMetrics& metrics, int width, int height);

}  // namespace platform
