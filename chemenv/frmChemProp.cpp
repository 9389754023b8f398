#include "frmChemProp.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "chemenv/frmConfirmChem.h"
#include "chemenv/frmDBMessChem.h"
#include "chemenv/frmNewChem.h"
#include "core/SimulationState.h"
#include "platform/ComboQuirks.h"
#include "platform/Platform.h"

namespace trophnet {

frmChemProp::frmChemProp(trophnet::StepHost& host, QWidget* parent)
    : LibraryEditor(ChemKind(), host, parent)
{
    setObjectName(QStringLiteral("frmChemProp"));
    setFont(platform::DialogFaceFont(8));
    setTwipsSize(5700, 4320);
    lblTitle = addTitleStrip(QStringLiteral("Chemical Properties"), 5700);

    Label1 = MakeLabel(this, "Label1", QStringLiteral("Chemical Name"), 120, 510, 1500);
    cmbChemName = new platform::NameListBox(this);
    cmbChemName->setObjectName(QStringLiteral("cmbChemName"));
    cmbChemName->setGeometry(platform::TwipsRect(1680, 450, 3900, 330));

    Label2 = MakeLabel(this, "Label2", QStringLiteral("Molar mass"), 240, 990, 1800);
    txtChemProp2 = MakeBox(this, "txtChemProp2", 2280, 960, 1500);
    Label7 = MakeLabel(this, "Label7", QStringLiteral("g/mol"), 3900, 990, 1200);

    Frame1 = new QGroupBox(QStringLiteral("Data For Type 1"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(platform::TwipsRect(120, 1380, 5460, 1140));
    Label5 = MakeLabel(Frame1, "Label5", QStringLiteral("Henry's law Constant"), 120, 390, 1920);
    txtChemProp3 = MakeBox(Frame1, "txtChemProp3", 2160, 360, 1500);
    const QString supThree = QString::fromStdString(trophnet::TheState().Text.SupThree);
    Label8 = MakeLabel(Frame1, "Label8", QStringLiteral("Pa m") + supThree + QStringLiteral("/mol"),
                       3780, 390, 1500);
    Label6 = MakeLabel(Frame1, "Label6", QStringLiteral("log Kow"), 120, 780, 1920);
    txtChemProp4 = MakeBox(Frame1, "txtChemProp4", 2160, 750, 1500);

    Frame2 = new QGroupBox(QStringLiteral("Database Operations"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(platform::TwipsRect(120, 2640, 2760, 780));
    cmdSave = MakeButton(Frame2, "cmdSave", QStringLiteral("&Save"), 180, 300, 1095, 375);
    cmdDelete = MakeButton(Frame2, "cmdDelete", QStringLiteral("&Delete"), 1485, 300, 1095, 375);
    cmdNew = MakeButton(this, "cmdNew", QStringLiteral("&New Chemical"), 3240, 2940, 2340, 375);

    cmdOK = MakeButton(this, "cmdOK", QStringLiteral("O&K"), 600, 3660, 1215, 375);
    cmdCancel = MakeButton(this, "cmdCancel", QStringLiteral("&Cancel"), 2242, 3660, 1215, 375);
    cmdHelp = MakeButton(this, "cmdHelp", QStringLiteral("&Help"), 3885, 3660, 1215, 375);

    setControls(cmbChemName, {txtChemProp2, txtChemProp3, txtChemProp4}, cmdOK, cmdCancel, cmdHelp,
                cmdSave, cmdDelete, cmdNew);
}

void frmChemProp::load()
{
    // The chemical dialog shows the hourglass while it loads (the
    // environment dialog does not).
    const platform::HourglassGuard hourglass;
    LibraryEditor::load();
}

std::unique_ptr<platform::VbDialog> frmChemProp::makeConfirm()
{
    return std::make_unique<frmConfirmChem>(*this);
}

std::unique_ptr<platform::VbDialog> frmChemProp::makeConflict()
{
    return std::make_unique<frmDBMessChem>(*this);
}

std::unique_ptr<platform::VbDialog> frmChemProp::makeNewItem()
{
    return std::make_unique<frmNewChem>(*this);
}

}  // namespace trophnet
