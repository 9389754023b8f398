// Print Simulation's options on the paper: each box of the dialog, ticked
// and unticked by the user's click, printed through the dialog's Print to
// the printer's PDF output and read back with pdftotext. The nine pages of
// "Tables", the page of "Diagram" and the page of "Charts" are in the job
// exactly when their box is ticked, in that order; the date and time stamp
// stands on the first page of the tables and on each picture page exactly
// when "Print Date and Time Stamp" is ticked, and nowhere else.
#include <QCheckBox>
#include <QPushButton>
#include <QtTest>

#include "core/SimulationState.h"
#include "platform/Clock.h"
#include "platform/FileDialogs.h"
#include "reports/frmPrint.h"
#include "tests/common/PdfText.h"
#include "tests/common/PrintRuns.h"

using namespace trophnet;
using printruns::kMoment;

namespace {

// What a page of the job is, read from its words: 'T' a page of the tables
// report (the one it should be at its place in the job), 'D' the diagram
// page, 'C' the chart page, '?' none of these.
char PageKind(const QString& text, int tablesPage)
{
    if (tablesPage >= 1 && tablesPage <= 9) {
        bool all = true;
        for (const char* line : printruns::kReportPageTexts[tablesPage - 1])
            all = all && text.contains(QString::fromUtf8(line));
        if (all)
            return 'T';
    }
    const bool pictureHeader = text.startsWith(QStringLiteral("Trophnet Model")) &&
                               text.contains(QStringLiteral("Chemical Name: PCB-153")) &&
                               text.contains(QStringLiteral("Simulation ID: Original ID")) &&
                               !text.contains(QStringLiteral("CHEMICAL AND ENVIRONMENTAL PARAMETERS"));
    if (!pictureHeader)
        return '?';
    if (text.contains(QStringLiteral("Organism/Water Fugacity Ratio")) &&
        text.contains(QStringLiteral("Concentrations (g/m")))
        return 'C';
    // The diagram's boxes carry the organisms' names.
    if (text.contains(QStringLiteral("Phytoplankton")) && text.contains(QStringLiteral("Piscivore")))
        return 'D';
    return '?';
}

void SetBox(QCheckBox* box, bool ticked)
{
    if (box->isChecked() != ticked)
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    QCOMPARE(box->isChecked(), ticked);
}

}  // namespace

class tst_frmPrintOptions : public printruns::PrintTest {
    Q_OBJECT
private slots:
    void eachOptionOnThePaper_data();
    void eachOptionOnThePaper();
};

void tst_frmPrintOptions::eachOptionOnThePaper_data()
{
    QTest::addColumn<bool>("tables");
    QTest::addColumn<bool>("diagram");
    QTest::addColumn<bool>("charts");
    QTest::addColumn<bool>("date");
    QTest::addColumn<QString>("pages");  // the kind of each page of the job, in order

    // An option unticked beside the others ticked, so that the run prints.
    QTest::newRow("Tables ticked") << true << false << false << true << "TTTTTTTTT";
    QTest::newRow("Tables unticked") << false << true << true << true << "DC";
    QTest::newRow("Diagram ticked") << false << true << false << true << "D";
    QTest::newRow("Diagram unticked") << true << false << true << true << "TTTTTTTTTC";
    QTest::newRow("Charts ticked") << false << false << true << true << "C";
    QTest::newRow("Charts unticked") << true << true << false << true << "TTTTTTTTTD";
    QTest::newRow("Date and Time Stamp ticked") << true << true << true << true << "TTTTTTTTTDC";
    QTest::newRow("Date and Time Stamp unticked") << true << true << true << false << "TTTTTTTTTDC";
}

void tst_frmPrintOptions::eachOptionOnThePaper()
{
    QFETCH(bool, tables);
    QFETCH(bool, diagram);
    QFETCH(bool, charts);
    QFETCH(bool, date);
    QFETCH(QString, pages);

    const QString pdf =
        out_.filePath(QString::fromUtf8(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')) +
                      QStringLiteral(".pdf"));
    const platform::PdfPrinterForTests printer(pdf);
    frmPrint d;
    d.load();
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    SetBox(d.chkPrint[0], tables);
    SetBox(d.chkPrint[1], diagram);
    SetBox(d.chkPrint[2], charts);
    SetBox(d.chkDate, date);
    d.cmdPS_Print->click();
    QVERIFY(user_.settled());
    QVERIFY(!d.isVisible());

    const QString stamp = QStringLiteral("Date: ") + platform::DateText(kMoment) + QStringLiteral(" Time: ") +
                          platform::TimeText(kMoment);
    QCOMPARE(pdftext::Pages(pdf), int(pages.size()));
    QString read;
    for (int p = 1; p <= pages.size(); ++p) {
        const QString text = pdftext::PageText(pdf, p).simplified();
        const int tablesPage = tables ? p : 0;
        read += QLatin1Char(PageKind(text, tablesPage));
        // The stamp heads the tables' first page and each picture page.
        const bool stamped = pages[p - 1] != QLatin1Char('T') || p == 1;
        QVERIFY2(text.contains(stamp) == (date && stamped),
                 qPrintable(QStringLiteral("page %1: %2").arg(p).arg(text.left(300))));
        QVERIFY2(text.contains(QStringLiteral("Date:")) == (date && stamped),
                 qPrintable(QStringLiteral("page %1: %2").arg(p).arg(text.left(300))));
    }
    QCOMPARE(read, pages);
}

QTEST_MAIN(tst_frmPrintOptions)
#include "tst_frmprint_options.moc"
