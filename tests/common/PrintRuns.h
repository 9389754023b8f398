// What the Print Simulation tests share: the computed simulations they
// print, the fixture every test function starts from (one known moment on
// every printout, a folder for the printouts, the scripted user, no print
// server reached unless a test gives its own), and the print run of an
// identifier too long for a queue's job name.
//
// The test of the printer path through a print server of the test's own
// (tst_frmprint_queue) needs root and takes its time; everything else
// about printing is in tst_frmprint.
#pragma once

#include <QCheckBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "core/Calculations.h"
#include "core/SimulationState.h"
#include "platform/Clock.h"
#include "platform/FileDialogs.h"
#include "platform/Platform.h"
#include "platform/TestSeams.h"
#include "reports/frmPrint.h"
#include "tests/common/DialogTesting.h"
#include "tests/common/NineOrganismWeb.h"
#include "tests/common/PdfText.h"
#include "tests/common/PrintServer.h"
#include "tests/common/ReferenceCase.h"
#include "tests/common/ReportCases.h"

namespace printruns {

inline const QDateTime kMoment(QDate(2026, 12, 16), QTime(10, 15, 30));

// A web filled in by `fill`, computed, with its identification.
inline void ComputedCase(void (*fill)(trophnet::SimulationState&), const char* simID, const char* comments)
{
    trophnet::ResetState();
    platform::SetProgramFolder(QStringLiteral(TROPHNET_PROGRAM_DIR));
    trophnet::InitGlobals();
    trophnet::SimulationState& s = trophnet::TheState();
    fill(s);
    reportcases::SetDietSums(s);
    s.Sim.SimID = simID;
    s.Sim.SimComments = comments;
    QVERIFY(trophnet::RunModel(s).Ok);
}

inline void ComputedReferenceCase()
{
    ComputedCase(reference::FillReferenceCase, "Original ID", "Original comments");
}

// The nine-organism web, as the printer tests print it.
inline void ComputedNineOrganismCase()
{
    ComputedCase(nineweb::FillNineOrganismWeb, "Nine organisms", "Printed through a queue");
}

// The fixture of a Print Simulation test class, which derives from it
// after QObject and calls these from its initTestCase(), init() and
// cleanup().
class PrintTest {
protected:
    void startTestCase()
    {
        if (!pdftext::Available())
            QFAIL("pdfinfo and pdftotext (poppler-utils) are needed to read the printouts back");
        // The faces the program maps its font names to (the narrow one too).
        platform::InstallFontSubstitutions();
        // To look at the printouts: TROPHNET_KEEP_OUTPUT=1 keeps the folder.
        if (qEnvironmentVariableIsSet("TROPHNET_KEEP_OUTPUT")) {
            out_.setAutoRemove(false);
            qInfo("printouts in %s", qPrintable(out_.path()));
        }
        if (!qEnvironmentVariableIsSet(printserver::kOwnServerVariable))
            QVERIFY2(QPrinterInfo::availablePrinters().isEmpty(), "the test reaches a print server");
    }
    void startTest()
    {
        user_.start();
        ComputedReferenceCase();
    }
    void finishTest() { user_.finish(); }

    // Every printout and caption is stamped with one known moment.
    const platform::FixedClock clock_{kMoment};
    QTemporaryDir out_;
    dialogtesting::ScriptedUser user_;
};

// 255 characters, three of one octet and the rest of two: "Trophnet - "
// and the first three take 14 octets, so 255 octets end inside the 121st
// "Æ".
inline QString LongIdentifier() { return QStringLiteral("WMW") + QString(252, QChar(0x00C6)); }
inline QString WholeLongTitle() { return QStringLiteral("Trophnet - ") + LongIdentifier(); }

// Prints the tables report of the simulation named LongIdentifier(): to
// the printer's PDF output `printerPdf` where one is given, else to the
// machine's default printer, or into the file `savedPdf` where the machine
// has none. The run ends without a box and closes the dialog.
inline void PrintWithLongIdentifier(const QString& printerPdf, const QString& savedPdf, int saveAsCalls)
{
    const platform::PdfPrinterForTests printer(printerPdf);
    platform::ScriptedSaveAs saveAs(savedPdf);
    trophnet::frmPrint d;
    d.load();
    d.show();
    d.txtSimID->setText(LongIdentifier());
    d.chkPrint[2]->setChecked(true);
    platform::ScriptedMessages boxes;
    d.cmdPS_Print->click();
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QVERIFY(!d.isVisible());
    QCOMPARE(saveAs.calls, saveAsCalls);
}

}  // namespace printruns
