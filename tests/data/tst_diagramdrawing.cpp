// The food web diagram as a list of drawn items: the staircase of boxes,
// each kind of link with its segments, label and arrow head, the share
// labels, and the whole list of the shipped default web after Compute
// against a stored copy (TROPHNET_UPDATE_GOLDEN=1 rewrites it, and the
// run ends as skipped).
#include <QFile>
#include <QtTest>

#include <cmath>
#include <cstdio>
#include <string>

#include "core/Calculations.h"
#include "display/DiagramDrawing.h"
#include "tests/common/Golden.h"
#include "tests/common/NineOrganismWeb.h"
#include "tests/common/PrintLayoutCases.h"
#include "tests/common/ReferenceCase.h"

using namespace trophnet;
using Kind = DiagramItem::Kind;

namespace {

struct Flux {
    int prey, consumer;
    float value;
};

// A web of n organisms named "Org1".. with the given species fluxes; each
// consumer's total is the sum of its column, as the model makes it.
SimulationState WebWithFluxes(int n, std::initializer_list<Flux> fluxes)
{
    SimulationState s;
    s.Web.OrgCount = uint8_t(n);
    for (int k = 0; k < n; ++k)
        s.Web.OrgName[k] = "Org" + std::to_string(k + 1);
    for (const Flux& f : fluxes)
        s.Species.FluxSpecMol[Cell(f.prey, f.consumer)] = f.value;
    for (int c = 0; c < n; ++c) {
        double total = 0;
        for (int p = 0; p < n; ++p)
            total += s.Species.FluxSpecMol[Cell(p, c)];
        s.Org.FluxSpecTotMol[c] = float(total);
    }
    return s;
}

float F(double v) { return float(v); }

// Where the formulas put organism k's box.
struct Place {
    float dx, dy, X, Y;
};
Place PlaceOf(int n, int k)
{
    const float dx = F((11175.0 - 700) / n), dy = F((6135.0 - 500) / n);
    const int column = n - 1 - k;
    return {dx, dy, F(300 + column * double(dx)), F(column * double(dy))};
}

DiagramItem Text(double x, double y, const std::string& t) { return {Kind::Text, F(x), F(y), 0, 0, t}; }
DiagramItem Line(double x1, double y1, double x2, double y2) { return {Kind::Line, F(x1), F(y1), F(x2), F(y2), {}}; }

QString Describe(const DiagramItem& i)
{
    const char* kind = i.kind == Kind::Text ? "text" : i.kind == Kind::Line ? "line" : "box";
    char buf[160];
    std::snprintf(buf, sizeof buf, "%s %.9g %.9g %.9g %.9g", kind, double(i.x1), double(i.y1), double(i.x2),
                  double(i.y2));
    QString out = QString::fromLatin1(buf);
    if (i.kind == Kind::Text)
        out += QLatin1Char(' ') + QString::fromStdString(i.text);
    if (i.narrow)
        out += QStringLiteral(" (narrow)");
    return out;
}

QStringList Describe(const std::vector<DiagramItem>& items)
{
    QStringList out;
    for (const DiagramItem& i : items)
        out << Describe(i);
    return out;
}

// The items after the 2 N of the boxes: the links.
std::vector<DiagramItem> Links(const DiagramDrawing& d, int n)
{
    return std::vector<DiagramItem>(d.items.begin() + 2 * n, d.items.end());
}

// A face for the layout without a font: each character as wide as the
// widest of its kind in the window's face at the picture's size, or wider.
float FaceWidth(const std::string& text)
{
    float width = 0;
    for (const QChar ch : QString::fromStdString(text)) {
        if (ch.isDigit())
            width += 90;
        else if (ch == QLatin1Char('%'))
            width += 135;
        else if (ch == QLatin1Char('<'))
            width += 120;
        else if (ch == QLatin1Char(' ') || ch == QLatin1Char('.'))
            width += 45;
        else
            width += 140;
    }
    return width;
}
// The narrow face: each character as wide as 85 % of the regular one, or
// wider (the face in use is condensed to 82 %).
float NarrowFaceWidth(const std::string& text) { return 0.85f * FaceWidth(text); }
const DiagramMeasure kFace{FaceWidth, 165, NarrowFaceWidth, 165};

// A text's box in its face: its widest line by its lines' height.
struct TextSize {
    double width = 0, height = 0;
};
TextSize SizeOf(const DiagramItem& i, const DiagramMeasure& face)
{
    TextSize size;
    for (const QString& line : QString::fromStdString(i.text).split(QLatin1Char('\n'))) {
        const std::string l = line.toStdString();
        size.width = std::max(size.width, double(i.narrow ? face.narrowWidth(l) : face.width(l)));
        size.height += i.narrow ? face.narrowLineHeight : face.lineHeight;
    }
    return size;
}

struct Box {
    double left, top, right, bottom;
    bool meets(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

// Every line of the drawing, box edges included, as the ink of a pen 15
// twips wide around its path (the diagonal strokes of the arrow heads as
// the box around them).
std::vector<Box> Ink(const DiagramDrawing& d)
{
    std::vector<Box> ink;
    const auto stroke = [&](double x1, double y1, double x2, double y2) {
        ink.push_back({std::min(x1, x2) - 7.5, std::min(y1, y2) - 7.5, std::max(x1, x2) + 7.5, std::max(y1, y2) + 7.5});
    };
    for (const DiagramItem& i : d.items) {
        if (i.kind == Kind::Line)
            stroke(i.x1, i.y1, i.x2, i.y2);
        if (i.kind == Kind::Box) {
            stroke(i.x1, i.y1, i.x2, i.y1);
            stroke(i.x2, i.y1, i.x2, i.y2);
            stroke(i.x1, i.y2, i.x2, i.y2);
            stroke(i.x1, i.y1, i.x1, i.y2);
        }
    }
    return ink;
}

// What lies where it must not: a text off the picture, two texts that
// meet, a name that passes its box, a name or share label crossed by a
// line, an arrow or a box edge.
QStringList Faults(const DiagramDrawing& d, const DiagramMeasure& face)
{
    QStringList faults;
    std::vector<std::pair<Box, const DiagramItem*>> texts;
    for (size_t k = 0; k < d.items.size(); ++k) {
        const DiagramItem& i = d.items[k];
        if (i.kind != Kind::Text)
            continue;
        const TextSize size = SizeOf(i, face);
        const Box box{i.x1, i.y1, i.x1 + size.width, i.y1 + size.height};
        texts.push_back({box, &i});
        // Each name comes just before its box.
        if (k + 1 < d.items.size() && d.items[k + 1].kind == Kind::Box) {
            const DiagramItem& b = d.items[k + 1];
            if (box.left < b.x1 || box.top < b.y1 || box.right > b.x2 || box.bottom > b.y2)
                faults << Describe(i) + QStringLiteral(" passes its box, ending at %1,%2 in %3")
                                            .arg(box.right).arg(box.bottom).arg(Describe(b));
        }
    }
    const std::vector<Box> ink = Ink(d);
    for (size_t a = 0; a < texts.size(); ++a) {
        const auto& [box, item] = texts[a];
        const QString what = Describe(*item);
        if (box.left < 0 || box.top < 0 || box.right > kDiagramWidth || box.bottom > kDiagramHeight)
            faults << what + QStringLiteral(" leaves the picture");
        for (size_t b = a + 1; b < texts.size(); ++b)
            if (box.meets(texts[b].first))
                faults << what + QStringLiteral(" meets ") + Describe(*texts[b].second);
        for (const Box& line : ink)
            if (box.meets(line))
                faults << what + QStringLiteral(" crossed by a line at %1,%2").arg(line.left + 7.5).arg(line.top + 7.5);
    }
    return faults;
}

// Computed webs of n organisms: "all" every organism eating every one, its
// own kind included (81 links at nine); "chain" each eating the one below
// and the one above it, and the lowest its own kind.
SimulationState ComputedWeb(const QString& web, int n, const std::string& name)
{
    SimulationState s;
    nineweb::FillNineOrganismWeb(s);
    s.Web.OrgCount = uint8_t(n);
    if (web == QLatin1String("chain")) {
        s.Web.DietMatrix.fill(0);
        s.Web.DietMatrix[Cell(0, 0)] = 1;
        for (int c = 1; c < n; ++c) {
            const bool top = c == n - 1;
            s.Web.DietMatrix[Cell(c - 1, c)] = top ? 1.0f : 0.7f;
            if (!top)
                s.Web.DietMatrix[Cell(c + 1, c)] = 0.3f;
        }
    }
    for (int k = 0; k < n; ++k) {
        if (name == "lake") {
            s.Web.OrgName[k] = printcases::kCapitalNames[k];
            continue;
        }
        const QString own = QString::fromStdString(name);
        // Names of the full sixteen characters end in the organism's number.
        s.Web.OrgName[k] = own.size() == 16 ? (own.left(15) + QString::number(k + 1)).toStdString()
                                            : name + std::to_string(k + 1);
    }
    if (!RunModel(s).Ok)
        qFatal("the web does not compute");
    return s;
}

}  // namespace

class tst_DiagramDrawing : public QObject {
    Q_OBJECT

private slots:
    void shareLabels_data();
    void shareLabels();
    void staircaseOfBoxes_data();
    void staircaseOfBoxes();
    void eachLinkKind_data();
    void eachLinkKind();
    void linksInDrawingOrder();
    void zeroFluxHasShareButNoLink();
    void preyOfSeveralConsumers();
    void negativeFluxStillDrawn();
    void consumerWithoutTotalHasNoShares();
    void defaultWebMatchesStoredList();
    void namesEndInsideThePicture_data();
    void namesEndInsideThePicture();
    void textsStandClear_data();
    void textsStandClear();
    void namesTakeTheLeastChange_data();
    void namesTakeTheLeastChange();
    void clearLabelsKeepTheirPlace();
};

void tst_DiagramDrawing::shareLabels_data()
{
    QTest::addColumn<float>("flux");
    QTest::addColumn<float>("total");
    QTest::addColumn<QString>("text");
    QTest::newRow("0.3 % is under half a percent") << 0.003f << 1.0f << "<0.5";
    QTest::newRow("0.49 %") << 0.0049f << 1.0f << "<0.5";
    QTest::newRow("exactly 0.5 % rounds up") << 1.0f << 200.0f << "1";
    QTest::newRow("0.7 %") << 0.007f << 1.0f << "1";
    QTest::newRow("37.4 %") << 0.374f << 1.0f << "37";
    QTest::newRow("37.5 % rounds up") << 3.0f << 8.0f << "38";
    QTest::newRow("single prey 100 %") << 2.5E-12f << 2.5E-12f << "100";
    QTest::newRow("zero flux") << 0.0f << 1.0f << "<0.5";
    QTest::newRow("negative share") << -1.0f << 2.0f << "<0.5";
    QTest::newRow("beside a negative flux, over 100 %") << 3.0f << 2.0f << "150";
    QTest::newRow("share too large for a float") << 1.0f << 1E-45f << "<0.5";
    QTest::newRow("not a number") << std::nanf("") << 1.0f << "<0.5";
}

void tst_DiagramDrawing::shareLabels()
{
    QFETCH(float, flux);
    QFETCH(float, total);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(ShareText(flux, total)), text);
}

void tst_DiagramDrawing::staircaseOfBoxes_data()
{
    QTest::addColumn<int>("n");
    for (int n = 2; n <= 9; ++n)
        QTest::newRow(qPrintable(QStringLiteral("N = %1").arg(n))) << n;
}

void tst_DiagramDrawing::staircaseOfBoxes()
{
    QFETCH(int, n);
    const SimulationState s = WebWithFluxes(n, {});
    const DiagramDrawing d = BuildDiagram(s);
    QCOMPARE(d.dx, F((11175.0 - 500) / n - 200.0 / n));
    QCOMPARE(d.dx, F((11175.0 - 700) / n));
    QCOMPARE(d.dy, F((6135.0 - 500) / n));
    QCOMPARE(int(d.items.size()), 2 * n);

    // Highest index first, at the top left; each name inside its box.
    for (int i = 0; i < n; ++i) {
        const int k = n - 1 - i;
        const Place at = PlaceOf(n, k);
        QCOMPARE(Describe(d.items[2 * i]), Describe(Text(at.X + 120, at.Y + 120, s.Web.OrgName[k])));
        QCOMPARE(Describe(d.items[2 * i + 1]),
                 Describe({Kind::Box, at.X, at.Y, F(at.X + 1500.0), F(at.Y + 500.0), {}}));
        // Boxes overlap their neighbours across but never down the page.
        QVERIFY(at.dy > 500);
        QVERIFY(at.X + 1500 <= 11175);
        QVERIFY(at.Y + 800 <= 6135);  // room for a loop below the lowest box
    }
    const Place top = PlaceOf(n, n - 1), bottom = PlaceOf(n, 0);
    QCOMPARE(top.X, 300.0f);
    QCOMPARE(top.Y, 0.0f);
    QCOMPARE(bottom.X, F(300 + (n - 1) * double(d.dx)));
    QCOMPARE(bottom.Y, F((n - 1) * double(d.dy)));
    if (n == 2) {
        QCOMPARE(bottom.X, 300.0f + 5237.5f);
        QCOMPARE(bottom.Y, 2817.5f);
    }
}

void tst_DiagramDrawing::eachLinkKind_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("prey");
    QTest::addColumn<int>("consumer");
    QTest::addRow("upward, N = 2") << 2 << 0 << 1;
    QTest::addRow("upward, N = 9, lowest to highest") << 9 << 0 << 8;
    QTest::addRow("upward, N = 9, neighbours") << 9 << 4 << 5;
    QTest::addRow("self, N = 2") << 2 << 1 << 1;
    QTest::addRow("self, N = 9, lowest box") << 9 << 0 << 0;
    QTest::addRow("downward, N = 2") << 2 << 1 << 0;
    QTest::addRow("downward, N = 9") << 9 << 8 << 0;
    QTest::addRow("downward, N = 9, neighbours") << 9 << 6 << 5;
}

