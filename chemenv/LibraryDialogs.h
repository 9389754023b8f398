// The shared parts of the two confirmation dialogs (frmConfirmChem,
// frmConfirmEnv) and of the two name-conflict dialogs (frmDBMessChem,
// frmDBMessEnv). The confirmation twins differ in their words, their
// widgets' places and their table, the name-conflict twins in their words
// alone; the handlers, and the name-conflict widgets, live here once.
#pragma once

#include <QString>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "chemenv/LibraryEditor.h"
#include "platform/VbDialog.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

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

// The words of a name-conflict dialog.
struct ConflictTexts {
    const char* title;
    const char* message;  // its breaks are LF CR
    const char* renameCaption;
};

// CHANGE the stored record or RENAME the item and add it under a new name.
// The chemical and the environment dialog have the same widgets in the
// same places; they differ in their words only.
class LibraryConflict : public platform::VbDialog {
    Q_OBJECT
public:
    void load() override;

    QLabel* lblTitle = nullptr;
    QLabel* Label2 = nullptr;
    QGroupBox* Frame1 = nullptr;
    std::array<QRadioButton*, 2> optSave{};
    QLabel* lblOptSave = nullptr;
    QLabel* lblNewNmPrompt = nullptr;
    QLineEdit* txtNewNm = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

protected:
    LibraryConflict(LibraryEditor& editor, const char* objectName, const ConflictTexts& texts);

private:
    void highlightNewName();
    // Shows the editor's confirmation dialog; its result code.
    int openConfirmation();

    LibraryEditor& editor_;
};

}  // namespace trophnet
