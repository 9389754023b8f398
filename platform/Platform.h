// The thin layer between the windows and Qt: program folder and
// case-insensitive paths, desktop size and centring, the hourglass, icons,
// VB colours and twips, fonts, the dialog frame. Every facility a test must
// control has a seam here (see TestSeams.h for the scripted ones).
#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>
#include <utility>

#include "core/TestSeam.h"
#include "platform/Twips.h"

class QWidget;

namespace platform {

// --- Program folder and paths ---------------------------------------------

// The model library's record of the program folder (core/SimulationState.h),
// as the windows use it: main() sets it to the executable's folder.
QString ProgramFolder();
void SetProgramFolder(const QString& folder);

// Resolves a path relative to the program's folder, matching every folder
// and file name without regard to letter case and taking "/" or "\" as
// separator ("HelpFile\DbOps.rtf" and "/helpfile/DBOps.rtf" find the same
// file). Components that exist nowhere are kept as written, so a caller
// that opens the result gets an ordinary "not found".
QString ResolvePath(const QString& relative);

// --- Screen ------------------------------------------------------------------

// The desktop size in pixels (the primary screen), unless a test set one.
QSize DesktopSize();

// Tests only: DesktopSize() is `size` for as long as this lives (an empty
// size: the screen's).
class DesktopSizeForTests : private trophnet::SeamGuard<QSize> {
public:
    explicit DesktopSizeForTests(const QSize& size);
};

void CenterOnScreen(QWidget* window);

// --- Pointer -----------------------------------------------------------------

// Shows the hourglass for as long as it lives; the pointer comes back on
// every path out of the scope, exceptions included.
class HourglassGuard {
public:
    HourglassGuard();
    ~HourglassGuard();
    HourglassGuard(const HourglassGuard&) = delete;
    HourglassGuard& operator=(const HourglassGuard&) = delete;

private:
    bool active_ = false;
};

// For waits that span events (the start-up screen's timer). Balanced pairs.
void ShowHourglass();
void RestorePointer();
bool HourglassShown();

// --- Pictures, colours, units, fonts -----------------------------------------

// A picture from a file under the program's folder ("Images/Check.ico").
// A missing or unreadable file gives an empty picture, never a failure.
QPixmap LoadPicture(const QString& relativePath);

// VB colour constants are written &HBBGGRR.
QColor VbColor(uint32_t bgr);
constexpr uint32_t TitleStripColor = 0x404000;
constexpr uint32_t ErrorHighlightColor = 0xC0C000;
constexpr uint32_t HelpStripColor = 0x808080;

// A caption with a unit: "{3}" becomes the superscript three
// (core/UnitText.h), as in "mol/m{3}".
QString UnitCaption(const char* text);

// A rectangle in twips as pixels (Twips.h: 15 twips a pixel).
QRect TwipsRect(int left, int top, int width, int height);

// A new control of class W in `parent`, with the object name the tests
// find it by, at a rectangle in pixels (a place already worked out, such
// as one on a tab page). `args` go to W's constructor before the parent: a
// label's text, a button's caption, a frame's title.
template <class W, class... Args>
W* NamedWidget(QWidget* parent, const QString& objectName, const QRect& geometry, Args&&... args)
{
    auto* w = new W(std::forward<Args>(args)..., parent);
    w->setObjectName(objectName);
    w->setGeometry(geometry);
    return w;
}

// The same at a rectangle in twips.
template <class W, class... Args>
W* NamedWidget(QWidget* parent, const QString& objectName, int left, int top, int width, int height,
               Args&&... args)
{
    return NamedWidget<W>(parent, objectName, TwipsRect(left, top, width, height), std::forward<Args>(args)...);
}

// The room a window keeps between its edge and what grows inside it, and
// the room kept between a window and the screen's edge.
constexpr int kWindowEdgeTwips = 120;

// The faces the windows were designed with ("MS Sans Serif", "Arial",
// "Times New Roman") map to installed ones (DejaVu, Liberation).
void InstallFontSubstitutions();
QFont VbFont(const QString& family, double points, bool bold = false);

// The face the dialogs were designed in, and the size of their text.
inline const char* const kDialogFaceName = "MS Sans Serif";
constexpr double kDialogPoints = 8.25;
// The dialog face at the dialogs' size.
QFont DialogFont(bool bold = false);
// The dialog face at another size (titles, headings).
QFont DialogFaceFont(double points, bool bold = false);

// --- Faults of the program ---------------------------------------------------

// A lookup by a name that the program itself wrote (a view, a frame, a
// grid, a label) found nothing. Says so as a critical message naming what
// was looked for, and the caller goes on without it: a user's window stays
// usable. The tests run with QT_FATAL_CRITICALS set: there the message ends
// the run.
void NameNotFound(const char* what, const char* name);

}  // namespace platform
