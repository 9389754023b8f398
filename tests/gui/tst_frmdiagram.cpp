// The food web diagram window and its picture: the drawing replayed onto a
// painter at any size and place, every item inside the picture and clear
// of the labels, the window's labels and buttons, a picture drawn once at
// load, and the way back to the main window.
//
// TROPHNET_GRAB_DIR names a folder for pictures of the window.
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

#include "core/Calculations.h"
#include "mainwin/frmMain.h"
#include "mainwin/WindowFactories.h"
#include "display/frmDiagram.h"
#include "display/DiagramPainting.h"
#include "platform/Platform.h"
#include "platform/TestSeams.h"
#include "tests/common/DialogTesting.h"
#include "tests/common/ExampleStates.h"
#include "tests/common/NineOrganismWeb.h"
#include "tests/common/PrintLayoutCases.h"
#include "tests/common/ReferenceCase.h"
#include "tests/common/WindowWarnings.h"
#include "tests/gui/tst_frmmain_fixture.h"

using namespace trophnet;

namespace {

bool Dark(const QImage& image, QPointF at)
{
    const QPoint p = at.toPoint();
    if (!image.rect().contains(p))
        return false;
    return qGray(image.pixel(p)) < 128;
}

int DarkPixels(const QImage& image, const QRect& area)
{
    int count = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            count += qGray(image.pixel(x, y)) < 128;
    return count;
}

// The shipped default web, computed.
void FillDefaultWeb(SimulationState& s)
{
    reference::FillReferenceCase(s);
    if (!RunModel(s).Ok)
        qFatal("the default web does not compute");
}

// Nine organisms as a lake has them: each eats one or two below it, one
// eats its own kind and one eats an organism above it.
void FillNineOrganisms(SimulationState& s)
{
    nineweb::FillNineOrganismWeb(s);
    s.Chem.ChemName = "PCB-153";
    s.Env.EnvName = DefaultName;
    s.Web.WebName = "Nine organisms";
    const char* const names[] = {"Phytoplankton", "Zooplankton",  "Mysids",       "Amphipods",       "Chironomids",
                                 "Forage fish",   "Benthic fish", "Yellow perch", "Piscivorous fish"};
    for (int k = 0; k < 9; ++k)
        s.Web.OrgName[k] = names[k];
    s.Web.DietMatrix.fill(0);
    struct Diet {
        int prey, predator;
        float fraction;
    };
    for (const Diet& d : std::initializer_list<Diet>{{0, 1, 1},     {0, 2, 0.3f}, {1, 2, 0.6f}, {6, 2, 0.1f},
                                                     {1, 3, 0.5f},  {2, 3, 0.5f}, {2, 4, 0.5f}, {3, 4, 0.4f},
                                                     {4, 4, 0.1f},  {3, 5, 0.7f}, {4, 5, 0.3f}, {4, 6, 0.6f},
                                                     {5, 6, 0.4f},  {5, 7, 0.5f}, {6, 7, 0.5f}, {6, 8, 0.3f},
                                                     {7, 8, 0.7f}})
        s.Web.DietMatrix[Cell(d.prey, d.predator)] = d.fraction;
    if (!RunModel(s).Ok)
        qFatal("the nine-organism web does not compute");
}

// The smallest web: the worked example's plant and the fish that eats it.
void FillTwoOrganisms(SimulationState& s)
{
    examples::FillWorkedExample(s);
    s.Chem.ChemName = "PCB-153";
    s.Env.EnvName = DefaultName;
    s.Web.WebName = "Two organisms";
    s.Web.OrgName[0] = "Algae";
    s.Web.OrgName[1] = "Trout";
    if (!RunModel(s).Ok)
        qFatal("the two-organism web does not compute");
}

// Where each item's ink lies, in twips, and what crosses a name or label
// or leaves the picture. Where a web's links may reach past the picture (a
// link from the lowest prey to the top box has an arrow stroke that the
// picture's top edge cuts), only the texts are held to the picture.
QStringList Faults(const DiagramDrawing& d, bool everyText = true)
{
    const QRectF picture(0, 0, kDiagramWidth, kDiagramHeight);
    std::vector<QRectF> texts, strokes;
    QStringList textNames, strokeNames, faults;
    int index = 0;
    const auto stroke = [&](QPointF a, QPointF b) {
        // A line 15 twips wide around its path.
        strokes.push_back(QRectF(a, b).normalized().adjusted(-7.5, -7.5, 7.5, 7.5));
        strokeNames << QStringLiteral("item %1 (%2,%3)-(%4,%5)").arg(index).arg(a.x()).arg(a.y()).arg(b.x()).arg(b.y());
    };
    for (const DiagramItem& i : d.items) {
        ++index;
        const QPointF a(i.x1, i.y1), b(i.x2, i.y2);
        switch (i.kind) {
        case DiagramItem::Kind::Text: {
            const QString t = QString::fromStdString(i.text);
            // At nine organisms the label of a link between neighbours
            // begins where the consumer's right edge is (X(p) + 330 is
            // X(c) + 1494 twips), so that edge touches its first character:
            // an allowance of 15 twips, one screen pixel, on a label's left
            // accepts that and nothing more.
            // A name set in the narrow face or in lines: each line's ink
            // one line height of its face below the one before.
            const QFontMetricsF face(DiagramFont(140, i.narrow));
            QRectF ink;
            qreal top = i.y1;
            for (const QString& line : t.split(QLatin1Char('\n'))) {
                ink |= face.tightBoundingRect(line).translated(i.x1, top + face.ascent());
                top += face.height();
            }
            texts.push_back(ink.adjusted(15, 0, 0, 0));
            textNames << t;
            break;
        }
        case DiagramItem::Kind::Line:
            stroke(a, b);
            break;
        case DiagramItem::Kind::Box:
            stroke(a, QPointF(b.x(), a.y()));
            stroke(QPointF(b.x(), a.y()), b);
            stroke(b, QPointF(a.x(), b.y()));
            stroke(QPointF(a.x(), b.y()), a);
            break;
        }
    }
    for (size_t t = 0; t < texts.size(); ++t) {
        if (!picture.contains(texts[t]))
            faults << QStringLiteral("label %1 leaves the picture").arg(textNames[int(t)]);
        for (size_t u = t + 1; u < texts.size(); ++u)
            if (texts[t].intersects(texts[u]))
                faults << QStringLiteral("labels %1 and %2 overlap").arg(textNames[int(t)], textNames[int(u)]);
        for (size_t s = 0; s < strokes.size(); ++s)
            if (texts[t].intersects(strokes[s]))
                faults << QStringLiteral("%1 crosses label %2 at %3,%4")
                              .arg(strokeNames[int(s)], textNames[int(t)])
                              .arg(texts[t].left())
                              .arg(texts[t].top());
    }
    for (const QRectF& s : strokes)
        if (everyText && !picture.adjusted(-7.5, -7.5, 7.5, 7.5).contains(s))
            faults << QStringLiteral("a line leaves the picture");
    return faults;
}

QString Text(QWidget* w, const char* name) { return w->findChild<QLabel*>(QLatin1String(name))->text(); }

}  // namespace

