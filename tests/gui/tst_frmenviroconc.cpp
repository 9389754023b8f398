/*
 * Tests the environmental concentrations dialog headlessly through scripted users and a stub step
 * host. Each test seeds the shared simulation state and opens the dialog through open(), whose
 * script runs while the dialog is modal. The script drives the text boxes and buttons. Afterwards
 * the test checks the stored concentrations, the done and error flags, and the calls the dialog
 * made on the host. Any message box a test expects must be queued on user_.boxes() before the
 * dialog opens.
 */
#include <QtTest>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <clocale>
#include <functional>

#include "chemenv/frmEnviroConc.h"
#include "core/SimulationState.h"
#include "dialogs/StepHost.h"
#include "platform/FieldReject.h"
#include "platform/MessageBox.h"
#include "platform/Modal.h"
#include "platform/Platform.h"
#include "platform/TestSeams.h"
#include "tests/common/DialogTesting.h"

using namespace trophnet;
using trophnet::Step;

namespace {

// The main window as the dialog sees it: every step open.
using dialogtesting::StepHostStub;
// Passed to every StepHostStub here, so each test starts from the same host.
constexpr int kOpenSteps = 6;

// The host calls an accepted OK must make, compared as a whole list: an extra, missing or
// reordered call fails the test.
const QStringList kFinished{"compute", "focusCompute", "mark5"};

}  // namespace

class tst_frmEnviroConc : public QObject {
    Q_OBJECT
private slots:
    void init();
    // Ends the scripted user started in init, so a script queued by one test does not carry over
    // into the next.
    void cleanup() { user_.finish(); }
    void opensEmptyBeforeTheStepWasDone();
    void opensWithStoredValuesAfterTheStep();
    void acceptedOkStoresEnablesComputeAndMarks_data();
    void acceptedOkStoresEnablesComputeAndMarks();
    void rejectedOkKeepsDialogOpen_data();
    void rejectedOkKeepsDialogOpen();
    void typingRestoresTheColour();
    void rejectedOkThenCancelLeavesFlagFalse();
    void cancelAndEscapeKeepState();
    void showsItsControls();
    void enterIsOk();
    void enterOnFocusedButtonPressesIt();
    void helpShowsItsTopic();

private:
    // Opens the dialog the way the main window does and lets `user` play.
    void open(StepHostStub& host, const std::function<void(frmEnviroConc*)>& user);

private:
    // Supplies both the modal-window script and the message-box script used by every test.
    dialogtesting::ScriptedUser user_;
};

// Runs before each test, so state written by an earlier test cannot leak into the next one's
// expectations.
void tst_frmEnviroConc::init()
{
    user_.start();
    ResetState();
    InitGlobals();
}

// The script is keyed on the dialog's object name and runs inside RunModal. The dialog lives on
// this stack frame and is gone when open returns, so anything about the dialog itself (visibility,
// text, focus) must be checked inside `user`.
void tst_frmEnviroConc::open(StepHostStub& host, const std::function<void(frmEnviroConc*)>& user)
{
    platform::ModalScript& windows = user_.windows();
    windows.expect(QStringLiteral("frmEnviroConc"),
                   [&](QDialog* d) { user(static_cast<frmEnviroConc*>(d)); });
    frmEnviroConc dialog(host);
    // load fills the boxes from the shared state before the dialog is shown, which the two opening
    // tests rely on.
    dialog.load();
    platform::RunModal(&dialog);
}

void tst_frmEnviroConc::opensEmptyBeforeTheStepWasDone()
{
    // Values are held but EnvConcDone is unset, so load leaves both boxes blank.
    TheState().Conc = {0.1f, 5.0f};  // held, but the step was never completed
    StepHostStub host(kOpenSteps);
    open(host, [](frmEnviroConc* d) {
        QCOMPARE(d->txtchemcon1->text(), QString());
        QCOMPARE(d->txtchemcon2->text(), QString());
        d->cmdCancel->click();
    });
    // Cancel makes no host calls.
    QVERIFY(host.calls.isEmpty());
}

void tst_frmEnviroConc::opensWithStoredValuesAfterTheStep()
{
    // With the step done, 5.3e-08 must appear as "5.3E-08": upper-case exponent with two digits.
    TheState().Conc = {0.1f, 5.3e-08f};
    TheState().Flow.EnvConcDone = kTrue;
    StepHostStub host(kOpenSteps);
    open(host, [](frmEnviroConc* d) {
        QCOMPARE(d->txtchemcon1->text(), QStringLiteral("0.1"));
        QCOMPARE(d->txtchemcon2->text(), QStringLiteral("5.3E-08"));
        d->cmdCancel->click();
    });
}

