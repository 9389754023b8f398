/*
 * Measures and paints diagram drawings in twip coordinates. The font takes a pixel size equal to a
 * twip count, so the text widths used for layout agree with the painter's scale from kDiagramWidth
 * by kDiagramHeight onto the target. Text, lines and boxes are painted in item order with one
 * fixed pen and clipped to the target.
 */
#include "frmDiagramPicture.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include "platform/Platform.h"

namespace trophnet {

namespace {

// The pen width in drawing units; the painter's scale turns it into device size.
constexpr qreal kPenTwips = 15;

}  // namespace

QFont DiagramFont(int twips)
{
    QFont font = platform::VbFont(QStringLiteral("MS Sans Serif"), 8.25);
    // Setting the pixel size to the twip count makes this font's metrics come out in twips.
    font.setPixelSize(twips);
    return font;
}

float DiagramTextTwips(const std::string& text)
{
    return static_cast<float>(QFontMetricsF(DiagramFont()).horizontalAdvance(QString::fromStdString(text)));
}

DiagramMeasure DiagramFaceMeasure()
{
    return {DiagramTextTwips, static_cast<float>(QFontMetricsF(DiagramFont()).height())};
}

void PaintDiagram(QPainter& painter, const DiagramDrawing& drawing, const QRectF& target)
{
    painter.save();
    // The picture's edges cut what runs past them, as on screen.
    painter.setClipRect(target, Qt::IntersectClip);
    painter.translate(target.topLeft());
    painter.scale(target.width() / kDiagramWidth, target.height() / kDiagramHeight);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, kPenTwips, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.setFont(DiagramFont());

    constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;
    for (const DiagramItem& item : drawing.items) {
        switch (item.kind) {
        case DiagramItem::Kind::Text:
            // The text box spans the whole drawing size from the item's point, and with
            // TextDontClip the text is cut only by the clip rect at the picture's edges.
            painter.drawText(QRectF(item.x1, item.y1, kDiagramWidth, kDiagramHeight), kTextFlags,
                             QString::fromStdString(item.text));
            break;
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
    // A Format_RGB32 image starts with undefined pixels, so it is filled white before painting.
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintDiagram(painter, drawing, QRectF(QPointF(0, 0), QSizeF(pixels)));
    return image;
}

}  // namespace trophnet
