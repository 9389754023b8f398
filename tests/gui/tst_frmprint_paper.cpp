// The printed pages on the paper as pdftotext reads them: every word of a
// nine-organism report within the printable area of A4 and of Letter, and
// on the diagram page every name whole, the chemical, environment and web
// names of the widest capitals however long, the organisms' names in their
// boxes, no two words of the picture meeting. The printouts are laid out
// straight onto a PDF writer, without the dialog (tst_frmprint).
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Calculations.h"
#include "core/SimulationState.h"
#include "display/DiagramDrawing.h"
#include "display/DiagramPainting.h"
#include "reports/PainterSurface.h"
#include "reports/PicturePages.h"
#include "reports/PrintPictures.h"
#include "reports/TablesReport.h"
#include "tests/common/NineOrganismWeb.h"
#include "tests/common/PaperPdf.h"
#include "tests/common/PdfText.h"
#include "tests/common/PrintLayoutCases.h"
#include "tests/common/PrintTest.h"
#include "tests/common/PrintServer.h"
#include "tests/common/ReportCases.h"

using namespace trophnet;

class tst_frmPrintPaper : public printruns::PrintTest {
    Q_OBJECT
private slots:
    void nothingPrintedOffThePaper_data();
    void nothingPrintedOffThePaper();
    void diagramPageShowsEveryNameWhole_data();
    void diagramPageShowsEveryNameWhole();
};

// Every word of a nine-organism report lies on its page, on A4 and Letter.
void tst_frmPrintPaper::nothingPrintedOffThePaper_data()
{
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("pages");
    // Page 5 and, on A4, page 4 of nine organisms run past the paper.
    QTest::newRow("A4") << int(QPageSize::A4) << 11;
    QTest::newRow("Letter") << int(QPageSize::Letter) << 10;
}

void tst_frmPrintPaper::nothingPrintedOffThePaper()
{
    QFETCH(int, paper);
    QFETCH(int, pages);
    ResetState();
    InitGlobals();
    nineweb::FillNineOrganismWeb(TheState());
    reportcases::SetDietSums(TheState());
    QVERIFY(RunModel(TheState()).Ok);

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const double margin = 6.35;
    {
        QPdfWriter writer(&buffer);
        paperpdf::SetLandscapePaper(writer, paper, margin);
        QPainter painter(&writer);
        PainterSurface surface(painter, writer, [&writer] { return writer.newPage(); });
        QCOMPARE(PrintTitle(surface, TheState(), {true, "16/12/2026", "10:15:30"}), pages);
    }
    const QString pdf = out_.filePath(QStringLiteral("paper-%1.pdf").arg(QTest::currentDataTag()));
    QVERIFY(paperpdf::WritePdf(pdf, buffer.data()));
    QCOMPARE(pdftext::Pages(pdf), pages);

    const double marginPt = margin / 25.4 * 72;
    std::vector<double> lowest(size_t(pages + 1), 0);
    for (const pdftext::Word& w : pdftext::Words(pdf)) {
        QVERIFY2(w.pageWidth > w.pageHeight, "landscape");
        QVERIFY2(w.xMin >= marginPt - 0.5 && w.xMax <= w.pageWidth - marginPt + 0.5 &&
                     w.yMin >= marginPt - 0.5 && w.yMax <= w.pageHeight - marginPt + 0.5,
                 qPrintable(QStringLiteral("page %1: \"%2\" at %3,%4-%5,%6").arg(w.page).arg(w.text)
                                .arg(w.xMin).arg(w.yMin).arg(w.xMax).arg(w.yMax)));
        lowest[size_t(w.page)] = std::max(lowest[size_t(w.page)], w.yMax);
    }
    QString heights;
    for (int p = 1; p <= pages; ++p)
        heights += QStringLiteral(" %1").arg((lowest[size_t(p)] - marginPt) * 20, 0, 'f', 0);
    qInfo("%s: printable height %.0f twips; lowest text (twips from the top of the printable area):%s",
          QTest::currentDataTag(),
          (QPageSize(QPageSize::PageSizeId(paper)).sizePoints().width() - 2 * marginPt) * 20, qPrintable(heights));
}

