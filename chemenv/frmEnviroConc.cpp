/*
 * Dialog where the user enters the measured chemical concentration in the water column and in
 * sediment. load sets the captions and shows the stored values only if this step was finished
 * before; otherwise the boxes start empty. OK hands the step protocol three actions: check the
 * boxes, store the values as floats in the shared state, and close. Cancel and Escape close the
 * dialog as rejected. Editing a box restores its normal colour after a rejection.
 */
#include "frmEnviroConc.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "chemenv/ChemEnvChecks.h"
#include "chemenv/LibraryEditor.h"
#include "core/FieldTests.h"
#include "core/NumberText.h"
#include "core/SimulationState.h"
#include "dialogs/HelpFiles.h"
#include "dialogs/frmHelp.h"
#include "dialogs/StepProtocol.h"
#include "platform/FieldReject.h"
#include "platform/Platform.h"

namespace trophnet {

namespace {

// Sizes are in twips and are shared by the title strip and the frame width.
constexpr int kWidth = 6900;
constexpr int kHeight = 2640;

}  // namespace

frmEnviroConc::frmEnviroConc(trophnet::StepHost& host, QWidget* parent)
    : platform::VbDialog(parent), host_(host)
{
    setObjectName(QStringLiteral("frmEnviroConc"));
    setWindowTitle(QString());
    setFont(platform::DialogFont());
    setTwipsSize(kWidth, kHeight);

    // The frame is kWidth - 240 wide at x = 120, leaving a 120-twip margin on each side.
    Frame1 = platform::NamedWidget<QGroupBox>(this, QStringLiteral("Frame1"), 120, 400, kWidth - 240, 1380);

    Label1 = platform::NamedWidget<QLabel>(Frame1, "Label1", 120, 300, 3900, 255);
    txtchemcon1 = platform::NamedWidget<QLineEdit>(Frame1, "txtchemcon1", 4080, 255, 1215, 315);
    Label3 = platform::NamedWidget<QLabel>(Frame1, "Label3", 5370, 300, 1200, 255);
    Label2 = platform::NamedWidget<QLabel>(Frame1, "Label2", 120, 840, 3900, 255);
    txtchemcon2 = platform::NamedWidget<QLineEdit>(Frame1, "txtchemcon2", 4080, 795, 1215, 315);
    Label4 = platform::NamedWidget<QLabel>(Frame1, "Label4", 5370, 840, 1200, 255);

    const int buttonsTop = 1980;
    cmdOK = MakeButton(this, "cmdOK", QStringLiteral("O&K"), 1285, buttonsTop, 1215);
    cmdCancel = MakeButton(this, "cmdCancel", QStringLiteral("&Cancel"), 2842, buttonsTop, 1215);
    cmdHelp = MakeButton(this, "cmdHelp", QStringLiteral("&Help"), 4400, buttonsTop, 1215);
    // Enter presses OK, so it runs the same check and store as a click.
    cmdOK->setDefault(true);

    // Tab moves from the two boxes to the buttons in the order they appear on screen.
    setTabOrder(txtchemcon1, txtchemcon2);
    setTabOrder(txtchemcon2, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    setTabOrder(cmdCancel, cmdHelp);

    connect(cmdOK, &QPushButton::clicked, this, &frmEnviroConc::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmEnviroConc::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmEnviroConc::cmdHelp_Click);
    connect(txtchemcon1, &QLineEdit::textChanged, this, &frmEnviroConc::txtchemcon1_Change);
    connect(txtchemcon2, &QLineEdit::textChanged, this, &frmEnviroConc::txtchemcon2_Change);
}

void frmEnviroConc::load()
{
    VbDialog::load();
    lblTitle = addTitleStrip(QStringLiteral("Environmental Concentrations"), kWidth, 10.0);
    Label1->setText(QStringLiteral("Chemical Concentration in the Water Column"));
    Label3->setText(QStringLiteral("ng/L"));
    Label2->setText(QStringLiteral("Chemical Concentration in Sediment"));
    Label4->setText(QStringLiteral("ng/g of solids"));
    // While EnvConcDone is kFalse, nothing stored counts as entered, so the boxes start empty
    // rather than showing the state's current numbers.
    if (TheState().Flow.EnvConcDone == trophnet::kFalse) {
        txtchemcon1->clear();
        txtchemcon2->clear();
    } else {
        ShowStoredConc();
    }
}

void frmEnviroConc::ShowStoredConc()
{
    const trophnet::ConcentrationInput& c = TheState().Conc;
    // These setText calls send textChanged, so the colour-restore slots also run on load.
    txtchemcon1->setText(QString::fromStdString(trophnet::NumberText(c.WaterConc)));
    txtchemcon2->setText(QString::fromStdString(trophnet::NumberText(c.SedConc)));
}

void frmEnviroConc::StoreConc()
{
    // The check keeps both values inside the single-precision range.
    trophnet::ConcentrationInput& c = TheState().Conc;
    c.WaterConc = static_cast<float>(trophnet::LeadingNumber(platform::FieldText(txtchemcon1)));
    c.SedConc = static_cast<float>(trophnet::LeadingNumber(platform::FieldText(txtchemcon2)));
}

void frmEnviroConc::CheckConcFields()
{
    platform::CheckBoxes({txtchemcon1, txtchemcon2}, &trophnet::CheckConcTexts);
}

void frmEnviroConc::cmdOK_Click()
{
    trophnet::StepActions a;
    a.step = trophnet::Step::EnvConc;
    // Validation passes only if CheckConcFields leaves InputError at kFalse; otherwise the first
    // failing box has been rejected and the dialog stays open.
    a.validate = [this] {
        CheckConcFields();
        return TheState().Edit.InputError == trophnet::kFalse;
    };
    a.store = [this] { StoreConc(); };
    a.close = [this] { unload(QDialog::Accepted); };
    // The protocol gets this step's done flag from the state together with the three actions.
    trophnet::RunStepProtocol(host_, TheState().Flow.EnvConcDone, a);
}

void frmEnviroConc::cmdCancel_Click() { unload(QDialog::Rejected); }

void frmEnviroConc::cmdHelp_Click()
{
    trophnet::ShowHelpTopic(QStringLiteral("Help - Environmental Concentrations"),
                            helpfile::kEnvConc);
}

void frmEnviroConc::txtchemcon1_Change() { platform::RestoreFieldColour(txtchemcon1); }

void frmEnviroConc::txtchemcon2_Change() { platform::RestoreFieldColour(txtchemcon2); }

void frmEnviroConc::reject() { cmdCancel_Click(); }

}  // namespace trophnet
