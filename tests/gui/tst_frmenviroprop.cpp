// The environment dialog with its new-environment, confirmation and
// name-conflict dialogs, and the protected default environment, driven
// headless against a temporary database.
#include <QtTest>

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <memory>

#include "chemenv/frmEnviroProp.h"
#include "platform/FieldReject.h"
#include "platform/MessageBox.h"
#include "platform/TestSeams.h"
#include "tst_frmchemenv_fixture.h"

using namespace testing;
using trophnet::frmEnviroProp;
using trophnet::TheState;

namespace {

const trophnet::MessageTable& Msg() { return TheState().Msg; }
const QString kDefault = QStringLiteral("Lake Merrowin");
const QString kUserDefined = QStringLiteral("User defined - Lake Merrowin");

std::unique_ptr<frmEnviroProp> OpenEnv(FakeHost& host)
{
    auto d = std::make_unique<frmEnviroProp>(host, nullptr);
    d->load();
    d->show();
    return d;
}

const char* const kBoxes[6] = {"txtEnviroProp1", "txtEnviroProp2", "txtEnviroProp3",
                               "txtEnviroProp4", "txtEnviroProp5", "txtEnviroProp6"};

QStringList Values(QWidget* d)
{
    QStringList v;
    for (const char* b : kBoxes)
        v << Text(d, b);
    return v;
}

void SetValues(QWidget* d, const QStringList& v)
{
    for (int i = 0; i < 6; ++i)
        Type(d, kBoxes[i], v[i]);
}

bool SaveDeleteEnabled(frmEnviroProp* d)
{
    if (d->cmdSave->isEnabled() != d->cmdDelete->isEnabled())
        qWarning("Save and Delete disagree");
    return d->cmdSave->isEnabled();
}

void LeaveNameBox(frmEnviroProp* d)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(d->cmbEnvName, &out);
}

// Opened with a name typed into the name box and the box left, so Save and
// Delete follow the name.
std::unique_ptr<frmEnviroProp> OpenEnvOn(FakeHost& host, const QString& name)
{
    auto d = OpenEnv(host);
    Type(d.get(), "cmbEnvName", name);
    LeaveNameBox(d.get());
    return d;
}

const std::vector<Row> kSeedEnv = {
    {QStringLiteral("Lake Merrowin"), {2, 0.2, 0.2, 0.04, 1500, 2400}},
    {QStringLiteral("Turbid river"), {50, 0.3, 0.05, 0.02, 2000, 2500}},
    {QStringLiteral("Eutrophic pond"), {10, 0.1, 0.3, 0.1, 1200, 2200}},
};
const QStringList kDefaultTexts = {"2", "0.2", "0.2", "0.04", "1500", "2400"};

}  // namespace

class tst_frmEnviroProp : public QObject {
    Q_OBJECT
private slots:
    void loadShowsDefaultWithSaveAndDeleteDisabled();
    void loadAfterStepShowsStateEnvironment();
    void okOfUnchangedDefaultCompletesStep();
    void okAsksAccordingToLibrary_data();
    void okAsksAccordingToLibrary();
    void editedDefaultTakesOwnNameAndKeepsEdits_data();
    void editedDefaultTakesOwnNameAndKeepsEdits();
    void editedDefaultFailingCheckKeepsNewName();
    void defaultProtectedInAnyLetterCase_data();
    void defaultProtectedInAnyLetterCase();
    void saveAndDeleteFollowNameOnlyWhenLeavingBox();
    void openingNameListIsNotLeavingBox();
    void libraryWithoutDefaultOpensAndWorks();
    void lockedDatabaseKeepsTypingFreeAndOkGoesOn();

    void saveAddsEnvironment();
    void saveChangesStoredEnvironment();
    void deleteStoredEnvironmentShowsDefault();
    void deleteEditedEnvironmentReverts();
    void deleteKeepsUncheckedValuesOutOfSimulation_data();
    void deleteKeepsUncheckedValuesOutOfSimulation();
    void confirmationTexts_data();
    void confirmationTexts();

    void validation_data();
    void validation();

    void newEnvironmentArrivesInEditor_data();
    void newEnvironmentArrivesInEditor();
    void newEnvironmentCancelKeepsRule();

    void pictures();
};