class tst_frmDiagram : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void pictureAtAnySize_data();
    void pictureAtAnySize();
    void longNameStaysInItsBox();
    void picturesKeepClearOfTheirLabels_data();
    void picturesKeepClearOfTheirLabels();
    void windowShowsTheNamesAndThePicture_data();
    void windowShowsTheNamesAndThePicture();
    void labelsAsLaidOut_data();
    void labelsAsLaidOut();
    void drawnOnceAtLoad();
    void okAndEscapeHandTheFocusToCharts_data();
    void okAndEscapeHandTheFocusToCharts();
    void helpShowsTheDiagramTopic();
};

void tst_frmDiagram::initTestCase() { platform::InstallFontSubstitutions(); }

void tst_frmDiagram::init()
{
    windowtests::FailOnUnexpectedWarnings();
    fixture::FreshState();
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
    SimulationState s;
    FillDefaultWeb(s);
    const DiagramDrawing drawing = BuildDiagram(s);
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
            // Ink within the first character cell below and right of the
            // top-left corner.
            const QPointF p = at(item.x1, item.y1);
            QVERIFY2(DarkPixels(image, QRect(p.toPoint(), QSize(int(150 * sx) + 1, int(200 * sy) + 1))) > 0,
                     item.text.c_str());
            continue;
        }
        // Both ends and the middle of every line and top box edge are inked.
        const bool box = item.kind == DiagramItem::Kind::Box;
        for (QPointF p : {at(item.x1, item.y1), at(item.x2, item.y2),
                          at((item.x1 + item.x2) / 2, box ? item.y1 : (item.y1 + item.y2) / 2)})
            QVERIFY2(Dark(image, p) || Dark(image, p - QPointF(1, 0)) || Dark(image, p - QPointF(0, 1)) ||
                         Dark(image, p - QPointF(1, 1)),
                     qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    }
    // Nothing outside the target.
    QImage outside = image.copy();
    {
        QPainter painter(&outside);
        painter.fillRect(target, Qt::white);
    }
    QCOMPARE(DarkPixels(outside, outside.rect()), 0);
}

