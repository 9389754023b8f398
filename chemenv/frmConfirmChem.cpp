/*
 * Builds the confirmation window for an operation on the chemical library and supplies its
 * wording. The constructor lays out a header, a name row and three value rows, then passes those
 * labels and the buttons to setControls. textsFor maps an operation code to the window title, the
 * OK caption and two header lines. Add, delete and change each get their own words. Any other code
 * gets the words of a deletion from the current simulation.
 */
#include "frmConfirmChem.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "core/SimulationState.h"
#include "dialogs/HelpFiles.h"
#include "platform/MessageBox.h"
#include "platform/Platform.h"

namespace trophnet {

namespace {

// Each line is followed by CR LF; shown with the program's line breaks.
QString Line(const char* text)
{
    // Appends CR LF before converting, so "Add" becomes "Add\r\n" and each header line ends with
    // the program's own line break.
    return platform::DisplayText(std::string(text) + "\r\n");
}

}  // namespace

frmConfirmChem::frmConfirmChem(LibraryEditor& editor)
    : LibraryConfirm(editor, "Help - Confirm Chemical Change", helpfile::kDbOps)
{
    setObjectName(QStringLiteral("frmConfirmChem"));
    setFont(platform::DialogFaceFont(8));
    setTwipsSize(6300, 4260);
    // The title strip starts empty, like the OK caption below; the words depend on the operation
    // and come from textsFor.
    lblTitle = addTitleStrip(QString(), 6300);
    const ConfirmHead head = MakeConfirmHead(this, "Label7", "Label8");
    Image1 = head.picture;
    Label7 = head.firstLine;
    Label8 = head.secondLine;

    // Frames stack down the window at tops 1380, 1980 and 2580. The first two are 540 high, ending
    // at 1920 and 2520, which leaves a 60-twip gap before each next frame.
    FrameName = MakeConfirmFrame(this, "FrameName", QString(), 1380, 540);
    Label1 = platform::NamedWidget<QLabel>(FrameName, "Label1", 120, 180, 1920, 255, QStringLiteral("Chemical Name"));
    lblChemProp1 = platform::NamedWidget<QLabel>(FrameName, "lblChemProp1", 2160, 180, 3780, 255, QString());

    FrameMass = MakeConfirmFrame(this, "FrameMass", QString(), 1980, 540);
    Label2 = platform::NamedWidget<QLabel>(FrameMass, "Label2", 120, 180, 1920, 255, QStringLiteral("Molar Mass"));
    lblChemProp2 = platform::NamedWidget<QLabel>(FrameMass, "lblChemProp2", 2160, 180, 1500, 255, QString());
    // The two unit captions share the Label3 array, indexes 0 and 1, kept in their object names.
    Label3[0] = platform::NamedWidget<QLabel>(FrameMass, "Label3(0)", 3780, 180, 1500, 255, QStringLiteral("g/mol"));

    FrameType1 = MakeConfirmFrame(this, "FrameType1", QStringLiteral("Data For Type 1"), 2580, 960);
    Label5 = platform::NamedWidget<QLabel>(FrameType1, "Label5", 120, 330, 1920, 255, QStringLiteral("Henry's Law Constant"));
    lblChemProp3 = platform::NamedWidget<QLabel>(FrameType1, "lblChemProp3", 2160, 330, 1500, 255, QString());
    Label3[1] = platform::NamedWidget<QLabel>(FrameType1, "Label3(1)", 3780, 330, 1500, 255, platform::UnitCaption("Pa m{3}/mol"));
    Label6 = platform::NamedWidget<QLabel>(FrameType1, "Label6", 120, 630, 1920, 255, QStringLiteral("Log Kow"));
    lblChemProp4 = platform::NamedWidget<QLabel>(FrameType1, "lblChemProp4", 2160, 630, 1500, 255, QString());

    cmdOK = MakeButton(this, "cmdOK", QString(), 720, 3720, 1215, 375);
    cmdCancel = MakeButton(this, "cmdCancel", QStringLiteral("&Cancel"), 2542, 3720, 1215, 375);
    cmdHelp = MakeButton(this, "cmdHelp", QStringLiteral("&Help"), 4365, 3720, 1215, 375);

    // The value labels go in the same column order as the editor's value boxes, so each shown
    // value lands beside its own caption.
    setControls(lblTitle, Label7, Label8, Image1, lblChemProp1, {lblChemProp2, lblChemProp3, lblChemProp4},
                cmdOK, cmdCancel, cmdHelp);
}

ConfirmTexts frmConfirmChem::textsFor(int32_t op) const
{
    // Each case gives, in order, the title, the OK caption (the & marks its access key) and the
    // two header lines.
    switch (op) {
    case trophnet::DbAdd:
        return {QStringLiteral("Add Chemical"), QStringLiteral("&Add"),
                Line("The following addition will be made to your chemical database"),
                Line("Please check your entries then select \"Add\" to continue of \"Cancel\".")};
    case trophnet::DbDelete:
        return {QStringLiteral("Delete Chemical"), QStringLiteral("&Delete"),
                Line("The Following Deletion will be made from you chemical database"),
                Line("Please check your entries and then select \"Delete\" to continue or \"Cancel\".")};
    case trophnet::DbChange:
        return {QStringLiteral("Change Chemical"), QStringLiteral("C&hange"),
                Line("The following change will be made to your chemical database"),
                Line("Please check your entries and then select \"Change\" to continue or \"Cancel\".")};
    // Every code other than the three library operations lands here. It uses the Delete caption of
    // a library delete, but its first line speaks of the current simulation instead.
    default:
        return {QStringLiteral("Delete Chemical"), QStringLiteral("&Delete"),
                Line("The following deletion will be made from the current simulation"),
                Line("Please check your entries and then select \"Delete\" to continue or \"Cancel\".")};
    }
}

}  // namespace trophnet
