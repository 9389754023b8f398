#include "frmEnviroProp.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "chemenv/frmConfirmEnv.h"
#include "chemenv/frmDBMessEnv.h"
#include "chemenv/frmNewEnv.h"
#include "core/MessageTable.h"
#include "core/SimulationState.h"
#include "platform/ComboQuirks.h"
#include "platform/Platform.h"


namespace trophnet {

EnvFrames BuildEnvFrames(QWidget* dialog, const QString& suspendedCaption, int top)
{
    EnvFrames f{};
    f.Frame2 = platform::NamedWidget<QGroupBox>(dialog, QStringLiteral("Frame2"), 120, top, 5760, 1500,
                                                suspendedCaption);
    f.Frame1 = platform::NamedWidget<QGroupBox>(dialog, QStringLiteral("Frame1"), 120, top + 1620, 5760, 1500,
                                                QStringLiteral("Sediment Solids"));

    struct Row {
        QGroupBox* frame;
        int line;
        const char* label;
        const char* caption;
        const char* box;
        const char* unitName;
        QString unit;
        int column;  // index of the box in column order
    };
    const Row rows[] = {
        {f.Frame2, 0, "Label4", "Solids Concentration", "txtEnviroProp1", "Label3", platform::UnitCaption("g/m{3}"), 0},
        {f.Frame2, 1, "Label6", "Solids Density", "txtEnviroProp5", "Label9", platform::UnitCaption("kg/m{3}"), 4},
        {f.Frame2, 2, "Label1", "Organic Carbon Content", "txtEnviroProp3", "Label10", "g/g", 2},
        {f.Frame1, 0, "Label8", "Volume Fraction", "txtEnviroProp2", "Label13", platform::UnitCaption("m{3}/m{3}"), 1},
        {f.Frame1, 1, "Label7", "Solids Density", "txtEnviroProp6", "Label11", platform::UnitCaption("kg/m{3}"), 5},
        {f.Frame1, 2, "Label2", "Organic Carbon Content", "txtEnviroProp4", "Label12", "g/g", 3},
    };
    for (int i = 0; i < 6; ++i) {
        const Row& r = rows[i];
        const int y = 360 + 375 * r.line;
        f.labels[i] = platform::NamedWidget<QLabel>(r.frame, r.label, 180, y + 30, 2160, 255, QString::fromLatin1(r.caption));
        f.boxes[r.column] = platform::NamedWidget<QLineEdit>(r.frame, r.box, 2460, y, 1620, 285);
        f.units[i] = platform::NamedWidget<QLabel>(r.frame, r.unitName, 4200, y + 30, 1400, 255, r.unit);
    }
    return f;
}

frmEnviroProp::frmEnviroProp(trophnet::StepHost& host, QWidget* parent)
    : LibraryEditor(EnvKind(), host, parent)
{
    setObjectName(QStringLiteral("frmEnviroProp"));
    setFont(platform::DialogFaceFont(8));
    setTwipsSize(6000, 5700);
    lblTitle = addTitleStrip(QStringLiteral("Environmental Properties"), 6000);

    Label5 = platform::NamedWidget<QLabel>(this, "Label5", 120, 510, 1680, 255, QStringLiteral("Environment Name"));
    cmbEnvName = platform::NamedWidget<platform::NameListBox>(this, QStringLiteral("cmbEnvName"), 1860, 450, 4020, 330);

    const EnvFrames f =
        BuildEnvFrames(this, QStringLiteral("Suspended Particles in Water"), 900);
    Frame2 = f.Frame2;
    Frame1 = f.Frame1;
    Label4 = f.labels[0];
    Label6 = f.labels[1];
    Label1 = f.labels[2];
    Label8 = f.labels[3];
    Label7 = f.labels[4];
    Label2 = f.labels[5];
    Label3 = f.units[0];
    Label9 = f.units[1];
    Label10 = f.units[2];
    Label13 = f.units[3];
    Label11 = f.units[4];
    Label12 = f.units[5];
    txtEnviroProp1 = f.boxes[0];
    txtEnviroProp2 = f.boxes[1];
    txtEnviroProp3 = f.boxes[2];
    txtEnviroProp4 = f.boxes[3];
    txtEnviroProp5 = f.boxes[4];
    txtEnviroProp6 = f.boxes[5];

    Frame5 = platform::NamedWidget<QGroupBox>(this, QStringLiteral("Frame5"), 120, 4080, 2760, 780,
                                              QStringLiteral("Database Operations"));
    cmdSave = MakeButton(Frame5, "cmdSave", QStringLiteral("Save"), 180, 300, 1095, 375);
    cmdDelete = MakeButton(Frame5, "cmdDelete", QStringLiteral("Delete"), 1485, 300, 1095, 375);
    cmdNew = MakeButton(this, "cmdNew", QStringLiteral("&New Environment"), 3360, 4380, 2520, 375);

    cmdOK = MakeButton(this, "cmdOK", QStringLiteral("O&K"), 720, 5100, 1215, 375);
    cmdCancel = MakeButton(this, "cmdCancel", QStringLiteral("&Cancel"), 2392, 5100, 1215, 375);
    cmdHelp = MakeButton(this, "cmdHelp", QStringLiteral("&Help"), 4065, 5100, 1215, 375);

    setControls(cmbEnvName,
                {f.boxes.begin(), f.boxes.end()},
                cmdOK, cmdCancel, cmdHelp, cmdSave, cmdDelete, cmdNew);

    cmbEnvName->installEventFilter(this);
    if (cmbEnvName->lineEdit())
        cmbEnvName->lineEdit()->installEventFilter(this);
}

frmEnviroProp::~frmEnviroProp()
{
    // The name box loses the focus while the window is torn down; the rule
    // must not run on a half-destroyed window then.
    cmbEnvName->removeEventFilter(this);
    if (cmbEnvName->lineEdit())
        cmbEnvName->lineEdit()->removeEventFilter(this);
}

bool frmEnviroProp::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        applySaveDeleteRule();
    return LibraryEditor::event(e);
}