void tst_frmEnviroConc::acceptedOkStoresEnablesComputeAndMarks_data()
{
    QTest::addColumn<QString>("water");
    QTest::addColumn<QString>("sediment");
    QTest::addColumn<float>("waterValue");
    QTest::addColumn<float>("sedValue");
    QTest::addColumn<bool>("computeBefore");
    QTest::newRow("both given") << "0.1" << "5" << 0.1f << 5.0f << false;
    QTest::newRow("water zero") << "0" << "5" << 0.0f << 5.0f << false;
    QTest::newRow("sediment zero") << "5" << "0" << 5.0f << 0.0f << false;
    // Surrounding blanks are accepted here, while a box of blanks alone is rejected as
    // non-numeric.
    QTest::newRow("blanks around, exponent") << " 1E-3 " << "2.5e1" << 1e-3f << 25.0f << false;
    QTest::newRow("compute already enabled") << "1" << "2" << 1.0f << 2.0f << true;
    // The expected value is the literal converted to float, so the stored value is single
    // precision.
    QTest::newRow("stored in single precision") << "0.1234567891" << "1" << 0.1234567891f << 1.0f << false;
}

void tst_frmEnviroConc::acceptedOkStoresEnablesComputeAndMarks()
{
    QFETCH(QString, water);
    QFETCH(QString, sediment);
    QFETCH(float, waterValue);
    QFETCH(float, sedValue);
    QFETCH(bool, computeBefore);

    StepHostStub host(kOpenSteps);
    // The calls are cleared after enabling compute so only the dialog's own calls are compared.
    // The expectation is still kFinished, so the dialog asks for compute even when it is already
    // enabled.
    if (computeBefore) {
        host.enableCompute();
        host.calls.clear();
    }
    bool closed = false;
    open(host, [&](frmEnviroConc* d) {
        d->txtchemcon1->setText(water);
        d->txtchemcon2->setText(sediment);
        d->cmdOK->click();
        // Read here because the dialog no longer exists once open returns.
        closed = !d->isVisible();
    });
    QVERIFY(closed);
    QCOMPARE(TheState().Conc.WaterConc, waterValue);
    QCOMPARE(TheState().Conc.SedConc, sedValue);
    QCOMPARE(TheState().Flow.EnvConcDone, kTrue);
    QCOMPARE(TheState().Edit.InputError, kFalse);
    QCOMPARE(host.calls, kFinished);
}

void tst_frmEnviroConc::rejectedOkKeepsDialogOpen_data()
{
    QTest::addColumn<QString>("water");
    QTest::addColumn<QString>("sediment");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("box");           // 1 or 2
    QTest::addColumn<QString>("waterAfter");
    QTest::addColumn<QString>("sedAfter");

    // One box per row: the check stops at the first fault and tests water before sediment, so with
    // both empty only the water box is flagged. A rejected box that had text is cleared; e.g.
    // "0","0" leaves water "" and sediment "0".
    QTest::newRow("both empty flag the water box") << "" << "" << "Incomplete Field" << 1 << "" << "";
    QTest::newRow("sediment empty") << "3" << "" << "Incomplete Field" << 2 << "3" << "";
    QTest::newRow("both zero clear the water box") << "0" << "0" << "Zero Not Permitted" << 1 << "" << "0";
    QTest::newRow("water too small") << "1E-40" << "5" << "Outside Reasonable Bounds" << 1 << "" << "5";
    QTest::newRow("water with letters") << "12 ng" << "5" << "Non-numeric" << 1 << "" << "5";
    QTest::newRow("water negative") << "-1" << "5" << "Negative Value Detected" << 1 << "" << "5";
    QTest::newRow("sediment decimal comma") << "1" << "2,5" << "Non-numeric" << 2 << "1" << "";
    QTest::newRow("sediment beyond range") << "1" << "1E400" << "Outside Reasonable Bounds" << 2 << "1" << "";
    QTest::newRow("blanks are not empty") << "  " << "5" << "Non-numeric" << 1 << "" << "5";
}

