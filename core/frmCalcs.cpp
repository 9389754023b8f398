/*
 * The calculations window: a read-only rich-text pane over Print and Close buttons, laid out in
 * twips. The constructor builds the widgets with bold buttons and placeholder texts. load gives
 * them their real texts and plain fonts, then reads the calculations document into the pane. Print
 * sends either the selection or the whole document to a new printer.
 */
#include "frmCalcs.h"

#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>

#include "platform/FileDialogs.h"
#include "platform/Platform.h"
#include "platform/RichTextPane.h"

namespace trophnet {

namespace {
constexpr int kWidth = 9510;
constexpr int kHeight = 6585;
}  // namespace

frmCalcs::frmCalcs(QWidget* parent) : platform::VbDialog(parent)
{
    setObjectName(QStringLiteral("frmCalcs"));
    setTwipsSize(kWidth, kHeight);
    setFont(platform::VbFont(QStringLiteral("MS Sans Serif"), 8.25));

    lblTitle = addTitleStrip(QString(), kWidth);

    // Centred in whole twips: (9510 - 9255) / 2 = 127 from the left.
    rtbCalc = platform::MakeRichTextPane(this, "rtbCalc", (kWidth - 9255) / 2, 375, 9255, 5535);

    const QFont bold = platform::VbFont(QStringLiteral("MS Sans Serif"), 8.25, true);
    cmdPrint = new QPushButton(QStringLiteral("cmdPrint"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint->setGeometry(platform::TwipsRect(3480, 6045, 1095, 375));
    cmdPrint->setFont(bold);
    cmdClose = new QPushButton(QStringLiteral("cmdClose"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(platform::TwipsRect(4935, 6045, 1095, 375));
    cmdClose->setFont(bold);
    cmdClose->setDefault(true);

    connect(cmdPrint, &QPushButton::clicked, this, &frmCalcs::cmdPrint_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmCalcs::cmdClose_Click);
}

void frmCalcs::load()
{
    lblTitle->setText(QStringLiteral("Calculations"));
    cmdPrint->setText(QStringLiteral("Print"));
    cmdClose->setText(QStringLiteral("Close"));
    QFont plain = cmdPrint->font();
    plain.setBold(false);
    cmdPrint->setFont(plain);
    cmdClose->setFont(plain);

    // The hourglass is held for the rest of load, through the base load and the reading of the
    // document.
    platform::HourglassGuard hourglass;
    platform::VbDialog::load();
    platform::LoadRichTextPane(rtbCalc, QStringLiteral("/helpfile/Calculations.rtf"));
    QPalette p = rtbCalc->palette();
    // The pane's background takes the dialog's own Base colour.
    p.setColor(QPalette::Base, palette().color(QPalette::Base));
    rtbCalc->setPalette(p);
}

void frmCalcs::cmdPrint_Click()
{
    platform::HourglassGuard hourglass;
    std::unique_ptr<QPrinter> printer = platform::CreatePrinter();
    const QTextCursor cursor = rtbCalc->textCursor();
    // A selection is copied into a document of its own with the pane's default font, so only the
    // selection is printed; with no selection the whole document is printed.
    if (cursor.hasSelection()) {
        QTextDocument selection;
        selection.setDefaultFont(rtbCalc->document()->defaultFont());
        QTextCursor(&selection).insertFragment(cursor.selection());
        selection.print(printer.get());
    } else {
        rtbCalc->document()->print(printer.get());
    }
}

void frmCalcs::cmdClose_Click() { unload(QDialog::Accepted); }

}  // namespace trophnet
