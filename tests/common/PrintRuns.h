// What the Print Simulation tests share: the fixture every test function
// starts from (tests/common/PrintTest.h), a few lines of every page of the
// tables report, the nine-organism simulation the printer tests print, and
// the print run of an identifier too long for a queue's job name.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "core/SimulationState.h"
#include "platform/FileDialogs.h"
#include "platform/TestSeams.h"
#include "reports/frmPrint.h"
#include "tests/common/NineOrganismWeb.h"
#include "tests/common/PrintTest.h"

namespace printruns {

// A few lines of every page of the tables report, as pdftotext reads them.
inline const char* const kReportPageTexts[9][2] = {
    {"Trophnet Model", "CHEMICAL AND ENVIRONMENTAL PARAMETERS"},
    {"Page 2 of 9", "FOOD WEB PARAMETERS"},
    {"Page 3 of 9", "Check Sum"},
    {"RESULTS", "Organism Concentrations"},
    {"Page 5 of 9", "Rate Constants - Removal"},
    {"Page 6 of 9", "D Values - Species-to-Species"},
    {"Page 7 of 9", "Fluxes - Removal"},
    {"Page 8 of 9", "Total Uptake Flux"},
    {"Trophnet Matrix", "Mass Balance Check"},
};

// The nine-organism web, as the printer tests print it.
inline void ComputedNineOrganismCase()
{
    ComputedCase(nineweb::FillNineOrganismWeb, "Nine organisms", "Printed through a queue");
}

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
