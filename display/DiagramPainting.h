// Replays the food web diagram (display/DiagramDrawing.h) onto a painter:
// the diagram window's picture, the printed diagram page, a test's image.
// The drawing's 11175 x 6135 twips fill the target rectangle, so text,
// lines and boxes keep their proportions at every size.
#pragma once

#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSize>

#include "display/DiagramDrawing.h"

class QPainter;

namespace trophnet {

// The face of the names and share labels, sized in twips (the units of
// the drawing), or its narrow face, for names too wide for their boxes.
QFont DiagramFont(int twips = 140, bool narrow = false);

// The width of a text in that face, in twips: of its widest line.
float DiagramTextTwips(const std::string& text, bool narrow = false);

// Both faces' widths and line heights: BuildDiagram's measure, the same
// for the window and the printed page.
DiagramMeasure DiagramFaceMeasure();

// Black text, lines and box outlines onto whatever the painter holds; the
// background is left alone. Lines are one screen pixel (15 twips) wide at
// the drawing's own scale; names and share labels are in the picture's
// small sans-serif face, a text of several lines one line height of its
// face apart. Only the target's edges cut the drawing. The painter's state is restored afterwards.
void PaintDiagram(QPainter& painter, const DiagramDrawing& drawing, const QRectF& target);

// The drawing on a white image of the given size in pixels (the window's
// picture is 745 x 409, its size in twips at 15 twips a pixel).
QImage DiagramImage(const DiagramDrawing& drawing, const QSize& pixels);

}  // namespace trophnet
