// The printer as the printouts see it: a page in twips with a current
// position, a font in effect, text items printed at the current position or
// at a tab column, line ends, new pages and pictures. Positions are twips
// from the top-left corner of the printable area.
//
// The rules of the printer live here once (tab columns in average character
// widths, an item at a column it has passed or comes within one blank of
// going to the next line, the line advance
// by the height of the font in effect); a device supplies only its metrics
// and its drawing. Two devices exist: RecordingSurface below, which keeps
// every item for tests with fixed metrics, and the painter surface of the
// GUI library (reports/PainterSurface.h) for printers and PDF files.
//
// One rule fits a text to the room it has, for every printed item, and
// never leaves a character out: the whole text where it fits (a free text
// broken at blanks into lines at its own x); otherwise the same in smaller
// sizes of its face down to kSmallestPrintSize; otherwise in the narrow
// face, again from its own size down; and where even that is too wide, on
// more lines in its own face and size, broken at blanks and a word longer
// than its line at any character. A printout that must continue a text
// elsewhere (a new page, below a picture) says where through OnTextBottom.
//
// Entry points: PrintSurface (Print, PrintAtColumn, PrintWithin, Fit,
// EndLine, NewPage, PaintPicture), RecordingSurface, MeasuringSurface,
// RoundHalfEven.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace trophnet {

struct PrintFont {
    std::string Name;
    double Size = 10;  // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
};

// A picture the printer paints at a position and size. What it holds (a
// drawn diagram, a rendered chart) is the drawing device's business; the
// name identifies it in recordings.
class PrintPicture {
public:
    virtual ~PrintPicture() = default;
    virtual std::string Name() const = 0;
};

// Paper sizes for the surfaces that have no device to ask (the recorder and
// the measuring runs of tests).
struct PrintArea {
    double Width = 0;   // twips
    double Height = 0;  // twips
};
constexpr double kTwipsPerInch = 1440;
constexpr double kTwipsPerPoint = 20;
// Landscape A4 and Letter less a quarter inch unprintable at every edge, the
// margins the PDF output uses.
constexpr double kPdfMarginTwips = 360;
constexpr PrintArea kA4Landscape{16838 - 2 * kPdfMarginTwips, 11906 - 2 * kPdfMarginTwips};
constexpr PrintArea kLetterLandscape{15840 - 2 * kPdfMarginTwips, 12240 - 2 * kPdfMarginTwips};

// The smallest size an item is narrowed to, and the step of narrowing.
constexpr double kSmallestPrintSize = 7;
constexpr double kNarrowingStep = 0.5;
// The face a text too wide for its room in its own face is printed in, the
// one the result grids take on screen.
inline const char* const kNarrowPrintFace = "Arial Narrow";

// A text fitted to its room: the font it prints in (the size may be
// smaller than asked, the face the narrow one) and its lines, each within
// the room; joined they give the whole text.
struct FittedText {
    PrintFont Font;
    std::vector<std::string> Lines;
};

// Half columns go to the even neighbour (42.5 -> 42, 67.5 -> 68).
double RoundHalfEven(double value);

class PrintSurface {
public:
    virtual ~PrintSurface() = default;

    // --- Settings --------------------------------------------------------
    void SetLandscape();  // orientation 2; twips are the only scale
    PrintFont Font;       // the font in effect for the next item
    double CurrentX = 0;
    double CurrentY = 0;

    // --- Text ------------------------------------------------------------
    // Prints at the current position. Without ending the line the position
    // moves to the end of the item; ending it moves to the start of the next
    // line, one line height of the font in effect further down.
    void Print(const std::string& text, bool endLine);
    // Prints at tab column n, (n - 1) x the average character width of the
    // font in effect; a column already passed is taken on the next line.
    // An item whose column lies within one blank of the current position
    // (or behind it) is taken at that column on the next line, so no two
    // items meet.
    void PrintAtColumn(int column, const std::string& text, bool endLine);
    // Prints at the current position fitted to `room` twips (see Fit). The
    // lines of a wrapped text stand one under another at the same x, one
    // line height of the font in effect apart, a narrowed text on the
    // baseline the font in effect would have; the position is then at the
    // end of the last line (or, ending the line, below it).
    void PrintWithin(const std::string& text, double room, bool wrap, bool endLine);
    // Same as PrintWithin at tab column n.
    void PrintAtColumnWithin(int column, const std::string& text, double room, bool wrap, bool endLine);
    void EndLine();

    // The text fitted to `room` twips in the font in effect: whole (wrapped
    // at blanks where `wrap`), narrowed, in the narrow face, on more lines,
    // in that order.
    FittedText Fit(const std::string& text, double room, bool wrap) const;
    // Room from x to the printable width.
    double RoomToEdge(double x) const { return PageWidth() - x; }
    // Room from x to a column of the font in effect, less one blank.
    double RoomBefore(double x, int column) const { return ColumnX(column) - BlankWidth() - x; }
    double BlankWidth() const { return TextWidth(" "); }

    double ColumnX(int column) const;
    double AverageCharWidth() const { return averageCharWidth(Font); }
    double LineHeight() const { return lineHeight(Font); }
    double TextWidth(const std::string& text) const { return textWidth(Font, text); }

