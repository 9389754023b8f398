/*
 * Builds the About box in its constructor from the shared card parts, placing each in twips inside
 * Frame1, and leaves the texts empty until load() fills them. load() runs the base dialog's load
 * first, then sets the title, notice and version, the credits, the reference and the icon. New
 * Features opens a help topic; Close unloads the dialog as accepted.
 */
#include "frmAbout.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "dialogs/HelpFiles.h"
#include "dialogs/frmHelp.h"
#include "mainwin/ProgramCard.h"
#include "platform/Platform.h"

namespace trophnet {

namespace {

// The dialog's size in twips, given to setTwipsSize; the Close button is centred on this width.
constexpr int kWidth = 5970;
constexpr int kHeight = 5715;

// The texts of the card stand centred under one another.
constexpr Qt::Alignment kTextAlignment = Qt::AlignHCenter | Qt::AlignTop;

// Joins UTF-8 lines with CRLF, so an empty entry becomes a blank line: {"a", "", "b"} gives a, an
// empty line, then b.
QString Lines(std::initializer_list<const char*> lines)
{
    QStringList all;
    for (const char* l : lines)
        all << QString::fromUtf8(l);
    return all.join(QStringLiteral("\r\n"));
}

}  // namespace

frmAbout::frmAbout(QWidget* parent) : platform::VbDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setTwipsSize(kWidth, kHeight);
    setFont(platform::DialogFont());

    Frame1 = MakeCardFrame(this, 5730, 4875);
    imgIcon = MakeCardPicture(Frame1, "imgIcon", 240, 240, 495);
    Label1 = MakeCardName(Frame1, 840, 180, 4650, 615, Qt::AlignHCenter | Qt::AlignTop);
    Label3 = MakeCardLabel(Frame1, "Label3", 240, 900, 5250, 495, kTextAlignment);
    SetCardHeadingFont(Label3);
    Label7 = MakeCardLabel(Frame1, "Label7", 240, 1440, 5250, 735, kTextAlignment);

    // Left 2017 centres the 1695-wide button in the 5730-wide frame: (5730 - 1695) / 2 = 2017.
    CmdNFeat = platform::NamedWidget<QPushButton>(Frame1, QStringLiteral("CmdNFeat"), 2017, 2235, 1695, 375,
                                                  QStringLiteral("&New Features"));

    Label4 = MakeCardLabel(Frame1, "Label4", 240, 2715, 5250, 1035, kTextAlignment);
    Label5 = MakeCardLabel(Frame1, "Label5", 240, 3780, 5250, 1035, kTextAlignment);

    // (5970 - 1095) / 2 = 2437 twips, centring the button across the whole dialog rather than the
    // frame.
    cmdClose =
        platform::NamedWidget<QPushButton>(this, QStringLiteral("cmdClose"), (kWidth - 1095) / 2, 5160, 1095, 375,
                                           QStringLiteral("C&lose"));
    // As the default button, Close is what Enter presses.
    cmdClose->setDefault(true);

    connect(cmdClose, &QPushButton::clicked, this, &frmAbout::cmdClose_Click);
    connect(CmdNFeat, &QPushButton::clicked, this, &frmAbout::CmdNFeat_Click);
}

void frmAbout::load()
{
    // The base load runs before any text or picture is set.
    platform::VbDialog::load();
    Label3->setText(QStringLiteral("Model of Bioaccumulation in Complex Aquatic Trophnets"));
    Label7->setText(NoticeAndVersion());
    Label5->setText(Lines({"The Trophnet developers", "Postal address: none", "Web address: none", "",
                           "Coded by the Trophnet developers"}));
    // The model is published nowhere but in the program itself: its
    // equations are the Calculations document that Display opens.
    Label4->setText(Lines({"Based on the following publication:", "",
                           "The Trophnet developers (2026). Calculations:",
                           "the equations of the steady-state food web model.",
                           "Trophnet, Calculations document (Display button)."}));
    // A missing icon file leaves the picture empty; the box still opens.
    imgIcon->setPixmap(platform::LoadPicture(QStringLiteral("/images/TrophnetIcon.ico")));
}

// Closing always returns Accepted; the box has no other result.
void frmAbout::cmdClose_Click() { unload(QDialog::Accepted); }

void frmAbout::CmdNFeat_Click()
{
    ShowHelpTopic(QStringLiteral("New Features"), helpfile::kNewFeatures);
}

}  // namespace trophnet
