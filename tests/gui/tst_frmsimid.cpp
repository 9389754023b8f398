// Step 1: the simulation identification dialog opened from the main
// window, what it shows, what OK, Cancel and Escape store, and its help.
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QtTest>

#include "mainwin/frmMain.h"
#include "mainwin/frmSimID.h"
#include "platform/MessageBox.h"
#include "platform/TestSeams.h"
#include "tests/common/DialogTesting.h"
#include "tst_frmmain_fixture.h"

using namespace trophnet;

// Tests the simulation identification dialog as opened from the main window's cmdSimID button, and
// also built directly. Every test gets a fresh state and a fresh main window from init.
class tst_frmSimID : public QObject {
    Q_OBJECT
private slots:
    void init();
    // The main window is dropped before the scripted user is finished, and init builds a new one
    // for the next test.
    void cleanup() { main_.reset(); user_.finish(); }

    void openAndClose_data();
    void openAndClose();
    void okWithNextStepEnabledLeavesTheMark();
    void loadCaptions();
    void helpShowsItsTopicInTheSmallViewer();
    void textsOfAnyLengthAreKeptWhole();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();

private:
    // Owned here and created anew in each init, so no button state or step mark carries over from
    // one test to the next.
    std::unique_ptr<frmMain> main_;

private:
    // Started in init and finished in cleanup. Tests queue the modal windows they expect on its
    // windows() script, each with the steps the user takes in it.
    dialogtesting::ScriptedUser user_;
};

void tst_frmSimID::init()
{
    // The state is reset before the main window is built, so the window loads from a fresh state.
    // The window must be shown and active, or the test fails before any button is clicked.
    user_.start();
    fixture::FreshState();
    main_ = std::make_unique<frmMain>();
    main_->load(QPixmap());
    QVERIFY(fixture::ShowActive(*main_));
}

// Each row gives the earlier progress, the texts the boxes must show on opening, the texts the
// user leaves in them and the key or button that closes the dialog. It then gives the SimID,
// comment and done flag the state must hold afterwards.
void tst_frmSimID::openAndClose_data()
{
    QTest::addColumn<bool>("doneBefore");      // step 1 completed earlier
    QTest::addColumn<bool>("newSimulation");   // and New Simulation since
    QTest::addColumn<QString>("shownID");      // boxes when the dialog opens
    QTest::addColumn<QString>("shownComment");
    QTest::addColumn<QString>("typedID");      // what the user leaves in the boxes
    QTest::addColumn<QString>("typedComment");
    QTest::addColumn<QString>("button");       // OK, Cancel, Escape
    QTest::addColumn<QString>("storedID");
    QTest::addColumn<QString>("storedComment");
    QTest::addColumn<bool>("flag");

    QTest::newRow("first OK with both boxes empty")
        << false << false << "" << "" << "" << "" << "OK" << "" << "" << true;
    QTest::newRow("first OK stores the texts")
        << false << false << "" << "" << "Lake run 1" << "spring, ÄÖ µg" << "OK" << "Lake run 1" << "spring, ÄÖ µg"
        << true;
    // The state already holds "Earlier" and "kept" (see openAndClose), so a Cancel leaves those
    // and the flag stays false.
    QTest::newRow("first Cancel stores nothing")
        << false << false << "" << "" << "typed" << "typed too" << "Cancel" << "Earlier" << "kept" << false;
    QTest::newRow("Escape is Cancel") << false << false << "" << "" << "typed" << "" << "Escape" << "Earlier"
                                      << "kept" << false;
    QTest::newRow("reopened shows the stored texts")
        << true << false << "Earlier" << "kept" << "Earlier" << "kept" << "OK" << "Earlier" << "kept" << true;
    // The flag stays true because step 1 was done before; Cancel only drops the edit.
    QTest::newRow("reopened, edited and cancelled keeps the stored texts")
        << true << false << "Earlier" << "kept" << "Changed" << "changed" << "Cancel" << "Earlier" << "kept" << true;
    QTest::newRow("reopened and edited stores the edit")
        << true << false << "Earlier" << "kept" << "Changed" << "" << "OK" << "Changed" << "" << true;
    // New Simulation clears the step but not the stored texts: the boxes open empty while SimID is
    // still "Earlier", and the flag is false.
    QTest::newRow("after New Simulation opens empty although the texts stay")
        << true << true << "" << "" << "" << "" << "Cancel" << "Earlier" << "kept" << false;
}

