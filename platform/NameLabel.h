// Names the user typed, shown whole in the labels of a dialog, where the
// user confirms or prints them. A label keeps its designed width; a name
// too wide for one line wraps over as many lines as it needs, by the rule
// of the message boxes (TextFit.h): at its blanks, after each slash, and
// wherever a piece is still too wide. The label grows down to hold them,
// and whatever stands below it, in its frame and in the frames and the
// window around it, moves down as much while the frames and the window
// grow. Only names that need more lines than the screen can hold share
// its height and are shortened in their middle ("..." in one character);
// such a label's tool tip holds the whole name, in lines that fit the
// screen. A name that fits one line keeps the designed places, and showing
// other names puts back what earlier ones moved.
#pragma once

#include <QString>
#include <vector>

class QLabel;

namespace platform {

struct NameInLabel {
    QLabel* label;
    QString name;
};

// The names of one dialog, each in its label; the labels share what the
// screen holds. A label on a page of a tab control grows, with the frame
// around it, only as far as the page has room: the page keeps its size.
// Labels on different pages are shown one by one. Called after the dialog
// has its designed places.
void ShowNames(const std::vector<NameInLabel>& names);
void ShowName(QLabel* label, const QString& name);

// The whole name ShowNames gave `label`, as typed, whatever its lines.
QString ShownName(const QLabel* label);

// `name` followed by `tail` in a label that keeps its designed size: the
// name wraps over the label's lines and, where they cannot hold it, is
// shortened in its middle, never the tail; the tool tip then holds the
// whole text.
void ShowNameInPlace(QLabel* label, const QString& name, const QString& tail);

// A tool tip that shows `text` whole, as typed (never as markup), wrapped
// in lines that fit the screen (DesktopSize).
QString WrappedToolTip(const QString& text);

}  // namespace platform