void tst_DiagramDrawing::eachLinkKind()
{
    QFETCH(int, n);
    QFETCH(int, prey);
    QFETCH(int, consumer);
    const int p = prey, c = consumer;
    const DiagramDrawing d = BuildDiagram(WebWithFluxes(n, {{p, c, 2E-12f}}));
    const Place P = PlaceOf(n, p), C = PlaceOf(n, c);
    const double L = double(F(C.Y + 50.0 * (p + 1)));
    std::vector<DiagramItem> expected;
    if (c > p) {
        const double x = double(F(P.X + 750.0)), right = double(F(C.X + 1500.0));
        expected = {Line(x, P.Y, x, L), Line(x, L, right, L), Text(P.X + 330.0, L + 85, "100%"),
                    Line(right, L, right + 80, L + 80), Line(right, L, right + 80, L - 80)};
    } else if (c == p) {
        const double X = P.X, Y = P.Y;
        expected = {Line(X, Y + 450, X - 150, Y + 450), Line(X - 150, Y + 450, X - 150, Y + 800),
                    Line(X - 150, Y + 800, X + 350, Y + 800), Line(X + 350, Y + 800, X + 350, Y + 500),
                    Text(X - 100, Y + 600, "100 %"),   Line(X + 350, Y + 500, X + 430, Y + 580),
                    Line(X + 350, Y + 500, X + 270, Y + 580)};
        QVERIFY(Y + 800 <= 6135);
    } else {
        const double x = double(F(P.X + 750.0)), left = C.X;
        expected = {Line(x, P.Y + 500.0, x, L), Line(x, L, left, L), Text(P.X + 800.0, L - 250, "100%"),
                    Line(left, L, left - 80, L + 80), Line(left, L, left - 80, L - 80)};
    }
    QCOMPARE(Describe(Links(d, n)), Describe(expected));
    // Every point of the link lies inside the picture, but one: a link from
    // prey 0 reaches the top box 50 twips below its edge, and the upper
    // stroke of its arrow head then ends 30 twips above the picture, which
    // cuts it there.
    for (const DiagramItem& i : Links(d, n)) {
        for (float x : {i.x1, i.x2})
            QVERIFY2(x >= 0 && x <= 11175, qPrintable(Describe(i)));
        const bool cutStroke = p == 0 && c == n - 1 && i.y2 == -30;
        QVERIFY2(i.y1 >= 0 && i.y1 <= 6135, qPrintable(Describe(i)));
        QVERIFY2((i.y2 >= 0 || cutStroke) && i.y2 <= 6135, qPrintable(Describe(i)));
    }
}