void tst_frmEnviroConc::rejectedOkKeepsDialogOpen()
{
    QFETCH(QString, water);
    QFETCH(QString, sediment);
    QFETCH(QString, title);
    QFETCH(int, box);
    QFETCH(QString, waterAfter);
    QFETCH(QString, sedAfter);

    // Run under a decimal-comma locale where one is installed: the verdicts
    // must not change.
    const bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    // Done is set first so the test can show a rejected OK clears it even though Cancel follows.
    TheState().Conc = {7.0f, 8.0f};
    TheState().Flow.EnvConcDone = kTrue;
    StepHostStub host(kOpenSteps);
    platform::ScriptedMessages& boxes = user_.boxes();
    // Exactly one warning is queued, with the title that identifies the kind of rejection.
    boxes.expect(title.toStdString(), platform::MsgOK);
    open(host, [&](frmEnviroConc* d) {
        d->txtchemcon1->setText(water);
        d->txtchemcon2->setText(sediment);
        d->cmdOK->click();
        QVERIFY(d->isVisible());
        QLineEdit* rejected = box == 1 ? d->txtchemcon1 : d->txtchemcon2;
        QLineEdit* other = box == 1 ? d->txtchemcon2 : d->txtchemcon1;
        QVERIFY(platform::FieldHighlighted(rejected));
        QVERIFY(!platform::FieldHighlighted(other));
        QCOMPARE(d->focusWidget(), rejected);
        QCOMPARE(d->txtchemcon1->text(), waterAfter);
        QCOMPARE(d->txtchemcon2->text(), sedAfter);
        d->cmdCancel->click();
    });
    if (german)
        std::setlocale(LC_NUMERIC, "C");
    // The first box shown must use the warning style.
    QCOMPARE(int(boxes.shown().at(0).style), platform::StyleWarn);
    // Cancel after a rejection leaves the flags from the failed check, yet the stored 7 and 8 stay
    // untouched.
    QCOMPARE(TheState().Flow.EnvConcDone, kFalse);
    QCOMPARE(TheState().Edit.InputError, kTrue);
    QCOMPARE(TheState().Conc.WaterConc, 7.0f);
    QCOMPARE(TheState().Conc.SedConc, 8.0f);
    QVERIFY(host.calls.isEmpty());
}

// Walks through two rejections in one session: typing removes the highlight but not InputError,
// and a later valid OK clears both.
void tst_frmEnviroConc::typingRestoresTheColour()
{
    StepHostStub host(kOpenSteps);
    platform::ScriptedMessages& boxes = user_.boxes();
    boxes.expect("Non-numeric", platform::MsgOK);
    boxes.expect("Zero Not Permitted", platform::MsgOK);
    open(host, [&](frmEnviroConc* d) {
        d->txtchemcon1->setText(QStringLiteral("x"));
        d->txtchemcon2->setText(QStringLiteral("0"));
        d->cmdOK->click();
        QVERIFY(platform::FieldHighlighted(d->txtchemcon1));
        // Typing "0" into the cleared water box makes the next OK see 0 and 0, which trips the
        // zero rule on the water box.
        QTest::keyClick(d->txtchemcon1, Qt::Key_0);
        QVERIFY(!platform::FieldHighlighted(d->txtchemcon1));
        QCOMPARE(TheState().Edit.InputError, kTrue);  // until the next check starts
        d->cmdOK->click();                            // 0 and 0 now
        QVERIFY(platform::FieldHighlighted(d->txtchemcon1));
        QCOMPARE(d->txtchemcon1->text(), QString());
        d->txtchemcon1->setText(QStringLiteral("4"));
        d->cmdOK->click();
        QVERIFY(!d->isVisible());
    });
    QCOMPARE(TheState().Conc.WaterConc, 4.0f);
    QCOMPARE(TheState().Edit.InputError, kFalse);
    QCOMPARE(host.calls, kFinished);
}

// Clearing only the sediment box is enough for the incomplete-field rejection; Cancel then keeps
// the stored 2.0.
void tst_frmEnviroConc::rejectedOkThenCancelLeavesFlagFalse()
{
    TheState().Flow.EnvConcDone = kTrue;
    TheState().Conc = {1.0f, 2.0f};
    StepHostStub host(kOpenSteps);
    platform::ScriptedMessages& boxes = user_.boxes();
    boxes.expect("Incomplete Field", platform::MsgOK);
    open(host, [&](frmEnviroConc* d) {
        d->txtchemcon2->clear();
        d->cmdOK->click();
        d->cmdCancel->click();
    });
    QCOMPARE(TheState().Flow.EnvConcDone, kFalse);
    QCOMPARE(TheState().Conc.SedConc, 2.0f);
    QVERIFY(host.calls.isEmpty());
}

// Escape closes the dialog like Cancel, so the typed 9 is discarded and the done flag survives.
void tst_frmEnviroConc::cancelAndEscapeKeepState()
{
    TheState().Flow.EnvConcDone = kTrue;
    TheState().Conc = {1.0f, 2.0f};
    StepHostStub host(kOpenSteps);
    open(host, [&](frmEnviroConc* d) {
        d->txtchemcon1->setText(QStringLiteral("9"));
        QTest::keyClick(d, Qt::Key_Escape);
        QVERIFY(!d->isVisible());
    });
    QCOMPARE(TheState().Conc.WaterConc, 1.0f);
    QCOMPARE(TheState().Flow.EnvConcDone, kTrue);
    QVERIFY(host.calls.isEmpty());
}