void tst_frmSimID::openAndClose()
{
    QFETCH(bool, doneBefore);
    QFETCH(bool, newSimulation);
    QFETCH(QString, shownID);
    QFETCH(QString, shownComment);
    QFETCH(QString, typedID);
    QFETCH(QString, typedComment);
    QFETCH(QString, button);
    QFETCH(QString, storedID);
    QFETCH(QString, storedComment);
    QFETCH(bool, flag);

    // Every row starts with these texts in the state, so rows that store nothing expect exactly
    // them afterwards.
    SimulationState& s = TheState();
    s.Sim.SimID = "Earlier";
    s.Sim.SimComments = "kept";
    // Sets by hand what a completed step 1 leaves behind: the flag set, the chemical step's button
    // enabled and step 1 marked done.
    if (doneBefore) {
        s.Flow.SimIDDone = kTrue;
        main_->enableStep(trophnet::Step::ChemProp);
        main_->markStepDone(trophnet::Step::SimID);
    }
    // New Simulation asks first. The script answers that box with OK, and boxes.ok() fails the
    // test if the box never appeared.
    if (newSimulation) {
        platform::ScriptedMessages boxes;
        boxes.expect(s.Msg.TitleNewSim, platform::MsgOK);
        main_->cmdNew->click();
        QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    }

    // The focus starts on cmdSimID, so the last check can tell whether closing the dialog moved
    // it.
    main_->cmdSimID->setFocus();
    platform::ModalScript& windows = user_.windows();
    // Runs while the dialog is modal, opened by the click below. It checks the boxes, types into
    // them and closes the dialog so that the click returns.
    windows.expect(QStringLiteral("frmSimID"), [&](QDialog* d) {
        auto* dlg = static_cast<frmSimID*>(d);
        QCOMPARE(dlg->txtSimID->text(), shownID);
        QCOMPARE(dlg->txtSimIDComm->text(), shownComment);
        dlg->txtSimID->setText(typedID);
        dlg->txtSimIDComm->setText(typedComment);
        if (button == "OK")
            QTest::keyClick(dlg, Qt::Key_Return);  // OK is the default button
        else if (button == "Cancel")
            dlg->cmdCancel->click();
        else
            QTest::keyClick(dlg, Qt::Key_Escape);
    });
    main_->cmdSimID->click();

    QCOMPARE(QString::fromStdString(s.Sim.SimID), storedID);
    QCOMPARE(QString::fromStdString(s.Sim.SimComments), storedComment);
    QCOMPARE(s.Flow.SimIDDone, flag ? kTrue : kFalse);
    const bool completedNow = button == "OK";
    // Enabled when step 1 still counts as done from before, or when OK completes it now. Example:
    // the row "reopened, edited and cancelled" has doneBefore true and no New Simulation, so the
    // button stays enabled although Cancel was pressed.
    QCOMPARE(main_->cmdChemProp->isEnabled(), (doneBefore && !newSimulation) || completedNow);
    // The step-1 mark (Image1) must show Image7's picture in the same cases in which the next
    // button is enabled.
    const bool check = main_->Image1->pixmap().toImage() == main_->Image7->pixmap().toImage();
    QCOMPARE(check, (doneBefore && !newSimulation) || completedNow);
    QCOMPARE(fixture::FocusName(*main_), QLatin1String(completedNow ? "cmdChemProp" : "cmdSimID"));
}

void tst_frmSimID::okWithNextStepEnabledLeavesTheMark()
{
    // The next button already enabled: OK leaves button and mark as they are
    // (here the pointer picture) and still moves the focus.
    main_->enableStep(trophnet::Step::ChemProp);
    // Built directly rather than opened modally, with the main window as host and parent. load()
    // must run before OK is clicked.
    frmSimID dlg(*main_, main_.get());
    dlg.load();
    dlg.cmdOK->click();
    QCOMPARE(TheState().Flow.SimIDDone, kTrue);
    // Unlike a first OK in openAndClose, the mark keeps Image6's picture because the next step was
    // already enabled.
    QVERIFY(main_->Image1->pixmap().toImage() == main_->Image6->pixmap().toImage());
    QCOMPARE(fixture::FocusName(*main_), QStringLiteral("cmdChemProp"));
}

void tst_frmSimID::loadCaptions()
{
    frmSimID dlg(*main_, main_.get());
    dlg.load();
    QCOMPARE(dlg.lblTitle->text(), QStringLiteral("Simulation ID"));
    QCOMPARE(dlg.Label1->text(), QStringLiteral("Enter your name and/or a unique simulation identifier"));
    QCOMPARE(dlg.Label2->text(), QStringLiteral("Additional Description/Comments"));
    QCOMPARE(dlg.cmdOK->text(), QStringLiteral("O&K"));
    QCOMPARE(dlg.cmdCancel->text(), QStringLiteral("&Cancel"));
    QCOMPARE(dlg.cmdHelp->text(), QStringLiteral("&Help"));
    QVERIFY(dlg.cmdOK->isDefault());
    // The size is given in twips and converted with the platform's own conversion, so the check
    // holds at any screen density.
    QCOMPARE(dlg.size(), QSize(platform::TwipsToPixels(4215), platform::TwipsToPixels(3420)));
    // OK, Cancel and Help must run left to right in that order.
    QVERIFY(dlg.cmdOK->x() < dlg.cmdCancel->x() && dlg.cmdCancel->x() < dlg.cmdHelp->x());
}