void tst_frmEnviroProp::loadShowsDefaultWithSaveAndDeleteDisabled()
{
    ProgramFolder folder;
    QVERIFY(folder.ok());
    FakeHost host;
    platform::ScriptedMessages boxes;
    auto d = OpenEnv(host);
    QCOMPARE(d->nameText(), kDefault);
    QCOMPARE(Values(d.get()), kDefaultTexts);
    QCOMPARE(d->cmbEnvName->count(), 3);
    QVERIFY(!SaveDeleteEnabled(d.get()));
    QCOMPARE(d->lblTitle->text(), QStringLiteral("Environmental Properties"));
    QCOMPARE(d->Frame2->title(), QStringLiteral("Suspended Particles in Water"));
    QCOMPARE(d->Label13->text(), QStringLiteral("m\u00B3/m\u00B3"));
    QVERIFY(d->cmbEnvName->completer() == nullptr);
    QCOMPARE(d->cmbEnvName->insertPolicy(), QComboBox::NoInsert);
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
}

void tst_frmEnviroProp::loadAfterStepShowsStateEnvironment()
{
    ProgramFolder folder;
    FakeHost host;
    TheState().Env = {"Turbid river", 1.0f / 3.0f, 0.5f, 0.1f, 0.01f, 1234.5f, 2600.0f};
    TheState().Flow.EnvPropDone = trophnet::kTrue;
    auto d = OpenEnv(host);
    QCOMPARE(d->nameText(), QStringLiteral("Turbid river"));
    QCOMPARE(Values(d.get()), (QStringList{"0.3333333", "0.5", "0.1", "0.01", "1234.5", "2600"}));
    QVERIFY(SaveDeleteEnabled(d.get()));
}

void tst_frmEnviroProp::okOfUnchangedDefaultCompletesStep()
{
    ProgramFolder folder;
    FakeHost host;
    auto d = OpenEnv(host);
    platform::ScriptedMessages boxes;
    Click(d.get(), "cmdOK");
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QVERIFY(!d->isVisible());
    QCOMPARE(TheState().Flow.EnvPropDone, trophnet::kTrue);
    QCOMPARE(TheState().Env.EnvName, std::string("Lake Merrowin"));
    QCOMPARE(TheState().Env.DenSed, 2400.0f);
    QCOMPARE(host.calls, (QStringList{"enable4", "mark3", "focus4"}));
}

void tst_frmEnviroProp::okAsksAccordingToLibrary_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("density");
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::newRow("stored, same values") << "Turbid river" << "" << "" << 0 << true;
    QTest::newRow("stored, other values, OK") << "Turbid river" << "2100" << "differs" << 1 << true;
    QTest::newRow("stored, other values, Cancel") << "Turbid river" << "2100" << "differs" << 2 << false;
    QTest::newRow("not stored, OK") << "Clear lake" << "2100" << "notStored" << 1 << true;
    QTest::newRow("not stored, Cancel") << "Clear lake" << "2100" << "notStored" << 2 << false;
}

void tst_frmEnviroProp::okAsksAccordingToLibrary()
{
    QFETCH(QString, name);
    QFETCH(QString, density);
    QFETCH(QString, question);
    QFETCH(int, answer);
    QFETCH(bool, closes);
    ProgramFolder folder;
    FakeHost host;
    host.enabled[4] = true;  // step 4 was enabled before: only the focus moves
    auto d = OpenEnv(host);
    Type(d.get(), "cmbEnvName", name);
    if (!density.isEmpty())
        Type(d.get(), "txtEnviroProp5", density);
    platform::ScriptedMessages boxes;
    if (question == QLatin1String("differs"))
        boxes.expect(Msg().TitleEnvNotSaved, Msg().MsgCurEnvDiffers, answer);
    else if (question == QLatin1String("notStored"))
        boxes.expect(Msg().TitleEnvNotInDb, Msg().MsgEnvNotInDb, answer);
    Click(d.get(), "cmdOK");
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QCOMPARE(TheState().Flow.EnvPropDone, trophnet::kTrue);
    QCOMPARE(QString::fromStdString(TheState().Env.EnvName), name);
    QCOMPARE(d->isVisible(), !closes);
    const QStringList mainWindow = closes ? QStringList{"focus4"} : QStringList{};
    QCOMPARE(host.calls, mainWindow);
}