void tst_frmEnviroConc::showsItsControls()
{
    StepHostStub host(kOpenSteps);
    open(host, [&](frmEnviroConc* d) {
        QCOMPARE(d->findChild<QLabel*>(QStringLiteral("lblTitle"))->text(),
                 QStringLiteral("Environmental Concentrations"));
        QCOMPARE(d->Label1->text(), QStringLiteral("Chemical Concentration in the Water Column"));
        QCOMPARE(d->Label2->text(), QStringLiteral("Chemical Concentration in Sediment"));
        QCOMPARE(d->Label3->text(), QStringLiteral("ng/L"));
        QCOMPARE(d->Label4->text(), QStringLiteral("ng/g of solids"));
        // The ampersand marks the mnemonic letter, K for OK.
        QCOMPARE(d->cmdOK->text(), QStringLiteral("O&K"));
        QCOMPARE(d->cmdCancel->text(), QStringLiteral("&Cancel"));
        QCOMPARE(d->cmdHelp->text(), QStringLiteral("&Help"));
        // Being the default button is what lets Enter in a text box press OK, as enterIsOk checks.
        QVERIFY(d->cmdOK->isDefault());
        // Saves a picture of the dialog to the temp folder for viewing by eye; nothing compares
        // it.
        d->grab().save(QDir::temp().filePath(QStringLiteral("frmEnviroConc.png")));
        d->cmdCancel->click();
    });
}

void tst_frmEnviroConc::enterIsOk()
{
    StepHostStub host(kOpenSteps);
    open(host, [&](frmEnviroConc* d) {
        d->txtchemcon1->setText(QStringLiteral("2"));
        d->txtchemcon2->setText(QStringLiteral("3"));
        // Return in the sediment box reaches the default OK, which stores 3 and makes the finished
        // calls.
        QTest::keyClick(d->txtchemcon2, Qt::Key_Return);
        QVERIFY(!d->isVisible());
    });
    QCOMPARE(TheState().Conc.SedConc, 3.0f);
    QCOMPARE(host.calls, kFinished);
}

void tst_frmEnviroConc::enterOnFocusedButtonPressesIt()
{
    TheState().Flow.EnvConcDone = kTrue;
    TheState().Conc = {1.0f, 2.0f};
    StepHostStub host(kOpenSteps);
    open(host, [&](frmEnviroConc* d) {
        // The window must be active before setFocus can take effect on the Cancel button.
        d->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d));
        d->txtchemcon1->setText(QStringLiteral("9"));
        // Enter goes to the button that has the focus; OK is the default
        // only while the focus is elsewhere.
        d->cmdCancel->setFocus();
        QTest::keyClick(d->cmdCancel, Qt::Key_Return);
        QVERIFY(!d->isVisible());
    });
    QCOMPARE(TheState().Conc.WaterConc, 1.0f);
    QCOMPARE(TheState().Flow.EnvConcDone, kTrue);
    QVERIFY(host.calls.isEmpty());
}

// Two scripts are queued in order. The help window's script runs nested inside the Help click of
// the first script, and Cancel only comes after the help window is closed.
void tst_frmEnviroConc::helpShowsItsTopic()
{
    StepHostStub host(kOpenSteps);
    platform::ModalScript& windows = user_.windows();
    QString helpTitle;
    windows.expect(QStringLiteral("frmEnviroConc"), [&](QDialog* d) {
        auto* conc = static_cast<frmEnviroConc*>(d);
        conc->cmdHelp->click();
        // Help leaves the concentrations dialog open.
        QVERIFY(conc->isVisible());
        conc->cmdCancel->click();
    });
    windows.expect(QStringLiteral("frmHelp"), [&](QDialog* help) {
        helpTitle = help->findChild<QLabel*>(QStringLiteral("lblTitle"))->text();
        help->findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
    });
    frmEnviroConc dialog(host);
    dialog.load();
    platform::RunModal(&dialog);
    QCOMPARE(helpTitle, QStringLiteral("Help - Environmental Concentrations"));
    // Showing help makes no host calls.
    QVERIFY(host.calls.isEmpty());
}

// Creates the application object and runs each private slot as a test, with init and cleanup
// around each; the moc include is needed because the Q_OBJECT class is defined in this file.
QTEST_MAIN(tst_frmEnviroConc)
#include "tst_frmenviroconc.moc"