void tst_DiagramDrawing::linksInDrawingOrder()
{
    // Upward and self links prey by prey, consumers within; then the
    // downward links consumer by consumer, prey within.
    const DiagramDrawing d = BuildDiagram(WebWithFluxes(
        4, {{3, 0, 1}, {2, 0, 1}, {0, 3, 1}, {0, 1, 1}, {2, 2, 1}, {1, 3, 1}, {3, 1, 1}}));
    QStringList order;
    const std::vector<DiagramItem> links = Links(d, 4);
    for (size_t i = 0; i < links.size(); ++i)
        if (links[i].kind == Kind::Text)
            order << QStringLiteral("%1 %2").arg(links[i - 1].x2).arg(links[i - 1].y2);
    // The last segment of each link ends at its consumer: read the order off
    // those ends, named here by (prey, consumer).
    const auto end = [&](int p, int c) {
        const Place P = PlaceOf(4, p), C = PlaceOf(4, c);
        const float L = F(C.Y + 50.0 * (p + 1));
        if (c > p)
            return QStringLiteral("%1 %2").arg(F(C.X + 1500.0)).arg(L);
        if (c == p)
            return QStringLiteral("%1 %2").arg(F(P.X + 350.0)).arg(F(P.Y + 500.0));
        return QStringLiteral("%1 %2").arg(C.X).arg(L);
    };
    QCOMPARE(order, QStringList({end(0, 1), end(0, 3), end(1, 3), end(2, 2), end(2, 0), end(3, 0), end(3, 1)}));
}

