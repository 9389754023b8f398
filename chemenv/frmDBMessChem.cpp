#include "frmDBMessChem.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/MessageBox.h"
#include "platform/Platform.h"

using chemenv::MakeBox;
using chemenv::MakeButton;
using chemenv::MakeLabel;

frmDBMessChem::frmDBMessChem(chemenv::frmLibraryEditor& editor) : chemenv::frmLibraryConflict(editor)
{
    setObjectName(QStringLiteral("frmDBMessChem"));
    setFont(platform::VbFont(QStringLiteral("MS Sans Serif"), 8));
    setTwipsSize(5640, 3720);
    lblTitle = addTitleStrip(QStringLiteral("Chemical Database Message"), 5640, 9.75);

    // Each break is LF CR, shown with the program's line breaks.
    Label2 = MakeLabel(this, "Label2",
                       platform::DisplayText("The Chemical you have selected to save is in the\n\r"
                                             "Chemical Database, however one or more of the \n\r"
                                             "Chemical properties differ from those in the Database."),
                       120, 390, 5400, 720);
    Label2->setAlignment(Qt::AlignCenter);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(platform::TwipsRect(120, 1200, 5400, 1620));
    optSave[0] = new QRadioButton(QStringLiteral("CHANGE the properties of "), Frame1);
    optSave[0]->setObjectName(QStringLiteral("optSave(0)"));
    optSave[0]->setGeometry(platform::TwipsRect(180, 150, 5100, 285));
    lblOptSave = MakeLabel(Frame1, "lblOptSave", QString(), 480, 450, 4800);
    optSave[1] = new QRadioButton(QStringLiteral("RENAME this chemical and add to the database."), Frame1);
    optSave[1]->setObjectName(QStringLiteral("optSave(1)"));
    optSave[1]->setGeometry(platform::TwipsRect(180, 780, 5100, 285));
    lblNewNmPrompt = MakeLabel(Frame1, "lblNewNmPrompt", QStringLiteral("New Name"), 180, 1170, 1140);
    lblNewNmPrompt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtNewNm = MakeBox(Frame1, "txtNewNm", 1440, 1140, 3780);

    cmdOK = MakeButton(this, "cmdOK", QStringLiteral("O&K"), 600, 3060, 1215, 375);
    cmdCancel = MakeButton(this, "cmdCancel", QStringLiteral("&Cancel"), 2212, 3060, 1215, 375);
    cmdHelp = MakeButton(this, "cmdHelp", QStringLiteral("&Help"), 3825, 3060, 1215, 375);

    setControls(lblTitle, optSave[0], optSave[1], lblOptSave, txtNewNm, cmdOK, cmdCancel, cmdHelp);
}