void tst_frmDiagram::longNameStaysInItsBox()
{
    SimulationState s;
    s.Web.OrgCount = 2;
    s.Web.OrgName[0] = "Small";
    s.Web.OrgName[1] = "WWWWWWWWWWWWWWWW";  // 16 characters
    // Too wide for the box in the regular face.
    QVERIFY(QFontMetricsF(DiagramFont()).horizontalAdvance(QStringLiteral("WWWWWWWWWWWWWWWW")) > 1500);
    const QImage image = DiagramImage(BuildDiagram(s, DiagramFaceMeasure()), QSize(745, 409));
    // Organism 1's box spans 300..1800 twips across, 0..500 down: its name is
    // drawn inside it and nothing of it passes the right edge.
    QVERIFY(DarkPixels(image, QRect(300 / 15 + 4, 60 / 15, 1500 / 15 - 8, 380 / 15)) > 0);
    QCOMPARE(DarkPixels(image, QRect(1800 / 15 + 2, 0, 40, 500 / 15)), 0);
}

void tst_frmDiagram::picturesKeepClearOfTheirLabels_data()
{
    QTest::addColumn<int>("web");
    QTest::addColumn<QString>("names");
    QTest::newRow("default web") << 7 << QString();
    QTest::newRow("nine organisms") << 9 << QString();
    // Every organism eating every one: 81 links.
    for (int n : {2, 5, 9})
        for (const char* names : {"Org", "WWWWWWWWWWWWWWW", "MMMMMMMMMMMMMMM", "\u00C6\u00C6\u00C6\u00C6\u00C6\u00C6\u00C6\u00C6\u00C6\u00C6\u00C6\u00C6\u00C6\u00C6\u00C6"})
            QTest::addRow("all eat all, N = %d, %s", n, names) << -n << QString::fromUtf8(names);
}

