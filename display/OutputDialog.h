// What the output windows share: the frame without a title bar, the title
// strip, centring on the screen, O&K (the default button; Enter, and Esc
// where it is also the cancel button, press it) which hides and unloads
// the window, &Help which opens the window's help topic over it, the
// table-view grids and the option-button choices.
//
// The main window opens an output window through CreateOutputWindow and
// moves the focus on along its output buttons once it has closed
// (frmMain::openOutput), so a window here never reaches into it.
#pragma once

#include <QRect>
#include <QString>
#include <functional>
#include <vector>

#include "display/TableView.h"
#include "display/ViewGrid.h"
#include "platform/VbDialog.h"

class QGroupBox;
class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;

namespace platform {
class TabControl;
}

namespace trophnet {

struct OutputWindowDesign {
    const char* objectName = "";
    int width = 0, height = 0;   // client area, twips
    const char* title = "";      // the title strip's caption
    int titleWidth = 0;
    int okLeft = 0, okTop = 0;   // both buttons 1095 x 375
    int helpLeft = 0, helpTop = 0;
    bool escapeCloses = true;    // OK is the cancel button too
    const char* helpTitle = "";  // "Help - Food Web Results"
    const char* helpFile = "";   // "\\HelpFile\\Results.rtf"
    bool secondViewer = false;   // frmHelp2 instead of frmHelp
};

class OutputDialog : public platform::VbDialog {
    Q_OBJECT
public:
    OutputDialog(const OutputWindowDesign& design, QWidget* parent);

    // Captions the title strip and centres the window; subclasses build
    // their views after calling it, then end with focusOK().
    void load() override;

    QLabel* lblTitle = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdHelp = nullptr;

    // A grid whose views are placed in `container` (a tab control or a
    // frame: the parent or one of its ancestors) of the designed size.
    ViewGrid* addGrid(const char* name, QWidget* parent, QWidget* container, TwipsSize containerSize);
    ViewGrid* grid(const char* name) const;

    // Builds the view from the simulation state: the labels it sets, then
    // its grid. A grid or label the window does not hold is a fault of the
    // view table: platform::NameNotFound names it, and the view goes on
    // without it.
    void showView(const ViewRow& row, ViewPart part = ViewPart::Whole);

    // Where a view of `table` fits its tab control in neither face, the
    // tab control widens to the right, and the window with it, as far as
    // the view needs in the narrower face, within the smallest screen the
    // windows are laid out for: the title strip widens with the window, and
    // OK and Help keep their distance from its right edge. Run before the
    // views are built, over every view the window can show, so the window
    // keeps one width while it is open. Returns the pixels it widened by.
    int widenForViews(const std::vector<ViewRow>& table);

    // FitLabel for a heading of the window, which the window widens for,
    // as widenForViews widens it, where the heading's lines would take it
    // past the screen's height. Only a heading too long for the screen
    // even then is shortened in its middle ("..." in one character), as
    // little as the screen needs; its tool tip holds it whole.
    void fitHeading(QLabel& label);

public slots:
    void cmdOK_Click();
    void cmdHelp_Click();
    void reject() override;

protected:
    // The focus on OK, as when the window opens.
    void focusOK();

private:
    void widenBy(int pixels);

    OutputWindowDesign design_;
    int widened_ = 0;  // pixels the window stands wider than designed
    int atLeast_ = 0;  // pixels its heading needs it wider
};

// The smallest screen the windows are laid out for, in pixels: no window
// grows past it.
constexpr int kSmallestScreenWidth = 1366;
constexpr int kSmallestScreenHeight = 768;

// The bold OK and Help buttons of the results windows, 1095 x 375 twips.
QPushButton* BoldButton(QWidget* parent, const char* name, const QString& caption, int left, int top);

// A place given relative to a whole tab control, in twips, as a geometry
// on one of its pages.
QRect OnTabPage(const platform::TabControl* tab, int left, int top, int width, int height);
// A named frame and a named label on `page` of `tab`, placed as OnTabPage
// places them.
QGroupBox* AddTabPageFrame(QWidget* page, const platform::TabControl* tab, const char* name, int left, int top, int width,
                           int height, const QString& caption = QString());
QLabel* AddTabPageLabel(QWidget* page, const platform::TabControl* tab, const char* name, int left, int top, int width,
                        int height);

// A single-line label whose text is wider than its designed width grows
// to it, within its window: to the right (both ways when centred), and
// to the left only as far as the window's edge needs. A text longer than
// the window is wide takes further lines, broken as a message box breaks
// its text (at blanks, after each slash, and wherever a piece is still too
// wide: TextFit.h); the label grows down by as many lines, and
// the controls below it, and the window that holds them, move down by as
// much. One that fits keeps its designed place and size.
void FitLabel(QLabel& label);

// The width an option button needs to show its whole caption: the round
// mark, the gap after it and the caption's letters, in pixels.
int CaptionWidth(const QRadioButton& button);

// The option buttons of one choice, as one array even where they stand in
// several frames. A button's Click runs when it turns on, by the user or
// by the program, and not when a button that is on already is turned on
// again; turning a button off works across frames too.
//
// The array is one exclusive button group of its own: the toolkit's rule
// of one button on per frame counts the buttons of frames nested in the
// frame as well, so a kind button standing over its unit frames would let
// itself be clicked or spaced off. In the group a click, Space or an arrow
// key leaves exactly one button of the array on, whatever frames hold it.
class OptionArray {
public:
    explicit OptionArray(const char* name) : name_(name) {}

    // Button `index` ("name_index") in `frame`, placed in twips.
    QRadioButton* add(int index, QWidget* frame, const QString& caption, int left, int top, int width,
                      int height);
    QRadioButton* operator[](int index) const { return buttons_.at(static_cast<size_t>(index)); }
    int size() const { return static_cast<int>(buttons_.size()); }

    bool value(int index) const;
    void setValue(int index, bool on);
    // The first of buttons 0 to count - 1 that is on; -1 when none is.
    int firstOn(int count) const;

    // The Click handler of the array, given the index of the button.
    void onClick(QObject* context, std::function<void(int)> handler);

private:
    const char* name_;
    std::vector<QRadioButton*> buttons_;
    QButtonGroup* group_ = nullptr;  // owned by the first button's frame
};

}  // namespace trophnet