void tst_frmEnviroProp::editedDefaultTakesOwnNameAndKeepsEdits_data()
{
    QTest::addColumn<bool>("userDefinedStored");
    QTest::addColumn<bool>("sameAsStored");
    QTest::newRow("no item of the new name") << false << false;
    QTest::newRow("item of the new name with other values") << true << false;
    QTest::newRow("item of the new name with the same values") << true << true;
}

void tst_frmEnviroProp::editedDefaultTakesOwnNameAndKeepsEdits()
{
    QFETCH(bool, userDefinedStored);
    QFETCH(bool, sameAsStored);
    ProgramFolder folder;
    if (userDefinedStored)
        QVERIFY(ExecSql(folder.db(), QStringLiteral("INSERT INTO Env VALUES ('User defined - Lake Merrowin',"
                                                    " 3, 0.2, 0.2, 0.04, 1500, 2400, NULL)")));
    FakeHost host;
    auto d = OpenEnv(host);
    QCOMPARE(d->nameText(), kDefault);
    Type(d.get(), "txtEnviroProp1", QStringLiteral("3"));
    if (!sameAsStored)
        Type(d.get(), "txtEnviroProp2", QStringLiteral("0.3"));
    const QStringList edited = Values(d.get());

    platform::ScriptedMessages boxes;
    if (!userDefinedStored)
        boxes.expect(Msg().TitleEnvNotInDb, platform::MsgCancel);
    else if (!sameAsStored)
        boxes.expect(Msg().TitleEnvNotSaved, Msg().MsgCurEnvDiffers, platform::MsgCancel);
    Click(d.get(), "cmdOK");
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QCOMPARE(d->nameText(), kUserDefined);
    // The user's edits stay: they are what the simulation runs on.
    QCOMPARE(Values(d.get()), edited);
    QCOMPARE(TheState().Env.EnvName, kUserDefined.toStdString());
    QCOMPARE(TheState().Env.SusMatCon, 3.0f);
    QCOMPARE(TheState().Env.VolFracSol, sameAsStored ? 0.2f : 0.3f);
    QCOMPARE(d->isVisible(), !(userDefinedStored && sameAsStored));
    // The stored default is untouched.
    QCOMPARE(folder.rows(false).front(), kSeedEnv.front());
}

void tst_frmEnviroProp::editedDefaultFailingCheckKeepsNewName()
{
    ProgramFolder folder;
    FakeHost host;
    auto d = OpenEnv(host);
    Type(d.get(), "txtEnviroProp3", QStringLiteral("1.5"));
    platform::ScriptedMessages boxes;
    boxes.expect(Msg().TitleInvalidEntry, Msg().MsgFraction, platform::MsgOK);
    Click(d.get(), "cmdOK");
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QCOMPARE(d->nameText(), kUserDefined);
    QCOMPARE(Text(d.get(), "txtEnviroProp3"), QString());
    QCOMPARE(TheState().Flow.EnvPropDone, trophnet::kFalse);
}

void tst_frmEnviroProp::defaultProtectedInAnyLetterCase_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("exact") << "Lake Merrowin";
    QTest::newRow("lower case") << "lake merrowin";
    QTest::newRow("upper case") << "LAKE MERROWIN";
}

void tst_frmEnviroProp::defaultProtectedInAnyLetterCase()
{
    QFETCH(QString, name);
    ProgramFolder folder;
    FakeHost host;
    auto d = OpenEnvOn(host, QStringLiteral("Turbid river"));
    QVERIFY(SaveDeleteEnabled(d.get()));
    // Typed and edited while Save and Delete are still enabled (the rule
    // waits for the box to lose the focus): the shortcuts must not reach
    // the stored default either.
    Type(d.get(), "cmbEnvName", name);
    Type(d.get(), "txtEnviroProp6", QStringLiteral("2600"));
    QVERIFY(SaveDeleteEnabled(d.get()));
    platform::ScriptedMessages boxes;
    platform::ModalScript windows;
    d->cmdSave_Click();
    QVERIFY(!SaveDeleteEnabled(d.get()));
    d->cmdDelete_Click();
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QCOMPARE(folder.rows(false), kSeedEnv);
}