    // --- Running out of room ---------------------------------------------
    // Where text may run down to (0: the printable height), and what to do
    // when an item, or the next line of a wrapped one, would pass it: the
    // printout moves the current y where its text goes on (a new page,
    // below a picture). Without it the text stands where it was placed.
    double TextBottom = 0;
    std::function<void()> OnTextBottom;

    // --- Pages and pictures ----------------------------------------------
    // False when the device could not add the page; the surface then prints
    // nothing more and Failed() stays true.
    bool NewPage();
    void PaintPicture(const PrintPicture& picture, double x, double y, double width, double height);

    double PageWidth() const { return pageArea().Width; }
    double PageHeight() const { return pageArea().Height; }
    bool Failed() const { return failed_; }
    int Page() const { return page_; }  // 1 for the first page of the job

    // --- What a device supplies (also used by MeasuringSurface) ----------
    virtual double averageCharWidth(const PrintFont& font) const = 0;
    virtual double lineHeight(const PrintFont& font) const = 0;
    virtual double textWidth(const PrintFont& font, const std::string& text) const = 0;
    // Height of the font's ascent above the baseline.
    virtual double ascent(const PrintFont& font) const = 0;
    virtual PrintArea pageArea() const = 0;

protected:
    virtual void drawText(double x, double y, const PrintFont& font, const std::string& text) = 0;
    virtual bool startPage() = 0;
    virtual void drawPicture(const PrintPicture& picture, double x, double y, double width, double height) = 0;
    virtual void setLandscape() {}
    // A device that failed on its own, not through a new page (the
    // painter's device that ended the painting), says so here; the surface
    // then prints nothing more and Failed() stays true.
    void markFailed() { failed_ = true; }

private:
    // The tab rule: to the column, on the next line where need be.
    void MoveToColumn(int column);
    // Before text is drawn at the current y in the font in effect: where it
    // would pass TextBottom, the printout's OnTextBottom moves it on.
    void MakeRoom();
    bool makingRoom_ = false;
    bool failed_ = false;
    bool lineHasText_ = false;
    int page_ = 1;
};

// Fixed metrics of the report's font face at any size, taken from the face
// the printed pages use (Arial-compatible widths): an average character of
// 0.4414 em, a line of 1.15 em and an ascent of 0.905 em. Text is as wide
// as the face's own advances of its printable ASCII and Latin-1 characters
// (capitals are wider than small letters, Æ the widest, as on paper) and
// the average width for every other character. The narrow face has the
// same lines and 82 % of the widths.
double NominalAverageCharWidth(const PrintFont& font);
double NominalLineHeight(const PrintFont& font);
double NominalAscent(const PrintFont& font);
double NominalTextWidth(const PrintFont& font, const std::string& text);

// Keeps every item printed, with its page, position, font and text, and
// every picture with its place and size. Metrics are the nominal ones, so a
// recording is the same on every machine.
class RecordingSurface : public PrintSurface {
public:
    explicit RecordingSurface(PrintArea area = kA4Landscape) : area_(area) {}

    struct Item {
        int Page = 1;
        double X = 0, Y = 0;
        PrintFont Font;
        std::string Text;
        bool Picture = false;
        double Width = 0, Height = 0;  // pictures only
    };
    const std::vector<Item>& Items() const { return items_; }
    int Pages() const { return Page(); }
    // One line per item: "page x y font size style |text|", the style b, i
    // and u as they apply or "-" for none; pictures as
    // "page x y picture width x height name".
    std::string Text() const;

    // The next new page fails (for the failure paths of a print run).
    void FailNextNewPage() { failNewPage_ = true; }

    double averageCharWidth(const PrintFont& font) const override { return NominalAverageCharWidth(font); }
    double lineHeight(const PrintFont& font) const override { return NominalLineHeight(font); }
    double textWidth(const PrintFont& font, const std::string& text) const override
    {
        return NominalTextWidth(font, text);
    }
    double ascent(const PrintFont& font) const override { return NominalAscent(font); }
    PrintArea pageArea() const override { return area_; }

protected:
    void drawText(double x, double y, const PrintFont& font, const std::string& text) override;
    bool startPage() override;
    void drawPicture(const PrintPicture& picture, double x, double y, double width, double height) override;

private:
    PrintArea area_;
    std::vector<Item> items_;
    bool failNewPage_ = false;
};

// Lays out like the device it measures for and draws nothing: a printout
// run on it first tells how many pages the real run will print.
class MeasuringSurface : public PrintSurface {
public:
    explicit MeasuringSurface(const PrintSurface& device) : device_(device) {}

    double averageCharWidth(const PrintFont& font) const override { return device_.averageCharWidth(font); }
    double lineHeight(const PrintFont& font) const override { return device_.lineHeight(font); }
    double textWidth(const PrintFont& font, const std::string& text) const override
    {
        return device_.textWidth(font, text);
    }
    double ascent(const PrintFont& font) const override { return device_.ascent(font); }
    PrintArea pageArea() const override { return device_.pageArea(); }

protected:
    void drawText(double, double, const PrintFont&, const std::string&) override {}
    bool startPage() override { return true; }
    void drawPicture(const PrintPicture&, double, double, double, double) override {}

private:
    const PrintSurface& device_;
};

}  // namespace trophnet
