#include "PainterSurface.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

namespace trophnet {

namespace {
// Weights of the letters a to z and the space per thousand characters of
// English text: the average character width of a face as printers have
// always reported it, which the tab columns count in. (A face's own stored
// average may be taken over every glyph it has and is then far wider.)
constexpr int kLetterWeights[26] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6, 35, 20,
                                    56, 56, 17, 4,  49, 56, 71, 31, 10, 18, 3, 18, 2};
constexpr int kSpaceWeight = 166;
}  // namespace

PainterSurface::PainterSurface(QPainter& painter, QPagedPaintDevice& device, std::function<bool()> newPage)
    : painter_(painter), device_(device), newPage_(std::move(newPage))
{
    useTwips();
}

void PainterSurface::useTwips()
{
    painter_.resetTransform();
    painter_.scale(device_.logicalDpiX() / kTwipsPerInch, device_.logicalDpiY() / kTwipsPerInch);
}

QFont PainterSurface::DeviceFont(const PrintFont& font)
{
    QFont f(QString::fromStdString(font.Name));
    f.setPixelSize(qMax(1, qRound(font.Size * kTwipsPerPoint)));
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    f.setUnderline(font.Underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

const PainterSurface::Metrics& PainterSurface::metrics(const PrintFont& font) const
{
    const auto key = std::make_tuple(font.Name, font.Size, font.Bold, font.Italic);
    auto found = metrics_.find(key);
    if (found != metrics_.end())
        return found->second;
    const QFontMetricsF fm(DeviceFont(font), &device_);
    double weighted = kSpaceWeight * fm.horizontalAdvance(QLatin1Char(' '));
    for (int i = 0; i < 26; ++i)
        weighted += kLetterWeights[i] * fm.horizontalAdvance(QLatin1Char(char('a' + i)));
    Metrics m;
    m.average = weighted / 1000.0;
    m.line = fm.lineSpacing();
    m.ascent = fm.ascent();
    return metrics_.emplace(key, m).first->second;
}

double PainterSurface::averageCharWidth(const PrintFont& font) const { return metrics(font).average; }
double PainterSurface::lineHeight(const PrintFont& font) const { return metrics(font).line; }
double PainterSurface::ascent(const PrintFont& font) const { return metrics(font).ascent; }

double PainterSurface::textWidth(const PrintFont& font, const std::string& text) const
{
    return QFontMetricsF(DeviceFont(font), &device_).horizontalAdvance(QString::fromStdString(text));
}

PrintArea PainterSurface::pageArea() const
{
    const QRectF r = device_.pageLayout().paintRect(QPageLayout::Inch);
    return {r.width() * kTwipsPerInch, r.height() * kTwipsPerInch};
}

// A device that ended the painting on its own (a printer that gave up)
// fails the surface, so the printout stops instead of drawing on nothing.
bool PainterSurface::painting()
{
    if (painter_.isActive())
        return true;
    markFailed();
    return false;
}

void PainterSurface::drawText(double x, double y, const PrintFont& font, const std::string& text)
{
    if (!painting())
        return;
    painter_.setFont(DeviceFont(font));
    painter_.setPen(Qt::black);
    // The position is the text's top-left corner.
    painter_.drawText(QPointF(x, y + metrics(font).ascent), QString::fromStdString(text));
}

bool PainterSurface::startPage()
{
    if (!newPage_ || !newPage_())
        return false;
    if (painting())
        useTwips();
    return true;
}

void PainterSurface::drawPicture(const PrintPicture& picture, double x, double y, double width, double height)
{
    if (!painting())
        return;
    if (const auto* p = dynamic_cast<const PainterPicture*>(&picture)) {
        painter_.save();
        p->Paint(painter_, QRectF(x, y, width, height));
        painter_.restore();
    }
}

void PainterSurface::setLandscape()
{
    if (device_.pageLayout().orientation() != QPageLayout::Landscape)
        device_.setPageOrientation(QPageLayout::Landscape);
}

}  // namespace trophnet
