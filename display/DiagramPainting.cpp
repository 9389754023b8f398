/*
 * Turns a DiagramDrawing into pixels: it builds the twip-sized faces, measures texts in them for
 * BuildDiagram's layout, and replays the item list onto a painter scaled so the whole picture
 * fills the target. Measuring and painting both use the 140-twip faces, so the boxes the layout
 * reserves for texts match what is drawn.
 */
#include "DiagramPainting.h"

#include <algorithm>

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include "platform/Platform.h"

namespace trophnet {

namespace {

// Pen width in drawing units; it scales with the painter, so it is one pixel at 745 pixels across
// and thicker on larger targets.
constexpr qreal kPenTwips = 15;

}  // namespace

QFont DiagramFont(int twips, bool narrow)
{
    QFont font = platform::VbFont(narrow ? QStringLiteral("Arial Narrow") : QStringLiteral("MS Sans Serif"), 8.25);
    // A pixel size here counts twips, because the painter is scaled to twips: 140 gives about 9.3
    // pixels in the 745-pixel window.
    font.setPixelSize(twips);
    return font;
}

float DiagramTextTwips(const std::string& text, bool narrow)
{
    // Measured at the painting size, so the advances come out in twips directly.
    const QFontMetricsF metrics(DiagramFont(140, narrow));
    qreal widest = 0;
    for (const QString& line : QString::fromStdString(text).split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return static_cast<float>(widest);
}

DiagramMeasure DiagramFaceMeasure()
{
    const auto height = [](bool narrow) {
        return static_cast<float>(QFontMetricsF(DiagramFont(140, narrow)).height());
    };
    return {[](const std::string& t) { return DiagramTextTwips(t); }, height(false),
            [](const std::string& t) { return DiagramTextTwips(t, true); }, height(true)};
}

void PaintDiagram(QPainter& painter, const DiagramDrawing& drawing, const QRectF& target)
{
    painter.save();
    // The picture's edges cut what runs past them, as on screen.
    painter.setClipRect(target, Qt::IntersectClip);
    painter.translate(target.topLeft());
    // Each axis scales on its own, so a target not in 11175:6135 proportion stretches the drawing.
    painter.scale(target.width() / kDiagramWidth, target.height() / kDiagramHeight);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, kPenTwips, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    const QFont faces[2] = {DiagramFont(), DiagramFont(140, true)};
    const qreal lineHeights[2] = {QFontMetricsF(faces[0]).height(), QFontMetricsF(faces[1]).height()};

    constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;
    for (const DiagramItem& item : drawing.items) {
        switch (item.kind) {
        case DiagramItem::Kind::Text: {
            // A bool index: 0 is the regular face, 1 the narrow one.
            painter.setFont(faces[item.narrow]);
            qreal y = item.y1;
            for (const QString& line : QString::fromStdString(item.text).split(QLatin1Char('\n'))) {
                // The rectangle spans a whole picture from the line's corner, and no wrap or clip
                // applies, so only the clip rectangle cuts a line.
                painter.drawText(QRectF(item.x1, y, kDiagramWidth, kDiagramHeight), kTextFlags, line);
                y += lineHeights[item.narrow];
            }
            break;
        }
        case DiagramItem::Kind::Line:
            painter.drawLine(QPointF(item.x1, item.y1), QPointF(item.x2, item.y2));
            break;
        case DiagramItem::Kind::Box:
            painter.drawRect(QRectF(QPointF(item.x1, item.y1), QPointF(item.x2, item.y2)));
            break;
        }
    }
    painter.restore();
}

QImage DiagramImage(const DiagramDrawing& drawing, const QSize& pixels)
{
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintDiagram(painter, drawing, QRectF(QPointF(0, 0), QSizeF(pixels)));
    return image;
}

}  // namespace trophnet
