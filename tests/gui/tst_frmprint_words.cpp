// The words of every printed page as pdftotext reads them, at 2, 7 and 9
// organisms with short and with 16-letter capital names, with the longest
// identifiers, and with the widest names and the longest texts a user
// types: each stands on the paper and apart from its neighbours, and each
// text reads back whole. The printout is laid out straight onto a PDF
// writer, without the dialog (tst_frmprint).
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QtTest>

#include <algorithm>
#include <vector>

#include "core/SimulationState.h"
#include "reports/PicturePages.h"
#include "reports/PrintPictures.h"
#include "reports/TablesReport.h"
#include "tests/common/PaperPdf.h"
#include "tests/common/PdfText.h"
#include "tests/common/PrintLayoutCases.h"
#include "tests/common/PrintTest.h"
#include "tests/common/PrintServer.h"

using namespace trophnet;

namespace {

QString Where(const pdftext::Word& w)
{
    return QStringLiteral("page %1: \"%2\" at %3,%4-%5,%6")
        .arg(w.page).arg(w.text).arg(w.xMin).arg(w.yMin).arg(w.xMax).arg(w.yMax);
}

// Empty when no two words of one line meet; otherwise the first two that
// do. Words of one line share most of their height (a narrowed word stands
// on the line's baseline, inside the taller words' height); such words
// must keep apart in width. Taken from the top of each page down, the
// words that start below a word's bottom share no height with it, nor
// does any word after them.
QString WordsThatMeet(const std::vector<pdftext::Word>& words)
{
    std::vector<const pdftext::Word*> down;
    for (const pdftext::Word& w : words)
        down.push_back(&w);
    std::stable_sort(down.begin(), down.end(), [](const pdftext::Word* a, const pdftext::Word* b) {
        return a->page != b->page ? a->page < b->page : a->yMin < b->yMin;
    });
    for (size_t a = 0; a < down.size(); ++a)
        for (size_t b = a + 1; b < down.size() && down[b]->page == down[a]->page && down[b]->yMin < down[a]->yMax;
             ++b) {
            const pdftext::Word& u = *down[a];
            const pdftext::Word& v = *down[b];
            const double high = std::min(u.yMax, v.yMax) - std::max(u.yMin, v.yMin);
            const double wide = std::min(u.xMax, v.xMax) - std::max(u.xMin, v.xMin);
            const double lower = std::min(u.yMax - u.yMin, v.yMax - v.yMin);
            if (high > 0.5 * lower && wide > -1.0)
                return QStringLiteral("page %1: \"%2\" meets \"%3\"").arg(u.page).arg(u.text, v.text);
        }
    return QString();
}

}  // namespace

class tst_frmPrintWords : public printruns::PrintTest {
    Q_OBJECT
private slots:
    void wordsStandApartOnThePaper_data();
    void wordsStandApartOnThePaper();
};

// The tables, the diagram and the charts as pdftotext reads them: every
// word outside the pictures within the printable area and not meeting
// another (a name run into a value reads as one word, or as two whose boxes
// touch); and, with the widest names and the longest texts a user types,
// every item drawn reads back as drawn, so that each name, the identifier
// and the comments read whole and distinct rows stay distinct.
void tst_frmPrintWords::wordsStandApartOnThePaper_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("names");
    QTest::addColumn<bool>("longTexts");
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("extreme");  // the length of the comments of the extreme case, 0: none
    QTest::addColumn<bool>("blanks");
    for (int count : {2, 7, 9})
        for (auto names : {printcases::Names::Short, printcases::Names::Capitals})
            QTest::addRow("%d organisms, %s", count, names == printcases::Names::Short ? "short names" : "capitals")
                << count << int(names) << false << int(QPageSize::A4) << 0 << true;
    for (int paper : {int(QPageSize::A4), int(QPageSize::Letter)})
        QTest::addRow("9 organisms, capitals, longest texts on %s", paper == int(QPageSize::A4) ? "A4" : "Letter")
            << 9 << int(printcases::Names::Capitals) << true << paper << 0 << true;
    for (int count : {2, 5, 9}) {
        QTest::addRow("%d widest names, texts with blanks, 700 characters of comments on A4", count)
            << count << int(printcases::Names::Capitals) << true << int(QPageSize::A4) << 700 << true;
        QTest::addRow("%d widest names, texts without blanks, 5000 characters of comments on Letter", count)
            << count << int(printcases::Names::Capitals) << true << int(QPageSize::Letter) << 5000 << false;
    }
}

