// Which commands of the main window the five input steps leave enabled:
// Compute, the output group (its frames and the five output windows), the
// simulation tools (Display, Print Simulation, Save to File) and the step
// buttons. Each row finishes some of the steps, maybe computes, opens one
// step again as a user who changes that input would, and reads every
// command. The expectation of each row is written out from the workflow's
// rules, never derived from the window's own:
//   - Compute is enabled exactly when all five steps are done, judged when a
//     step button is pressed; the last step's OK enables it whatever the
//     other steps are; no other dialog's OK or Cancel changes it.
//   - the output group and the tools come only from Compute, and any step
//     button withdraws them until Compute is pressed again;
//   - opening a step again leaves the later steps' buttons open.
#include <QGroupBox>
#include <QPushButton>
#include <QtTest>

#include "dialogs/StepProtocol.h"
#include "mainwin/WindowFactories.h"
#include "mainwin/frmMain.h"
#include "platform/MessageBox.h"
#include "platform/TestSeams.h"
#include "tests/common/DialogTesting.h"
#include "tst_frmmain_fixture.h"

using namespace trophnet;

namespace {

Flag& StepFlag(Step s)
{
    WorkflowState& f = TheState().Flow;
    switch (s) {
    case Step::SimID: return f.SimIDDone;
    case Step::ChemProp: return f.ChemPropDone;
    case Step::EnvProp: return f.EnvPropDone;
    case Step::OrgProp: return f.OrgPropDone;
    case Step::EnvConc: return f.EnvConcDone;
    }
    return f.SimIDDone;
}

bool HasLibrary(Step s) { return s == Step::ChemProp || s == Step::EnvProp || s == Step::OrgProp; }

std::string NotStoredTitle(Step s)
{
    const MessageTable& m = TheState().Msg;
    return s == Step::ChemProp ? m.TitleChemNotInDb : s == Step::EnvProp ? m.TitleEnvNotInDb : m.TitleWebNotInDb;
}

// The dialog of a step as far as the main window meets it: its OK runs the
// step protocol over a check that passes or rejects a field and a library
// lookup with a chosen outcome; its Cancel closes it. Step 1 has no field a
// user can get wrong; this stand-in's check can fail all the same, so that
// step 1's part in the rules is read like the others'.
class StandInStep : public platform::VbDialog {
public:
    StandInStep(Step step, StepHost& host, QWidget* parent) : platform::VbDialog(parent), step_(step), host_(host)
    {
        setObjectName(QStringLiteral("standIn%1").arg(int(step)));
    }
    bool ok(bool valid, LibraryMatch match)
    {
        StepActions a;
        a.step = step_;
        a.validate = [valid] { return valid; };
        a.store = [] {};
        if (HasLibrary(step_))
            a.lookup = [match] { return match; };
        a.close = [this] { unload(); };
        return RunStepProtocol(host_, StepFlag(step_), a);
    }
    void cancel() { unload(QDialog::Rejected); }

private:
    Step step_;
    StepHost& host_;
};

// Every command the steps enable, in the order the rows list them.
const char* const kCommands[] = {"cmdCompute", "fmOutput", "cmdChemEnviroPara", "cmdOrgPara", "cmdResults",
                                 "cmdDiag",    "cmdChart", "fmCalc",            "cmdDisplay", "cmdPrint",
                                 "cmdSave"};

const char* const kStepButtons[] = {"cmdSimID", "cmdChemProp", "cmdEnvProp", "cmdOrgProp", "cmdEnvConc"};

}  // namespace

class tst_StepEnabling : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void commandsFollowTheSteps_data();
    void commandsFollowTheSteps();

private:
    // The user opens a step with its button and plays its dialog.
    void open(Step step, const std::function<void(StandInStep*)>& play);
    void act(const QString& action);
    void compute();
    QString enabledCommands() const;
    QString openStepButtons() const;

    std::unique_ptr<frmMain> main_;
    const StepDialogsForTests steps_{
        [](Step s, StepHost& host, QWidget* parent) -> std::unique_ptr<platform::VbDialog> {
            return std::make_unique<StandInStep>(s, host, parent);
        }};
    dialogtesting::ScriptedUser user_;
};

void tst_StepEnabling::init()
{
    user_.start();
    fixture::FreshState();
    // The stand-ins store nothing: Compute runs on the worked example.
    fixture::FillInputs(TheState());
    main_ = std::make_unique<frmMain>();
    main_->load(QPixmap());
    QVERIFY(fixture::ShowActive(*main_));
}

void tst_StepEnabling::cleanup()
{
    main_.reset();
    user_.finish();
}

