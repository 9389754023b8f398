// Print Simulation: the names of the simulation's chemical, environment and
// food web, its identifier and comments to edit, the printouts to choose
// (the tables report, the diagram page, the chart page) and the date and
// time stamp. Print writes the identification back and prints the chosen
// printouts, in their fixed order, as one print job.
#pragma once

#include <array>

#include "platform/VbDialog.h"
#include "reports/TablesReport.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace trophnet {

class PrintSurface;
struct SimulationState;

// "Trophnet - " and the simulation identifier, or the chemical's name where
// there is none: the name a print queue lists the job by, and the PDF
// file's title.
QString JobTitle(const SimulationState& s);

class frmPrint : public platform::VbDialog {
    Q_OBJECT
public:
    explicit frmPrint(QWidget* parent = nullptr);

    void load() override;

    // The identifier and comments as they stand in the boxes go into the
    // simulation state.
    void StoreSimID();
    // The tables report onto an open job; the number of pages printed, 0
    // when the job failed.
    int PrintTitle(PrintSurface& surface);
    // The diagram page and the chart page onto an open job, each on a new
    // page when a printout before it is ticked; false when the job failed.
    // The chart page rewrites ChartConcData first.
    bool PrintDiagram(PrintSurface& surface);
    bool PrintChartPage(PrintSurface& surface);

    QLabel* lblTitle;
    std::array<QLabel*, 3> lblName;
    QGroupBox* Frame4;
    std::array<QLabel*, 2> Label1;
    QLineEdit* txtSimID;
    QLineEdit* txtComments;
    QCheckBox* chkDate;
    QGroupBox* Frame2;
    std::array<QCheckBox*, 3> chkPrint;
    QPushButton* cmdPS_Print;
    QPushButton* cmdPS_Canc;
    QPushButton* cmdPS_Help;

public slots:
    void cmdPS_Print_Click();
    void cmdPS_Canc_Click();
    void cmdPS_Help_Click();
    void reject() override;  // Esc is Cancel

private:
    bool ticked(int printout) const;
    ReportStamp stampNow() const;
    // One print job with the ticked printouts; false when it did not print
    // (the file dialog cancelled, or a failure, already reported).
    bool printRun();
};

}  // namespace trophnet
