// The food web properties window, step 4 of the workflow: one food web of 2
// to 9 organisms, its name chosen from or typed over the library of stored
// webs, its count, its feeding matrix and the ten parameters of each
// organism; OK completes the step, Save and Delete hand the web to the
// library's dialogs, New Food Web builds one from empty boxes.
//
// The window keeps its own organism count for its shaping (ChartCheck and
// the diet cells' Change handling), so the new food web dialog, which sets
// the shared FormOrgCount to its own count, cannot reshape it when it is
// cancelled.
#pragma once

#include <string>

#include "core/LibraryProtocol.h"
#include "core/SimulationState.h"
#include "dialogs/StepHost.h"
#include "platform/TypedNameBox.h"
#include "web/WebLibrary.h"
#include "web/WebEditor.h"

class QGroupBox;


namespace trophnet {

// Save, Delete and New Food Web are the shared library commands
// (LibraryProtocol.h); the window is their LibraryEditing.
class frmOrgProp : public WebEditor, public WebWindow, public LibraryEditing {
    Q_OBJECT
public:
    frmOrgProp(StepHost& host, QWidget* parent = nullptr);
    ~frmOrgProp() override;

    void load() override;

    QComboBox* cmbWebName = nullptr;
    QGroupBox* Frame13 = nullptr;  // around the name box
    QGroupBox* Frame12 = nullptr;  // around the count box
    QPushButton* cmdNewOrg = nullptr;
    QGroupBox* Frame21 = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdDelete = nullptr;

    int shapedCount() const override { return orgCount_; }
    WebLibrary& webLibrary() override { return library_; }

    // Window to WebInput and back.
    void StoreOrgProp();
    void LoadOrgProp();
    // Shapes the feeding matrix to the window's count and puts "0" into
    // the empty cells of its rows.
    void ChartCheck();
    void ClearFields() { clearFields(); }

    // WebWindow
    std::string webNameText() const override;
    std::string orgCountText() const override;
    void setWebNameText(const std::string& name) override;
    void refillNames(const std::vector<std::string>& names, const std::string& select) override;
    void relistNames() override;
    void loadNewWeb(const std::string& name, int count, const TempWeb& web) override;
    WebLibrary* library() override { return &library_; }

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();
    // Escape: the Cancel button is the cancel button.
    void reject() override { cmdCancel_Click(); }
    void cmdSave_Click();
    void cmdDelete_Click();
    void cmdNewOrg_Click();
    void cmdHelp_Click();

protected:
    QWidget* webNameWidget() const override;
    std::string webNameBoxText() const override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The name box's lookup (TypedNameBox): the name shown looked up and
    // its stored web loaded.
    platform::TypedNameBox::Found lookUpShownName();
    // The stored names as the list file holds them now; false, the failure
    // told once, when it cannot be read.
    bool readNames(std::vector<std::string>& names);
    // After a late lookup showed a stored web: whether it has a place for
    // what the user typed into the box, and the typed texts it has none
    // for, told once.
    bool hasPlace(const QLineEdit* box) const;
    // Where a box stands among the organisms' boxes: its organism (the
    // prey, for a diet cell) and its field (OrgField) or the cell's
    // predator; org -1 for any other box (the count).
    struct BoxPlace {
        int org = -1;
        int field = -1;
        int predator = -1;
    };
    BoxPlace placeOf(const QLineEdit* box) const;
    void tellNotKept(const std::vector<std::pair<QLineEdit*, QString>>& notKept);
    // The words of the box of an organism's field (OrgField).
    std::string fieldWords(int field, int org) const;
    // Before a command: the lookup still owed made (TypedNameBox::catchUp).
    // False when the web it showed had no place for values the user typed,
    // which the user was told of: the command does not go on.
    bool catchUp();
    void cmbOrgCount_Change();
    void cmbOrgCount_Click();
    void shapeFor(int n);
    void setGuard();
    // The lookups with their failures shown; false when the file failed.
    // A list that cannot be read is told once until it reads again, since
    // every change of the name box looks the name up. (Save, Delete and
    // New look up through lookUp.)
    bool search(const std::string& name);
    // LoadFile: reads the named web and, when it could be read, empties the
    // window and shows it. False when the file could not be read.
    bool loadWebFile(const std::string& name);
    void fillNameList();
    // Shows a nested dialog modally; the window is active again afterwards.
    int runChild(platform::VbDialog* dialog);

    // LibraryEditing
    Lookup lookUp() override;
    Comparison compare() override;
    std::string shownItem() const override { return shownItem_; }
    void storeItem() override;
    bool storesBeforeLookUp() const override { return true; }
    Flag& stepDone() override { return TheState().Flow.OrgPropDone; }
    bool refuseName() override;
    void refuseUnread() override;
    void tellExists() override;
    bool askNotStored() override;
    bool askDiffers() override;
    bool askNotChecked() override;
    // OK on a listed web whose file cannot be read: go on with the web
    // shown, or return.
    bool askFileNotChecked(const LibraryOutcome& failure);
    // New Food Web on a listed web whose file cannot be read: go on to
    // the new food web dialog, or return.
    bool askItemNotChecked() override;
    // Delete on it: remove its entry and its file although nothing of it
    // can be shown, or return; and the removal.
    bool askDeleteUnread() override;
    int deleteUnread() override;
    int openConfirm(const Premise& premise) override;
    int openConflict() override;
    void openNewItem() override;
    void deleteDone(bool storedKept) override;

    StepHost& host_;
    // The library of the program's folder, on the simulation's state, with
    // the buffers the window and its dialogs read.
    WebLibrary library_;
    int orgCount_ = 2;
    // The name that belongs with the organisms in WebInput: Cancel gives
    // it back to WebName, which every web shown in the window changes.
    std::string inputName_;
    // inputName_ before the store of the command under way, for a Delete
    // that does not delete.
    std::string inputNameBefore_;
    bool keepEdits_ = false;
    bool listFailureShown_ = false;
    // A late lookup told of typed values its web has no place for.
    bool notKeptTold_ = false;
    platform::TypedNameBox* typedNames_ = nullptr;
    // The last comparison could not read the stored web's file; what it
    // found of the file, which a delete of it is decided on.
    bool comparedUnread_ = false;
    // Save refused an organism name on its page, which stays in front.
    bool refusedOnPage_ = false;
    LibraryOutcome lastCompare_;
    std::string unreadImage_;
    // The last lookup of Save, Delete or New, for what follows a list that
    // could not be read.
    LibraryOutcome lastLookup_;
    // The last lookup of the name box, for a command after a lookup still
    // owed.
    LibraryOutcome lastSearch_;
    LibraryOutcome lastLoad_;
    // The stored web of the last comparison, its file's bytes.
    std::string shownItem_;
};

}  // namespace trophnet