// Help must open its topic in frmHelp2 and must leave the dialog open. Cancel then closes the
// dialog so that the click on cmdSimID returns.
void tst_frmSimID::helpShowsItsTopicInTheSmallViewer()
{
    platform::ModalScript& windows = user_.windows();
    dialogtesting::HelpSeen help;
    windows.expect(QStringLiteral("frmSimID"), [&](QDialog* d) {
        auto* dlg = static_cast<frmSimID*>(d);
        dlg->cmdHelp->click();
        QVERIFY(dlg->isVisible());
        dlg->cmdCancel->click();
    });
    dialogtesting::ExpectHelp(windows, QStringLiteral("frmHelp2"), help);
    main_->cmdSimID->click();
    QCOMPARE(help.title, QStringLiteral("Help - Simulation ID"));
    QVERIFY(help.hasText);
}

void tst_frmSimID::textsOfAnyLengthAreKeptWhole()
{
    // Longer than a text box takes by default.
    const QString id(40000, QLatin1Char('i'));
    // 40000 and 50000 characters both exceed QLineEdit's default limit of 32767. The trailing "
    // end" would be lost if the comment were cut short.
    const QString comment = QString(50000, QLatin1Char('c')) + QStringLiteral(" end");
    {
        // The dialog is destroyed at the end of this block, so the checks below read what OK
        // stored, not the live boxes.
        frmSimID dlg(*main_, main_.get());
        dlg.load();
        dlg.txtSimID->setText(id);
        dlg.txtSimIDComm->setText(comment);
        dlg.cmdOK->click();
    }
    QCOMPARE(QString::fromStdString(TheState().Sim.SimID), id);
    QCOMPARE(QString::fromStdString(TheState().Sim.SimComments), comment);

    // Reopened after step 1, the boxes show the whole texts again.
    frmSimID again(*main_, main_.get());
    // The flag is set now, so load fills the boxes from the state. After New Simulation the flag
    // is off and the boxes open empty instead.
    again.load();
    QCOMPARE(again.txtSimID->text(), id);
    QCOMPARE(again.txtSimIDComm->text(), comment);
}

// Each row names the widget that has the focus when Enter is pressed, whether the text is stored,
// and whether a help viewer must open.
void tst_frmSimID::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("help");
    QTest::newRow("in a text box: OK, the default button") << "txtSimIDComm" << true << false;
    QTest::newRow("on OK") << "cmdOK" << true << false;
    QTest::newRow("on Cancel") << "cmdCancel" << false << false;
    QTest::newRow("on Help") << "cmdHelp" << false << true;
}

void tst_frmSimID::enterPressesTheFocusedButton()
{
    QFETCH(QString, focus);
    QFETCH(bool, stored);
    QFETCH(bool, help);
    TheState().Sim.SimID = "Earlier";
    platform::ModalScript& windows = user_.windows();
    windows.expect(QStringLiteral("frmSimID"), [&](QDialog* d) {
        auto* dlg = static_cast<frmSimID*>(d);
        dlg->txtSimID->setText(QStringLiteral("Typed"));
        QWidget* w = dlg->findChild<QWidget*>(focus);
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Return);
        // Enter on Cancel closes the dialog, but Enter on Help leaves it open. In that case Cancel
        // is clicked so that the modal call returns without storing anything.
        if (dlg->isVisible())
            dlg->cmdCancel->click();
    });
    // Queued only for the Help row, after the dialog's own entry. The viewer is closed by its
    // Command1 button.
    if (help)
        windows.expect(QStringLiteral("frmHelp2"), [](QDialog* d) {
            d->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        });
    main_->cmdSimID->click();
    // "Typed" is stored only when Enter ends up pressing OK; otherwise the "Earlier" set above
    // survives and the flag stays false.
    QCOMPARE(QString::fromStdString(TheState().Sim.SimID), QLatin1String(stored ? "Typed" : "Earlier"));
    QCOMPARE(TheState().Flow.SimIDDone, stored ? kTrue : kFalse);
}

// Builds the test program's main(), which runs every private slot with init and cleanup around
// each one.
QTEST_MAIN(tst_frmSimID)
#include "tst_frmsimid.moc"
