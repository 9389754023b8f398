/*
 * Builds the chemical editor window and hands it to LibraryEditor, whose handlers do all the work.
 * The window holds a name box over the stored chemicals, three value boxes (molar mass, Henry's
 * law constant, log Kow) and the command buttons, each placed in twips. The three factory methods
 * give the shared handlers this table's own dialogs: the confirmation, the name-conflict dialog
 * and the new-chemical dialog, each built over this window. load only wraps the shared load in an
 * hourglass.
 */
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

    Label1 = platform::NamedWidget<QLabel>(this, "Label1", 120, 510, 1500, 255, QStringLiteral("Chemical Name"));
    cmbChemName =
        platform::NamedWidget<platform::NameListBox>(this, QStringLiteral("cmbChemName"), 1680, 450, 3900, 330);

    Label2 = platform::NamedWidget<QLabel>(this, "Label2", 240, 990, 1800, 255, QStringLiteral("Molar mass"));
    txtChemProp2 = platform::NamedWidget<QLineEdit>(this, "txtChemProp2", 2280, 960, 1500, 285);
    Label7 = platform::NamedWidget<QLabel>(this, "Label7", 3900, 990, 1200, 255, QStringLiteral("g/mol"));

    // Positions of widgets inside Frame1 are relative to the frame, so Label5 at top 390 sits 1380
    // + 390 twips down the window.
    Frame1 = platform::NamedWidget<QGroupBox>(this, QStringLiteral("Frame1"), 120, 1380, 5460, 1140,
                                              QStringLiteral("Data For Type 1"));
    Label5 = platform::NamedWidget<QLabel>(Frame1, "Label5", 120, 390, 1920, 255, QStringLiteral("Henry's law Constant"));
    txtChemProp3 = platform::NamedWidget<QLineEdit>(Frame1, "txtChemProp3", 2160, 360, 1500, 285);
    Label8 = platform::NamedWidget<QLabel>(Frame1, "Label8", 3780, 390, 1500, 255, platform::UnitCaption("Pa m{3}/mol"));
    Label6 = platform::NamedWidget<QLabel>(Frame1, "Label6", 120, 780, 1920, 255, QStringLiteral("log Kow"));
    txtChemProp4 = platform::NamedWidget<QLineEdit>(Frame1, "txtChemProp4", 2160, 750, 1500, 285);

    Frame2 = platform::NamedWidget<QGroupBox>(this, QStringLiteral("Frame2"), 120, 2640, 2760, 780,
                                              QStringLiteral("Database Operations"));
    // Save and Delete belong to Frame2, so their rectangles are frame-relative; New Chemical and
    // the OK row are placed on the window itself.
    cmdSave = MakeButton(Frame2, "cmdSave", QStringLiteral("&Save"), 180, 300, 1095, 375);
    cmdDelete = MakeButton(Frame2, "cmdDelete", QStringLiteral("&Delete"), 1485, 300, 1095, 375);
    cmdNew = MakeButton(this, "cmdNew", QStringLiteral("&New Chemical"), 3240, 2940, 2340, 375);

    cmdOK = MakeButton(this, "cmdOK", QStringLiteral("O&K"), 600, 3660, 1215, 375);
    cmdCancel = MakeButton(this, "cmdCancel", QStringLiteral("&Cancel"), 2242, 3660, 1215, 375);
    cmdHelp = MakeButton(this, "cmdHelp", QStringLiteral("&Help"), 3885, 3660, 1215, 375);

    // The value boxes must be in column order (molar mass, Henry's law constant, log Kow), because
    // the editor compares, fills and stores values by position; reordering them would pair each
    // box with the wrong column.
    setControls(cmbChemName, {txtChemProp2, txtChemProp3, txtChemProp4}, cmdOK, cmdCancel, cmdHelp,
                cmdSave, cmdDelete, cmdNew);
}

void frmChemProp::load()
{
    // The chemical dialog shows the hourglass while it loads (the
    // environment dialog does not).
    const platform::HourglassGuard hourglass;
    // The guard lives until load returns, so the hourglass covers the whole shared load.
    LibraryEditor::load();
}

std::unique_ptr<LibraryConfirm> frmChemProp::makeConfirm()
{
    // A fresh dialog on each call, owned by the caller through the unique_ptr.
    return std::make_unique<frmConfirmChem>(*this);
}

std::unique_ptr<platform::VbDialog> frmChemProp::makeConflict()
{
    // openConflict shows this dialog and returns its result code.
    return std::make_unique<frmDBMessChem>(*this);
}

std::unique_ptr<platform::VbDialog> frmChemProp::makeNewItem()
{
    // openNewItem shows this dialog and ignores its result code.
    return std::make_unique<frmNewChem>(*this);
}

}  // namespace trophnet
