// What the two food web editors (the food web window and the new food web
// dialog) have in common: the count box, the ten-tab control with the
// feeding matrix and the nine organism tabs, the Negligible coupling of
// each half-life box, the Change handling that takes a validation
// highlight away again, and the application of the validation's verdict
// to the boxes (empty, highlight, tab, focus, message).
#pragma once

#include <QString>
#include <array>
#include <string>

#include "platform/VbDialog.h"
#include "web/WebFile.h"
#include "web/WebValidation.h"
#include "web/WebWindowParts.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace trophnet {

class WebEditor : public platform::VbDialog {
    Q_OBJECT
public:
    using Boxes = std::array<QLineEdit*, kMaxOrgs>;

    // Controls. Arrays are indexed by organism (0 to 8); txtOrg[K - 1] is
    // the column array txtOrgK of predator K, element i prey i + 1.
    QLabel* lblTitle = nullptr;
    QLabel* Label13 = nullptr;  // the name box's label, made by makeNameFrame
    QLabel* Label12 = nullptr;
    QComboBox* cmbOrgCount = nullptr;
    platform::TabControl* SSTab1 = nullptr;
    MatrixHeads heads;
    std::array<Boxes, kMaxOrgs> txtOrg{};
    Boxes txtOrgName{}, txtOrgVol{}, txtLipVol{}, txtMetHalf{}, txtDigFac{}, txtGrowRt{}, txtFeedRt{},
        txtRespWatSed{}, txtRespSedWat{}, txtGutAbsWat{}, txtGutAbsOrg{};
    std::array<QCheckBox*, kMaxOrgs> chkNeg{};
    std::array<OrgPageFrame, kMaxOrgs> orgFrames{};
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

    // The box of a field of the web file layout for organism i.
    QLineEdit* box(OrgField field, int org) const;
    // Element `prey` of txtOrg{predator + 1}.
    QLineEdit* dietBox(int prey, int predator) const { return txtOrg[static_cast<size_t>(predator)][static_cast<size_t>(prey)]; }

    // Every box's text as the validation and the library read them.
    WebBoxTexts boxTexts() const;

    // The organism count this editor is shaped for.
    virtual int shapedCount() const = 0;
    // The library whose buffers hold the shared count and the remembered
    // half-lives: the food web window's.
    virtual WebLibrary& webLibrary() = 0;

protected:
    // `tabAccessKeys`: the tab captions carry their access keys ("&Feeding
    // Matrix", "Organism &1"); the new food web dialog's tabs have none.
    WebEditor(QWidget* parent, const OrgCaptions& captions, bool tabAccessKeys = true);

    // The name box (a combo box in the window, a text box in the dialog).
    virtual QWidget* webNameWidget() const = 0;
    virtual std::string webNameBoxText() const = 0;

    // The frame above the tabs that holds Label13 and the name box; the
    // subclass makes its box in the frame and places it with placeNameBox.
    QGroupBox* makeNameFrame();
    static void placeNameBox(QWidget* box);
    // The count box with Label12 in a frame of its own beside the name's,
    // and the tab control below both.
    QGroupBox* makeCountFrame();
    // The captions Load gives both editors.
    void showLoadCaptions();
    // Load's first view: the feeding matrix in front, tabs 3 to 9 hidden.
    void showFirstTabs();

    // Organism i's name, its numeric fields (in field order from OrgVol on)
    // and its row of the diet matrix into its boxes, in that order.
    using OrgFieldArrays = std::array<const OrgArray*, kOrgFieldCount - 1>;
    void showOrganism(int i, const std::string& name, const OrgFieldArrays& fields, const OrgMatrix& diet);

    // Hides every diet cell and head, then shows the N x N block.
    void showMatrixBlock(int n);
    // Hides tabs 1 to 9 and shows tabs 0 to N.
    void showTabs(int n);

    // Empties every organism box and diet cell of all nine organisms.
    void clearFields();
    // Takes the error highlight off every box, shown or hidden: a web put
    // into the boxes, and each check, starts without the colours an earlier
    // check gave (a diet cell's own Change keeps some of them, and a hidden
    // cell's cannot be typed away).
    void clearHighlights();

    // Runs the validation and applies a failure to the boxes. True when the
    // web passed.
    bool runCheckFields();

    // Rejecting one box: emptied as the test says, highlighted, then focus
    // and message in the given order; InputError is already set.
    void rejectBox(QWidget* box, bool clearText, bool messageFirst, const std::string& prompt,
                   const std::string& title);

    static void highlight(QWidget* box);
    static void setText(QLineEdit* box, const std::string& text);

private:
    void metHalfChanged(int org);
    void chkNegClicked(int org);
    void dietChanged(int predator);
    void applyFailure(const CheckResult& r);
};

}  // namespace trophnet
