/*
 * Builds the New Chemical dialog on LibraryNewItem, which gets its help title and help file. It
 * places a name box, a molar mass box and a framed group of two more boxes, adds OK, Cancel and
 * Help, and hands the boxes and buttons to setControls last.
 */
#include "frmNewChem.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/HelpFiles.h"
#include "platform/Platform.h"

namespace trophnet {

frmNewChem::frmNewChem(LibraryEditor& editor)
    : LibraryNewItem(editor, "Help - New Chemical", helpfile::kNewChem)
{
    setObjectName(QStringLiteral("frmNewChem"));
    setFont(platform::DialogFaceFont(8));
    // Sizes and positions are in twips; the title strip is given the same width, 5280, so it spans
    // the whole dialog.
    setTwipsSize(5280, 3420);
    lblTitle = addTitleStrip(QStringLiteral("New Chemical"), 5280);

    Label1 = platform::NamedWidget<QLabel>(this, "Label1", 120, 510, 1560, 255, QStringLiteral("Chemical Name"));
    txtChemProp1 = platform::NamedWidget<QLineEdit>(this, "txtChemProp1", 1800, 480, 3360, 285);
    Label2 = platform::NamedWidget<QLabel>(this, "Label2", 240, 930, 1800, 255, QStringLiteral("Molar Mass"));
    txtChemProp2 = platform::NamedWidget<QLineEdit>(this, "txtChemProp2", 2160, 900, 1500, 285);

    Frame1 = platform::NamedWidget<QGroupBox>(this, QStringLiteral("Frame1"), 120, 1320, 5040, 1140,
                                              QStringLiteral("Data For Type 1"));
    // Label5 through txtChemProp4 are children of Frame1, so their positions count from the
    // frame's corner, not the dialog's.
    Label5 = platform::NamedWidget<QLabel>(Frame1, "Label5", 120, 390, 1900, 255, QStringLiteral("Henry's Law Constant"));
    txtChemProp3 = platform::NamedWidget<QLineEdit>(Frame1, "txtChemProp3", 2040, 360, 1500, 285);
    Label6 = platform::NamedWidget<QLabel>(Frame1, "Label6", 120, 780, 1900, 255, QStringLiteral("Log Kow"));
    txtChemProp4 = platform::NamedWidget<QLineEdit>(Frame1, "txtChemProp4", 2040, 750, 1500, 285);

    cmdOK = MakeButton(this, "cmdOK", QStringLiteral("OK"), 480, 2760, 1215, 375);
    cmdCancel = MakeButton(this, "cmdCancel", QStringLiteral("Cancel"), 2032, 2760, 1215, 375);
    cmdHelp = MakeButton(this, "cmdHelp", QStringLiteral("Help"), 3585, 2760, 1215, 375);

    // Runs last, once every widget it receives exists; the value boxes go in the order molar mass,
    // then the two boxes in the frame.
    setControls(txtChemProp1, {txtChemProp2, txtChemProp3, txtChemProp4}, cmdOK, cmdCancel, cmdHelp);
}

}  // namespace trophnet
