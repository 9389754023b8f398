// The five-step workflow on the main window: the step protocol every input
// dialog runs on OK, and scenarios of step buttons, dialogs, Compute and New
// Simulation checked against the flags, Compute, the marks, the next
// buttons, the outputs and the focus.
#include <QGroupBox>
#include <QLabel>
#include <QtTest>

#include "mainwin/frmMain.h"
#include "mainwin/WindowFactories.h"
#include "dialogs/StepProtocol.h"
#include "platform/MessageBox.h"
#include "platform/TestSeams.h"
#include "tests/common/DialogTesting.h"
#include "tst_frmmain_fixture.h"

using namespace trophnet;
using trophnet::LibraryMatch;
using trophnet::Step;

// Registers LibraryMatch with Qt's meta-type system so that it can go into a QTest data column and
// be read back with QFETCH in stepProtocol.
Q_DECLARE_METATYPE(trophnet::LibraryMatch)

namespace {

// Returns the step's done flag by reference into the shared workflow state, so RunStepProtocol can
// write it and observe() can read it. A value outside the five cases falls through to SimIDDone.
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

// Title of the question asked when a step's record is not in the library. Every step except
// ChemProp and EnvProp gets the food web title.
const std::string& NotStoredTitle(Step s)
{
    const MessageTable& m = TheState().Msg;
    return s == Step::ChemProp ? m.TitleChemNotInDb : s == Step::EnvProp ? m.TitleEnvNotInDb : m.TitleWebNotInDb;
}

// Title of the question asked when the library holds the record with different values, chosen by
// the same rule as NotStoredTitle.
const std::string& DiffersTitle(Step s)
{
    const MessageTable& m = TheState().Msg;
    return s == Step::ChemProp ? m.TitleChemNotSaved : s == Step::EnvProp ? m.TitleEnvNotSaved : m.TitleWebNotSaved;
}

// A step's dialog as a test plays it: OK runs the protocol with a
// validation that passes or fails and a library look-up with a given
// outcome; Cancel closes it.
class FakeStep : public platform::VbDialog {
public:
    // The object name carries the step number, for example "fakeStep3" for step 3, and press()
    // tells the modal script to expect that name.
    FakeStep(Step step, trophnet::StepHost& host, QWidget* parent)
        : platform::VbDialog(parent), step_(step), host_(host)
    {
        setObjectName(QStringLiteral("fakeStep%1").arg(int(step)));
    }
    // Only steps 2 to 4 get a lookup, so SimID and EnvConc run the protocol with no library
    // question. Store does nothing, close unloads the dialog, and the result is whatever
    // RunStepProtocol returns.
    bool ok(bool valid, LibraryMatch match)
    {
        trophnet::StepActions a;
        a.step = step_;
        a.validate = [valid] { return valid; };
        a.store = [] {};
        if (step_ == Step::ChemProp || step_ == Step::EnvProp || step_ == Step::OrgProp)
            a.lookup = [match] { return match; };
        a.close = [this] { unload(); };
        return trophnet::RunStepProtocol(host_, StepFlag(step_), a);
    }
    // Closes without running the protocol, so no flag, mark or button is touched.
    void cancel() { unload(QDialog::Rejected); }

private:
    Step step_;
    trophnet::StepHost& host_;
};

// What the test compares after a scenario.
struct Observed {
    // Each string has five characters, one per step from 1 to 5, built by observe().
    QString flags, marks, steps;
    bool compute, outputs;
    QString focus;
};

}  // namespace

// Before each test function, init() gives it a fresh state holding the worked example and a shown,
// active main window.
class tst_frmMainWorkflow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void stepProtocol_data();
    void stepProtocol();
    void stepProtocolOfTheLastStep();
    void stepProtocolHooksAroundTheValidation_data();
    void stepProtocolHooksAroundTheValidation();

    void scenarios_data();
    void scenarios();

private:
    // Rebuilt by init() for every test function and destroyed in cleanup().
    std::unique_ptr<frmMain> main_;
    void press(Step step, const std::function<void(FakeStep*)>& play);
    void run(const QString& action);
    Observed observe() const;

