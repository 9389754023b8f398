#include "PrintSurface.h"

#include <charconv>
#include <cmath>

#include "web/WebFile.h"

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

void PrintSurface::Print(const std::string& text, bool endLine)
{
    if (!failed_ && !text.empty())
        drawText(CurrentX, CurrentY, Font, text);
    CurrentX += TextWidth(text);
    if (endLine)
        EndLine();
}

void PrintSurface::PrintAtColumn(int column, const std::string& text, bool endLine)
{
    const double x = ColumnX(column);
    // A small tolerance keeps an item that ends exactly at the next column
    // on its line despite rounding in the metrics.
    if (CurrentX > x + 0.01)
        EndLine();
    CurrentX = x;
    Print(text, endLine);
}

void PrintSurface::EndLine()
{
    CurrentY += LineHeight();
    CurrentX = 0;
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
}  // namespace

double NominalAverageCharWidth(const PrintFont& font) { return font.Size * kTwipsPerPoint * kAverageEm; }
double NominalLineHeight(const PrintFont& font) { return font.Size * kTwipsPerPoint * kLineEm; }
double NominalTextWidth(const PrintFont& font, const std::string& text)
{
    // Characters, not bytes: the texts are UTF-8 (³ and µ are two bytes each).
    return double(Utf8Length(text)) * NominalAverageCharWidth(font);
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
