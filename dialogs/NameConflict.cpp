/*
 * Runs the name-conflict dialog that the three editors share. The constructor lays out the widgets
 * in twips and takes its words from the editor's NameConflictTexts. load fills in the message and
 * the CHANGE sentence with the stored item's name, then selects RENAME with an empty new name. OK
 * wraps the dialog in a Choosing adapter and passes it, the owned library and the state to
 * RunConflictOK. That routine asks through the adapter for the choice and the new name and has it
 * show marks and messages; its result either keeps the dialog open or closes it.
 */
#include "NameConflict.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/SimulationState.h"
#include "dialogs/HelpFiles.h"
#include "dialogs/frmHelp.h"
#include "platform/FieldReject.h"
#include "platform/MessageBox.h"
#include "platform/NameLabel.h"
#include "platform/Platform.h"

namespace trophnet {

namespace {

// The dialog's size in twips.
constexpr int kWidth = 5400;
constexpr int kHeight = 4155;

// Follows the item's name in the CHANGE sentence: "CHANGE the properties of <name> in the
// database."
const QString kOptSaveTail = QStringLiteral(" in the database.");

}  // namespace

NameConflictDialog::NameConflictDialog(QWidget* parent, const NameConflictTexts& texts,
                                       std::unique_ptr<ConflictLibrary> library)
    : platform::VbDialog(parent), texts_(texts), library_(std::move(library))
{
    setObjectName(QString::fromLatin1(texts.objectName));
    setFont(platform::DialogFont());
    setTwipsSize(kWidth, kHeight);
    lblTitle = addTitleStrip(QString::fromUtf8(texts.title), kWidth, 9.75);

    Label2 = platform::NamedWidget<QLabel>(this, QStringLiteral("Label2"), 120, 360, 5160, 720);
    Label2->setAlignment(Qt::AlignCenter);

    fraSave = platform::NamedWidget<QGroupBox>(this, QStringLiteral("fraSave"), 120, 1140, 5160, 2220);
    // Both option buttons sit in fraSave, so Qt makes them exclusive of each other.
    optSave[0] = platform::NamedWidget<QRadioButton>(fraSave, QStringLiteral("optSave(0)"), 120, 180, 4900, 285);
    // Two lines for the name, which is shown as typed, never as markup.
    lblOptSave = platform::NamedWidget<QLabel>(fraSave, QStringLiteral("lblOptSave"), 420, 480, 4600, 480);
    lblOptSave->setTextFormat(Qt::PlainText);
    lblOptSave->setWordWrap(true);
    lblOptSave->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    optSave[1] = platform::NamedWidget<QRadioButton>(fraSave, QStringLiteral("optSave(1)"), 120, 1020, 4900, 285);
    lblNewNmPrompt = platform::NamedWidget<QLabel>(fraSave, QStringLiteral("lblNewNmPrompt"), 240, 1500, 1080, 285,
                                                   QStringLiteral("New Name"));
    lblNewNmPrompt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtNewNm = platform::NamedWidget<QLineEdit>(fraSave, QStringLiteral("txtNewNm"), 1440, 1485, 3480, 315);

    cmdOK = platform::NamedWidget<QPushButton>(this, QStringLiteral("cmdOK"), 600, 3540, 1200, 420, QStringLiteral("O&K"));
    cmdCancel =
        platform::NamedWidget<QPushButton>(this, QStringLiteral("cmdCancel"), 2100, 3540, 1200, 420, QStringLiteral("&Cancel"));
    cmdHelp =
        platform::NamedWidget<QPushButton>(this, QStringLiteral("cmdHelp"), 3600, 3540, 1200, 420, QStringLiteral("&Help"));
    // No default button: Enter in the new-name box does not proceed (an
    // automatic default would make it OK).
    for (QPushButton* b : {cmdOK, cmdCancel, cmdHelp}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    // Each edit of the new name passes the box to RestoreFieldColour, after markNewName may have
    // painted it with the error colour.
    connect(txtNewNm, &QLineEdit::textChanged, this, [this] { platform::RestoreFieldColour(txtNewNm); });
    connect(cmdOK, &QPushButton::clicked, this, &NameConflictDialog::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &NameConflictDialog::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &NameConflictDialog::cmdHelp_Click);
}

NameConflictDialog::~NameConflictDialog() = default;

void NameConflictDialog::load()
{
    platform::VbDialog::load();
    // The hourglass is held from after the base load until the fields are filled.
    const platform::HourglassGuard hourglass;
    Label2->setText(platform::DisplayText(texts_.message));
    optSave[0]->setText(QStringLiteral("CHANGE the properties of "));
    const QString name = QString::fromStdString(library_->editorName());
    // A name too long for the label's two lines loses letters from its
    // middle, never the end of the sentence.
    platform::ShowNameInPlace(lblOptSave, name, kOptSaveTail);
    optSave[1]->setText(QString::fromUtf8(texts_.renameCaption));
    // RENAME is chosen and the new name is emptied on each load, so a reopened dialog never
    // carries an earlier choice.
    optSave[1]->setChecked(true);
    txtNewNm->clear();
}

// The dialog's widgets and messages as the name-conflict routine asks them.
class NameConflictDialog::Choosing : public ConflictChoosing {
public:
    // Holds only a reference to the dialog. It lives on the stack of cmdOK_Click and must not
    // outlast the dialog.
    explicit Choosing(NameConflictDialog& dialog) : d_(dialog) {}

    // CHANGE is option 0; anything else counts as RENAME.
    bool changeChosen() const override { return d_.optSave[0]->isChecked(); }
    std::string newName() const override { return d_.txtNewNm->text().toStdString(); }
    void markNewName() override
    {
        QPalette p = d_.txtNewNm->palette();
        p.setColor(QPalette::Base, platform::VbColor(platform::ErrorHighlightColor));
        d_.txtNewNm->setPalette(p);
    }
    // Selected, so that the user's next keys replace the refused name.
    void focusNewName() override
    {
        d_.txtNewNm->setFocus(Qt::OtherFocusReason);
        d_.txtNewNm->selectAll();
    }
    void tellIncomplete() override
    {
        // Uses the incomplete-entry warning from the state's message table, the same for all three
        // editors.
        const MessageTable& m = TheState().Msg;
        platform::ShowMessage(m.MsgIncomplete, m.MsgStyleWarn, m.TitleIncomplete);
    }
    void tellRefused(const LibraryOutcome& refusal) override
    {
        platform::ShowMessage(refusal.message, TheState().Msg.MsgStyleWarn, refusal.title);
    }
    bool askNewValues() override
    {
        const MessageTable& m = TheState().Msg;
        // Nothing of an item that could not be read can be said to differ.
        const LibraryOutcome unread = d_.library_->foundUnread();
        // If the library reports an unread item, its own message is asked instead of the editor's
        // question. In both cases only OK counts as yes.
        if (!unread.ok())
            return platform::ShowMessage(unread.message, m.MsgStyleAsk, unread.title) == platform::MsgOK;
        // The member pointer in the texts picks this editor's question out of the message table.
        return platform::ShowMessage(m.*d_.texts_.msgNewValues, m.MsgStyleAsk, m.TitleNewValues) == platform::MsgOK;
    }

private:
    NameConflictDialog& d_;
};

void NameConflictDialog::cmdOK_Click()
{
    Choosing choosing(*this);
    // RunConflictOK decides the outcome: kDialogStaysOpen keeps the dialog up, and any other value
    // closes it with that result.
    const int result = RunConflictOK(choosing, *library_, TheState());
    if (result != kDialogStaysOpen)
        unload(result);
}

// Cancel closes with Rejected without asking the library anything.
void NameConflictDialog::cmdCancel_Click() { unload(QDialog::Rejected); }

void NameConflictDialog::cmdHelp_Click()
{
    // The strip keeps the grey until the dialog closes.
    QPalette p = lblTitle->palette();
    p.setColor(QPalette::Window, platform::VbColor(platform::HelpStripColor));
    lblTitle->setPalette(p);
    cmdOK->setFocus(Qt::OtherFocusReason);
    // Opens the save-message document, the one help topic that all three editors' dialogs share.
    ShowHelpTopic(QStringLiteral("Help - Database Message (Save)"), helpfile::kDbMessageSave);
}

}  // namespace trophnet
