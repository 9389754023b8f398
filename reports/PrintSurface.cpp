#include "PrintSurface.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/TextLines.h"

namespace trophnet {

double RoundHalfEven(double value)
{
    const double below = std::floor(value);
    const double rest = value - below;
    if (rest > 0.5)
        return below + 1;
    if (rest < 0.5)
        return below;
    return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

void PrintSurface::SetLandscape()
{
    if (!failed_)
        setLandscape();
}

double PrintSurface::ColumnX(int column) const { return (column - 1) * AverageCharWidth(); }

void PrintSurface::MakeRoom()
{
    if (!OnTextBottom || makingRoom_ || failed_)
        return;
    const double bottom = TextBottom > 0 ? TextBottom : PageHeight();
    if (CurrentY + LineHeight() <= bottom + 0.01)
        return;
    // What the printout prints on its way (a page label, repeated heads)
    // leaves the item's font and x as they were.
    makingRoom_ = true;
    const PrintFont font = Font;
    const double x = CurrentX;
    const std::function<void()> moveOn = OnTextBottom;
    moveOn();
    Font = font;
    CurrentX = x;
    makingRoom_ = false;
}

void PrintSurface::Print(const std::string& text, bool endLine)
{
    if (!failed_ && !text.empty()) {
        MakeRoom();
        drawText(CurrentX, CurrentY, Font, text);
        lineHasText_ = true;
    }
    CurrentX += TextWidth(text);
    if (endLine)
        EndLine();
}

void PrintSurface::MoveToColumn(int column)
{
    const double x = ColumnX(column);
    // A small tolerance keeps an item that ends exactly where the rule
    // allows on its line despite rounding in the metrics.
    if (CurrentX > x + 0.01 || (lineHasText_ && CurrentX + BlankWidth() > x + 0.01))
        EndLine();
    CurrentX = x;
}

void PrintSurface::PrintAtColumn(int column, const std::string& text, bool endLine)
{
    MoveToColumn(column);
    Print(text, endLine);
}

void PrintSurface::PrintAtColumnWithin(int column, const std::string& text, double room, bool wrap, bool endLine)
{
    MoveToColumn(column);
    PrintWithin(text, room, wrap, endLine);
}

void PrintSurface::PrintWithin(const std::string& text, double room, bool wrap, bool endLine)
{
    const FittedText fitted = Fit(text, room, wrap);
    const double x = CurrentX;
    // A narrowed text keeps the baseline of its line.
    const double drop = ascent(Font) - ascent(fitted.Font);
    for (size_t i = 0; i < fitted.Lines.size(); ++i) {
        if (i > 0)
            CurrentY += LineHeight();
        if (!failed_ && !fitted.Lines[i].empty()) {
            MakeRoom();
            drawText(x, CurrentY + drop, fitted.Font, fitted.Lines[i]);
            lineHasText_ = true;
        }
    }
    CurrentX = x + textWidth(fitted.Font, fitted.Lines.back());
    if (endLine)
        EndLine();
}

void PrintSurface::EndLine()
{
    CurrentY += LineHeight();
    CurrentX = 0;
    lineHasText_ = false;
}

namespace {

constexpr double kFitTolerance = 0.01;

std::string TrimmedRight(std::string text)
{
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// Greedy breaking at blanks: each line takes as many words as fit; a word
// wider than the room stands alone on its line (a smaller size, the narrow
// face or more lines deal with it).
std::vector<std::string> WrapAtBlanks(const PrintSurface& surface, const PrintFont& font, const std::string& text,
                                      double room)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        if (!lines.empty())
            while (start < text.size() && text[start] == ' ')
                ++start;
        if (start >= text.size())
            break;
        const std::string rest = text.substr(start);
        if (surface.textWidth(font, rest) <= room + kFitTolerance) {
            lines.push_back(rest);
            break;
        }
        size_t cut = std::string::npos;
        size_t firstWordEnd = std::string::npos;
        for (size_t p = text.find(' ', start); p != std::string::npos; p = text.find(' ', p + 1)) {
            const std::string piece = TrimmedRight(text.substr(start, p - start));
            if (piece.find_first_not_of(' ') == std::string::npos)
                continue;
            if (firstWordEnd == std::string::npos)
                firstWordEnd = p;
            if (surface.textWidth(font, piece) > room + kFitTolerance)
                break;
            cut = p;
        }
        if (cut == std::string::npos)
            cut = firstWordEnd;
        if (cut == std::string::npos) {
            lines.push_back(rest);
            break;
        }
        lines.push_back(TrimmedRight(text.substr(start, cut - start)));
        start = cut;
    }
    if (lines.empty())
        lines.emplace_back();
    return lines;
}

}  // namespace

FittedText PrintSurface::Fit(const std::string& text, double room, bool wrap) const
{
    FittedText fitted{Font, {text}};
    if (text.empty() || TextWidth(text) <= room + kFitTolerance)
        return fitted;
    const auto fits = [&](const FittedText& f) {
        for (const std::string& line : f.Lines)
            if (textWidth(f.Font, line) > room + kFitTolerance)
                return false;
        return true;
    };
    // Its own face, then the narrow one, each from the designed size down:
    // the narrow face at a size near the designed one reads better than its
    // own face below 7 points.
    std::vector<std::string> faces{Font.Name};
    if (Font.Name != kNarrowPrintFace)
        faces.emplace_back(kNarrowPrintFace);
    for (const std::string& face : faces) {
        fitted.Font.Name = face;
        for (double size = Font.Size;; size -= kNarrowingStep) {
            fitted.Font.Size = size;
            fitted.Lines = wrap ? WrapAtBlanks(*this, fitted.Font, text, room) : std::vector<std::string>{text};
            if (fits(fitted))
                return fitted;
            if (size - kNarrowingStep < kSmallestPrintSize - kFitTolerance)
                break;
        }
    }
    // Nothing holds it on as few lines: more lines in the designed font,
    // which reads as the same text wrapped at blanks would.
    fitted.Font = Font;
    fitted.Lines = BreakIntoLines(
        text, [this](const std::string& t) { return textWidth(Font, t); }, room + kFitTolerance);
    return fitted;
}

bool PrintSurface::NewPage()
{
    if (failed_)
        return false;
    if (!startPage()) {
        failed_ = true;
        return false;
    }
    ++page_;
    lineHasText_ = false;
    CurrentX = 0;
    CurrentY = 0;
    return true;
}

void PrintSurface::PaintPicture(const PrintPicture& picture, double x, double y, double width, double height)
{
    if (!failed_)
        drawPicture(picture, x, y, width, height);
}

namespace {
constexpr double kAverageEm = 904.0 / 2048.0;
constexpr double kLineEm = 1.15;
constexpr double kAscentEm = 1854.0 / 2048.0;

// Advances of the characters " " to "~" in thousandths of an em.
constexpr short kAsciiAdvance[95] = {
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,  // space to /
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,  // 0 to ?
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778, // @ to O
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,  // P to _
    333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,  // ` to o
    556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584,       // p to ~
};

// Advances of U+00A0 to U+00FF (Latin-1: ³, µ, accented letters, Æ).
constexpr short kLatin1Advance[96] = {
    278, 333, 556, 556, 556, 556, 260, 556, 333, 737, 370, 556, 584, 333, 737, 333,  // nbsp to macron
    400, 584, 333, 333, 333, 556, 537, 278, 333, 333, 365, 556, 834, 834, 834, 611,  // degree to ¿
    667, 667, 667, 667, 667, 667, 1000, 722, 667, 667, 667, 667, 278, 278, 278, 278, // À to Ï
    722, 722, 778, 778, 778, 778, 778, 584, 778, 722, 722, 722, 722, 667, 667, 611,  // Ð to ß
    556, 556, 556, 556, 556, 556, 889, 500, 556, 556, 556, 556, 278, 278, 278, 278,  // à to ï
    556, 556, 556, 556, 556, 556, 556, 584, 611, 556, 556, 556, 556, 500, 556, 500,  // ð to ÿ
};
// The narrow face (Arial Narrow, Nimbus Sans Narrow) is the regular one
// condensed to 82 % of its widths.
constexpr double kNarrowWidth = 0.82;

double WidthScale(const PrintFont& font) { return font.Name == kNarrowPrintFace ? kNarrowWidth : 1.0; }
}  // namespace

double NominalAverageCharWidth(const PrintFont& font)
{
    return font.Size * kTwipsPerPoint * kAverageEm * WidthScale(font);
}
double NominalLineHeight(const PrintFont& font) { return font.Size * kTwipsPerPoint * kLineEm; }
double NominalAscent(const PrintFont& font) { return font.Size * kTwipsPerPoint * kAscentEm; }
double NominalTextWidth(const PrintFont& font, const std::string& text)
{
    // Characters, not bytes: the texts are UTF-8 (³ and µ are two bytes each).
    const double em = font.Size * kTwipsPerPoint * WidthScale(font);
    double width = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (c >= 0x20 && c <= 0x7E)
            width += em * kAsciiAdvance[c - 0x20] / 1000.0;
        else if ((c == 0xC2 || c == 0xC3) && (next & 0xC0) == 0x80) {
            const int code = ((c & 0x1F) << 6) | (next & 0x3F);
            width += code >= 0xA0 ? em * kLatin1Advance[code - 0xA0] / 1000.0 : em * kAverageEm;
            ++i;
        } else if ((c & 0xC0) != 0x80)
            width += em * kAverageEm;
    }
    return width;
}