void tst_frmPrintWords::wordsStandApartOnThePaper()
{
    QFETCH(int, count);
    QFETCH(int, names);
    QFETCH(bool, longTexts);
    QFETCH(int, paper);
    QFETCH(int, extreme);
    QFETCH(bool, blanks);
    SimulationState& s = TheState();
    if (extreme > 0)
        QVERIFY(printcases::FillExtremeCase(s, count, blanks, size_t(extreme)));
    else
        QVERIFY(printcases::FillPrintCase(s, count, printcases::Names(names), longTexts));
    const ReportStamp stamp{true, "16/12/2026", "10:15:30"};

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const double margin = 6.35;
    int pages = 0;
    int tablePages = 0;
    std::vector<std::pair<int, QRectF>> pictures;
    std::vector<RecordingSurface::Item> drawn;
    {
        QPdfWriter writer(&buffer);
        paperpdf::SetLandscapePaper(writer, paper, margin);
        QPainter painter(&writer);
        paperpdf::PictureNotingSurface surface(painter, writer, [&writer] { return writer.newPage(); });
        tablePages = PrintTitle(surface, s, stamp);
        QVERIFY(tablePages >= 9);
        QVERIFY(PrintDiagramPage(surface, s, stamp, true, DiagramPicture(s)));
        QVERIFY(PrintChartPage(surface, s, stamp, true, ChartPicture(s, ChartKind::Fugacity),
                               ChartPicture(s, ChartKind::Concentration)));
        pages = surface.Page();
        pictures = surface.pictures;
        drawn = surface.texts;
    }
    const QString pdf = out_.filePath(QStringLiteral("words-%1.pdf").arg(QString::fromUtf8(QTest::currentDataTag())
                                                                            .replace(QLatin1Char(' '), QLatin1Char('_'))
                                                                            .remove(QLatin1Char(','))));
    QVERIFY(paperpdf::WritePdf(pdf, buffer.data()));
    QCOMPARE(pdftext::Pages(pdf), pages);

    const double marginPt = margin / 25.4 * 72;
    const auto inPicture = [&](const pdftext::Word& w) {
        for (const auto& [page, twips] : pictures) {
            const QRectF pt(twips.x() / 20 + marginPt, twips.y() / 20 + marginPt, twips.width() / 20,
                            twips.height() / 20);
            if (page == w.page && pt.contains(QPointF((w.xMin + w.xMax) / 2, (w.yMin + w.yMax) / 2)))
                return true;
        }
        return false;
    };
    std::vector<pdftext::Word> text;
    for (const pdftext::Word& w : pdftext::Words(pdf)) {
        // The words the diagram and the charts draw inside their pictures
        // are laid out by the pictures themselves.
        if (inPicture(w))
            continue;
        if (!(w.xMin >= marginPt - 0.5 && w.xMax <= w.pageWidth - marginPt + 0.5 && w.yMin >= marginPt - 0.5 &&
              w.yMax <= w.pageHeight - marginPt + 0.5))
            QFAIL(qPrintable(Where(w) + QStringLiteral(" is off the paper")));
        text.push_back(w);
    }
    const QString meeting = WordsThatMeet(text);
    QVERIFY2(meeting.isEmpty(), qPrintable(meeting));
    // Each organism name is read whole, never glued to a value.
    const QStringList words = [&] {
        QStringList all;
        for (const pdftext::Word& w : text)
            all << w.text;
        return all;
    }();
    for (int i = 0; i < count; ++i)
        for (const QString& part : QString::fromStdString(s.Web.OrgName[size_t(i)]).split(QLatin1Char(' ')))
            QVERIFY2(words.contains(part), qPrintable(part));
    if (extreme == 0)
        return;

    // Each item drawn reads back from its place on the paper as it was
    // drawn, none shortened: the words inside its box are its words.
    for (const RecordingSurface::Item& item : drawn)
        QVERIFY2(item.Text.find("\u2026") == std::string::npos, item.Text.c_str());
    const auto readBack = [&](const RecordingSurface::Item& item) {
        const QRectF box(item.X / 20 + marginPt - 0.5, item.Y / 20 + marginPt, item.Width / 20,
                         item.Height / 20);
        QStringList inside;
        for (const pdftext::Word& w : text)
            if (w.page == item.Page && box.contains(QPointF(w.xMin + 0.5, (w.yMin + w.yMax) / 2)))
                inside << w.text;
        return inside.join(QLatin1Char(' '));
    };
    for (const RecordingSurface::Item& item : drawn) {
        const QString want = QString::fromStdString(item.Text).simplified();
        if (want.isEmpty())
            continue;
        const QString read = readBack(item);
        if (read != want)
            QFAIL(qPrintable(QStringLiteral("page %1: drawn \"%2\", read \"%3\"").arg(item.Page).arg(want, read)));
    }
    // With the lines of each text joined: the identifier, the comments and
    // the names on page 1 and both picture pages, and every row label a
    // whole organism name.
    for (const std::string& t : {s.Sim.SimID, s.Sim.SimComments, s.Chem.ChemName, s.Env.EnvName, s.Web.WebName})
        QVERIFY2(printcases::TimesWhole(drawn, t) == 3, t.substr(0, 40).c_str());
    const std::string fault = printcases::CheckRowLabels(drawn, s, count, tablePages, 20);
    QVERIFY2(fault.empty(), fault.c_str());
}

QTEST_MAIN(tst_frmPrintWords)
#include "tst_frmprint_words.moc"
