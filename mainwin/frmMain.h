// The program's one main window: the five input steps with their marks,
// Compute, the output buttons and the simulation and program tools. It is
// the step host of the input dialogs: they complete their step on it
// through the StepHost interface and touch nothing else of it.
#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

#include "core/AtomicFile.h"
#include "dialogs/StepHost.h"
#include "mainwin/WindowFactories.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace trophnet {

class frmMain : public QWidget, public StepHost {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);

    // The Load event. `programIcon` is the picture the start-up screen
    // shows; the window takes it as its own icon.
    void load(const QPixmap& programIcon);

    // The desktop size as "<width>x<height>".
    static QString ScreenResolution();
    void ResolutionDisplay();

    void DisableOutput();
    void EnableOutput();
    void DisableSimTools();
    void EnableSimTools();
    void UpdateComputeButton();
    void ClearSimulation();

    // Writes `bytes`, the report file of the computed simulation
    // (BuildReportFile), to `path`, the full path the save-as dialog gave.
    // A failure leaves whatever stood at `path` whole and comes back with
    // its reason.
    [[nodiscard]] WriteResult SaveFile(const QString& path, const std::string& bytes);

    // StepHost
    bool isStepEnabled(Step step) const override;
    void enableStep(Step step) override;
    void markStepDone(Step step) override;
    void enableCompute() override;
    void focusStep(Step step) override;
    void focusCompute() override;

    QGroupBox* fmInputs;
    QPushButton* cmdSimID;
    QPushButton* cmdChemProp;
    QPushButton* cmdEnvProp;
    QPushButton* cmdOrgProp;
    QPushButton* cmdEnvConc;
    QLabel* Image1;
    QLabel* Image2;
    QLabel* Image3;
    QLabel* Image4;
    QLabel* Image5;
    QLabel* Image6;
    QLabel* Image7;
    QPushButton* cmdCompute;
    QGroupBox* fmOutput;
    QPushButton* cmdChemEnviroPara;
    QPushButton* cmdOrgPara;
    QPushButton* cmdResults;
    QPushButton* cmdDiag;
    QPushButton* cmdChart;
    QGroupBox* fmCalc;
    QPushButton* cmdDisplay;
    QGroupBox* fmSimTool;
    QPushButton* cmdNew;
    QPushButton* cmdPrint;
    QPushButton* cmdSave;
    QGroupBox* fmProgTool;
    QPushButton* cmdAbout;
    QPushButton* cmdHelp;
    QPushButton* cmdquit;

public slots:
    void cmdSimID_Click();
    void cmdChemProp_Click();
    void cmdEnvProp_Click();
    void cmdOrgProp_Click();
    void cmdEnvConc_Click();
    void cmdCompute_Click();
    void cmdChemEnviroPara_Click();
    void cmdOrgPara_Click();
    void cmdResults_Click();
    void cmdDiag_Click();
    void cmdChart_Click();
    void cmdDisplay_Click();
    void cmdNew_Click();
    void cmdPrint_Click();
    void cmdSave_Click();
    void cmdAbout_Click();
    void cmdHelp_Click();
    void cmdquit_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void openStep(Step step);
    void openOutput(OutputWindow window);
    QPushButton* stepButton(Step step) const;
    QLabel* stepMark(Step step) const;
};

}  // namespace trophnet
