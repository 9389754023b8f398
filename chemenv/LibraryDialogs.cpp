#include "LibraryDialogs.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

#include "core/LibraryProtocol.h"
#include "core/NumberText.h"
#include "core/SimulationState.h"
#include "dialogs/HelpFiles.h"
#include "dialogs/frmHelp.h"
#include "platform/FieldReject.h"
#include "platform/MessageBox.h"
#include "platform/Modal.h"
#include "platform/Platform.h"

namespace trophnet {

// --- LibraryConfirm --------------------------------------------------------

LibraryConfirm::LibraryConfirm(LibraryEditor& editor, const char* helpTitle,
                               const char* helpFile)
    : LibraryChild(editor, helpTitle, helpFile)
{
}

void LibraryConfirm::setControls(QLabel* strip, QLabel* firstLine, QLabel* secondLine,
                                 QLabel* picture, QLabel* nameLabel,
                                 std::vector<QLabel*> valueLabels, QPushButton* ok,
                                 QPushButton* cancel, QPushButton* help)
{
    strip_ = strip;
    firstLine_ = firstLine;
    secondLine_ = secondLine;
    picture_ = picture;
    nameLabel_ = nameLabel;
    // A name is shown as typed, never read as markup.
    nameLabel_->setTextFormat(Qt::PlainText);
    valueLabels_ = std::move(valueLabels);
    ok_ = ok;
    for (QLabel* l : valueLabels_)
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connectButtons(ok, cancel, help);
    connect(ok, &QPushButton::clicked, this, &LibraryConfirm::cmdOK_Click);
}

void LibraryConfirm::load()
{
    platform::VbDialog::load();
    const ConfirmTexts t = textsFor(TheState().Edit.DbOperation);
    strip_->setText(t.title);
    ok_->setText(t.okCaption);
    firstLine_->setText(t.firstLine);
    secondLine_->setText(t.secondLine);
    picture_->setPixmap(platform::LoadPicture(QStringLiteral("Images/W95Info.ico")));
    const trophnet::DbTable table = editor_.kind().table;
    nameLabel_->setText(QString::fromStdString(StateName(table)));
    const std::vector<float> values = StateValues(table);
    for (size_t i = 0; i < valueLabels_.size() && i < values.size(); ++i)
        valueLabels_[i]->setText(QString::fromStdString(trophnet::NumberText(values[i])));
}

namespace {

// The chemical or environment confirmation as the confirmation's OK asks
// it: the editor's database, the dialog's labels.
class ChemEnvConfirm : public trophnet::ConfirmPerforming {
public:
    ChemEnvConfirm(LibraryEditor& editor, std::string name, std::vector<std::string> texts)
        : editor_(editor), name_(std::move(name)), texts_(std::move(texts))
    {
    }
    trophnet::Premise premise() const override { return editor_.premise(); }
    std::string shownName() const override { return name_; }
    trophnet::LibraryOutcome add(const trophnet::Premise& premise) override
    {
        return editor_.db().add(table(), name_, texts_, premise);
    }
    trophnet::LibraryOutcome change(const trophnet::Premise& premise) override
    {
        trophnet::StoredRecord record;
        const trophnet::LibraryOutcome found = record_(premise, record);
        return found.ok() ? editor_.db().change(table(), record.rowid, name_, texts_, premise) : found;
    }
    trophnet::LibraryOutcome remove(const trophnet::Premise& premise) override
    {
        trophnet::StoredRecord record;
        const trophnet::LibraryOutcome found = record_(premise, record);
        return found.ok() ? editor_.db().remove(table(), record.rowid, premise) : found;
    }
    trophnet::LibraryOutcome recheck(const trophnet::Premise& premise) override
    {
        const platform::HourglassGuard hourglass;
        return editor_.db().stillStored(table(), premise);
    }
    bool askRestore() override
    {
        const trophnet::MessageTable& m = TheState().Msg;
        return platform::ShowMessage(m.MsgRestoreOriginal, platform::StyleOkCancel, m.TitleRestoreOriginal) ==
               platform::MsgOK;
    }
    // Every refused write is reported, also the second try at the same file.
    void tell(const trophnet::LibraryOutcome& outcome) override { ShowDbWarning(outcome); }
    void refillNames() override { editor_.refillNames(); }
    std::string firstListedName() const override { return TheState().Edit.FirstRecordName; }
    void selectName(const std::string& name) override { editor_.selectName(name); }

private:
    trophnet::DbTable table() const { return editor_.kind().table; }
    // The record a change or delete acts on: the one the editor compared
    // with, which the premise names. Without one, the record the editor's
    // name finds; when it is gone, rowid 0 names no record, so the write
    // fails with "no longer stored" instead of reporting a success.
    trophnet::LibraryOutcome record_(const trophnet::Premise& premise, trophnet::StoredRecord& record)
    {
        if (!premise.shown.empty()) {
            record.rowid = trophnet::RecordImageRowid(premise.shown);
            return {};
        }
        const platform::HourglassGuard hourglass;
        const trophnet::LibraryOutcome found = editor_.db().find(table(), editor_.nameText().toStdString(), record);
        return found.ok() ? trophnet::LibraryOutcome() : editor_.db().writeRefused(found);
    }