void tst_frmEnviroProp::saveAndDeleteFollowNameOnlyWhenLeavingBox()
{
    ProgramFolder folder;
    FakeHost host;
    auto d = OpenEnv(host);
    Type(d.get(), "cmbEnvName", QStringLiteral("Eutrophic pond"));
    QVERIFY(!SaveDeleteEnabled(d.get()));  // not while typing
    LeaveNameBox(d.get());
    QVERIFY(SaveDeleteEnabled(d.get()));
    // Picking a name from the list applies the rule at once.
    d->cmbEnvName->setCurrentIndex(0);
    emit d->cmbEnvName->activated(0);
    QCOMPARE(d->nameText(), kDefault);
    QVERIFY(!SaveDeleteEnabled(d.get()));
    // A trailing blank is another name: not found, not protected.
    Type(d.get(), "cmbEnvName", kDefault + QLatin1Char(' '));
    LeaveNameBox(d.get());
    QVERIFY(SaveDeleteEnabled(d.get()));
}

void tst_frmEnviroProp::openingNameListIsNotLeavingBox()
{
    ProgramFolder folder;
    FakeHost host;
    auto d = OpenEnv(host);
    d->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(d.get()));
    d->cmbEnvName->setFocus();
    QVERIFY(d->cmbEnvName->hasFocus());
    Type(d.get(), "cmbEnvName", QStringLiteral("Eutrophic pond"));
    QVERIFY(!SaveDeleteEnabled(d.get()));
    // The list opens and closes again without a pick: the focus never left
    // the box, so Save and Delete keep their state.
    d->cmbEnvName->showPopup();
    QTRY_VERIFY(d->cmbEnvName->view()->isVisible());
    d->cmbEnvName->hidePopup();
    QTRY_VERIFY(!d->cmbEnvName->view()->isVisible());
    QCOMPARE(d->nameText(), QStringLiteral("Eutrophic pond"));
    QVERIFY(!SaveDeleteEnabled(d.get()));
    LeaveNameBox(d.get());
    QVERIFY(SaveDeleteEnabled(d.get()));
}

void tst_frmEnviroProp::libraryWithoutDefaultOpensAndWorks()
{
    ProgramFolder folder(false);
    FakeHost host;
    platform::ScriptedMessages boxes;
    auto d = OpenEnv(host);
    QCOMPARE(d->nameText(), QStringLiteral("Turbid river"));
    QVERIFY(SaveDeleteEnabled(d.get()));
    // The default name typed with values of its own: nothing to compare
    // with, so it keeps its name and the not-stored question follows.
    Type(d.get(), "cmbEnvName", kDefault);
    LeaveNameBox(d.get());
    QVERIFY(!SaveDeleteEnabled(d.get()));
    boxes.expect(Msg().TitleEnvNotInDb, platform::MsgOK);
    Click(d.get(), "cmdOK");
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QCOMPARE(TheState().Env.EnvName, std::string("Lake Merrowin"));
    QCOMPARE(TheState().Env.SusMatCon, 50.0f);
    QVERIFY(!d->isVisible());
}

void tst_frmEnviroProp::lockedDatabaseKeepsTypingFreeAndOkGoesOn()
{
    ProgramFolder folder;
    QVERIFY(folder.ok());
    const QByteArray before = FileBytes(folder.db());
    heldlock::HeldLock lock(folder.db());
    if (!lock.held())
        QFAIL(qPrintable(lock.why()));
    FakeHost host;
    platform::ScriptedMessages boxes;
    platform::ModalScript windows;
    boxes.expect(Msg().TitleDbUnavailable, platform::MsgOK);
    auto d = OpenWaitingBriefly<frmEnviroProp>(host);
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QCOMPARE(d->db().lockWaits(), 1);

    // Typing and leaving the box (the Save-and-Delete rule looks the name
    // up too) wait for nothing.
    QTest::keyClicks(d->cmbEnvName->lineEdit(), QStringLiteral("Turbi"));
    QCOMPARE(d->nameText(), QStringLiteral("Turbi"));
    LeaveNameBox(d.get());
    QCOMPARE(d->db().lockWaits(), 1);
    Type(d.get(), "cmbEnvName", QStringLiteral("Turbid river"));
    SetValues(d.get(), {"50", "0.3", "0.05", "0.02", "2000", "2500"});
    QCOMPARE(d->db().lockWaits(), 1);

    // OK waits once, says the database is in use, never that the
    // environment does not exist; OK there completes the step.
    boxes.expect(Msg().TitleDbNotChecked,
                 trophnet::FillPrompt(Msg().MsgDbNotChecked,
                                      {folder.db().toStdString(), Msg().MsgDbLocked, "environment"}),
                 platform::MsgOK);
    Click(d.get(), "cmdOK");
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QCOMPARE(d->db().lockWaits(), 2);
    QVERIFY(!d->isVisible());
    QCOMPARE(TheState().Flow.EnvPropDone, trophnet::kTrue);
    QCOMPARE(TheState().Env.EnvName, std::string("Turbid river"));
    QCOMPARE(TheState().Env.DenSed, 2500.0f);
    QVERIFY(host.calls.contains(QStringLiteral("focus4")));

    lock.release();
    QCOMPARE(FileBytes(folder.db()), before);
}