bool frmEnviroProp::eventFilter(QObject* watched, QEvent* e)
{
    // LostFocus of the name box: Save and Delete follow the typed name only
    // once the user leaves the box, not at every keystroke.
    if (e->type() == QEvent::FocusOut && (watched == cmbEnvName || watched == cmbEnvName->lineEdit()) &&
        !platform::OpensOwnList(cmbEnvName, static_cast<QFocusEvent*>(e)))
        applySaveDeleteRule();
    return LibraryEditor::eventFilter(watched, e);
}

bool frmEnviroProp::itemProtected()
{
    // From the name alone, as the lookups compare names: "lake merrowin"
    // reaches the stored default too. Nothing is read, so leaving the box
    // while another program holds the database asks nothing of it, and a
    // lookup that could not read leaves the rule as it is.
    return trophnet::ReachesProtectedRecord(trophnet::DbTable::Env, nameText().toStdString());
}

void frmEnviroProp::applySaveDeleteRule()
{
    if (!cmdSave)
        return;
    const bool enabled = !itemProtected();
    cmdSave->setEnabled(enabled);
    cmdDelete->setEnabled(enabled);
}

void frmEnviroProp::beforeCheckOnOK()
{
    if (!itemProtected())
        return;
    // With no default record stored there is nothing to tell apart: the
    // not-stored question follows as for any other name.
    if (!findName() || compareWithRecord() != trophnet::Comparison::Different)
        return;
    // The edited values are what the simulation must run on: they stay in
    // the boxes even when an item of the new name is stored (the question
    // about differing stored values then follows).
    const std::vector<std::string> edited = valueTexts();
    setNameText(QUtf8StringView(trophnet::kUserDefinedPrefix).toString() + nameText());
    setValueTexts(edited);
}

std::unique_ptr<LibraryConfirm> frmEnviroProp::makeConfirm()
{
    return std::make_unique<frmConfirmEnv>(*this);
}

std::unique_ptr<platform::VbDialog> frmEnviroProp::makeConflict()
{
    return std::make_unique<frmDBMessEnv>(*this);
}

std::unique_ptr<platform::VbDialog> frmEnviroProp::makeNewItem()
{
    return std::make_unique<frmNewEnv>(*this);
}

}  // namespace trophnet
