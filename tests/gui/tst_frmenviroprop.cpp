// What only the environment dialog does: the protected default
// environment, the Save and Delete that follow the name box, and a library
// without the default, driven headless against a temporary database. What
// it shares with the chemical dialog is in tst_frmchemenv.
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

std::unique_ptr<frmEnviroProp> OpenEnv(trophnet::StepHost& host)
{
    auto d = std::make_unique<frmEnviroProp>(host, nullptr);
    d->load();
    d->show();
    return d;
}

const EditorKind& Env() { return Kind(false); }

QStringList Values(QWidget* d) { return testing::Values(Env(), d); }
void LeaveNameBox(QWidget* d) { testing::LeaveNameBox(Env(), d); }

// Opened with a name typed into the name box and the box left, so Save and
// Delete follow the name.
std::unique_ptr<frmEnviroProp> OpenEnvOn(trophnet::StepHost& host, const QString& name)
{
    auto d = OpenEnv(host);
    Type(d.get(), "cmbEnvName", name);
    LeaveNameBox(d.get());
    return d;
}

const std::vector<Row>& kSeedEnv = Env().seed;
const QStringList& kDefaultTexts = Env().seedTexts[0];

}  // namespace

class tst_frmEnviroProp : public QObject {
    Q_OBJECT
private slots:
    void init() { StartEditorTest(user_); }
    void cleanup() { FinishEditorTest(user_); }

    void loadShowsDefaultWithSaveAndDeleteDisabled();
    void okOfUnchangedDefaultCompletesStep();
    void editedDefaultTakesOwnNameAndKeepsEdits_data();
    void editedDefaultTakesOwnNameAndKeepsEdits();
    void editedDefaultFailingCheckKeepsNewName();
    void defaultProtectedInAnyLetterCase_data();
    void defaultProtectedInAnyLetterCase();
    void saveAndDeleteFollowNameOnlyWhenLeavingBox();
    void openingNameListIsNotLeavingBox();
    void libraryWithoutDefaultOpensAndWorks();
    void newEnvironmentCancelKeepsRule();

private:
    const EditorBusyWait busyWait_;
    dialogtesting::ScriptedUser user_;
};

void tst_frmEnviroProp::loadShowsDefaultWithSaveAndDeleteDisabled()
{
    ProgramFolder folder;
    QVERIFY(folder.ok());
    StepHostStub host(kOpenSteps);
    auto d = OpenEnv(host);
    QCOMPARE(d->nameText(), kDefault);
    QCOMPARE(Values(d.get()), kDefaultTexts);
    QCOMPARE(SaveAndDelete(d.get()), BothEnabled(false));
    QCOMPARE(d->Frame2->title(), QStringLiteral("Suspended Particles in Water"));
}

void tst_frmEnviroProp::okOfUnchangedDefaultCompletesStep()
{
    ProgramFolder folder;
    StepHostStub host(kOpenSteps);
    auto d = OpenEnv(host);
    Click(d.get(), "cmdOK");
    QVERIFY(!d->isVisible());
    QCOMPARE(TheState().Flow.EnvPropDone, trophnet::kTrue);
    QCOMPARE(TheState().Env.EnvName, std::string("Lake Merrowin"));
    QCOMPARE(TheState().Env.DenSed, 2400.0f);
    QCOMPARE(host.calls, (QStringList{"enable4", "mark3", "focus4"}));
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
    StepHostStub host(kOpenSteps);
    auto d = OpenEnv(host);
    QCOMPARE(d->nameText(), kDefault);
    Type(d.get(), "txtEnviroProp1", QStringLiteral("3"));
    if (!sameAsStored)
        Type(d.get(), "txtEnviroProp2", QStringLiteral("0.3"));
    const QStringList edited = Values(d.get());

    platform::ScriptedMessages& boxes = user_.boxes();
    if (!userDefinedStored)
        boxes.expect(Msg().TitleEnvNotInDb, platform::MsgCancel);
    else if (!sameAsStored)
        boxes.expect(Msg().TitleEnvNotSaved, Msg().MsgCurEnvDiffers, platform::MsgCancel);
    Click(d.get(), "cmdOK");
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
    StepHostStub host(kOpenSteps);
    auto d = OpenEnv(host);
    Type(d.get(), "txtEnviroProp3", QStringLiteral("1.5"));
    platform::ScriptedMessages& boxes = user_.boxes();
    boxes.expect(Msg().TitleInvalidEntry, Msg().MsgFraction, platform::MsgOK);
    Click(d.get(), "cmdOK");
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
    StepHostStub host(kOpenSteps);
    auto d = OpenEnvOn(host, QStringLiteral("Turbid river"));
    QCOMPARE(SaveAndDelete(d.get()), BothEnabled(true));
    // Typed and edited while Save and Delete are still enabled (the rule
    // waits for the box to lose the focus): the shortcuts must not reach
    // the stored default either.
    Type(d.get(), "cmbEnvName", name);
    Type(d.get(), "txtEnviroProp6", QStringLiteral("2600"));
    QCOMPARE(SaveAndDelete(d.get()), BothEnabled(true));
    d->cmdSave_Click();
    QCOMPARE(SaveAndDelete(d.get()), BothEnabled(false));
    d->cmdDelete_Click();
    QCOMPARE(folder.rows(false), kSeedEnv);
}