private:
    // Every step button opens a stand-in that records its step.
    const StepDialogsForTests steps_{
        [](Step s, trophnet::StepHost& host, QWidget* parent) -> std::unique_ptr<platform::VbDialog> {
            // Every step button opens a FakeStep instead of its real dialog, so the scenarios
            // decide what OK returns.
            return std::make_unique<FakeStep>(s, host, parent);
        }};
    // Scripts the message boxes and modal windows. It is started in init() and finished in
    // cleanup(), where unmet expectations are checked.
    dialogtesting::ScriptedUser user_;
};

// The scripted user starts first, so any box shown while the window loads is already scripted. The
// window must be active, because the focus assertions depend on it.
void tst_frmMainWorkflow::init()
{
    user_.start();
    fixture::FreshState();
    fixture::FillInputs(TheState());
    main_ = std::make_unique<frmMain>();
    main_->load(QPixmap());
    QVERIFY(fixture::ShowActive(*main_));
}

void tst_frmMainWorkflow::cleanup()
{
    // The window is destroyed before the scripted user finishes its checks.
    main_.reset();
    user_.finish();
}

void tst_frmMainWorkflow::stepProtocol_data()
{
    // One row per step and library outcome. The answer is the button pressed on the library
    // question, and "completes" is what RunStepProtocol must return.
    QTest::addColumn<int>("step");
    QTest::addColumn<LibraryMatch>("match");
    QTest::addColumn<int>("answer");  // 0: no question expected
    QTest::addColumn<bool>("completes");
    const struct {
        Step step;
        const char* name;
    } steps[] = {{Step::ChemProp, "chemical"}, {Step::EnvProp, "environment"}, {Step::OrgProp, "food web"}};
    for (const auto& s : steps) {
        const int st = int(s.step);
        // Each step gets five rows, fifteen in all. StoredSame asks nothing and completes, while
        // the other two outcomes complete only when OK is pressed.
        QTest::addRow("%s stored same", s.name) << st << LibraryMatch::StoredSame << 0 << true;
        QTest::addRow("%s stored different, OK", s.name) << st << LibraryMatch::StoredDifferent << platform::MsgOK
                                                         << true;
        QTest::addRow("%s stored different, Cancel", s.name)
            << st << LibraryMatch::StoredDifferent << platform::MsgCancel << false;
        QTest::addRow("%s not stored, OK", s.name) << st << LibraryMatch::NotStored << platform::MsgOK << true;
        QTest::addRow("%s not stored, Cancel", s.name) << st << LibraryMatch::NotStored << platform::MsgCancel
                                                       << false;
    }
}

void tst_frmMainWorkflow::stepProtocol()
{
    QFETCH(int, step);
    QFETCH(LibraryMatch, match);
    QFETCH(int, answer);
    QFETCH(bool, completes);
    const Step s = Step(step);
    // The following step, for example EnvProp (3) after ChemProp (2).
    const Step next = Step(step + 1);
    // Enables the buttons up to and including this step and leaves the next one off, so that only
    // completion can turn it on.
    for (int earlier = 1; earlier <= step; ++earlier)
        main_->enableStep(Step(earlier));

    platform::ScriptedMessages& boxes = user_.boxes();
    if (answer != 0) {
        const MessageTable& m = TheState().Msg;
        const std::string& title = match == LibraryMatch::NotStored ? NotStoredTitle(s) : DiffersTitle(s);
        // The scripted user answers the question with the row's button, and expect() takes the
        // title the outcome calls for.
        boxes.expect(title, answer);
        (void)m;
    }
    bool closed = false;
    bool stored = false;
    trophnet::StepActions a;
    a.step = s;
    a.validate = [] { return true; };
    a.store = [&] { stored = true; };
    a.lookup = [match] { return match; };
    a.close = [&] { closed = true; };
    // Runs the protocol directly on the main window as host, without any dialog.
    QCOMPARE(trophnet::RunStepProtocol(*main_, StepFlag(s), a), completes);
    if (answer != 0)
        QCOMPARE(boxes.shown().front().style, 33);

    // After the question's Cancel the record and the flag stay written.
    QVERIFY(stored);
    // The flag is true even in rows that do not complete.
    QCOMPARE(StepFlag(s), kTrue);
    // Close runs only when the protocol completes.
    QCOMPARE(closed, completes);
    QCOMPARE(main_->isStepEnabled(next), completes);
    // The marks are named Image1 to Image5, matching the step numbers.
    QLabel* mark = main_->findChild<QLabel*>(QStringLiteral("Image%1").arg(step));
    QCOMPARE(mark->isVisible(), completes);
    if (completes) {
        // The completion mark shows the same picture as Image7, which observe() reports as 'C'.
        QVERIFY(mark->pixmap().toImage() == main_->Image7->pixmap().toImage());
        // Focus moves to the following step's button, for example cmdOrgProp after EnvProp.
        QCOMPARE(fixture::FocusName(*main_), main_->findChild<QPushButton*>(
                                                 next == Step::EnvProp   ? "cmdEnvProp"
                                                 : next == Step::OrgProp ? "cmdOrgProp"
                                                                         : "cmdEnvConc")
                                                 ->objectName());
    }
    // None of steps 2 to 4 enables Compute. The next test shows the last step does.
    QVERIFY(!main_->cmdCompute->isEnabled());
}

