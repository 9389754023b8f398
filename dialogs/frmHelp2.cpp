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

    Command1 = new QPushButton(QStringLiteral("C&lose"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(platform::TwipsRect((kWidth - 1095) / 2, 4230, 1095, 375));
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &frmHelp2::Command1_Click);
}

void frmHelp2::Command1_Click() { unload(QDialog::Accepted); }

void frmHelp2::reject() { Command1_Click(); }

}  // namespace trophnet
