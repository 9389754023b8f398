// The food web diagram's picture: the drawing replayed onto a painter at
// any size and place.
#include <QImage>
#include <QPainter>
#include <QtTest>

#include "core/Calculations.h"
#include "display/frmDiagramPicture.h"
#include "platform/Platform.h"
#include "tests/common/ReferenceCase.h"

using namespace trophnet;

namespace {

bool Dark(const QImage& image, QPointF at)
{
    const QPoint p = at.toPoint();
    if (!image.rect().contains(p))
        return false;
    return qGray(image.pixel(p)) < 128;
}

// Dark pixels in a rectangle of the image.
int DarkPixels(const QImage& image, const QRect& area)
{
    int count = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            count += qGray(image.pixel(x, y)) < 128;
    return count;
}

SimulationState DefaultWeb()
{
    SimulationState s;
    reference::FillReferenceCase(s);
    if (!RunModel(s).Ok)
        qFatal("the default web does not compute");
    return s;
}

}  // namespace

class tst_frmDiagram : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void pictureAtAnySize_data();
    void pictureAtAnySize();
    void longNamesRunPastTheBox();
};

void tst_frmDiagram::initTestCase()
{
    platform::InstallFontSubstitutions();
    InitGlobals();
}

void tst_frmDiagram::pictureAtAnySize_data()
{
    QTest::addColumn<QRectF>("target");
    QTest::addColumn<QSize>("canvas");
    QTest::newRow("the window's picture") << QRectF(0, 0, 745, 409) << QSize(745, 409);
    QTest::newRow("twice the size, moved") << QRectF(100, 50, 1490, 818) << QSize(1700, 900);
}

void tst_frmDiagram::pictureAtAnySize()
{
    QFETCH(QRectF, target);
    QFETCH(QSize, canvas);
    const DiagramDrawing drawing = BuildDiagram(DefaultWeb());
    QImage image(canvas, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        PaintDiagram(painter, drawing, target);
    }
    const double sx = target.width() / kDiagramWidth, sy = target.height() / kDiagramHeight;
    const auto at = [&](float x, float y) { return QPointF(target.left() + x * sx, target.top() + y * sy); };
    for (const DiagramItem& item : drawing.items) {
        if (item.kind == DiagramItem::Kind::Text) {
            // Some ink within the first character cell below and right of
            // the top-left corner.
            const QPointF p = at(item.x1, item.y1);
            QVERIFY2(DarkPixels(image, QRect(p.toPoint(), QSize(int(150 * sx) + 1, int(200 * sy) + 1))) > 0,
                     item.text.c_str());
            continue;
        }
        // Both ends and the middle of every line and box edge are inked.
        for (QPointF p : {at(item.x1, item.y1), at(item.x2, item.y2),
                          at((item.x1 + item.x2) / 2, item.kind == DiagramItem::Kind::Box ? item.y1
                                                                                           : (item.y1 + item.y2) / 2)})
            QVERIFY2(Dark(image, p) || Dark(image, p - QPointF(1, 0)) || Dark(image, p - QPointF(0, 1)) ||
                         Dark(image, p - QPointF(1, 1)),
                     qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    }
    // The background around the target is left alone.
    const QRect outside(0, 0, canvas.width(), int(target.top()));
    QCOMPARE(DarkPixels(image, outside), 0);
}

void tst_frmDiagram::longNamesRunPastTheBox()
{
    SimulationState s;
    s.Web.OrgCount = 2;
    s.Web.OrgName[0] = "Small";
    s.Web.OrgName[1] = "WWWWWWWWWWWWWWWW";  // 16 characters
    const DiagramDrawing drawing = BuildDiagram(s);
    const QImage image = DiagramImage(drawing, QSize(745, 409));
    // Organism 1's box spans 300..1800 twips across, 0..500 down; its name
    // goes on to the right of the box's right edge.
    QVERIFY(DarkPixels(image, QRect(1800 / 15 + 2, 120 / 15, 60, 12)) > 0);
    // The short name ends well inside its box.
    const float right = drawing.items[3].x2;
    QCOMPARE(DarkPixels(image, QRect(int(right / 15) - 40, int(drawing.items[2].y1 / 15), 38, 12)), 0);
}

QTEST_MAIN(tst_frmDiagram)
#include "tst_frmdiagram.moc"