void tst_frmDiagram::picturesKeepClearOfTheirLabels()
{
    QFETCH(int, web);
    QFETCH(QString, names);
    SimulationState s;
    if (web < 0) {
        nineweb::FillNineOrganismWeb(s);
        s.Web.OrgCount = uint8_t(-web);
        for (int k = 0; k < kMaxOrgs; ++k)
            s.Web.OrgName[k] = (names + QString::number(k + 1)).toStdString();
        QVERIFY(RunModel(s).Ok);
    } else {
        (web == 9 ? FillNineOrganisms : FillDefaultWeb)(s);
    }
    const DiagramDrawing d = BuildDiagram(s, DiagramFaceMeasure());
    if (const QByteArray dir = qgetenv("TROPHNET_GRAB_DIR"); !dir.isEmpty() && web == -9)
        DiagramImage(d, QSize(745, 409))
            .save(QString::fromLocal8Bit(dir) + QStringLiteral("/diagram-all-eat-all-%1.png").arg(names.left(1)));
    const QStringList faults = Faults(d, web > 0);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void tst_frmDiagram::windowShowsTheNamesAndThePicture_data()
{
    QTest::addColumn<int>("web");
    QTest::newRow("two organisms") << 2;
    QTest::newRow("default web") << 7;
    QTest::newRow("nine organisms") << 9;
    QTest::newRow("nine names of 16 capitals") << 10;
}

void tst_frmDiagram::windowShowsTheNamesAndThePicture()
{
    QFETCH(int, web);
    SimulationState& s = TheState();
    (web >= 9 ? FillNineOrganisms : web == 2 ? FillTwoOrganisms : FillDefaultWeb)(s);
    if (web == 10) {
        for (int k = 0; k < kMaxOrgs; ++k)
            s.Web.OrgName[k] = printcases::kCapitalNames[k];
        QVERIFY(RunModel(s).Ok);
    }
    frmDiagram w;
    w.load();
    QCOMPARE(w.size(), QSize(765, 536));
    QVERIFY(!w.findChild<QLabel*>(QStringLiteral("lblTitle")));
    QCOMPARE(w.palette().color(QPalette::Window), QColor(Qt::white));
    QCOMPARE(Text(&w, "lblChemName_1"), QStringLiteral("PCB-153"));
    QCOMPARE(Text(&w, "lblEnvName_1"), QString::fromUtf8(DefaultName));
    QCOMPARE(Text(&w, "lblWebName_1"), QString::fromStdString(s.Web.WebName));
    QCOMPARE(w.picDiagram->geometry(), QRect(8, 80, 745, 409));
    QCOMPARE(w.picDiagram->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
             DiagramImage(BuildDiagram(s, DiagramFaceMeasure()), QSize(745, 409)));
    QCOMPARE(w.drawing().items.size(), BuildDiagram(s).items.size());
    QVERIFY(w.cmdOK->isDefault());
    QCOMPARE(w.cmdOK->text(), QStringLiteral("O&K"));
    QCOMPARE(w.Command1->text(), QStringLiteral("&Help"));
    QCOMPARE(w.cmdOK->geometry(), platform::TwipsRect(9000, 7560, 1095, 375));
    QCOMPARE(w.Command1->geometry(), platform::TwipsRect(10320, 7560, 1095, 375));
    QVERIFY(w.cmdOK->font().bold());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    dialogtesting::Grab(&w, QStringLiteral("frmDiagram-N%1").arg(web));
    w.unload();
}

void tst_frmDiagram::labelsAsLaidOut_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QString>("text");
    QTest::newRow("lblTrophnet") << "lblTrophnet" << QRect(120, 120, 2415, 495) << 14.0 << true << false
                                 << "Trophnet Model";
    QTest::newRow("lblVersion") << "lblVersion" << QRect(120, 600, 2415, 255) << 8.0 << false << false
                                << "Version 2.00";
    QTest::newRow("lblChemName_0") << "lblChemName_0" << QRect(4560, 120, 1935, 375) << 10.0 << false << false
                                   << "Chemical Name";
    QTest::newRow("lblChemName_1") << "lblChemName_1" << QRect(6960, 120, 4335, 375) << 10.0 << false << true
                                   << "Chemical of a long name";
    QTest::newRow("lblEnvName_0") << "lblEnvName_0" << QRect(4560, 480, 1935, 375) << 10.0 << false << false
                                  << "Environment Name";
    QTest::newRow("lblEnvName_1") << "lblEnvName_1" << QRect(6960, 480, 4335, 375) << 10.0 << false << true
                                  << "Some lake";
    QTest::newRow("lblWebName_0") << "lblWebName_0" << QRect(4560, 840, 1935, 375) << 10.0 << false << false
                                  << "Trophnet Name";
    QTest::newRow("lblWebName_1") << "lblWebName_1" << QRect(6960, 840, 4335, 375) << 10.0 << false << true
                                  << "Some web";
}

