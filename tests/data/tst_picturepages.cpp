// The diagram and chart pages as recorded print items: the picture-page
// header with and without its optional items, an identifier long enough to
// push the name pair to the next line, the pictures at their places and
// sizes, and the page breaks between printouts; the longest identifier,
// comments and chemical name wrapped within the paper, going on below the
// pictures or on a page of their own, the pictures kept at their places
// and sizes. Goldens hold one line per item (TROPHNET_UPDATE_GOLDEN=1
// rewrites them, tests/common/Golden.h).
#include <QFile>
#include <QtTest>

#include "core/Calculations.h"
#include "core/SimulationState.h"
#include "reports/PicturePages.h"
#include "reports/PrintSurface.h"
#include "tests/common/PrintLayoutCases.h"
#include "tests/common/ReferenceCase.h"
#include "tests/common/Golden.h"

using namespace trophnet;
using printcases::NamedPicture;

namespace {

const char* const kGoldenDir = TROPHNET_SOURCE_DIR "/tests/data/golden/";

void ComputedReferenceCase()
{
    ResetState();
    InitGlobals();
    reference::FillReferenceCase(TheState());
    QVERIFY(RunModel(TheState()).Ok);
}

}  // namespace

class tst_PicturePages : public QObject {
    Q_OBJECT
private slots:
    void init() { ComputedReferenceCase(); }
    void bothPages_data();
    void bothPages();
    void wrappingIdentifier();
    void pageBreaks_data();
    void pageBreaks();
    void pageThatCannotBeAdded();
    void longTextsStayOnThePaper_data();
    void longTextsStayOnThePaper();
};

void tst_PicturePages::bothPages_data()
{
    QTest::addColumn<QString>("golden");
    QTest::addColumn<QString>("simID");
    QTest::addColumn<QString>("comments");
    QTest::addColumn<bool>("date");
    QTest::newRow("every header item") << "pictures_full" << "Lake run 1" << "Default web" << true;
    QTest::newRow("no identifier, comments or date") << "pictures_bare" << "" << "" << false;
}

void tst_PicturePages::bothPages()
{
    QFETCH(QString, golden);
    QFETCH(QString, simID);
    QFETCH(QString, comments);
    QFETCH(bool, date);
    SimulationState& s = TheState();
    s.Sim.SimID = simID.toStdString();
    s.Sim.SimComments = comments.toStdString();
    const ReportStamp stamp{date, "16/12/2026", "10:15:30"};

    RecordingSurface r(kLetterLandscape);
    QVERIFY(PrintDiagramPage(r, s, stamp, false, NamedPicture("diagram")));
    QVERIFY(PrintChartPage(r, s, stamp, true, NamedPicture("fugacity chart"), NamedPicture("concentration chart")));
    QCOMPARE(r.Pages(), 2);

    const QByteArray got = QByteArray::fromStdString(r.Text());
    const QString path = QString::fromUtf8(kGoldenDir) + golden + QStringLiteral(".txt");
    TROPHNET_REWRITE_GOLDEN_IF_ASKED(path, got);
    QFile f(path);
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
    QCOMPARE(QString::fromUtf8(got), QString::fromUtf8(f.readAll()));

    // The pictures at their places, at their sizes.
    const auto& items = r.Items();
    int pictures = 0;
    for (const RecordingSurface::Item& i : items) {
        if (!i.Picture)
            continue;
        ++pictures;
        if (i.Text == "diagram") {
            QCOMPARE(i.Page, 1);
            QCOMPARE(QRectF(i.X, i.Y, i.Width, i.Height), QRectF(1500, 3000, 11175, 6135));
        } else {
            QCOMPARE(i.Page, 2);
            QCOMPARE(QRectF(i.X, i.Y, i.Width, i.Height),
                     QRectF(750, i.Text == "fugacity chart" ? 2000 : 6700, 12885, 4500));
        }
    }
    QCOMPARE(pictures, 3);
    // Nothing of the header is italic or underlined; only the title is bold.
    for (const RecordingSurface::Item& i : items) {
        QVERIFY(!i.Font.Italic && !i.Font.Underline);
        QCOMPARE(i.Font.Bold, !i.Picture && i.Text == "Trophnet Model");
    }
}

// An identifier that passes column 75 of the 12-point names sends
// "Chemical Name:" and the chemical's name to the next line.
void tst_PicturePages::wrappingIdentifier()
{
    SimulationState& s = TheState();
    s.Sim.SimID = std::string(60, 'X');
    RecordingSurface r(kLetterLandscape);
    QVERIFY(PrintDiagramPage(r, s, {}, false, NamedPicture("diagram")));
    const auto& items = r.Items();
    auto find = [&](const std::string& text) {
        for (const RecordingSurface::Item& i : items)
            if (i.Text == text)
                return i;
        return RecordingSurface::Item{};
    };
    const RecordingSurface::Item id = find(s.Sim.SimID);
    const RecordingSurface::Item label = find("Chemical Name:");
    const RecordingSurface::Item name = find("PCB-153");
    PrintFont twelve{"Arial", 12};
    PrintFont ten{"Arial", 10};
    QCOMPARE(id.X, 39 * NominalAverageCharWidth(ten));
    QCOMPARE(label.Y, id.Y + NominalLineHeight(twelve));
    QCOMPARE(label.X, 74 * NominalAverageCharWidth(twelve));
    QCOMPARE(name.Y, label.Y);
    QCOMPARE(name.X, 109 * NominalAverageCharWidth(twelve));
    // The next line follows the wrapped one.
    QCOMPARE(find("Environment Name:").Y, label.Y + NominalLineHeight(twelve));
}