// The diagram page with chemical, environment and web names of the widest
// capitals in words, over webs where every organism eats every one: each
// name reads whole on the paper, in the order of its letters; every word
// stands on the page, and within the picture no two words meet (a share
// label over an organism's name or another label reads as words that
// overlap).
void tst_frmPrintPaper::diagramPageShowsEveryNameWhole_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("blanks");
    QTest::addColumn<bool>("widest");
    for (int count : {2, 5, 9})
        for (int length : {80, 100, 255})
            for (bool blanks : {true, false})
                QTest::addRow("%d organisms, %d characters %s", count, length, blanks ? "in words" : "without blanks")
                    << count << length << blanks << false;
    // Organism names of sixteen of the widest letters, set in two lines.
    for (int count : {2, 9})
        QTest::addRow("%d organisms of the widest letters", count) << count << 80 << true << true;
}

void tst_frmPrintPaper::diagramPageShowsEveryNameWhole()
{
    QFETCH(int, count);
    QFETCH(int, length);
    QFETCH(bool, blanks);
    QFETCH(bool, widest);
    SimulationState& s = TheState();
    QVERIFY(printcases::FillPrintCase(s, count, printcases::Names::Capitals, false));
    if (widest) {
        for (int i = 0; i < kMaxOrgs; ++i)
            s.Web.OrgName[size_t(i)] = printcases::kWidestNames[i];
        QVERIFY(RunModel(s).Ok);
    }
    const QString letters = QStringLiteral("WM\u00C6");
    QString name;
    while (name.size() < length)
        name += blanks && name.size() % 12 == 11 ? QLatin1Char(' ') : letters[name.size() % 3];
    s.Chem.ChemName = (QStringLiteral("C") + name.mid(1)).toStdString();
    s.Env.EnvName = (QStringLiteral("E") + name.mid(1)).toStdString();
    s.Web.WebName = (QStringLiteral("T") + name.mid(1)).toStdString();
    const ReportStamp stamp{true, "16/12/2026", "10:15:30"};

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const double margin = 6.35;
    QRectF picture;
    {
        QPdfWriter writer(&buffer);
        paperpdf::SetLandscapePaper(writer, int(QPageSize::A4), margin);
        QPainter painter(&writer);
        paperpdf::PictureNotingSurface surface(painter, writer, [&writer] { return writer.newPage(); });
        QVERIFY(PrintDiagramPage(surface, s, stamp, false, DiagramPicture(s)));
        QCOMPARE(int(surface.pictures.size()), 1);
        picture = surface.pictures.front().second;
    }
    const QString pdf = out_.filePath(QStringLiteral("diagram-names-%1.pdf")
                                          .arg(QString::fromUtf8(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')).remove(QLatin1Char(','))));
    QVERIFY(paperpdf::WritePdf(pdf, buffer.data()));
    // Names too long for the room above the picture continue below it and,
    // where that is full too, on a page of their own: the picture stays on
    // the first page at its size.
    QVERIFY(pdftext::Pages(pdf) >= 1);

    const double marginPt = margin / 25.4 * 72;
    const QRectF inPoints(picture.x() / 20 + marginPt, picture.y() / 20 + marginPt, picture.width() / 20,
                          picture.height() / 20);
    QStringList words;
    std::vector<pdftext::Word> drawn;
    std::vector<pdftext::Word> header;
    for (const pdftext::Word& w : pdftext::Words(pdf)) {
        const QString where = QStringLiteral("\"%1\" at %2,%3-%4,%5").arg(w.text).arg(w.xMin).arg(w.yMin).arg(w.xMax).arg(w.yMax);
        QVERIFY2(w.xMin >= marginPt - 0.5 && w.xMax <= w.pageWidth - marginPt + 0.5 && w.yMin >= marginPt - 0.5 &&
                     w.yMax <= w.pageHeight - marginPt + 0.5,
                 qPrintable(where));
        words << w.text;
        if (w.page == 1 && inPoints.contains(QPointF((w.xMin + w.xMax) / 2, (w.yMin + w.yMax) / 2))) {
            QVERIFY2(inPoints.contains(QRectF(QPointF(w.xMin, w.yMin), QPointF(w.xMax, w.yMax))), qPrintable(where));
            drawn.push_back(w);
        } else {
            header.push_back(w);
        }
    }
    // The header as a reader reads it, page by page, line by line, left to
    // right: a name that continues below the picture or overleaf must read on
    // from where it stopped.
    std::stable_sort(header.begin(), header.end(), [](const pdftext::Word& a, const pdftext::Word& b) {
        if (a.page != b.page)
            return a.page < b.page;
        if (std::lround(a.yMax) != std::lround(b.yMax))
            return a.yMax < b.yMax;
        return a.xMin < b.xMin;
    });
    QString read;
    for (const pdftext::Word& w : header)
        read += w.text;
    for (const std::string* n : {&s.Chem.ChemName, &s.Env.EnvName, &s.Web.WebName}) {
        const QString whole = QString::fromStdString(*n).remove(QLatin1Char(' '));
        QVERIFY2(read.contains(whole), qPrintable(QString::fromStdString(*n)));
    }
    // Each name reads whole inside its own box, line by line.
    const DiagramDrawing diagram = BuildDiagram(s, DiagramFaceMeasure());
    const double scale = inPoints.width() / kDiagramWidth;
    int boxes = 0;
    for (size_t k = 0; k + 1 < diagram.items.size(); ++k) {
        const DiagramItem& box = diagram.items[k + 1];
        if (diagram.items[k].kind != DiagramItem::Kind::Text || box.kind != DiagramItem::Kind::Box)
            continue;
        const QRectF inBox(QPointF(inPoints.x() + box.x1 * scale, inPoints.y() + box.y1 * scale),
                           QPointF(inPoints.x() + box.x2 * scale, inPoints.y() + box.y2 * scale));
        std::vector<pdftext::Word> inside;
        // The reader's box of a word reaches the face's full height above
        // and below its letters: across, it must keep inside the box.
        for (const pdftext::Word& w : drawn)
            if (inBox.contains(QPointF((w.xMin + w.xMax) / 2, (w.yMin + w.yMax) / 2))) {
                QVERIFY2(w.xMin >= inBox.left() && w.xMax <= inBox.right(),
                         qPrintable(QStringLiteral("\"%1\" from %2 to %3 in a box from %4 to %5")
                                        .arg(w.text).arg(w.xMin).arg(w.xMax).arg(inBox.left()).arg(inBox.right())));
                inside.push_back(w);
            }
        std::stable_sort(inside.begin(), inside.end(), [](const pdftext::Word& a, const pdftext::Word& b) {
            return std::lround(a.yMax) != std::lround(b.yMax) ? a.yMax < b.yMax : a.xMin < b.xMin;
        });
        QString name;
        for (const pdftext::Word& w : inside)
            name += w.text;
        const QString whole = QString::fromStdString(s.Web.OrgName[size_t(count - 1 - boxes)]).remove(QLatin1Char(' '));
        QCOMPARE(name, whole);
        ++boxes;
    }
    QCOMPARE(boxes, count);
    QCOMPARE(int(std::count(words.begin(), words.end(), QStringLiteral("%"))), count);  // the self links
    for (size_t a = 0; a < drawn.size(); ++a)
        for (size_t b = a + 1; b < drawn.size(); ++b) {
            const pdftext::Word& u = drawn[a];
            const pdftext::Word& v = drawn[b];
            const bool meet = u.xMin < v.xMax && v.xMin < u.xMax && u.yMin < v.yMax && v.yMin < u.yMax;
            QVERIFY2(!meet, qPrintable(QStringLiteral("\"%1\" meets \"%2\" at %3,%4").arg(u.text, v.text).arg(u.xMin).arg(u.yMin)));
        }
}

QTEST_MAIN(tst_frmPrintPaper)
#include "tst_frmprint_paper.moc"