void tst_frmMainWorkflow::stepProtocolOfTheLastStep()
{
    // Compute is enabled however the other flags stand, and the mark is set
    // every time.
    for (int s = 1; s <= 5; ++s)
        main_->enableStep(Step(s));
    // The dialog is built directly rather than opened through cmdEnvConc.
    FakeStep dialog(Step::EnvConc, *main_, main_.get());
    QVERIFY(dialog.ok(true, LibraryMatch::StoredSame));
    QCOMPARE(TheState().Flow.EnvConcDone, kTrue);
    QCOMPARE(TheState().Flow.SimIDDone, kFalse);
    QVERIFY(main_->cmdCompute->isEnabled());
    QVERIFY(main_->Image5->isVisible());
    QCOMPARE(fixture::FocusName(*main_), QStringLiteral("cmdCompute"));
}

// Each row gives the validation result, the order in which the hooks must run, and the flag left
// afterwards.
void tst_frmMainWorkflow::stepProtocolHooksAroundTheValidation_data()
{
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("calls");
    QTest::addColumn<Flag>("flag");
    // A passing validation runs the after-hook, then store, lookup and close. A failing one stops
    // right after validate and leaves the flag false.
    QTest::newRow("fields pass") << true << "before validate after store lookup close" << kTrue;
    QTest::newRow("a field is rejected") << false << "before validate" << kFalse;
}

void tst_frmMainWorkflow::stepProtocolHooksAroundTheValidation()
{
    QFETCH(bool, valid);
    QFETCH(QString, calls);
    QFETCH(Flag, flag);
    main_->enableStep(Step::EnvProp);
    // The flag is preset to true so the failing row shows the protocol clearing it.
    TheState().Flow.EnvPropDone = kTrue;
    QStringList seen;
    trophnet::StepActions a;
    a.step = Step::EnvProp;
    a.beforeValidate = [&] { seen << "before"; };
    a.validate = [&] {
        seen << "validate";
        return valid;
    };
    a.afterValidate = [&] { seen << "after"; };
    a.store = [&] { seen << "store"; };
    a.lookup = [&] {
        seen << "lookup";
        return LibraryMatch::StoredSame;
    };
    a.close = [&] { seen << "close"; };
    QCOMPARE(trophnet::RunStepProtocol(*main_, TheState().Flow.EnvPropDone, a), valid);
    QCOMPARE(seen.join(' '), calls);
    QCOMPARE(TheState().Flow.EnvPropDone, flag);
    // The next button comes on only when validation passes.
    QCOMPARE(main_->cmdOrgProp->isEnabled(), valid);
}

// --- Scenarios ----------------------------------------------------------------

void tst_frmMainWorkflow::press(Step step, const std::function<void(FakeStep*)>& play)
{
    // Finds the step's button by its name.
    QPushButton* b = main_->findChild<QPushButton*>(
        step == Step::SimID      ? "cmdSimID"
        : step == Step::ChemProp ? "cmdChemProp"
        : step == Step::EnvProp  ? "cmdEnvProp"
        : step == Step::OrgProp  ? "cmdOrgProp"
                                 : "cmdEnvConc");
    // Fails with the button's name if the scenario presses a step that is still disabled.
    QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
    // click() alone does not move focus, so this stands in for the focus a real mouse click would
    // give.
    b->setFocus();  // the user's click
    platform::ModalScript& windows = user_.windows();
    // When the step's FakeStep opens modally, the script hands it to play, and the click on the
    // next line runs that modal.
    windows.expect(QStringLiteral("fakeStep%1").arg(int(step)), [&](QDialog* d) { play(static_cast<FakeStep*>(d)); });
    b->click();
}

