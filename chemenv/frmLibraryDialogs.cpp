/*
 * Base dialogs shared by the chemical and environment library editors. frmLibraryConfirm shows the
 * name and values held in the simulation state for the current DbOperation. On OK it either writes
 * an add, change or delete to the database or asks before restoring the original values, then has
 * the editor refill its list. frmLibraryConflict lets the user choose between changing the stored
 * record and saving under a new name; it sets DbOperation and the state's name to match, then runs
 * the editor's confirm dialog. Subclasses must call setControls before load, because load and
 * every handler use the stored widget pointers.
 */
#include "frmLibraryDialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/NumberText.h"
#include "core/SimulationState.h"
#include "platform/FieldReject.h"
#include "platform/Help.h"
#include "platform/MessageBox.h"
#include "platform/Modal.h"
#include "platform/Platform.h"

namespace chemenv {

using trophnet::TheState;

// --- frmLibraryConfirm --------------------------------------------------------

frmLibraryConfirm::frmLibraryConfirm(frmLibraryEditor& editor, const char* helpTitle,
                                     const char* helpFile)
    : platform::VbDialog(&editor),
      editor_(editor),
      helpTitle_(helpTitle),
      helpFile_(helpFile),
      db_(TheState().Text.DbPath)
{
}

// Cancel and Help are only connected, not stored; the other pointers must stay valid for load and
// cmdOK_Click.
void frmLibraryConfirm::setControls(QLabel* strip, QLabel* firstLine, QLabel* secondLine,
                                    QLabel* picture, QLabel* nameLabel,
                                    std::vector<QLabel*> valueLabels, QPushButton* ok,
                                    QPushButton* cancel, QPushButton* help)
{
    strip_ = strip;
    firstLine_ = firstLine;
    secondLine_ = secondLine;
    picture_ = picture;
    nameLabel_ = nameLabel;
    valueLabels_ = std::move(valueLabels);
    ok_ = ok;
    // Numbers are right-aligned so their digits line up in the column.
    for (QLabel* l : valueLabels_)
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &frmLibraryConfirm::cmdOK_Click);
    connect(cancel, &QPushButton::clicked, this, &frmLibraryConfirm::cmdCancel_Click);
    connect(help, &QPushButton::clicked, this, &frmLibraryConfirm::cmdHelp_Click);
}

void frmLibraryConfirm::load()
{
    platform::VbDialog::load();
    // The texts follow DbOperation as it stands when the dialog loads, which frmLibraryConflict
    // may have just set.
    const ConfirmTexts t = textsFor(TheState().Edit.DbOperation);
    strip_->setText(t.title);
    ok_->setText(t.okCaption);
    firstLine_->setText(t.firstLine);
    secondLine_->setText(t.secondLine);
    picture_->setPixmap(platform::LoadPicture(QStringLiteral("Images/W95Info.ico")));
    const trophnet::DbTable table = editor_.kind().table;
    // The name and values come from the simulation state for the editor's table, not from the
    // editor's boxes.
    nameLabel_->setText(QString::fromStdString(StateName(table)));
    const std::vector<float> values = StateValues(table);
    // Only the shorter of the two lists is filled; with six labels and four values, the last two
    // labels keep their old text.
    for (size_t i = 0; i < valueLabels_.size() && i < values.size(); ++i)
        valueLabels_[i]->setText(QString::fromStdString(trophnet::NumberText(values[i])));
}

// Returns true only when the database accepts the write. An add uses the given name. A change
// looks up the record by the editor's current name and writes the label's name to it, so changing
// the name renames the record in place.
bool frmLibraryConfirm::write(int32_t op, const std::string& name, const std::vector<std::string>& texts)
{
    const trophnet::DbTable table = editor_.kind().table;
    trophnet::DbStatus st;
    if (op == trophnet::DbAdd) {
        st = db_.add(table, name, texts);
    } else {
        // Change and delete act on the one record the editor's name finds.
        // When it is gone meanwhile, rowid 0 names no record, so the write
        // fails with "no longer stored" instead of reporting a success.
        trophnet::StoredRecord record;
        st = db_.find(table, editor_.nameText().toStdString(), record);
        if (st.ok())
            st = op == trophnet::DbChange ? db_.change(table, record.rowid, name, texts)
                                          : db_.remove(table, record.rowid);
    }
    if (st.ok())
        return true;
    // Every refused write is reported, also the second try at the same file.
    platform::ShowMessage(st.message, TheState().Msg.MsgStyleWarn, st.title);
    return false;
}

void frmLibraryConfirm::cmdOK_Click()
{
    const int32_t op = TheState().Edit.DbOperation;
    // The stored texts are the formatted label contents as shown, not the float values held in the
    // state.
    const std::string name = nameLabel_->text().toStdString();
    std::vector<std::string> texts;
    texts.reserve(valueLabels_.size());
    for (const QLabel* l : valueLabels_)
        texts.push_back(l->text().toStdString());

    switch (op) {
    case trophnet::DbAdd:
    case trophnet::DbDelete:
    case trophnet::DbChange:
        // If the write fails, its message has already been shown; returning here keeps the dialog
        // open and leaves the list as it was.
        if (!write(op, name, texts))
            return;
        break;
    // A revert or a discard writes nothing to the database; it goes ahead only if the user answers
    // OK to the restore question.
    case trophnet::DbRevert:
    case trophnet::DbDiscard: {
        const trophnet::MessageTable& m = TheState().Msg;
        if (platform::ShowMessage(m.MsgRestoreOriginal, platform::StyleOkCancel,
                                  m.TitleRestoreOriginal) != platform::MsgOK)
            return;
        break;
    }
    // For any other operation the click does nothing and the dialog stays open.
    default:
        return;
    }
    // The list is refilled only after a successful write or a confirmed restore.
    editor_.refillList(op, name);
    unload(QDialog::Accepted);
}

