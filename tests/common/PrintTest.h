// The fixture every Print Simulation test starts from: one known moment on
// every printout, a folder for the printouts, the scripted user, no print
// server reached unless a test gives its own, and the reference case
// computed before each test function.
//
// The test of the printer path through a print server of the test's own
// (tst_frmprint_queue) needs root and takes its time. The dialog and its
// print runs are tst_frmprint; the printed words on the paper, laid out
// without the dialog, tst_frmprint_words and tst_frmprint_paper, each a
// program of its own so that none runs long on a busy machine.
//
// The header holds a QObject of its own, for moc: it includes nothing that
// may stand in only one source file of a program.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QtTest>

#include "core/Calculations.h"
#include "core/SimulationState.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "tests/common/DialogTesting.h"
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

// The fixture of a Print Simulation test class, which derives from it and
// declares only its own test functions: Qt Test finds these slots and
// initMain() in the base. A test class that needs more before or after
// each test declares its own init() or cleanup() and calls these from it.
// (Each test program that derives from it lists this header among its
// sources, for moc: tests/CMakeLists.txt.)
class PrintTest : public QObject {
    Q_OBJECT
public:
    // Before the application, so before Qt's print support asks CUPS.
    static void initMain() { printserver::IsolateFromMachinePrinters(); }

protected slots:
    void initTestCase()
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
    void init()
    {
        user_.start();
        ComputedReferenceCase();
    }
    void cleanup() { user_.finish(); }

protected:
    // Every printout and caption is stamped with one known moment.
    const platform::FixedClock clock_{kMoment};
    QTemporaryDir out_;
    dialogtesting::ScriptedUser user_;
};

}  // namespace printruns