// An action is a verb and an optional step number. For example, "cancel 3" presses cmdEnvProp and
// cancels its dialog. With no number the step defaults to SimID, which "compute" and "new" ignore.
void tst_frmMainWorkflow::run(const QString& action)
{
    const QStringList parts = action.split(' ');
    const QString verb = parts[0];
    const Step step = parts.size() > 1 ? Step(parts[1].toInt()) : Step::SimID;
    if (verb == "ok") {
        // A valid record that is stored the same, so the step completes.
        press(step, [](FakeStep* d) { QVERIFY(d->ok(true, LibraryMatch::StoredSame)); });
    } else if (verb == "cancel") {
        press(step, [](FakeStep* d) { d->cancel(); });
    } else if (verb == "reject") {
        // Validation fails, so the protocol returns false and the dialog stays open until it is
        // cancelled.
        press(step, [](FakeStep* d) {
            QVERIFY(!d->ok(false, LibraryMatch::StoredSame));
            d->cancel();
        });
    } else if (verb == "askcancel") {
        // The library question is answered with Cancel, so the protocol returns false. boxes.ok()
        // checks that the question appeared, and the dialog is then cancelled.
        press(step, [step](FakeStep* d) {
            platform::ScriptedMessages boxes;
            boxes.expect(NotStoredTitle(step), platform::MsgCancel);
            QVERIFY(!d->ok(true, LibraryMatch::NotStored));
            QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
            d->cancel();
        });
    } else if (verb == "compute") {
        // Compute must already be enabled before it is pressed.
        QVERIFY(main_->cmdCompute->isEnabled());
        main_->cmdCompute->click();
    } else if (verb == "new") {
        // New Simulation asks for confirmation, which is answered with OK.
        platform::ScriptedMessages boxes;
        boxes.expect(TheState().Msg.TitleNewSim, platform::MsgOK);
        main_->cmdNew->click();
        QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    } else {
        // Any other verb fails the row, naming the action.
        QFAIL(qPrintable("unknown action " + action));
    }
}

// Reads the window into Observed. For example, after "ok 1" the flags are "10000", the marks
// "C----" and the steps "11000".
Observed tst_frmMainWorkflow::observe() const
{
    Observed o;
    for (int s = 1; s <= 5; ++s) {
        o.flags += StepFlag(Step(s)) == kTrue ? '1' : '0';
        o.steps += main_->isStepEnabled(Step(s)) ? '1' : '0';
        const QLabel* mark = main_->findChild<QLabel*>(QStringLiteral("Image%1").arg(s));
        // A hidden mark gives '-', Image7's picture gives 'C', Image6's gives 'P', and anything
        // else gives '?'.
        if (!mark->isVisible())
            o.marks += '-';
        else if (mark->pixmap().toImage() == main_->Image7->pixmap().toImage())
            o.marks += 'C';
        else if (mark->pixmap().toImage() == main_->Image6->pixmap().toImage())
            o.marks += 'P';
        else
            o.marks += '?';
    }
    o.compute = main_->cmdCompute->isEnabled();
    // The outputs count as on only when the output group and both tools are enabled.
    o.outputs = main_->fmOutput->isEnabled() && main_->cmdChemEnviroPara->isEnabled() && main_->cmdSave->isEnabled();
    o.focus = fixture::FocusName(*main_);
    return o;
}