void tst_StepEnabling::open(Step step, const std::function<void(StandInStep*)>& play)
{
    QPushButton* b = main_->findChild<QPushButton*>(QLatin1String(kStepButtons[int(step) - 1]));
    QVERIFY2(b->isEnabled(), qPrintable(b->objectName() + QStringLiteral(" is disabled")));
    user_.windows().expect(QStringLiteral("standIn%1").arg(int(step)),
                           [&](QDialog* d) { play(static_cast<StandInStep*>(d)); });
    QTest::mouseClick(b, Qt::LeftButton);
    QVERIFY(user_.settled());
}

// "ok N": the input is accepted; for a library step it was changed, so the
// library does not hold it and the user answers OK to that question.
// "same N": accepted as stored, no question. "reject N": a field is
// rejected and the user then cancels the dialog. "askcancel N": accepted,
// but the library question is cancelled and then the dialog.
// "cancel N": opened and cancelled.
void tst_StepEnabling::act(const QString& action)
{
    const QStringList parts = action.split(QLatin1Char(' '));
    QCOMPARE(parts.size(), 2);
    const QString verb = parts[0];
    const Step step = Step(parts[1].toInt());
    if (verb == QLatin1String("same")) {
        open(step, [](StandInStep* d) { QVERIFY(d->ok(true, LibraryMatch::StoredSame)); });
    } else if (verb == QLatin1String("ok")) {
        open(step, [step](StandInStep* d) {
            platform::ScriptedMessages boxes;
            if (HasLibrary(step))
                boxes.expect(NotStoredTitle(step), platform::MsgOK);
            QVERIFY(d->ok(true, LibraryMatch::NotStored));
            QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
        });
    } else if (verb == QLatin1String("reject")) {
        open(step, [](StandInStep* d) {
            QVERIFY(!d->ok(false, LibraryMatch::StoredSame));
            d->cancel();
        });
    } else if (verb == QLatin1String("askcancel")) {
        QVERIFY(HasLibrary(step));
        open(step, [step](StandInStep* d) {
            platform::ScriptedMessages boxes;
            boxes.expect(NotStoredTitle(step), platform::MsgCancel);
            QVERIFY(!d->ok(true, LibraryMatch::NotStored));
            QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
            d->cancel();
        });
    } else if (verb == QLatin1String("cancel")) {
        open(step, [](StandInStep* d) { d->cancel(); });
    } else {
        QFAIL(qPrintable(QStringLiteral("unknown action ") + action));
    }
}

void tst_StepEnabling::compute()
{
    QVERIFY2(main_->cmdCompute->isEnabled(), "Compute is disabled");
    QTest::mouseClick(main_->cmdCompute, Qt::LeftButton);
    QVERIFY(user_.settled());
}

// What the user can press: a control inside a disabled frame counts as
// disabled.
QString tst_StepEnabling::enabledCommands() const
{
    QStringList on;
    for (const char* name : kCommands)
        if (main_->findChild<QWidget*>(QLatin1String(name))->isEnabled())
            on << QLatin1String(name);
    return on.join(QLatin1Char(' '));
}

QString tst_StepEnabling::openStepButtons() const
{
    QString open;
    for (const char* name : kStepButtons)
        open += main_->findChild<QPushButton*>(QLatin1String(name))->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return open;
}