void tst_frmEnviroProp::saveAddsEnvironment()
{
    ProgramFolder folder;
    FakeHost host;
    auto d = OpenEnv(host);
    Type(d.get(), "cmbEnvName", QStringLiteral("Clear lake"));
    SetValues(d.get(), {"1", "0.15", "0.25", "0.03", "1400", "2300"});
    LeaveNameBox(d.get());
    platform::ScriptedMessages boxes;
    platform::ModalScript windows;
    windows.expect("frmConfirmEnv", [](QDialog* c) {
        QCOMPARE(Text(c, "lblEnviroProp0"), QStringLiteral("Clear lake"));
        QCOMPARE(Text(c, "lblEnviroProp5"), QStringLiteral("1400"));
        QCOMPARE(Text(c, "lblUnit(3)"), QStringLiteral("m\u00B3/m\u00B3"));
        QCOMPARE(Text(c, "lblEnviroProp2"), QStringLiteral("0.15"));
        Grab(c, QStringLiteral("frmConfirmEnv-add"));
        Click(c, "cmdOK");
    });
    Click(d.get(), "cmdSave");
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    std::vector<Row> expected = kSeedEnv;
    expected.push_back({"Clear lake", {1, 0.15, 0.25, 0.03, 1400, 2300}});
    QCOMPARE(folder.rows(false), expected);
    QCOMPARE(d->nameText(), QStringLiteral("Clear lake"));
    QVERIFY(SaveDeleteEnabled(d.get()));
}

void tst_frmEnviroProp::saveChangesStoredEnvironment()
{
    ProgramFolder folder;
    FakeHost host;
    auto d = OpenEnvOn(host, QStringLiteral("Turbid river"));
    Type(d.get(), "txtEnviroProp4", QStringLiteral("0.025"));
    platform::ScriptedMessages boxes;
    platform::ModalScript windows;
    windows.expect("frmDBMessEnv", [](QDialog* m) {
        QCOMPARE(Text(m, "lblTitle"), QStringLiteral("Environment Database Message"));
        QCOMPARE(Text(m, "Label2"),
                 QStringLiteral("The Environment you have selected to save is in the\n"
                                "Environment Database, however one or more of the \n"
                                "Environment properties differ from those in the Database."));
        QCOMPARE(Child<QAbstractButton>(m, "optSave(1)")->text(),
                 QStringLiteral("RENAME this environment and add to the database."));
        Child<QAbstractButton>(m, "optSave(0)")->click();
        Click(m, "cmdOK");
    });
    windows.expect("frmConfirmEnv", [](QDialog* c) {
        QCOMPARE(Text(c, "lblTitle"), QStringLiteral("Change Environment"));
        Click(c, "cmdOK");
    });
    Click(d.get(), "cmdSave");
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    std::vector<Row> expected = kSeedEnv;
    expected[1].values[3] = 0.025;
    QCOMPARE(folder.rows(false), expected);
    QCOMPARE(Text(d.get(), "txtEnviroProp4"), QStringLiteral("0.025"));
}