void tst_frmMainWorkflow::scenarios_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QString>("flags");    // steps 1..5 done
    QTest::addColumn<QString>("marks");    // C check, P pointer, - hidden
    QTest::addColumn<QString>("steps");    // step buttons enabled
    QTest::addColumn<bool>("compute");
    QTest::addColumn<bool>("outputs");     // output group and simulation tools
    QTest::addColumn<QString>("focus");

    const QStringList five = {"ok 1", "ok 2", "ok 3", "ok 4", "ok 5"};
    // On load, only step 1 is enabled and carries the pointer. The empty focus means focus is not
    // compared.
    QTest::newRow("loaded") << QStringList{} << "00000" << "P----" << "10000" << false << false << "";
    QTest::newRow("step 1 done") << QStringList{"ok 1"} << "10000" << "C----" << "11000" << false << false
                                 << "cmdChemProp";
    QTest::newRow("step 1 cancelled") << QStringList{"cancel 1"} << "00000" << "P----" << "10000" << false << false
                                      << "cmdSimID";
    QTest::newRow("five steps done") << five << "11111" << "CCCCC" << "11111" << true << false << "cmdCompute";
    QTest::newRow("computed") << (five + QStringList{"compute"}) << "11111" << "CCCCC" << "11111" << true << true
                              << "cmdChemEnviroPara";
    // Cancelling a reopened step after Compute turns the outputs off but leaves Compute on.
    QTest::newRow("computed, a step opened and cancelled")
        << (five + QStringList{"compute", "cancel 3"}) << "11111" << "CCCCC" << "11111" << true << false
        << "cmdEnvProp";
    QTest::newRow("computed again after reopening")
        << (five + QStringList{"compute", "cancel 3", "compute"}) << "11111" << "CCCCC" << "11111" << true << true
        << "cmdChemEnviroPara";
    // Rejecting step 2 clears its flag but keeps its mark and the step 3 button.
    QTest::newRow("done step reopened and rejected keeps mark and next button")
        << QStringList{"ok 1", "ok 2", "ok 3", "reject 2"} << "10100" << "CCC--" << "11110" << false << false
        << "cmdChemProp";
    // Step 5 turns Compute on even though step 2's flag is false.
    QTest::newRow("last step enables Compute with a flag false")
        << QStringList{"ok 1", "ok 2", "ok 3", "ok 4", "reject 2", "ok 5"} << "10111" << "CCCCC" << "11111" << true
        << false << "cmdCompute";
    // Cancelling any step dialog withdraws the Compute that step 5 gave.
    QTest::newRow("a step button then withdraws that Compute")
        << QStringList{"ok 1", "ok 2", "ok 3", "ok 4", "reject 2", "ok 5", "cancel 1"} << "10111" << "CCCCC"
        << "11111" << false << false << "cmdSimID";
    QTest::newRow("rejected step keeps the Compute its button gave")
        << (five + QStringList{"reject 4"}) << "11101" << "CCCCC" << "11111" << true << false << "cmdOrgProp";
    // The flag stays written after the question is cancelled, but there is no mark and the step 3
    // button stays off.
    QTest::newRow("library question cancelled") << QStringList{"ok 1", "askcancel 2"} << "11000" << "C----"
                                                << "11000" << false << false << "cmdChemProp";
    QTest::newRow("reopened done step moves focus, keeps mark")
        << QStringList{"ok 1", "ok 2", "ok 1"} << "11000" << "CC---" << "11100" << false << false << "cmdChemProp";
    // New Simulation returns to the loaded layout, with focus on cmdSimID.
    QTest::newRow("new simulation") << (five + QStringList{"compute", "new"}) << "00000" << "P----" << "10000"
                                    << false << false << "cmdSimID";
    QTest::newRow("new simulation, then step 1") << (five + QStringList{"compute", "new", "ok 1"}) << "10000"
                                                 << "C----" << "11000" << false << false << "cmdChemProp";
}

void tst_frmMainWorkflow::scenarios()
{
    QFETCH(QStringList, actions);
    QFETCH(QString, flags);
    QFETCH(QString, marks);
    QFETCH(QString, steps);
    QFETCH(bool, compute);
    QFETCH(bool, outputs);
    QFETCH(QString, focus);
    // Stops at the first failing action and names it.
    for (const QString& a : actions) {
        run(a);
        if (QTest::currentTestFailed())
            QFAIL(qPrintable("at " + a));
    }
    const Observed o = observe();
    QCOMPARE(o.flags, flags);
    QCOMPARE(o.marks, marks);
    QCOMPARE(o.steps, steps);
    QCOMPARE(o.compute, compute);
    QCOMPARE(o.outputs, outputs);
    // An empty expected focus is not compared.
    if (!focus.isEmpty())
        QCOMPARE(o.focus, focus);
    // No hourglass may be left showing after a scenario.
    QVERIFY(!platform::HourglassShown());
}

QTEST_MAIN(tst_frmMainWorkflow)
#include "tst_frmmain_workflow.moc"
