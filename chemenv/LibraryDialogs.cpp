#include "LibraryDialogs.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <utility>

#include "core/FieldTests.h"
#include "core/LibraryProtocol.h"
#include "core/NumberText.h"
#include "core/SimulationState.h"
#include "platform/MessageBox.h"
#include "platform/NameLabel.h"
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
    std::vector<platform::NameInLabel> whole{{nameLabel_, QString::fromStdString(StateName(table))}};
    const std::vector<float> values = StateValues(table);
    valueTexts_.clear();
    for (size_t i = 0; i < valueLabels_.size() && i < values.size(); ++i) {
        valueTexts_.push_back(trophnet::NumberText(values[i]));
        const bool noNumber = i < noNumberWords_.size() && !noNumberWords_[i].empty();
        // What the record holds, shown whole as a name is: a stored text
        // may be of any length.
        if (noNumber)
            whole.push_back({valueLabels_[i], QString::fromStdString(noNumberWords_[i])});
        else
            valueLabels_[i]->setText(QString::fromStdString(valueTexts_.back()));
    }
    platform::ShowNames(whole);
}

namespace {

// The chemical or environment confirmation as the confirmation's OK asks
// it: the editor's database, the dialog's labels.
class ChemEnvConfirm : public trophnet::ConfirmPerforming {
public:
    ChemEnvConfirm(LibraryEditor& editor, const trophnet::Premise& premise, std::string name,
                   std::vector<std::string> texts)
        : editor_(editor), premise_(premise), name_(std::move(name)), texts_(std::move(texts))
    {
    }
    trophnet::Premise premise() const override { return premise_; }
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
    trophnet::Premise premise_;
    std::string name_;
    std::vector<std::string> texts_;
};

}  // namespace

void LibraryConfirm::cmdOK_Click()
{
    ChemEnvConfirm confirming(editor_, premise_, platform::ShownName(nameLabel_).toStdString(), valueTexts_);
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

// --- The name-conflict dialogs' database ---------------------------------

namespace {

class ChemEnvConflict : public ConflictLibrary {
public:
    explicit ChemEnvConflict(LibraryEditor& editor) : editor_(editor) {}

    std::string editorName() const override { return editor_.nameText().toStdString(); }
    Lookup lookUpNewName(const std::string& name, std::string& storedImage) override
    {
        StoredRecord record;
        const LibraryOutcome st = editor_.db().find(editor_.kind().table, name, record);
        if (!st.ok()) {
            // Whether the new name is taken is not known: nothing is written.
            ShowDbWarning(editor_.db().writeRefused(st));
            return Lookup::Unreadable;
        }
        ReportDbStatus(editor_.db(), st);
        if (TheState().Edit.RecordFound == kFalse)
            return Lookup::NotFound;
        storedImage = RecordImage(record);
        return Lookup::Found;
    }
    // A control character (pasted with the name), in the words of the
    // editor's own name box: no lookup could use such a record again. Then
    // the default environment, in any letters: the record the lookup of
    // the name finds (a new name's, or the editor's, which CHANGE names).
    LibraryOutcome refusal(const std::string& name) override
    {
        if (FieldFails(FieldTest::Control, name)) {
            const FieldMessage why = MessageFor(FieldTest::Control, TheState().Msg);
            LibraryOutcome refused;
            refused.kind = LibraryOutcome::Kind::Failed;
            refused.title = why.title;
            refused.message = why.prompt;
            return refused;
        }
        return ProtectedNameRefusal(editor_.kind(), name);
    }
    // The record the lookup found takes the new name as typed and the
    // values: a second record of one name would be one that no lookup
    // could ever show.
    int32_t renameOntoStored() const override { return DbChange; }
    std::string takeNewName(const std::string& name) override
    {
        std::string& held = editor_.kind().table == DbTable::Chem ? TheState().Chem.ChemName : TheState().Env.EnvName;
        return std::exchange(held, name);
    }
    std::string shownItem() const override { return editor_.shownItem(); }
    // The editor's own way to its confirmation.
    int openConfirm(const Premise& premise) override
    {
        return static_cast<LibraryEditing&>(editor_).openConfirm(premise);
    }
    void relistNames() override { editor_.relistNames(); }

private:
    LibraryEditor& editor_;
};

}  // namespace

std::unique_ptr<ConflictLibrary> ChemEnvConflictLibrary(LibraryEditor& editor)
{
    return std::make_unique<ChemEnvConflict>(editor);
}

}  // namespace trophnet