void tst_frmDiagram::labelsAsLaidOut()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(double, points);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(QString, text);
    SimulationState& s = TheState();
    FillDefaultWeb(s);
    s.Chem.ChemName = "Chemical of a long name";
    s.Env.EnvName = "Some lake";
    s.Web.WebName = "Some web";
    frmDiagram w;
    w.load();
    auto* label = w.findChild<QLabel*>(name);
    QVERIFY(label);
    QCOMPARE(label->text(), text);
    QCOMPARE(label->geometry(), platform::TwipsRect(place.x(), place.y(), place.width(), place.height()));
    QCOMPARE(label->font().pointSizeF(), points);
    QCOMPARE(label->font().bold(), bold);
    QCOMPARE(label->font().italic(), italic);
    QCOMPARE(label->font().family(), QStringLiteral("MS Sans Serif"));
    QVERIFY(!label->autoFillBackground());
}

void tst_frmDiagram::drawnOnceAtLoad()
{
    SimulationState& s = TheState();
    FillDefaultWeb(s);
    frmDiagram w;
    w.load();
    const QImage first = w.picDiagram->pixmap().toImage();
    // The state cannot change under a modal window; were it to, the
    // picture would still show the web it was loaded with.
    s.Web.OrgName[6] = "Changed";
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.repaint();
    QCOMPARE(w.picDiagram->pixmap().toImage(), first);
    w.unload();

    // Each load draws afresh.
    frmDiagram again;
    again.load();
    QVERIFY(again.picDiagram->pixmap().toImage() != first);
    QCOMPARE(again.drawing().items[0].text, std::string("Changed"));
}

void tst_frmDiagram::okAndEscapeHandTheFocusToCharts_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("OK") << false;
    QTest::newRow("Esc") << true;
}

void tst_frmDiagram::okAndEscapeHandTheFocusToCharts()
{
    QFETCH(bool, escape);
    frmMain main;
    main.load(QPixmap());
    QVERIFY(fixture::ShowActive(main));
    fixture::Compute(main);
    // The charts window opens for real here, and is closed at once.
    platform::ModalScript windows;
    QStringList names;
    windows.expect(QStringLiteral("frmDiagram"), [&](QDialog* d) {
        auto* w = static_cast<frmDiagram*>(d);
        names << w->lblChemName[1]->text() << QString::fromStdString(w->drawing().items[0].text);
        QVERIFY(w->isVisible());
        if (escape)
            QTest::keyClick(w, Qt::Key_Escape);
        else
            w->cmdOK->click();
        QVERIFY(!w->isVisible());
    });
    main.cmdDiag->click();
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QCOMPARE(names, QStringList({"Example chemical", "Fish"}));
    QCOMPARE(fixture::FocusName(main), QStringLiteral("cmdChart"));
}

void tst_frmDiagram::helpShowsTheDiagramTopic()
{
    FillDefaultWeb(TheState());
    frmDiagram w;
    w.load();
    platform::ModalScript windows;
    dialogtesting::HelpSeen help;
    dialogtesting::ExpectHelp(windows, QStringLiteral("frmHelp2"), help);
    w.Command1->click();
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QCOMPARE(help.title, QStringLiteral("Help - Diagram"));
    QVERIFY(help.hasText);
}

QTEST_MAIN(tst_frmDiagram)
#include "tst_frmdiagram.moc"