void tst_frmEnviroProp::deleteStoredEnvironmentShowsDefault()
{
    ProgramFolder folder;
    FakeHost host;
    auto d = OpenEnvOn(host, QStringLiteral("Eutrophic pond"));
    platform::ScriptedMessages boxes;
    platform::ModalScript windows;
    windows.expect("frmConfirmEnv", [](QDialog* c) {
        QCOMPARE(Text(c, "lblTitle"), QStringLiteral("Delete Environment"));
        QCOMPARE(Text(c, "Label9"), QStringLiteral("The following deletion will be made from your environmental database"));
        Click(c, "cmdOK");
    });
    Click(d.get(), "cmdDelete");
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QCOMPARE(folder.rows(false), (std::vector<Row>{kSeedEnv[0], kSeedEnv[1]}));
    QCOMPARE(d->nameText(), kDefault);
    QCOMPARE(Values(d.get()), kDefaultTexts);
    QVERIFY(!SaveDeleteEnabled(d.get()));
}

void tst_frmEnviroProp::deleteEditedEnvironmentReverts()
{
    ProgramFolder folder;
    FakeHost host;
    auto d = OpenEnvOn(host, QStringLiteral("Eutrophic pond"));
    Type(d.get(), "txtEnviroProp1", QStringLiteral("11"));
    platform::ScriptedMessages boxes;
    platform::ModalScript windows;
    windows.expect("frmConfirmEnv", [&boxes](QDialog* c) {
        QCOMPARE(Text(c, "Label10"),
                 QStringLiteral("Please check your entries and then select \"Delete\" to continue of \"Cancel\"."));
        boxes.expect(Msg().TitleRestoreOriginal, platform::MsgOK);
        Click(c, "cmdOK");
    });
    Click(d.get(), "cmdDelete");
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QCOMPARE(folder.rows(false), kSeedEnv);
    QCOMPARE(Text(d.get(), "txtEnviroProp1"), QStringLiteral("10"));
}

// After step 3 was done with the default environment, Delete of an
// environment whose values never passed a check: the simulation keeps its
// environment and the step stays done, except when a stored environment
// was really deleted.
void tst_frmEnviroProp::deleteKeepsUncheckedValuesOutOfSimulation_data() { AddDeleteRows(); }

void tst_frmEnviroProp::deleteKeepsUncheckedValuesOutOfSimulation()
{
    QFETCH(int, op);
    QFETCH(int, end);
    ProgramFolder folder;
    FakeHost host;
    const trophnet::EnvironmentInput before{"Lake Merrowin", 2.0f, 0.2f, 0.2f, 0.04f, 1500.0f, 2400.0f};
    TheState().Env = before;
    TheState().Flow.EnvPropDone = trophnet::kTrue;
    auto d = OpenEnv(host);
    QCOMPARE(d->nameText(), kDefault);
    Type(d.get(), "cmbEnvName",
         op == trophnet::DbDiscard ? QStringLiteral("Clear lake") : QStringLiteral("Eutrophic pond"));
    LeaveNameBox(d.get());
    if (op != trophnet::DbDelete)
        Type(d.get(), "txtEnviroProp1", QStringLiteral("abc"));
    const QString shownConc = op == trophnet::DbDelete ? QStringLiteral("10") : QStringLiteral("0");
    platform::ScriptedMessages boxes;
    platform::ModalScript windows;
    windows.expect("frmConfirmEnv", EndDelete(boxes, op, DeleteEnd(end), "lblEnviroProp1", shownConc));
    Click(d.get(), "cmdDelete");
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));

    const bool deleted = op == trophnet::DbDelete && DeleteEnd(end) == DeleteEnd::Through;
    const trophnet::EnvironmentInput expected =
        deleted ? trophnet::EnvironmentInput{"Eutrophic pond", 10.0f, 0.1f, 0.3f, 0.1f, 1200.0f, 2200.0f}
                : before;
    const trophnet::EnvironmentInput& now = TheState().Env;
    QCOMPARE(now.EnvName, expected.EnvName);
    QCOMPARE(now.SusMatCon, expected.SusMatCon);
    QCOMPARE(now.VolFracSol, expected.VolFracSol);
    QCOMPARE(now.OrgCarbSus, expected.OrgCarbSus);
    QCOMPARE(now.OrgCarbSed, expected.OrgCarbSed);
    QCOMPARE(now.DenPar, expected.DenPar);
    QCOMPARE(now.DenSed, expected.DenSed);
    QCOMPARE(TheState().Flow.EnvPropDone, trophnet::kTrue);
    const std::vector<Row> rows = deleted ? std::vector<Row>{kSeedEnv[0], kSeedEnv[1]} : kSeedEnv;
    QCOMPARE(folder.rows(false), rows);
}

