// The shared parts of the two confirmation dialogs (frmConfirmChem,
// frmConfirmEnv) and of the two name-conflict dialogs (frmDBMessChem,
// frmDBMessEnv). The twins differ only in their words, their widgets'
// places and their table; the handlers live here once.
#pragma once

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "chemenv/frmLibraryEditor.h"
#include "platform/VbDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace chemenv {

// What a confirmation dialog says for one pending code.
struct ConfirmTexts {
    QString title;
    QString okCaption;
    QString firstLine;
    QString secondLine;
};

// Shows the item of the simulation state, says what the pending code will
// do, and on OK performs it and refills the editor's name list. A write the
// database refuses is reported and leaves the dialog open with nothing
// refilled, so the user sees the item still as it was and can cancel.
class frmLibraryConfirm : public platform::VbDialog {
    Q_OBJECT
public:
    void load() override;

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    // Escape is the Cancel button's (the name-conflict dialogs have none).
    void reject() override { cmdCancel_Click(); }

protected:
    frmLibraryConfirm(frmLibraryEditor& editor, const char* helpTitle, const char* helpFile);
    virtual ConfirmTexts textsFor(int32_t dbOperation) const = 0;
    // Value labels in column order.
    void setControls(QLabel* strip, QLabel* firstLine, QLabel* secondLine, QLabel* picture,
                     QLabel* nameLabel, std::vector<QLabel*> valueLabels, QPushButton* ok,
                     QPushButton* cancel, QPushButton* help);

private:
    bool write(int32_t dbOperation, const std::string& name, const std::vector<std::string>& texts);

    frmLibraryEditor& editor_;
    const char* helpTitle_;
    const char* helpFile_;
    trophnet::ChemEnvDb db_;
    QLabel* strip_ = nullptr;
    QLabel* firstLine_ = nullptr;
    QLabel* secondLine_ = nullptr;
    QLabel* picture_ = nullptr;
    QLabel* nameLabel_ = nullptr;
    std::vector<QLabel*> valueLabels_;
    QPushButton* ok_ = nullptr;
};

// CHANGE the stored record or RENAME the item and add it under a new name.
class frmLibraryConflict : public platform::VbDialog {
    Q_OBJECT
public:
    void load() override;

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

protected:
    explicit frmLibraryConflict(frmLibraryEditor& editor);
    void setControls(QLabel* strip, QRadioButton* change, QRadioButton* rename, QLabel* optSaveLabel,
                     QLineEdit* newName, QPushButton* ok, QPushButton* cancel, QPushButton* help);

private:
    void highlightNewName();

    frmLibraryEditor& editor_;
    QLabel* strip_ = nullptr;
    QRadioButton* change_ = nullptr;
    QRadioButton* rename_ = nullptr;
    QLabel* optSaveLabel_ = nullptr;
    QLineEdit* newName_ = nullptr;
    QPushButton* ok_ = nullptr;
};

}  // namespace chemenv