void tst_DiagramDrawing::zeroFluxHasShareButNoLink()
{
    const DiagramDrawing d = BuildDiagram(WebWithFluxes(3, {{0, 2, 1}, {1, 2, 0}}));
    QCOMPARE(d.shares[Cell(0, 2)], std::string("100"));
    QCOMPARE(d.shares[Cell(1, 2)], std::string("<0.5"));
    QCOMPARE(d.shares[Cell(2, 2)], std::string("<0.5"));
    QCOMPARE(int(d.items.size()), 2 * 3 + 5);
    const std::vector<DiagramItem> links = Links(d, 3);
    QCOMPARE(links[2].text, std::string("100%"));
}

void tst_DiagramDrawing::preyOfSeveralConsumers()
{
    const int n = 5;
    const DiagramDrawing d = BuildDiagram(WebWithFluxes(n, {{1, 2, 3}, {1, 3, 1}, {1, 4, 1}, {0, 4, 1}}));
    const std::vector<DiagramItem> links = Links(d, n);
    QCOMPARE(int(links.size()), 4 * 5);
    // Prey 0's link comes first; links 1 to 3 are prey 1's: one top-centre
    // start, three heights, three label levels.
    const Place prey = PlaceOf(n, 1);
    QSet<float> tops, labels;
    for (int i = 0; i < 3; ++i) {
        const int consumer = 2 + i;
        const DiagramItem& up = links[5 * (i + 1)];
        QCOMPARE(up.x1, F(prey.X + 750.0));
        QCOMPARE(up.x2, F(prey.X + 750.0));
        QCOMPARE(up.y1, prey.Y);
        QCOMPARE(up.y2, F(PlaceOf(n, consumer).Y + 100.0));
        tops.insert(up.y2);
        labels.insert(links[5 * (i + 1) + 2].y1);
    }
    QCOMPARE(tops.size(), 3);
    QCOMPARE(labels.size(), 3);
    QCOMPARE(links[7].text, std::string("100%"));
    QCOMPARE(links[12].text, std::string("100%"));
    QCOMPARE(links[17].text, std::string("50%"));
    // Prey 0 reaches consumer 4 50 twips higher than prey 1 does.
    QCOMPARE(links[0].y2, F(PlaceOf(n, 4).Y + 50.0));
    QCOMPARE(links[2].text, std::string("50%"));
}