void RecordingSurface::drawText(double x, double y, const PrintFont& font, const std::string& text)
{
    Item item;
    item.Page = Page();
    item.X = x;
    item.Y = y;
    item.Font = font;
    item.Text = text;
    items_.push_back(item);
}

bool RecordingSurface::startPage()
{
    if (failNewPage_) {
        failNewPage_ = false;
        return false;
    }
    return true;
}

void RecordingSurface::drawPicture(const PrintPicture& picture, double x, double y, double width, double height)
{
    Item item;
    item.Page = Page();
    item.X = x;
    item.Y = y;
    item.Font = Font;
    item.Text = picture.Name();
    item.Picture = true;
    item.Width = width;
    item.Height = height;
    items_.push_back(item);
}

namespace {

// printf's %.*f and %g, but with "." whatever the C library's locale: the
// program runs under the user's locale, and the record is compared as text.
std::string Fixed(double value, int decimals)
{
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::string(buffer, r.ptr);
}

std::string General(double value)
{
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::string(buffer, r.ptr);
}

}  // namespace

std::string RecordingSurface::Text() const
{
    std::string out;
    for (const Item& i : items_) {
        out += std::to_string(i.Page) + ' ' + Fixed(i.X, 1) + ' ' + Fixed(i.Y, 1) + ' ';
        if (i.Picture) {
            out += "picture " + Fixed(i.Width, 0) + " x " + Fixed(i.Height, 0) + ' ' + i.Text + "\n";
            continue;
        }
        std::string style;
        if (i.Font.Bold)
            style += 'b';
        if (i.Font.Italic)
            style += 'i';
        if (i.Font.Underline)
            style += 'u';
        if (style.empty())
            style = "-";
        out += i.Font.Name + ' ' + General(i.Font.Size) + ' ' + style + " |" + i.Text + "|\n";
    }
    return out;
}

}  // namespace trophnet
