// The calculations window: the equations document loaded under the
// hourglass, printed whole or as the selected part to a PDF, and a missing
// document that still opens the window.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

#include "core/SimulationState.h"
#include "mainwin/frmCalcs.h"
#include <QPrinterInfo>

#include "platform/FileDialogs.h"
#include "platform/MessageBox.h"
#include "platform/TestSeams.h"
#include "tests/common/DialogTesting.h"
#include "platform/Platform.h"
#include "tests/common/PdfText.h"
#include "tests/common/PrintServer.h"

using namespace trophnet;

// Tests frmCalcs through load() and its Print button. PDF output goes into out_, and message boxes
// are answered by user_.
class tst_frmCalcs : public QObject {
    Q_OBJECT
public:
    // Before the application: no print server, so the no-printer path.
    static void initMain() { printserver::IsolateFromMachinePrinters(); }

private slots:
    void initTestCase();
    void init();
    void cleanup() { user_.finish(); }

    void loadShowsTheDocumentUnderTheHourglass();
    void print_data();
    void print();
    void enterOnPrintPrints();
    void withoutPrinterPrintsIntoAPdfFile_data();
    void withoutPrinterPrintsIntoAPdfFile();
    void jobThatCannotStartIsReported();
    void missingDocumentStillOpens();

private:
    // Holds every PDF these tests write, and is removed together with the test object.
    QTemporaryDir out_;

private:
    dialogtesting::ScriptedUser user_;
};

void tst_frmCalcs::initTestCase()
{
    // Page counts come from the poppler tools, so the whole test case stops at once when they are
    // missing.
    if (!pdftext::Available())
        QFAIL("pdfinfo and pdftotext (poppler-utils) are needed to count the printed pages");
}

void tst_frmCalcs::init()
{
    user_.start();
    ResetState();
    platform::SetProgramFolder(QStringLiteral(TROPHNET_PROGRAM_DIR));
    InitGlobals();
}

void tst_frmCalcs::loadShowsTheDocumentUnderTheHourglass()
{
    frmCalcs calcs;
    // The flag latches true if the hourglass is showing at any change to the document during load.
    // After load returns it must be gone.
    bool hourglassWhileReading = false;
    connect(calcs.rtbCalc->document(), &QTextDocument::contentsChanged, this,
            [&] { hourglassWhileReading = hourglassWhileReading || platform::HourglassShown(); });
    calcs.load();
    QVERIFY(hourglassWhileReading);
    QVERIFY(!platform::HourglassShown());
    QCOMPARE(calcs.lblTitle->text(), QStringLiteral("Calculations"));
    QCOMPARE(calcs.cmdPrint->text(), QStringLiteral("Print"));
    QCOMPARE(calcs.cmdClose->text(), QStringLiteral("Close"));
    QVERIFY(!calcs.cmdPrint->font().bold());
    QVERIFY(!calcs.cmdClose->font().bold());
    QVERIFY(calcs.cmdClose->isDefault());
    QVERIFY(calcs.rtbCalc->toPlainText().contains(QStringLiteral("Trophnet Calculations")));
    // The window and text box sizes are given in twips and converted to pixels.
    QCOMPARE(calcs.size(), QSize(platform::TwipsToPixels(9510), platform::TwipsToPixels(6585)));
    QCOMPARE(calcs.rtbCalc->size(), QSize(platform::TwipsToPixels(9255), platform::TwipsToPixels(5535)));
}

void tst_frmCalcs::print_data()
{
    QTest::addColumn<bool>("selectPart");
    QTest::newRow("whole document") << false;
    QTest::newRow("selected part only") << true;
}

void tst_frmCalcs::print()
{
    QFETCH(bool, selectPart);
    frmCalcs calcs;
    calcs.load();
    calcs.show();
    if (selectPart) {
        // Selecting from the start up to the next word leaves a piece small enough for one page,
        // while the whole document runs past two pages.
        QTextCursor c = calcs.rtbCalc->textCursor();
        c.movePosition(QTextCursor::Start);
        c.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor);
        calcs.rtbCalc->setTextCursor(c);
    }
    // arg(selectPart) gives calcs-0.pdf or calcs-1.pdf, so the two rows never share a file.
    const QString pdf = out_.filePath(QStringLiteral("calcs-%1.pdf").arg(selectPart));
    // The printer object lives until the end of the function, so the print started by the click
    // lands in pdf, whose pages are counted afterwards.
    const platform::PdfPrinterForTests printer(pdf);
    calcs.cmdPrint->click();
    QVERIFY(!platform::HourglassShown());
    QVERIFY(calcs.isVisible());
    const int pages = pdftext::Pages(pdf);
    if (selectPart)
        QCOMPARE(pages, 1);
    else
        QVERIFY2(pages > 2, qPrintable(QString::number(pages)));
}