    LibraryEditor& editor_;
    std::string name_;
    std::vector<std::string> texts_;
};

}  // namespace

void LibraryConfirm::cmdOK_Click()
{
    std::vector<std::string> texts;
    texts.reserve(valueLabels_.size());
    for (const QLabel* l : valueLabels_)
        texts.push_back(l->text().toStdString());
    ChemEnvConfirm confirming(editor_, nameLabel_->text().toStdString(), std::move(texts));
    const int result = trophnet::RunConfirmOK(confirming, TheState());
    if (result != trophnet::kDialogStaysOpen)
        unload(result);
}

ConfirmHead MakeConfirmHead(QWidget* dialog, const char* firstLineName, const char* secondLineName)
{
    ConfirmHead h{platform::NamedWidget<QLabel>(dialog, "Image1", 120, 420, 480, 480, QString()),
                  platform::NamedWidget<QLabel>(dialog, firstLineName, 720, 390, 5460, 450, QString()),
                  platform::NamedWidget<QLabel>(dialog, secondLineName, 720, 840, 5460, 480, QString())};
    for (QLabel* line : {h.firstLine, h.secondLine}) {
        line->setWordWrap(true);
        line->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    return h;
}

QGroupBox* MakeConfirmFrame(QWidget* dialog, const char* objectName, const QString& caption, int top,
                            int height)
{
    return platform::NamedWidget<QGroupBox>(dialog, objectName, 120, top, 6060, height, caption);
}

// --- LibraryConflict -------------------------------------------------------

LibraryConflict::LibraryConflict(LibraryEditor& editor, const char* objectName,
                                 const ConflictTexts& texts)
    : platform::VbDialog(&editor), editor_(editor)
{
    setObjectName(QString::fromLatin1(objectName));
    setFont(platform::DialogFaceFont(8));
    setTwipsSize(5640, 3720);
    lblTitle = addTitleStrip(QString::fromUtf8(texts.title), 5640, 9.75);

    Label2 = platform::NamedWidget<QLabel>(this, "Label2", 120, 390, 5400, 720, platform::DisplayText(texts.message));
    Label2->setAlignment(Qt::AlignCenter);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(platform::TwipsRect(120, 1200, 5400, 1620));
    optSave[0] = new QRadioButton(QStringLiteral("CHANGE the properties of "), Frame1);
    optSave[0]->setObjectName(QStringLiteral("optSave(0)"));
    optSave[0]->setGeometry(platform::TwipsRect(180, 150, 5100, 285));
    lblOptSave = platform::NamedWidget<QLabel>(Frame1, "lblOptSave", 480, 450, 4800, 255, QString());
    lblOptSave->setTextFormat(Qt::PlainText);
    optSave[1] = new QRadioButton(QString::fromUtf8(texts.renameCaption), Frame1);
    optSave[1]->setObjectName(QStringLiteral("optSave(1)"));
    optSave[1]->setGeometry(platform::TwipsRect(180, 780, 5100, 285));
    lblNewNmPrompt = platform::NamedWidget<QLabel>(Frame1, "lblNewNmPrompt", 180, 1170, 1140, 255, QStringLiteral("New Name"));
    lblNewNmPrompt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtNewNm = platform::NamedWidget<QLineEdit>(Frame1, "txtNewNm", 1440, 1140, 3780, 285);

    cmdOK = MakeButton(this, "cmdOK", QStringLiteral("O&K"), 600, 3060, 1215, 375);
    cmdCancel = MakeButton(this, "cmdCancel", QStringLiteral("&Cancel"), 2212, 3060, 1215, 375);
    cmdHelp = MakeButton(this, "cmdHelp", QStringLiteral("&Help"), 3825, 3060, 1215, 375);
    // The dialog has no default button: Enter in the new-name box does not
    // proceed (an automatic default would make it OK).
    for (QPushButton* b : {cmdOK, cmdCancel, cmdHelp})
        b->setAutoDefault(false);

    connect(txtNewNm, &QLineEdit::textChanged, this, [this] { platform::RestoreFieldColour(txtNewNm); });
    connect(cmdOK, &QPushButton::clicked, this, &LibraryConflict::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &LibraryConflict::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &LibraryConflict::cmdHelp_Click);
}

void LibraryConflict::load()
{
    platform::VbDialog::load();
    const platform::HourglassGuard hourglass;
    lblOptSave->setText(editor_.nameText() + QStringLiteral(" in the database."));
    optSave[1]->setChecked(true);
    txtNewNm->clear();
}

void LibraryConflict::highlightNewName()
{
    QPalette p = txtNewNm->palette();
    p.setColor(QPalette::Base, platform::VbColor(platform::ErrorHighlightColor));
    txtNewNm->setPalette(p);
    txtNewNm->setFocus(Qt::OtherFocusReason);
}

namespace {

// The chemical or environment dialog as the name-conflict routine asks it.
class ChemEnvConflict : public trophnet::ConflictChoosing {
public:
    ChemEnvConflict(LibraryConflict& dialog, LibraryEditor& editor, const std::function<int()>& confirm,
                    const std::function<void()>& mark)
        : dialog_(dialog), editor_(editor), confirm_(confirm), mark_(mark)
    {
    }
    bool changeChosen() const override { return dialog_.optSave[0]->isChecked(); }
    std::string newName() const override { return dialog_.txtNewNm->text().toStdString(); }
    void markNewName() override { mark_(); }
    void focusNewName() override { dialog_.txtNewNm->setFocus(Qt::OtherFocusReason); }
    void tellIncomplete() override
    {
        const trophnet::MessageTable& m = TheState().Msg;
        platform::ShowMessage(m.MsgIncomplete, m.MsgStyleWarn, m.TitleIncomplete);
    }
    trophnet::Lookup lookUpNewName(const std::string& name) override
    {
        trophnet::StoredRecord record;
        const trophnet::LibraryOutcome st = editor_.db().find(editor_.kind().table, name, record);
        if (!st.ok()) {
            // Whether the new name is taken is not known: nothing is added.
            ShowDbWarning(editor_.db().writeRefused(st));
            return trophnet::Lookup::Unreadable;
        }
        ReportDbStatus(editor_.db(), st);
        return TheState().Edit.RecordFound != trophnet::kFalse ? trophnet::Lookup::Found : trophnet::Lookup::NotFound;
    }
    bool askNewValues() override
    {
        const trophnet::MessageTable& m = TheState().Msg;
        return platform::ShowMessage(m.*editor_.kind().msgDiffers, m.MsgStyleAsk, m.TitleNewValues) == platform::MsgOK;
    }
    void takeNewName(const std::string& name) override
    {
        if (editor_.kind().table == trophnet::DbTable::Chem)
            TheState().Chem.ChemName = name;
        else
            TheState().Env.EnvName = name;
    }
    std::string shownItem() const override { return editor_.shownItem(); }
    int openConfirm(const trophnet::Premise& premise) override
    {
        editor_.setPremise(premise);
        return confirm_();
    }
    void relistNames() override { editor_.relistNames(); }

private:
    LibraryConflict& dialog_;
    LibraryEditor& editor_;
    std::function<int()> confirm_;
    std::function<void()> mark_;
};

}  // namespace

void LibraryConflict::cmdOK_Click()
{
    ChemEnvConflict choosing(*this, editor_, [this] { return openConfirmation(); }, [this] { highlightNewName(); });
    const int result = trophnet::RunConflictOK(choosing, TheState());
    if (result != trophnet::kDialogStaysOpen)
        unload(result);
}

int LibraryConflict::openConfirmation()
{
    std::unique_ptr<platform::VbDialog> confirm = editor_.makeConfirm();
    confirm->load();
    return platform::RunModal(confirm.get());
}

void LibraryConflict::cmdCancel_Click() { unload(QDialog::Rejected); }

void LibraryConflict::cmdHelp_Click()
{
    // The strip keeps the grey until the dialog closes.
    QPalette p = lblTitle->palette();
    p.setColor(QPalette::Window, platform::VbColor(platform::HelpStripColor));
    lblTitle->setPalette(p);
    cmdOK->setFocus(Qt::OtherFocusReason);
    trophnet::ShowHelpTopic(QStringLiteral("Help - Database Message (Save)"),
                            helpfile::kDbMessageSave);
}

}  // namespace trophnet
