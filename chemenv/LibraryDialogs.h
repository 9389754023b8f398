// The shared parts of the two confirmation dialogs (frmConfirmChem,
// frmConfirmEnv), and the database as the name-conflict dialogs
// (frmDBMessChem, frmDBMessEnv) ask it. The confirmation twins differ in
// their words, their widgets' places and their table; the handlers live
// here once.
#pragma once

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "chemenv/LibraryEditor.h"
#include "platform/VbDialog.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace trophnet {

// What a confirmation dialog says for one pending code.
struct ConfirmTexts {
    QString title;
    QString okCaption;
    QString firstLine;
    QString secondLine;
};

// Shows the item of the simulation state, says what the pending code will
// do, and on OK performs it on the editor's database and refills the
// editor's name list (RunConfirmOK). A write the database refuses is
// reported and leaves the dialog open with nothing refilled, so the user
// sees the item still as it was and can cancel; one that finds the item
// changed or removed by another copy of the program closes it with
// kLibraryChanged.
class LibraryConfirm : public LibraryChild {
    Q_OBJECT
public:
    void load() override;

    // What the user decided the write on; the write checks it again
    // inside its transaction.
    void setPremise(const Premise& premise) { premise_ = premise; }
    // For each value label, in words, what the stored record shown or the
    // box holds where that holds no number (LibraryEditor::noNumberWords);
    // the label then shows those words in place of the simulation's number,
    // which neither holds.
    void setNoNumberWords(std::vector<std::string> words) { noNumberWords_ = std::move(words); }

public slots:
    void cmdOK_Click();

protected:
    LibraryConfirm(LibraryEditor& editor, const char* helpTitle, const char* helpFile);
    virtual ConfirmTexts textsFor(int32_t dbOperation) const = 0;
    // Value labels in column order.
    void setControls(QLabel* strip, QLabel* firstLine, QLabel* secondLine, QLabel* picture,
                     QLabel* nameLabel, std::vector<QLabel*> valueLabels, QPushButton* ok,
                     QPushButton* cancel, QPushButton* help);

private:
    QLabel* strip_ = nullptr;
    QLabel* firstLine_ = nullptr;
    QLabel* secondLine_ = nullptr;
    QLabel* picture_ = nullptr;
    QLabel* nameLabel_ = nullptr;
    std::vector<QLabel*> valueLabels_;
    QPushButton* ok_ = nullptr;
    Premise premise_;
    std::vector<std::string> noNumberWords_;
    // The texts of the simulation's values, which an add or a change
    // stores.
    std::vector<std::string> valueTexts_;
};

// Widget builders of the confirmation dialogs: the icon and the two lines
// that say what will happen, in the same places in both, and a frame
// across the dialog.
struct ConfirmHead {
    QLabel* picture;
    QLabel* firstLine;
    QLabel* secondLine;
};
ConfirmHead MakeConfirmHead(QWidget* dialog, const char* firstLineName, const char* secondLineName);
QGroupBox* MakeConfirmFrame(QWidget* dialog, const char* objectName, const QString& caption, int top,
                            int height);

// The editor's database as its name-conflict dialog (frmDBMessChem,
// frmDBMessEnv) asks it: lookups ignore letter case, a rename onto a
// stored name changes the record found, and a new name that reaches the
// default environment is refused.
std::unique_ptr<ConflictLibrary> ChemEnvConflictLibrary(LibraryEditor& editor);

}  // namespace trophnet