void tst_frmCalcs::enterOnPrintPrints()
{
    frmCalcs calcs;
    calcs.load();
    calcs.show();
    QApplication::setActiveWindow(&calcs);
    QVERIFY(QTest::qWaitForWindowActive(&calcs));
    const QString pdf = out_.filePath(QStringLiteral("calcs-enter.pdf"));
    const platform::PdfPrinterForTests printer(pdf);
    calcs.cmdPrint->setFocus();
    // Return on the focused Print button prints even though Close is the default, and the window
    // stays open.
    QTest::keyClick(calcs.cmdPrint, Qt::Key_Return);
    QVERIFY(calcs.isVisible());
    QVERIFY(pdftext::Pages(pdf) > 2);
    QVERIFY(!platform::HourglassShown());
}

void tst_frmCalcs::withoutPrinterPrintsIntoAPdfFile_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::newRow("file named") << false;
    QTest::newRow("file dialog cancelled") << true;
}

void tst_frmCalcs::withoutPrinterPrintsIntoAPdfFile()
{
    QFETCH(bool, cancel);
    // initMain cut the process off from the machine's printers. If a printer still shows up, the
    // no-printer path under test would never be taken.
    QVERIFY2(QPrinterInfo::availablePrinters().isEmpty(), "the test reaches a print server");
    const QString pdf = out_.filePath(QStringLiteral("calcs-file-%1.pdf").arg(cancel));
    // An empty path stands for a cancelled Save As. Either way the dialog must be asked exactly
    // once, with the expected title and filter.
    platform::ScriptedSaveAs saveAs(cancel ? QString() : pdf);
    frmCalcs calcs;
    calcs.load();
    calcs.show();
    calcs.cmdPrint->click();
    QCOMPARE(saveAs.calls, 1);
    QCOMPARE(saveAs.lastTitle, QStringLiteral("Print Calculations to PDF"));
    QCOMPARE(saveAs.lastFilter, QStringLiteral("PDF (*.pdf)"));
    QVERIFY(calcs.isVisible());
    QVERIFY(!platform::HourglassShown());
    // A cancelled dialog must leave no file behind.
    if (cancel)
        QVERIFY(!QFile::exists(pdf));
    else
        QVERIFY2(pdftext::Pages(pdf) > 2, qPrintable(QString::number(pdftext::Pages(pdf))));
}

// A printer that cannot take the job (its output file's folder is gone)
// is reported, naming it and saying why.
void tst_frmCalcs::jobThatCannotStartIsReported()
{
    // The "gone" subfolder is never created inside out_, so the printer's output file cannot be
    // opened.
    const QString pdf = out_.filePath(QStringLiteral("gone/calcs.pdf"));
    const platform::PdfPrinterForTests printer(pdf);
    platform::ScriptedMessages& boxes = user_.boxes();
    boxes.expect("Printing Not Completed", platform::MsgOK);
    frmCalcs calcs;
    calcs.load();
    calcs.show();
    // The printer does not begin the document: Qt's painter says so too.
    QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    calcs.cmdPrint->click();
    // The prompt names the printer's output path on its own CR LF line, then gives the reason and
    // says that nothing was printed.
    QCOMPARE(QString::fromStdString(boxes.shown().at(0).prompt),
             QStringLiteral("The print job on\r\n%1\r\ncould not be started: the printer was in its error state, "
                            "so the document could not begin on it.\r\nNothing was printed.")
                 .arg(pdf));
    QVERIFY(calcs.isVisible());
    QVERIFY(!platform::HourglassShown());
}

void tst_frmCalcs::missingDocumentStillOpens()
{
    QTemporaryDir empty;
    // With an empty program folder Calculations.rtf cannot be found. The window still loads, shows
    // text naming the missing file and leaves no hourglass behind.
    platform::SetProgramFolder(empty.path());
    frmCalcs calcs;
    calcs.load();
    QVERIFY(!platform::HourglassShown());
    QVERIFY(calcs.rtbCalc->toPlainText().contains(QStringLiteral("Calculations.rtf")));
}

QTEST_MAIN(tst_frmCalcs)
#include "tst_frmcalcs.moc"