void tst_StepEnabling::commandsFollowTheSteps_data()
{
    // done: one letter per step 1 to 5. "d" the step was finished, "u" it
    //   was finished and then undone by a rejected OK once every reached step
    //   was finished, "-" never reached. Finished steps are done in order,
    //   accepted as stored.
    // computed: Compute pressed once the steps stand so.
    // reopen: the step opened again and how its dialog ends (see act()).
    // again: Compute pressed after that.
    // steps: the five step buttons, "1" enabled.
    // enabled: the commands enabled afterwards.
    QTest::addColumn<QString>("done");
    QTest::addColumn<bool>("computed");
    QTest::addColumn<QString>("reopen");
    QTest::addColumn<bool>("again");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("enabled");

    const QString all = QStringLiteral("cmdCompute fmOutput cmdChemEnviroPara cmdOrgPara cmdResults cmdDiag cmdChart "
                                       "fmCalc cmdDisplay cmdPrint cmdSave");

    // Fewer than five steps done: nothing but the next step's button.
    QTest::newRow("none done, step 1 opened and cancelled") << "-----" << false << "cancel 1" << false << "10000" << "";
    QTest::newRow("step 1 done, changed") << "d----" << false << "ok 1" << false << "11000" << "";
    QTest::newRow("steps 1-2 done, step 1 changed") << "dd---" << false << "ok 1" << false << "11100" << "";
    QTest::newRow("steps 1-3 done, chemical changed") << "ddd--" << false << "ok 2" << false << "11110" << "";
    QTest::newRow("steps 1-4 done, chemical changed") << "dddd-" << false << "ok 2" << false << "11111" << "";
    QTest::newRow("steps 1-4 done, food web opened and cancelled")
        << "dddd-" << false << "cancel 4" << false << "11111" << "";
    QTest::newRow("steps 1-4 done, food web rejected") << "dddd-" << false << "reject 4" << false << "11111" << "";

    // One step undone among the others: a step button then withholds
    // Compute, whichever step it is.
    QTest::newRow("step 1 undone, chemical opened") << "udddd" << false << "cancel 2" << false << "11111" << "";
    QTest::newRow("chemical undone, concentrations opened")
        << "duddd" << false << "cancel 5" << false << "11111" << "";
    QTest::newRow("environment undone, step 1 changed") << "ddudd" << false << "ok 1" << false << "11111" << "";
    QTest::newRow("food web undone, environment opened") << "dddud" << false << "cancel 3" << false << "11111" << "";
    QTest::newRow("concentrations undone, chemical opened")
        << "ddddu" << false << "cancel 2" << false << "11111" << "";
    QTest::newRow("food web undone after Compute ran, step 1 opened")
        << "dddud" << true << "cancel 1" << false << "11111" << "";
    // The undone step done again: its OK leaves Compute as its button
    // found it; the next step button judges again.
    QTest::newRow("environment undone, then changed again") << "ddudd" << false << "ok 3" << false << "11111" << "";

    // The last step's OK enables Compute, but nothing Compute enables.
    QTest::newRow("steps 1-4 done, concentrations entered")
        << "dddd-" << false << "ok 5" << false << "11111" << "cmdCompute";
    QTest::newRow("all done, concentrations changed") << "ddddd" << false << "ok 5" << false << "11111"
                                                      << "cmdCompute";
    QTest::newRow("food web undone, concentrations entered")
        << "dddu-" << false << "ok 5" << false << "11111" << "cmdCompute";
    QTest::newRow("all done, environment opened and cancelled")
        << "ddddd" << false << "cancel 3" << false << "11111" << "cmdCompute";

    // After Compute, opening any step withdraws every output and tool;
    // Compute stays as the step button judged it.
    QTest::newRow("computed, step 1 changed") << "ddddd" << true << "ok 1" << false << "11111" << "cmdCompute";
    QTest::newRow("computed, chemical changed") << "ddddd" << true << "ok 2" << false << "11111" << "cmdCompute";
    QTest::newRow("computed, environment changed") << "ddddd" << true << "ok 3" << false << "11111" << "cmdCompute";
    QTest::newRow("computed, food web changed") << "ddddd" << true << "ok 4" << false << "11111" << "cmdCompute";
    QTest::newRow("computed, concentrations changed")
        << "ddddd" << true << "ok 5" << false << "11111" << "cmdCompute";
    QTest::newRow("computed, environment opened and cancelled")
        << "ddddd" << true << "cancel 3" << false << "11111" << "cmdCompute";
    QTest::newRow("computed, food web rejected") << "ddddd" << true << "reject 4" << false << "11111"
                                                 << "cmdCompute";
    QTest::newRow("computed, concentrations rejected")
        << "ddddd" << true << "reject 5" << false << "11111" << "cmdCompute";
    QTest::newRow("computed, chemical question cancelled")
        << "ddddd" << true << "askcancel 2" << false << "11111" << "cmdCompute";

    // Compute pressed again gives everything back.
    QTest::newRow("computed, environment cancelled, computed again")
        << "ddddd" << true << "cancel 3" << true << "11111" << all;
    QTest::newRow("computed, concentrations changed, computed again")
        << "ddddd" << true << "ok 5" << true << "11111" << all;
    QTest::newRow("food web undone, concentrations entered, computed")
        << "dddu-" << false << "ok 5" << true << "11111" << all;
}

void tst_StepEnabling::commandsFollowTheSteps()
{
    QFETCH(QString, done);
    QFETCH(bool, computed);
    QFETCH(QString, reopen);
    QFETCH(bool, again);
    QFETCH(QString, steps);
    QFETCH(QString, enabled);

    QCOMPARE(done.size(), 5);
    for (int s = 1; s <= 5; ++s) {
        if (done[s - 1] == QLatin1Char('-'))
            break;
        act(QStringLiteral("same %1").arg(s));
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QStringLiteral("finishing step %1").arg(s)));
    }
    for (int s = 1; s <= 5; ++s) {
        if (done[s - 1] != QLatin1Char('u'))
            continue;
        act(QStringLiteral("reject %1").arg(s));
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QStringLiteral("undoing step %1").arg(s)));
    }
    for (int s = 1; s <= 5; ++s)
        QCOMPARE(StepFlag(Step(s)), done[s - 1] == QLatin1Char('d') ? kTrue : kFalse);
    if (computed)
        compute();
    act(reopen);
    if (again)
        compute();
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(openStepButtons(), steps);
    QCOMPARE(enabledCommands(), enabled);
}

QTEST_MAIN(tst_StepEnabling)
#include "tst_stepenabling.moc"