void tst_frmEnviroProp::confirmationTexts_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("ok");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("add") << int(trophnet::DbAdd) << "Add Environment" << "Add"
                         << "The following addition will be made to your environmental database"
                         << "Please check your entries and then select \"Add\" to continue or \"Cancel\".  ";
    QTest::newRow("change") << int(trophnet::DbChange) << "Change Environment" << "Change"
                            << "The following change will be made to your environmental database"
                            << "Please check your entries and then select \"Change\" to continue or \"Cancel\".";
    QTest::newRow("discard") << int(trophnet::DbDiscard) << "Delete Environment" << "Delete"
                             << "The following deletion will be made from the current simulation"
                             << "Please check your entries and then select \"Delete\" to continue of \"Cancel\".";
}

void tst_frmEnviroProp::confirmationTexts()
{
    QFETCH(int, op);
    QFETCH(QString, title);
    QFETCH(QString, ok);
    QFETCH(QString, first);
    QFETCH(QString, second);
    ProgramFolder folder;
    FakeHost host;
    auto d = OpenEnv(host);
    TheState().Edit.DbOperation = op;
    std::unique_ptr<platform::VbDialog> c = d->makeConfirm();
    c->load();
    QCOMPARE(Text(c.get(), "lblTitle"), title);
    QCOMPARE(Child<QAbstractButton>(c.get(), "cmdOK")->text(), ok);
    QCOMPARE(Text(c.get(), "Label9"), first);
    QCOMPARE(Text(c.get(), "Label10"), second);
}

void tst_frmEnviroProp::validation_data()
{
    trophnet::InitGlobals();
    const trophnet::MessageTable m = TheState().Msg;
    const ValidationCase cases[] = {
        {"name empty", "cmbEnvName", "", m.TitleIncomplete, m.MsgIncomplete, true, false},
        {"solids concentration 0 passes", "txtEnviroProp1", "0", m.TitleEnvNotSaved, m.MsgCurEnvDiffers, false, false},
        {"solids concentration negative", "txtEnviroProp1", "-1", m.TitleNegative, m.MsgNegative, true, true},
        {"solids concentration decimal comma", "txtEnviroProp1", "2,5", m.TitleNonNumeric, m.MsgNonNumeric, true, true},
        {"solids concentration 1E400", "txtEnviroProp1", "1E400", m.TitleOutOfBounds, m.MsgExponent, true, true},
        {"particle density zero", "txtEnviroProp5", "0", m.TitleZero, m.MsgZero, true, true},
        {"particle density empty", "txtEnviroProp5", "", m.TitleIncomplete, m.MsgIncomplete, true, false},
        {"suspended carbon zero", "txtEnviroProp3", "0", m.TitleZero, m.MsgZero, true, true},
        {"suspended carbon above 1", "txtEnviroProp3", "1.5", m.TitleInvalidEntry, m.MsgFraction, true, true},
        {"suspended carbon tiny negative", "txtEnviroProp3", "-1E-40", m.TitleOutOfBounds, m.MsgExponent, true, true},
        {"volume fraction 1 passes", "txtEnviroProp2", "1", m.TitleEnvNotSaved, m.MsgCurEnvDiffers, false, false},
        {"volume fraction above 1", "txtEnviroProp2", "1.0001", m.TitleInvalidEntry, m.MsgFraction, true, true},
        {"volume fraction zero", "txtEnviroProp2", "0", m.TitleZero, m.MsgZero, true, true},
        {"sediment density text", "txtEnviroProp6", "dense", m.TitleNonNumeric, m.MsgNonNumeric, true, true},
        {"sediment carbon 0 passes", "txtEnviroProp4", "0", m.TitleEnvNotSaved, m.MsgCurEnvDiffers, false, false},
        {"sediment carbon tiny negative", "txtEnviroProp4", "-1E-40", m.TitleNegative, m.MsgNegative, true, true},
        {"sediment carbon above 1", "txtEnviroProp4", "2", m.TitleInvalidEntry, m.MsgFraction, true, true},
    };
    AddValidationRows(cases);
}

