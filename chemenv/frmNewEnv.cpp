/*
 * Builds the New Environment dialog on LibraryNewItem: a name box, the two frames and six value
 * boxes that BuildEnvFrames makes, and OK, Cancel and Help. It then hands the name box, the boxes
 * and the buttons to setControls.
 */
#include "frmNewEnv.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "chemenv/frmEnviroProp.h"
#include "dialogs/HelpFiles.h"
#include "platform/Platform.h"

namespace trophnet {

frmNewEnv::frmNewEnv(LibraryEditor& editor)
    : LibraryNewItem(editor, "Help - New Environment", helpfile::kNewEnv)
{
    setObjectName(QStringLiteral("frmNewEnv"));
    setFont(platform::DialogFaceFont(8));
    setTwipsSize(6000, 4920);
    lblTitle = addTitleStrip(QStringLiteral("New Environment"), 6000);
    // frmNewChem leaves closeBeforeFill_ as the base sets it; this dialog alone sets it to false.
    closeBeforeFill_ = false;

    Label5 = platform::NamedWidget<QLabel>(this, "Label5", 120, 510, 1680, 255, QStringLiteral("Environment Name"));
    txtEnviroprop0 = platform::NamedWidget<QLineEdit>(this, "txtEnviroprop0", 1860, 480, 4020, 285);

    const EnvFrames f = BuildEnvFrames(this, QStringLiteral("Suspended Particles"), 900);
    Frame2 = f.Frame2;
    Frame1 = f.Frame1;
    txtEnviroProp1 = f.boxes[0];
    txtEnviroProp2 = f.boxes[1];
    txtEnviroProp3 = f.boxes[2];
    txtEnviroProp4 = f.boxes[3];
    txtEnviroProp5 = f.boxes[4];
    txtEnviroProp6 = f.boxes[5];

    cmdOK = MakeButton(this, "cmdOK", QStringLiteral("OK"), 720, 4260, 1215, 375);
    cmdCancel = MakeButton(this, "cmdCancel", QStringLiteral("Cancel"), 2392, 4260, 1215, 375);
    cmdHelp = MakeButton(this, "cmdHelp", QStringLiteral("Help"), 4065, 4260, 1215, 375);

    // The value boxes passed are all of f.boxes in its own order, which begins with the six copied
    // into txtEnviroProp1 to txtEnviroProp6.
    setControls(txtEnviroprop0,
                {f.boxes.begin(), f.boxes.end()},
                cmdOK, cmdCancel, cmdHelp);
}

}  // namespace trophnet
