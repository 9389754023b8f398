/*
 * The small help viewer, built like frmHelp at 6405 x 4710 twips, with Close and Esc both
 * unloading it with Accepted; ShowHelpTopic shows it.
 */
#include "frmHelp2.h"

#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

#include "platform/Platform.h"
#include "platform/RichTextPane.h"

namespace trophnet {

namespace {
constexpr int kWidth = 6405;
constexpr int kHeight = 4710;
}  // namespace

frmHelp2::frmHelp2(QWidget* parent) : platform::VbDialog(parent)
{
    setObjectName(QStringLiteral("frmHelp2"));
    setTwipsSize(kWidth, kHeight);
    setFont(platform::DialogFont());

    lblTitle = addTitleStrip(QString(), kWidth);

    rtbHelp = platform::MakeRichTextPane(this, "rtbHelp", 0, 255, 6400, 3855);

    // Centred across the window: (6405 - 1095) / 2 = 2655 twips from the left.
    Command1 =
        platform::NamedWidget<QPushButton>(this, QStringLiteral("Command1"), (kWidth - 1095) / 2, 4230, 1095, 375,
                                           QStringLiteral("C&lose"));
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &frmHelp2::Command1_Click);
}

void frmHelp2::Command1_Click() { unload(QDialog::Accepted); }

void frmHelp2::reject() { Command1_Click(); }

}  // namespace trophnet
