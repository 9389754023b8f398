/*
 * Shows the calculations document in a rich-text pane and prints it. The constructor lays out the
 * title strip, the pane and two bold buttons with their object names as captions; load() gives
 * them their real captions in plain weight, then loads the document under an hourglass. Print
 * sends either the selected text or the whole document to a PrintJob and reports any failure.
 */
#include "frmCalcs.h"

#include <QLabel>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>

#include "dialogs/HelpFiles.h"
#include "platform/PrintJob.h"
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
    setFont(platform::DialogFont());

    lblTitle = addTitleStrip(QString(), kWidth);

    // (9510 - 9255) / 2 = 127 twips on each side centres the pane in the dialog.
    rtbCalc = platform::MakeRichTextPane(this, "rtbCalc", (kWidth - 9255) / 2, 375, 9255, 5535);

    const QFont bold = platform::DialogFont(true);
    cmdPrint = platform::NamedWidget<QPushButton>(this, QStringLiteral("cmdPrint"), 3480, 6045, 1095, 375,
                                                  QStringLiteral("cmdPrint"));
    cmdPrint->setFont(bold);
    cmdClose = platform::NamedWidget<QPushButton>(this, QStringLiteral("cmdClose"), 4935, 6045, 1095, 375,
                                                  QStringLiteral("cmdClose"));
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
    // Copies the buttons' current font and clears only its bold, keeping the face and size set in
    // the constructor.
    QFont plain = cmdPrint->font();
    plain.setBold(false);
    cmdPrint->setFont(plain);
    cmdClose->setFont(plain);

    // The guard lives to the end of load(), covering the base load and the reading of the
    // document.
    platform::HourglassGuard hourglass;
    platform::VbDialog::load();
    platform::LoadRichTextPane(rtbCalc, QString::fromLatin1(helpfile::kCalculations));
    QPalette p = rtbCalc->palette();
    // The pane takes the dialog's own base colour as its background.
    p.setColor(QPalette::Base, palette().color(QPalette::Base));
    rtbCalc->setPalette(p);
}

void frmCalcs::cmdPrint_Click()
{
    // Where the machine has no printer the document goes into a PDF file
    // the user names; a job that fails is reported, never passed over.
    platform::PrintJob job(QStringLiteral("Print Calculations to PDF"), QStringLiteral("Calculations"));
    // When choose() fails the click ends here, before the failure check below.
    if (!job.choose())
        return;
    if (job.beginPrinted()) {
        platform::HourglassGuard hourglass;
        const QTextCursor cursor = rtbCalc->textCursor();
        // A selection is copied into a scratch document with the pane's default font, so only the
        // selected part prints, in the same base face as the pane.
        if (cursor.hasSelection()) {
            QTextDocument selection;
            selection.setDefaultFont(rtbCalc->document()->defaultFont());
            QTextCursor(&selection).insertFragment(cursor.selection());
            selection.print(job.device());
        } else {
            rtbCalc->document()->print(job.device());
        }
        job.finishPrinted();
    }
    // Checked whether or not beginPrinted succeeded, so a job that could not start is reported as
    // well as one that failed while printing.
    if (job.failure() != platform::PrintJob::Failure::None)
        job.showFailure();
}

void frmCalcs::cmdClose_Click() { unload(QDialog::Accepted); }

}  // namespace trophnet
