#include "frmNewChem.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/Platform.h"

namespace trophnet {

frmNewChem::frmNewChem(LibraryEditor& editor)
    : LibraryNewItem(editor, "Help - New Chemical", "\\HelpFile\\NewChem.rtf")
{
    setObjectName(QStringLiteral("frmNewChem"));
    setFont(platform::DialogFaceFont(8));
    setTwipsSize(5280, 3420);
    lblTitle = addTitleStrip(QStringLiteral("New Chemical"), 5280);

    Label1 = MakeLabel(this, "Label1", QStringLiteral("Chemical Name"), 120, 510, 1560);
    txtChemProp1 = MakeBox(this, "txtChemProp1", 1800, 480, 3360);
    Label2 = MakeLabel(this, "Label2", QStringLiteral("Molar Mass"), 240, 930, 1800);
    txtChemProp2 = MakeBox(this, "txtChemProp2", 2160, 900, 1500);

    Frame1 = new QGroupBox(QStringLiteral("Data For Type 1"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(platform::TwipsRect(120, 1320, 5040, 1140));
    Label5 = MakeLabel(Frame1, "Label5", QStringLiteral("Henry's Law Constant"), 120, 390, 1900);
    txtChemProp3 = MakeBox(Frame1, "txtChemProp3", 2040, 360, 1500);
    Label6 = MakeLabel(Frame1, "Label6", QStringLiteral("Log Kow"), 120, 780, 1900);
    txtChemProp4 = MakeBox(Frame1, "txtChemProp4", 2040, 750, 1500);

    cmdOK = MakeButton(this, "cmdOK", QStringLiteral("OK"), 480, 2760, 1215, 375);
    cmdCancel = MakeButton(this, "cmdCancel", QStringLiteral("Cancel"), 2032, 2760, 1215, 375);
    cmdHelp = MakeButton(this, "cmdHelp", QStringLiteral("Help"), 3585, 2760, 1215, 375);

    setControls(txtChemProp1, {txtChemProp2, txtChemProp3, txtChemProp4}, cmdOK, cmdCancel, cmdHelp);
}

}  // namespace trophnet
