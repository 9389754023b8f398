/*
 * Builds the dialog that asks the user to confirm a change to the environment records before it is
 * made. The dialog shows the environment name and six values in two framed groups, with OK, Cancel
 * and Help buttons. The constructor creates the widgets and passes them to the base class through
 * setControls. textsFor supplies the title, the OK caption and the two lines of explanation for
 * each database operation.
 */
#include "frmConfirmEnv.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "core/SimulationState.h"
#include "dialogs/HelpFiles.h"
#include "platform/Platform.h"

namespace trophnet {

frmConfirmEnv::frmConfirmEnv(LibraryEditor& editor)
    : LibraryConfirm(editor, "Help - Confirm Environmental Change", helpfile::kDbOps)
{
    setObjectName(QStringLiteral("frmConfirmEnv"));
    setFont(platform::DialogFaceFont(8));
    // The size is given in twips, and the title strip spans the full 6300 width.
    setTwipsSize(6300, 5280);
    lblTitle = addTitleStrip(QString(), 6300);
    // MakeConfirmHead creates the picture and the two message lines, named after the given labels.
    const ConfirmHead head = MakeConfirmHead(this, "Label9", "Label10");
    Image1 = head.picture;
    Label9 = head.firstLine;
    Label10 = head.secondLine;

    FrameName = MakeConfirmFrame(this, "FrameName", QString(), 1380, 540);
    Label5 = platform::NamedWidget<QLabel>(FrameName, "Label5", 120, 180, 1920, 255, QStringLiteral("Environment Name"));
    lblEnviroProp0 = platform::NamedWidget<QLabel>(FrameName, "lblEnviroProp0", 2160, 180, 3780, 255, QString());

    Frame2 = MakeConfirmFrame(this, "Frame2", QStringLiteral("Suspended Particles"), 2010, 1260);
    Frame1 = MakeConfirmFrame(this, "Frame1", QStringLiteral("Sediment Solids"), 3360, 1260);

    struct Row {
        QGroupBox* frame;
        const char* text;
        const char* value;
        QString unit;
        QLabel** target;
    };
    // Each row names its frame and the member that takes its value label. The rows run in screen
    // order (1, 5, 3, 2, 6, 4), which is not property-number order, so the target pointer fills
    // the right member whatever the row's position.
    const Row rows[6] = {
        {Frame2, "Solids Concentration", "lblEnviroProp1", platform::UnitCaption("g/m{3}"), &lblEnviroProp1},
        {Frame2, "Solids Density", "lblEnviroProp5", platform::UnitCaption("kg/m{3}"), &lblEnviroProp5},
        {Frame2, "Organic Carbon Content", "lblEnviroProp3", "g/g", &lblEnviroProp3},
        {Frame1, "Volume Fraction", "lblEnviroProp2", platform::UnitCaption("m{3}/m{3}"), &lblEnviroProp2},
        {Frame1, "Solids Density", "lblEnviroProp6", platform::UnitCaption("kg/m{3}"), &lblEnviroProp6},
        {Frame1, "Organic Carbon Content", "lblEnviroProp4", "g/g", &lblEnviroProp4},
    };
    for (int n = 0; n < 6; ++n) {
        const Row& r = rows[n];
        // The first three rows go in Frame2 and the last three in Frame1, each set at y = 330, 630
        // and 930. For example, n = 4 gives 330 + 300 * 1 = 630, the second line of Frame1.
        const int y = 330 + 300 * (n % 3);
        // The names take the form "lblText(0)" to "lblText(5)", indexed by row position.
        const QByteArray textName = "lblText(" + QByteArray::number(n) + ")";
        const QByteArray unitName = "lblUnit(" + QByteArray::number(n) + ")";
        lblText[n] = platform::NamedWidget<QLabel>(r.frame, textName.constData(), 120, y, 2160, 255, QString::fromLatin1(r.text));
        *r.target = platform::NamedWidget<QLabel>(r.frame, r.value, 2400, y, 1500, 255, QString());
        lblUnit[n] = platform::NamedWidget<QLabel>(r.frame, unitName.constData(), 4020, y, 1500, 255, r.unit);
    }

    cmdOK = MakeButton(this, "cmdOK", QStringLiteral("O&K"), 720, 4770, 1215, 375);
    cmdCancel = MakeButton(this, "cmdCancel", QStringLiteral("&Cancel"), 2542, 4770, 1215, 375);
    cmdHelp = MakeButton(this, "cmdHelp", QStringLiteral("&Help"), 4365, 4770, 1215, 375);

    // The value labels are passed in property-number order 1 to 6, so a label's place in the list
    // follows its number and not its row on screen.
    setControls(lblTitle, Label9, Label10, Image1, lblEnviroProp0,
                {lblEnviroProp1, lblEnviroProp2, lblEnviroProp3, lblEnviroProp4, lblEnviroProp5,
                 lblEnviroProp6},
                cmdOK, cmdCancel, cmdHelp);
}

ConfirmTexts frmConfirmEnv::textsFor(int32_t op) const
{
    // Each OK caption is the verb that the second line tells the user to select.
    switch (op) {
    case trophnet::DbAdd:
        return {QStringLiteral("Add Environment"), QStringLiteral("Add"),
                QStringLiteral("The following addition will be made to your environmental database"),
                QStringLiteral("Please check your entries and then select \"Add\" to continue or \"Cancel\".  ")};
    case trophnet::DbDelete:
        return {QStringLiteral("Delete Environment"), QStringLiteral("Delete"),
                QStringLiteral("The following deletion will be made from your environmental database"),
                QStringLiteral("Please check your entries and then select \"Delete\" to continue or \"Cancel\".")};
    case trophnet::DbChange:
        return {QStringLiteral("Change Environment"), QStringLiteral("Change"),
                QStringLiteral("The following change will be made to your environmental database"),
                QStringLiteral("Please check your entries and then select \"Change\" to continue or \"Cancel\".")};
    // Any operation other than add, delete or change gets the text for a deletion from the current
    // simulation, not from the database.
    default:
        return {QStringLiteral("Delete Environment"), QStringLiteral("Delete"),
                QStringLiteral("The following deletion will be made from the current simulation"),
                QStringLiteral("Please check your entries and then select \"Delete\" to continue of \"Cancel\".")};
    }
}

}  // namespace trophnet