void tst_frmEnviroProp::saveAndDeleteFollowNameOnlyWhenLeavingBox()
{
    ProgramFolder folder;
    StepHostStub host(kOpenSteps);
    auto d = OpenEnv(host);
    Type(d.get(), "cmbEnvName", QStringLiteral("Eutrophic pond"));
    QCOMPARE(SaveAndDelete(d.get()), BothEnabled(false));  // not while typing
    LeaveNameBox(d.get());
    QCOMPARE(SaveAndDelete(d.get()), BothEnabled(true));
    // Picking a name from the list applies the rule at once.
    d->cmbEnvName->setCurrentIndex(0);
    emit d->cmbEnvName->activated(0);
    QCOMPARE(d->nameText(), kDefault);
    QCOMPARE(SaveAndDelete(d.get()), BothEnabled(false));
    // A trailing blank is another name: not found, not protected.
    Type(d.get(), "cmbEnvName", kDefault + QLatin1Char(' '));
    LeaveNameBox(d.get());
    QCOMPARE(SaveAndDelete(d.get()), BothEnabled(true));
}

void tst_frmEnviroProp::openingNameListIsNotLeavingBox()
{
    ProgramFolder folder;
    StepHostStub host(kOpenSteps);
    auto d = OpenEnv(host);
    d->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(d.get()));
    d->cmbEnvName->setFocus();
    QVERIFY(d->cmbEnvName->hasFocus());
    Type(d.get(), "cmbEnvName", QStringLiteral("Eutrophic pond"));
    QCOMPARE(SaveAndDelete(d.get()), BothEnabled(false));
    // The list opens and closes again without a pick: the focus never left
    // the box, so Save and Delete keep their state.
    d->cmbEnvName->showPopup();
    QTRY_VERIFY(d->cmbEnvName->view()->isVisible());
    d->cmbEnvName->hidePopup();
    QTRY_VERIFY(!d->cmbEnvName->view()->isVisible());
    QCOMPARE(d->nameText(), QStringLiteral("Eutrophic pond"));
    QCOMPARE(SaveAndDelete(d.get()), BothEnabled(false));
    LeaveNameBox(d.get());
    QCOMPARE(SaveAndDelete(d.get()), BothEnabled(true));
}

void tst_frmEnviroProp::libraryWithoutDefaultOpensAndWorks()
{
    ProgramFolder folder(false);
    StepHostStub host(kOpenSteps);
    platform::ScriptedMessages& boxes = user_.boxes();
    auto d = OpenEnv(host);
    QCOMPARE(d->nameText(), QStringLiteral("Turbid river"));
    QCOMPARE(SaveAndDelete(d.get()), BothEnabled(true));
    // The default name typed with values of its own: nothing to compare
    // with, so it keeps its name and the not-stored question follows.
    Type(d.get(), "cmbEnvName", kDefault);
    LeaveNameBox(d.get());
    QCOMPARE(SaveAndDelete(d.get()), BothEnabled(false));
    boxes.expect(Msg().TitleEnvNotInDb, platform::MsgOK);
    Click(d.get(), "cmdOK");
    QCOMPARE(TheState().Env.EnvName, std::string("Lake Merrowin"));
    QCOMPARE(TheState().Env.SusMatCon, 50.0f);
    QVERIFY(!d->isVisible());
}

void tst_frmEnviroProp::newEnvironmentCancelKeepsRule()
{
    ProgramFolder folder;
    StepHostStub host(kOpenSteps);
    auto d = OpenEnv(host);
    platform::ScriptedMessages& boxes = user_.boxes();
    platform::ModalScript& windows = user_.windows();
    windows.expect("frmNewEnv", [](QDialog* n) {
        QCOMPARE(Child<QGroupBox>(n, "Frame2")->title(), QStringLiteral("Suspended Particles"));
        Click(n, "cmdCancel");
    });
    Click(d.get(), "cmdNew");
    QCOMPARE(SaveAndDelete(d.get()), BothEnabled(false));
    // Edited default: the question, answered Cancel, opens nothing.
    Type(d.get(), "txtEnviroProp1", QStringLiteral("5"));
    boxes.expect(Msg().TitleEnvNotSaved, platform::MsgCancel);
    Click(d.get(), "cmdNew");
    QCOMPARE(SaveAndDelete(d.get()), BothEnabled(false));
}

QTEST_MAIN(tst_frmEnviroProp)
#include "tst_frmenviroprop.moc"