void tst_DiagramDrawing::negativeFluxStillDrawn()
{
    const DiagramDrawing d = BuildDiagram(WebWithFluxes(3, {{0, 2, 3}, {1, 2, -1}}));
    QCOMPARE(d.shares[Cell(0, 2)], std::string("150"));
    QCOMPARE(d.shares[Cell(1, 2)], std::string("<0.5"));
    const std::vector<DiagramItem> links = Links(d, 3);
    QCOMPARE(int(links.size()), 10);
    QCOMPARE(links[2].text, std::string("150%"));
    QCOMPARE(links[7].text, std::string("<0.5%"));
}

void tst_DiagramDrawing::consumerWithoutTotalHasNoShares()
{
    // Fluxes that cancel leave a total of 0: no share is computed, and the
    // links still stand, labelled by the sign alone.
    const DiagramDrawing d = BuildDiagram(WebWithFluxes(2, {{0, 1, 1}, {1, 1, -1}}));
    QCOMPARE(d.shares[Cell(0, 1)], std::string());
    QCOMPARE(d.shares[Cell(1, 1)], std::string());
    const std::vector<DiagramItem> links = Links(d, 2);
    QCOMPARE(int(links.size()), 5 + 7);
    QCOMPARE(links[2].text, std::string("%"));
    QCOMPARE(links[9].text, std::string(" %"));
}