void frmLibraryConfirm::cmdCancel_Click() { unload(QDialog::Rejected); }

void frmLibraryConfirm::cmdHelp_Click()
{
    platform::ShowHelpTopic(QString::fromUtf8(helpTitle_), QString::fromUtf8(helpFile_));
}

// --- frmLibraryConflict -------------------------------------------------------

frmLibraryConflict::frmLibraryConflict(frmLibraryEditor& editor)
    : platform::VbDialog(&editor), editor_(editor)
{
}

void frmLibraryConflict::setControls(QLabel* strip, QRadioButton* change, QRadioButton* rename,
                                     QLabel* optSaveLabel, QLineEdit* newName, QPushButton* ok,
                                     QPushButton* cancel, QPushButton* help)
{
    strip_ = strip;
    change_ = change;
    rename_ = rename;
    optSaveLabel_ = optSaveLabel;
    newName_ = newName;
    ok_ = ok;
    connect(newName_, &QLineEdit::textChanged, this, [this] { platform::RestoreFieldColour(newName_); });
    connect(ok, &QPushButton::clicked, this, &frmLibraryConflict::cmdOK_Click);
    connect(cancel, &QPushButton::clicked, this, &frmLibraryConflict::cmdCancel_Click);
    connect(help, &QPushButton::clicked, this, &frmLibraryConflict::cmdHelp_Click);
}

void frmLibraryConflict::load()
{
    platform::VbDialog::load();
    // The hourglass shows only until load returns.
    const platform::HourglassGuard hourglass;
    optSaveLabel_->setText(editor_.nameText() + QStringLiteral(" in the database."));
    // Rename is selected and the new name is empty each time the dialog opens.
    rename_->setChecked(true);
    newName_->clear();
}

void frmLibraryConflict::highlightNewName()
{
    QPalette p = newName_->palette();
    p.setColor(QPalette::Base, platform::VbColor(platform::ErrorHighlightColor));
    newName_->setPalette(p);
    // Focus moves to the box so the user can retype the name at once.
    newName_->setFocus(Qt::OtherFocusReason);
}

void frmLibraryConflict::cmdOK_Click()
{
    trophnet::SimulationState& s = TheState();
    const trophnet::MessageTable& m = s.Msg;
    if (change_->isChecked()) {
        // Change keeps the current name, so the confirm dialog writes over the record found by it.
        s.Edit.DbOperation = trophnet::DbChange;
    } else {
        s.Edit.DbOperation = trophnet::DbAdd;
        const QString newName = newName_->text();
        // An empty name is rejected before any lookup.
        if (newName.isEmpty()) {
            highlightNewName();
            platform::ShowMessage(m.MsgIncomplete, m.MsgStyleWarn, m.TitleIncomplete);
            return;
        }
        const trophnet::DbTable table = editor_.kind().table;
        trophnet::StoredRecord record;
        const trophnet::DbStatus st = editor_.db().find(table, newName.toStdString(), record);
        ReportDbStatus(editor_.db(), st);
        // A successful lookup with RecordFound set means the new name is already stored. If the
        // user declines the kind's differs message, the dialog stays open with the box
        // highlighted.
        if (st.ok() && s.Edit.RecordFound != trophnet::kFalse) {
            if (platform::ShowMessage(m.*editor_.kind().msgDiffers, m.MsgStyleAsk, m.TitleNewValues) !=
                platform::MsgOK) {
                highlightNewName();
                return;
            }
        }
        // Any table other than Chem is treated as the environment table.
        if (table == trophnet::DbTable::Chem)
            s.Chem.ChemName = newName.toStdString();
        else
            s.Env.EnvName = newName.toStdString();
    }
    // The confirm dialog comes from the editor so it matches its kind. This dialog closes as
    // accepted whatever the user does in it.
    std::unique_ptr<platform::VbDialog> confirm = editor_.makeConfirm();
    confirm->load();
    platform::RunModal(confirm.get());
    unload(QDialog::Accepted);
}

void frmLibraryConflict::cmdCancel_Click() { unload(QDialog::Rejected); }

void frmLibraryConflict::cmdHelp_Click()
{
    // The strip keeps the grey until the dialog closes.
    QPalette p = strip_->palette();
    // The help strip colour marks that help was opened.
    p.setColor(QPalette::Window, platform::VbColor(platform::HelpStripColor));
    strip_->setPalette(p);
    ok_->setFocus(Qt::OtherFocusReason);
    platform::ShowHelpTopic(QStringLiteral("Help - Database Message (Save)"),
                            QStringLiteral("\\HelpFile\\DBMessS.rtf"));
}

}  // namespace chemenv
