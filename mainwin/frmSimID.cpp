/*
 * Builds the step 1 dialog and, on load, fills its texts and shows the stored identifier and
 * comment again when step 1 was done before. OK passes the step, its done flag and two actions
 * (store the texts, close accepted) to RunStepProtocol, which completes the step on the host.
 * Cancel and Esc unload the dialog rejected without storing anything. Help opens the step's help
 * topic.
 */
#include "frmSimID.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <limits>

#include "core/SimulationState.h"
#include "dialogs/HelpFiles.h"
#include "dialogs/frmHelp.h"
#include "dialogs/StepProtocol.h"
#include "platform/Platform.h"

namespace trophnet {

namespace {
// kWidth and kHeight size the dialog through setTwipsSize, and kWidth also sizes the title strip.
constexpr int kWidth = 4215;
constexpr int kHeight = 3420;
}  // namespace

frmSimID::frmSimID(StepHost& host, QWidget* parent) : platform::VbDialog(parent), host_(host)
{
    setObjectName(QStringLiteral("frmSimID"));
    setTwipsSize(kWidth, kHeight);
    setFont(platform::DialogFont());

    // The strip's text is set in load, not here.
    lblTitle = addTitleStrip(QString(), kWidth);

    Label1 = platform::NamedWidget<QLabel>(this, QStringLiteral("Label1"), 240, 360, 3735, 450);
    Label1->setWordWrap(true);
    txtSimID = platform::NamedWidget<QLineEdit>(this, QStringLiteral("txtSimID"), 240, 840, 3735, 315);

    Label2 = platform::NamedWidget<QLabel>(this, QStringLiteral("Label2"), 240, 1320, 3735, 255);
    txtSimIDComm = platform::NamedWidget<QLineEdit>(this, QStringLiteral("txtSimIDComm"), 240, 1620, 3735, 315);
    // Both texts are free and of any length: nothing is cut off.
    txtSimID->setMaxLength(std::numeric_limits<int>::max());
    txtSimIDComm->setMaxLength(std::numeric_limits<int>::max());

    const QFont buttonFont = platform::DialogFont(true);
    // All three buttons share a row at 2520 with width 1095, and their left edges are 1320 apart:
    // 240, 1560, 2880.
    auto makeButton = [&](const char* name, const QString& caption, int left) {
        auto* b = platform::NamedWidget<QPushButton>(this, QLatin1String(name), left, 2520, 1095, 375, caption);
        b->setFont(buttonFont);
        return b;
    };
    cmdOK = makeButton("cmdOK", QStringLiteral("O&K"), 240);
    cmdCancel = makeButton("cmdCancel", QStringLiteral("&Cancel"), 1560);
    cmdHelp = makeButton("cmdHelp", QStringLiteral("&Help"), 2880);
    // Enter presses OK from the text boxes and the button that has the focus
    // from the buttons.
    cmdOK->setDefault(true);

    connect(cmdOK, &QPushButton::clicked, this, &frmSimID::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSimID::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmSimID::cmdHelp_Click);
}

void frmSimID::load()
{
    platform::VbDialog::load();
    lblTitle->setText(QStringLiteral("Simulation ID"));
    Label1->setText(QStringLiteral("Enter your name and/or a unique simulation identifier"));
    Label2->setText(QStringLiteral("Additional Description/Comments"));
    // Step 1 was done before exactly when step 2's button is enabled.
    if (host_.isStepEnabled(Step::ChemProp))
        ShowSimID();
}

// Overwrites both fields with the typed texts, empty ones included, so a cleared box clears the
// stored value.
void frmSimID::StoreSimID()
{
    SimulationInfo& sim = TheState().Sim;
    sim.SimID = txtSimID->text().toStdString();
    sim.SimComments = txtSimIDComm->text().toStdString();
}

// The reverse of StoreSimID: the stored values go back into the boxes, replacing whatever they
// hold.
void frmSimID::ShowSimID()
{
    const SimulationInfo& sim = TheState().Sim;
    txtSimID->setText(QString::fromStdString(sim.SimID));
    txtSimIDComm->setText(QString::fromStdString(sim.SimComments));
}

void frmSimID::cmdOK_Click()
{
    // RunStepProtocol is given the step, step 1's done flag and the two actions below; when and in
    // what order they run is up to it.
    StepActions a;
    a.step = Step::SimID;
    a.store = [this] { StoreSimID(); };
    a.close = [this] { unload(QDialog::Accepted); };
    RunStepProtocol(host_, TheState().Flow.SimIDDone, a);
}

// StoreSimID is never called on this path, so the typed text is dropped and the state keeps its
// earlier values.
void frmSimID::cmdCancel_Click() { unload(QDialog::Rejected); }

// Routing through Cancel makes Esc do exactly what the Cancel button does.
void frmSimID::reject() { cmdCancel_Click(); }

void frmSimID::cmdHelp_Click()
{
    ShowHelpTopic(QStringLiteral("Help - Simulation ID"), helpfile::kSimId, true);
}

}  // namespace trophnet