// Each printout after the first of the run starts a new page; the first
// never leaves a blank page before it.
void tst_PicturePages::pageBreaks_data()
{
    QTest::addColumn<bool>("newPage");
    QTest::addColumn<int>("pages");
    QTest::newRow("first of the run") << false << 1;
    QTest::newRow("after another printout") << true << 2;
}

void tst_PicturePages::pageBreaks()
{
    QFETCH(bool, newPage);
    QFETCH(int, pages);
    RecordingSurface r;
    QVERIFY(PrintChartPage(r, TheState(), {}, newPage, NamedPicture("a"), NamedPicture("b")));
    QCOMPARE(r.Pages(), pages);
    QCOMPARE(r.Items().front().Page, pages);
    QCOMPARE(r.Items().front().Text, std::string("Trophnet Model"));
    QCOMPARE(r.Items().front().Y, 500.0);
}

void tst_PicturePages::pageThatCannotBeAdded()
{
    RecordingSurface r;
    r.FailNextNewPage();
    QVERIFY(!PrintDiagramPage(r, TheState(), {}, true, NamedPicture("diagram")));
    QVERIFY(r.Items().empty());
}

// The header of a picture page at any length: 255 characters of
// identifier and comments, and comments of 700 and 5000 characters, with
// and without blanks. The pictures stay where they were designed at their
// size; the header goes on below them or on a page of its own, never under
// a picture, and short headers leave the page as designed.
void tst_PicturePages::longTextsStayOnThePaper_data()
{
    QTest::addColumn<bool>("a4");
    QTest::addColumn<int>("longTexts");  // 0: short texts; else the length of the comments
    QTest::addColumn<bool>("blanks");
    QTest::addColumn<int>("pages");      // both pages with the headers' pages of their own
    // The chart page's header reaches the fugacity chart: its comments go
    // on on a page of their own, there being no room under the charts.
    QTest::newRow("longest texts on A4") << true << 255 << true << 3;
    QTest::newRow("longest texts on Letter") << false << 255 << true << 3;
    QTest::newRow("short texts on A4") << true << 0 << true << 2;
    QTest::newRow("700 characters of comments on A4") << true << 700 << true << 3;
    QTest::newRow("700 characters of comments without blanks on Letter") << false << 700 << false << 3;
    // The headers then go on on pages of their own, the chart page's on two.
    QTest::newRow("5000 characters of comments on A4") << true << 5000 << true << 5;
    QTest::newRow("5000 characters of comments without blanks on Letter") << false << 5000 << false << 5;
}

void tst_PicturePages::longTextsStayOnThePaper()
{
    QFETCH(bool, a4);
    QFETCH(int, longTexts);
    QFETCH(bool, blanks);
    QFETCH(int, pages);
    SimulationState& s = TheState();
    QVERIFY(printcases::FillPrintCase(s, 9, printcases::Names::Capitals, longTexts > 0));
    if (longTexts > 255 || !blanks)
        s.Sim.SimComments = printcases::TypedText("Remark", size_t(longTexts), blanks);
    const ReportStamp stamp{true, "16/12/2026", "10:15:30"};
    RecordingSurface r(a4 ? kA4Landscape : kLetterLandscape);
    QVERIFY(PrintDiagramPage(r, s, stamp, false, NamedPicture("diagram")));
    QVERIFY(PrintChartPage(r, s, stamp, true, NamedPicture("fugacity chart"), NamedPicture("concentration chart")));
    QCOMPARE(r.Pages(), pages);
    std::string fault = printcases::CheckRoom(r);
    QVERIFY2(fault.empty(), fault.c_str());
    fault = printcases::CheckOverlaps(r.Items());
    QVERIFY2(fault.empty(), fault.c_str());

    // The pictures at their designed places and sizes.
    const QRectF designed[] = {{1500, 3000, 11175, 6135}, {750, 2000, 12885, 4500}, {750, 6700, 12885, 4500}};
    int k = 0;
    for (const RecordingSurface::Item& p : r.Items())
        if (p.Picture) {
            QVERIFY(k < 3);
            QCOMPARE(QRectF(p.X, p.Y, p.Width, p.Height), designed[k++]);
        }
    QCOMPARE(k, 3);

    if (longTexts == 0)
        return;
    // The identifier, the comments and the chemical name whole on both
    // picture pages; the chemical's in 12 point at column 110.
    for (const std::string& text : {s.Sim.SimID, s.Sim.SimComments, s.Chem.ChemName})
        QVERIFY2(printcases::TimesWhole(r.Items(), text) == 2, text.substr(0, 40).c_str());
    for (const RecordingSurface::Item& i : r.Items())
        if (i.Text == "(PCB-153)") {
            QCOMPARE(i.Font.Size, 12.0);
            QCOMPARE(i.X, 109 * NominalAverageCharWidth(i.Font));
        }
}

QTEST_GUILESS_MAIN(tst_PicturePages)
#include "tst_picturepages.moc"
