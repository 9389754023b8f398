// What the main window's tests share: a fresh state in the built program's
// folder, a shown and active main window, and the model's worked example
// as a complete set of inputs, computed.
#pragma once

#include <QApplication>
#include <QPushButton>
#include <QtTest>

#include "core/SimulationState.h"
#include "mainwin/frmMain.h"
#include "platform/Platform.h"
#include "tests/common/ExampleStates.h"

namespace fixture {

inline void FreshState()
{
    trophnet::ResetState();
    platform::SetProgramFolder(QStringLiteral(TROPHNET_PROGRAM_DIR));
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
inline void FillInputs(trophnet::SimulationState& s) { examples::FillNamedWorkedExample(s); }

inline void SetAllFlags(trophnet::Flag value)
{
    trophnet::WorkflowState& f = trophnet::TheState().Flow;
    f.SimIDDone = f.ChemPropDone = f.EnvPropDone = f.OrgPropDone = f.EnvConcDone = value;
}

// The inputs `fill` leaves (the worked example unless named), every step
// done, and Compute pressed on the main window.
inline void Compute(trophnet::frmMain& main, void (*fill)(trophnet::SimulationState&) = FillInputs)
{
    fill(trophnet::TheState());
    SetAllFlags(trophnet::kTrue);
    main.enableCompute();
    main.cmdCompute->click();
}

}  // namespace fixture
