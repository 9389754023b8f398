// What the main window's tests share: a fresh state in the built program's
// folder, a shown and active main window, and the model's worked example
// as a complete set of inputs.
#pragma once

#include <QApplication>
#include <QPushButton>
#include <QtTest>

#include "core/SimulationState.h"
#include "core/frmMain.h"
#include "platform/Platform.h"

namespace fixture {

inline void FreshState()
{
    trophnet::ResetState();
    platform::SetProgramFolder(QStringLiteral(TROPHNET_PROGRAM_DIR));
    platform::SetDesktopSizeOverride(QSize());
    trophnet::InitGlobals();
}

// Focus moves only inside an active window.
inline bool ShowActive(QWidget& w)
{
    w.show();
    QApplication::setActiveWindow(&w);
    return QTest::qWaitForWindowActive(&w);
}

inline QString FocusName(const QWidget& w)
{
    const QWidget* f = w.focusWidget();
    return f ? f->objectName() : QString();
}

// One chemical in a lake with a two-organism web, as the model's worked
// example has it.
inline void FillInputs(trophnet::SimulationState& s)
{
    s.Chem.ChemName = "Example chemical";
    s.Chem.MolMass = 300;
    s.Chem.HenLaw = 10;
    s.Chem.LogKow = 6;
    s.Env.EnvName = "Example lake";
    s.Env.SusMatCon = 10;
    s.Env.DenPar = 1500;
    s.Env.OrgCarbSus = 0.1f;
    s.Env.VolFracSol = 0.2f;
    s.Env.OrgCarbSed = 0.05f;
    s.Env.DenSed = 2400;
    s.Conc.WaterConc = 1;
    s.Conc.SedConc = 10;
    trophnet::WebInput& w = s.Web;
    w.WebName = "Two organisms";
    w.OrgCount = 2;
    w.OrgName[0] = "Plankton";
    w.OrgName[1] = "Fish";
    w.OrgVol[0] = 10;
    w.LipFrac[0] = 0.05f;
    w.MetHalf[0] = 1E+11f;
    w.DigestFac[0] = 3;
    w.GrowRt[0] = 0.01f;
    w.FeedRt[0] = 5;
    w.RespWSed[0] = 1;
    w.OrgVol[1] = 1000;
    w.LipFrac[1] = 0.1f;
    w.MetHalf[1] = 10;
    w.DigestFac[1] = 4;
    w.GrowRt[1] = 0.002f;
    w.FeedRt[1] = 2;
    w.RespWSed[1] = 0.8f;
    w.RespSedW[1] = 0.2f;
    for (int i = 0; i < 2; ++i) {
        w.GutW[i] = 5.3E-08f;
        w.GutOrg[i] = 2;
    }
    w.DietMatrix[trophnet::Cell(0, 1)] = 1;
    w.DietSum[1] = 1;
}

inline void SetAllFlags(trophnet::Flag value)
{
    trophnet::WorkflowState& f = trophnet::TheState().Flow;
    f.SimIDDone = f.ChemPropDone = f.EnvPropDone = f.OrgPropDone = f.EnvConcDone = value;
}

}  // namespace fixture