void tst_DiagramDrawing::defaultWebMatchesStoredList()
{
    SimulationState& s = TheState();
    ResetState();
    reference::FillReferenceCase(s);
    QVERIFY(RunModel(s).Ok);
    const QStringList got = Describe(BuildDiagram(s).items);

    const QString path = QStringLiteral(TROPHNET_SOURCE_DIR "/tests/data/diagram_default_web.txt");
    TROPHNET_REWRITE_GOLDEN_IF_ASKED(path, (got.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    QFile in(path);
    QVERIFY2(in.open(QIODevice::ReadOnly), qPrintable(path));
    const QStringList stored =
        QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(got, stored);
}

// Given the names' widths, the staircase narrows just enough for the bottom
// right name to end 60 twips inside the picture; names that fit leave the
// drawing as designed.
void tst_DiagramDrawing::namesEndInsideThePicture_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("designed");
    QTest::newRow("two long names fit") << 2 << "BENTHIC OMNIVORE" << true;
    QTest::newRow("nine short names fit") << 9 << "Org" << true;
    QTest::newRow("nine long names narrow the staircase") << 9 << "BENTHIC OMNIVORE" << false;
}

void tst_DiagramDrawing::namesEndInsideThePicture()
{
    QFETCH(int, n);
    QFETCH(QString, name);
    QFETCH(bool, designed);
    SimulationState s = WebWithFluxes(n, {{0, n - 1, 1}, {n - 1, 0, 2}});
    for (int k = 0; k < n; ++k)
        s.Web.OrgName[k] = name.toStdString();
    const auto width = [](const std::string& t) { return 100.0f * float(t.size()); };
    const DiagramDrawing plain = BuildDiagram(s);
    const DiagramDrawing d = BuildDiagram(s, {width, 165, {}, 0});
    if (designed) {
        QVERIFY(d.items == plain.items);
        return;
    }
    QVERIFY(d.dx < plain.dx);
    QCOMPARE(d.dy, plain.dy);
    float rightmost = 0;
    for (const DiagramItem& item : d.items)
        if (item.kind == DiagramItem::Kind::Text && item.text == s.Web.OrgName[0])
            rightmost = std::max(rightmost, item.x1 + width(item.text));
    QVERIFY2(rightmost <= kDiagramWidth - 60 && rightmost > kDiagramWidth - 61, qPrintable(QString::number(rightmost)));
}

// Every text inside the picture and clear of every other, every name
// inside its box, every name and share label clear of the lines, arrows
// and box edges, on the densest webs and the widest names ("lake": the
// lake web's own names).
void tst_DiagramDrawing::textsStandClear_data()
{
    QTest::addColumn<QString>("web");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("name");
    for (const char* web : {"all", "chain"})
        for (int n : {2, 5, 9})
            for (const char* name : {"Org", "WWWWWWWWWWWWWWWW", "MMMMMMMMMMMMMMMM", "\u00C6\u00C6\u00C6\u00C6\u00C6\u00C6\u00C6\u00C6\u00C6\u00C6\u00C6\u00C6\u00C6\u00C6\u00C6\u00C6",
                                     "BENTHIC OMNIVORE", "WWWWWWW WWWWWWWW", "lake"})
                QTest::addRow("%s, N = %d, %s", web, n, name) << QString::fromLatin1(web) << n << QString::fromUtf8(name);
}

void tst_DiagramDrawing::textsStandClear()
{
    QFETCH(QString, web);
    QFETCH(int, n);
    QFETCH(QString, name);
    const SimulationState s = ComputedWeb(web, n, name.toStdString());
    const DiagramDrawing d = BuildDiagram(s, kFace);
    int labels = 0;
    for (const DiagramItem& i : d.items)
        labels += i.kind == Kind::Text && i.text.find('%') != std::string::npos;
    QCOMPARE(labels, web == QLatin1String("all") ? n * n : 2 * n - 2);
    const QStringList faults = Faults(d, kFace);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 20).join(QLatin1Char('\n'))));
}