void tst_frmEnviroProp::validation()
{
    const ValidationRow row = ValidationRow::Fetch();
    RowLocale rowLocale(row.locale);
    ProgramFolder folder;
    FakeHost host;
    auto d = OpenEnv(host);
    Type(d.get(), "cmbEnvName", QStringLiteral("Turbid river"));
    platform::ScriptedMessages boxes;
    row.typeAndPressOk(d.get(), boxes);
    rowLocale.restore();

    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    row.checkField(d.get());
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(TheState().Flow.EnvPropDone, row.rejected ? trophnet::kFalse : trophnet::kTrue);
    QVERIFY(d->isVisible());
}

void tst_frmEnviroProp::newEnvironmentArrivesInEditor_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("a name of its own") << "Clear lake" << true;
    QTest::newRow("the default name") << "Lake Merrowin" << false;
}

void tst_frmEnviroProp::newEnvironmentArrivesInEditor()
{
    QFETCH(QString, name);
    QFETCH(bool, enabled);
    ProgramFolder folder;
    FakeHost host;
    auto d = OpenEnv(host);
    platform::ScriptedMessages boxes;
    platform::ModalScript windows;
    windows.expect("frmNewEnv", [&boxes, name](QDialog* n) {
        QCOMPARE(Text(n, "lblTitle"), QStringLiteral("New Environment"));
        QCOMPARE(Child<QGroupBox>(n, "Frame2")->title(), QStringLiteral("Suspended Particles"));
        Grab(n, QStringLiteral("frmNewEnv"));
        // The check of the new dialog runs in the environment order: the
        // particle density (box 5) before the suspended carbon (box 3).
        Type(n, "txtEnviroprop0", name);
        Type(n, "txtEnviroProp1", QStringLiteral("1"));
        boxes.expect(Msg().TitleIncomplete, platform::MsgOK);
        Click(n, "cmdOK");
        QVERIFY(platform::FieldHighlighted(Child<QWidget>(n, "txtEnviroProp5")));
        const QStringList v = {"1", "0.15", "0.25", "0.03", "1234.56789", "2300"};
        for (int i = 0; i < 6; ++i)
            Type(n, kBoxes[i], v[i]);
        boxes.expect(Msg().TitleSaveToDb, Msg().MsgSaveEnvHint, platform::MsgOK);
        Click(n, "cmdOK");
        QVERIFY(!n->isVisible());
    });
    Click(d.get(), "cmdNew");
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QCOMPARE(d->nameText(), name);
    QCOMPARE(Values(d.get()), (QStringList{"1", "0.15", "0.25", "0.03", "1234.568", "2300"}));
    QCOMPARE(SaveDeleteEnabled(d.get()), enabled);
}

void tst_frmEnviroProp::newEnvironmentCancelKeepsRule()
{
    ProgramFolder folder;
    FakeHost host;
    auto d = OpenEnv(host);
    platform::ScriptedMessages boxes;
    platform::ModalScript windows;
    windows.expect("frmNewEnv", [](QDialog* n) { Click(n, "cmdCancel"); });
    Click(d.get(), "cmdNew");
    QVERIFY(!SaveDeleteEnabled(d.get()));
    // Edited default: the question, answered Cancel, opens nothing.
    Type(d.get(), "txtEnviroProp1", QStringLiteral("5"));
    boxes.expect(Msg().TitleEnvNotSaved, platform::MsgCancel);
    Click(d.get(), "cmdNew");
    QVERIFY(!SaveDeleteEnabled(d.get()));
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
}

void tst_frmEnviroProp::pictures()
{
    ProgramFolder folder;
    FakeHost host;
    auto d = OpenEnv(host);
    Grab(d.get(), QStringLiteral("frmEnviroProp"));
    Type(d.get(), "cmbEnvName", QStringLiteral("Turbid river"));
    LeaveNameBox(d.get());
    Type(d.get(), "txtEnviroProp1", QStringLiteral("51"));
    platform::ModalScript windows;
    windows.expect("frmDBMessEnv", [](QDialog* m) {
        Grab(m, QStringLiteral("frmDBMessEnv"));
        Click(m, "cmdCancel");
    });
    Click(d.get(), "cmdSave");
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QCOMPARE(folder.rows(false), kSeedEnv);
}

QTEST_MAIN(tst_frmEnviroProp)
#include "tst_frmenviroprop.moc"