// A name keeps the regular face where it ends 45 twips short of its box's
// right edge (1335 twips of room from its start), else takes the narrow
// face, else lines of it broken at a blank, or inside a word too long for
// its line, never within a letter's bytes. In the test face a letter is 140
// twips wide, 119 narrow: 9 letters fit, 11 narrow.
void tst_DiagramDrawing::namesTakeTheLeastChange_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("set");
    QTest::addColumn<bool>("narrow");
    QTest::newRow("short") << "Org1" << "Org1" << false;
    QTest::newRow("9 letters fit") << "WWWWWWWWW" << "WWWWWWWWW" << false;
    QTest::newRow("10 letters, narrow") << "WWWWWWWWWW" << "WWWWWWWWWW" << true;
    QTest::newRow("11 letters, narrow") << "WWWWWWWWWWW" << "WWWWWWWWWWW" << true;
    QTest::newRow("12 letters, two lines") << "WWWWWWWWWWWW" << "WWWWWWWWWWW\nW" << true;
    QTest::newRow("broken at the blank") << "WWWWWWW WWWWWWWW" << "WWWWWWW\nWWWWWWWW" << true;
    QTest::newRow("at the last blank that fits") << "AB CD EF GHIJK LMN" << "AB CD EF\nGHIJK LMN" << true;
    QTest::newRow("16 wide capitals") << "\u00C6\u00C6\u00C6\u00C6\u00C6\u00C6\u00C6\u00C6\u00C6\u00C6\u00C6\u00C6\u00C6\u00C6\u00C6\u00C6"
                                      << "\u00C6\u00C6\u00C6\u00C6\u00C6\u00C6\u00C6\u00C6\u00C6\u00C6\u00C6\n\u00C6\u00C6\u00C6\u00C6\u00C6"
                                      << true;
    QTest::newRow("blank-free word after a short one") << "AB WWWWWWWWWWWWWW" << "AB\nWWWWWWWWWWW\nWWW" << true;
}

void tst_DiagramDrawing::namesTakeTheLeastChange()
{
    QFETCH(QString, name);
    QFETCH(QString, set);
    QFETCH(bool, narrow);
    SimulationState s = WebWithFluxes(2, {{0, 1, 1}});
    s.Web.OrgName[1] = name.toStdString();
    const DiagramDrawing d = BuildDiagram(s, kFace);
    QCOMPARE(QString::fromStdString(d.items[0].text), set);
    QCOMPARE(d.items[0].narrow, narrow);
    QCOMPARE(d.items[0].x1, 420.0f);
    QCOMPARE(d.items[0].y1, 120.0f);
    // Without the measure the name stands as it is.
    const DiagramDrawing plain = BuildDiagram(s);
    QCOMPARE(QString::fromStdString(plain.items[0].text), name);
    QVERIFY(!plain.items[0].narrow);
}

// The measure moves only the labels that need it: on the shipped default
// web (in a face in which its names fit the staircase) every label keeps
// its designed place, and on the densest web the boxes, names and lines
// stay where they were.
void tst_DiagramDrawing::clearLabelsKeepTheirPlace()
{
    SimulationState& s = TheState();
    ResetState();
    reference::FillReferenceCase(s);
    QVERIFY(RunModel(s).Ok);
    const DiagramMeasure narrow{[](const std::string& t) { return 0.75f * FaceWidth(t); }, kFace.lineHeight, {}, 0};
    QCOMPARE(Describe(BuildDiagram(s, narrow).items), Describe(BuildDiagram(s).items));

    const SimulationState all = ComputedWeb(QStringLiteral("all"), 9, "Org");
    const DiagramDrawing plain = BuildDiagram(all), placed = BuildDiagram(all, kFace);
    QCOMPARE(placed.items.size(), plain.items.size());
    int moved = 0;
    for (size_t k = 0; k < plain.items.size(); ++k) {
        const bool label = plain.items[k].kind == Kind::Text && plain.items[k].text.find('%') != std::string::npos;
        if (!label) {
            QCOMPARE(Describe(placed.items[k]), Describe(plain.items[k]));
            continue;
        }
        QCOMPARE(placed.items[k].text, plain.items[k].text);
        moved += !(placed.items[k] == plain.items[k]);
    }
    QVERIFY(moved > 0);
    QVERIFY(moved < 81);
}

QTEST_GUILESS_MAIN(tst_DiagramDrawing)
#include "tst_diagramdrawing.moc"
