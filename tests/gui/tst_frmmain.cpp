// The main window: what it shows after loading, its layout by desktop size,
// Compute, New Simulation, Quit, the focus chain along the output buttons,
// and the windows its tool buttons open.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>
#include <memory>
#include <QtTest>

#include "mainwin/frmAbout.h"
#include "mainwin/frmCalcs.h"
#include "dialogs/frmHelp.h"
#include "mainwin/frmMain.h"
#include "mainwin/WindowFactories.h"
#include "dialogs/StepProtocol.h"
#include "platform/MessageBox.h"
#include "platform/TestSeams.h"
#include "tests/common/FeedingCycleWeb.h"
#include "tests/common/DialogTesting.h"
#include "tst_frmmain_fixture.h"

using namespace trophnet;

namespace {

// Drives the main window through Qt Test. init gives each test a freshly loaded and shown frmMain,
// and a ScriptedUser whose queued message-box answers and modal-window handlers stand in for a
// person. Tests set up the shared simulation state through TheState and the fixture helpers, then
// press buttons by click, by key or by calling a slot directly. They then check enabled buttons,
// visible marks, widget positions, keyboard focus and the state. A box or window expectation must
// be queued before the click that opens it, because its handler runs while the modal is up.
// kButtons fixes the order in which EnabledButtons reports names.
const char* const kButtons[] = {"cmdSimID", "cmdChemProp", "cmdEnvProp", "cmdOrgProp", "cmdEnvConc",
                                "cmdCompute", "cmdChemEnviroPara", "cmdOrgPara", "cmdResults", "cmdDiag",
                                "cmdChart", "cmdDisplay", "cmdNew", "cmdPrint", "cmdSave",
                                "cmdAbout", "cmdHelp", "cmdquit"};

// Walks kButtons in its order and keeps the names of enabled buttons, so the result can be
// compared as a whole list with QCOMPARE; a list in any other order fails even with the same
// members.
QStringList EnabledButtons(const frmMain& w)
{
    QStringList on;
    for (const char* name : kButtons)
        if (w.findChild<QPushButton*>(QLatin1String(name))->isEnabled())
            on << QLatin1String(name);
    return on;
}

// The buttons enabled right after load, written in kButtons order so it compares equal to
// EnabledButtons.
const QStringList kAfterLoad = {"cmdSimID", "cmdNew", "cmdAbout", "cmdHelp", "cmdquit"};

// The text lines a button shows: for each band of rows with dark pixels
// inside the button's border, the width of its ink.
QVector<int> InkLineWidths(QPushButton* b)
{
    // Grabs what the button paints now, so its enabled state and font at the moment of the call
    // decide the pixels.
    const QImage img = b->grab().toImage();
    // Skips 4 pixels on every side so the button's border and focus frame are not counted as ink.
    const int inset = 4;
    QVector<int> widths;
    int left = -1, right = -1;
    for (int y = inset; y < img.height() - inset; ++y) {
        int rowLeft = -1, rowRight = -1;
        for (int x = inset; x < img.width() - inset; ++x)
            if (qGray(img.pixel(x, y)) < 110) {
                if (rowLeft < 0)
                    rowLeft = x;
                rowRight = x;
            }
        // A row with ink widens the current band to the leftmost and rightmost ink seen so far;
        // the first blank row after it closes the band.
        if (rowLeft >= 0) {
            left = left < 0 ? rowLeft : std::min(left, rowLeft);
            right = std::max(right, rowRight);
        } else if (left >= 0) {
            // For example, rows whose ink spans x = 12 to x = 60 give one line of width 60 - 12 +
            // 1 = 49 when the next blank row is reached.
            widths << right - left + 1;
            left = right = -1;
        }
    }
    // A band that runs to the bottom inset has no blank row after it, so it is closed here.
    if (left >= 0)
        widths << right - left + 1;
    return widths;
}

bool SamePicture(const QLabel* a, const QLabel* b)
{
    // A null pixmap on the first label gives false, so two labels that both lack a picture never
    // count as the same picture.
    return !a->pixmap().isNull() && a->pixmap().toImage() == b->pixmap().toImage();
}

// An output window as a test plays it: closes through its own button.
class FakeOutput : public platform::VbDialog {
public:
    // The object name is the one that ModalScript expectations match, so each fake must carry the
    // name of the window it replaces.
    FakeOutput(const QString& name, QWidget* parent) : platform::VbDialog(parent) { setObjectName(name); }
};

// Gives the object name for each output window; the fakes and the queued expectations both use it,
// so the two always agree.
QString OutputName(OutputWindow w)
{
    switch (w) {
    case OutputWindow::ChemEnviroPara: return QStringLiteral("frmChemEnviroPara");
    case OutputWindow::OrgPara: return QStringLiteral("frmOrgPara");
    case OutputWindow::Results: return QStringLiteral("frmResults");
    case OutputWindow::Diagram: return QStringLiteral("frmDiagram");
    case OutputWindow::Chart: return QStringLiteral("frmChart");
    case OutputWindow::Print: return QStringLiteral("frmPrint");
    }
    // Reached only for a value outside the enumerators, and gives an empty name.
    return QString();
}

}  // namespace

// Every slot without _data runs between init and cleanup, once per data row when it has a _data
// slot.
class tst_frmMain : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void loadShowsOnlyStepOneAndTheTools();
    void loadCaptionsEveryButton_data();
    void loadCaptionsEveryButton();
    void loadTakesTheProgramIcon();
    void loadWithoutPictureFilesStillLoads();
    void longCaptionsBreakBetweenWords_data();
    void longCaptionsBreakBetweenWords();

    void resolutionDisplayPlacesSixControls_data();
    void resolutionDisplayPlacesSixControls();
    void unlistedDesktopCentresTheLargestFittingLayout_data();
    void unlistedDesktopCentresTheLargestFittingLayout();

    void computeEnablesOutputsAndMovesFocus();
    void lastStepThenComputeRunsTheModel();
    void computeFaultWarnsAndKeepsOutputsWithdrawn_data();
    void computeFaultWarnsAndKeepsOutputsWithdrawn();

    void newSimulation_data();
    void newSimulation();

    void quit_data();
    void quit();

    void closingTheWindowEndsTheProgram_data();
    void closingTheWindowEndsTheProgram();

    void outputWindowsHandTheFocusOn_data();
    void outputWindowsHandTheFocusOn();
    void theRealOutputWindowsHandTheFocusOn();

    void stepButtonsOpenTheirDialogs_data();
    void stepButtonsOpenTheirDialogs();
    void toolButtonsOpenTheirWindowsAndKeepTheFocus_data();
    void toolButtonsOpenTheirWindowsAndKeepTheFocus();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();

private:
    // Replaced in init and destroyed in cleanup, so no test sees another test's window.
    std::unique_ptr<frmMain> main_;
    void computed();

private:
    // Holds the scripted answers and modal handlers for the running test; it is started in init
    // and finished in cleanup.
    dialogtesting::ScriptedUser user_;
};

void tst_frmMain::init()
{
    // The scripted user is started before the window is built and loaded, so it is in place before
    // any box or window the load may raise.
    user_.start();
    fixture::FreshState();
    main_ = std::make_unique<frmMain>();
    // An empty pixmap is passed as the icon; loadTakesTheProgramIcon covers a real one.
    main_->load(QPixmap());
    // A test only runs against a window that is shown and active, because several checks read
    // keyboard focus.
    QVERIFY(fixture::ShowActive(*main_));
}

void tst_frmMain::cleanup()
{
    // The window is destroyed before the scripted user is finished.
    main_.reset();
    user_.finish();
}

// Inputs filled, all steps done, Compute pressed.
void tst_frmMain::computed()
{
    fixture::Compute(*main_);
}

void tst_frmMain::loadShowsOnlyStepOneAndTheTools()
{
    // The first checks compare the whole enabled list, so any extra enabled button fails the test.
    QCOMPARE(main_->windowTitle(), QStringLiteral("Trophnet"));
    QCOMPARE(EnabledButtons(*main_), kAfterLoad);
    QVERIFY(!main_->fmOutput->isEnabled());
    QVERIFY(!main_->fmCalc->isEnabled());
    QVERIFY(main_->Image1->isVisible());
    // Image1 must be visible and show the same picture that Image6 holds, while Image6 itself
    // stays hidden (checked in the loop below).
    QVERIFY(SamePicture(main_->Image1, main_->Image6));
    for (QLabel* mark : {main_->Image2, main_->Image3, main_->Image4, main_->Image5, main_->Image6, main_->Image7})
        QVERIFY2(!mark->isVisible(), qPrintable(mark->objectName()));
    // Image6 and Image7 hold different pictures, so the two can be told apart.
    QVERIFY(!SamePicture(main_->Image6, main_->Image7));
    // The state was reset in init, so no step is marked done after load.
    QCOMPARE(TheState().Flow.ChemPropDone, kFalse);
    // The message table is built again on load.
    QCOMPARE(TheState().Msg.TitleNewSim, std::string("New Simulation"));
}

void tst_frmMain::loadCaptionsEveryButton_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    // One row per button, named after the button so a failure points at it.
    const char* captions[][2] = {
        {"cmdSimID", "Simulation ID"}, {"cmdChemProp", "Chemical Properties"},
        {"cmdEnvProp", "Environmental Properties"}, {"cmdOrgProp", "Food Web Properties"},
        {"cmdEnvConc", "Environmental Concentrations"}, {"cmdCompute", "Compute -->"},
        {"cmdChemEnviroPara", "Abiotic Parameters"}, {"cmdOrgPara", "Food Web Parameters"},
        {"cmdResults", "Food Web Results"}, {"cmdDiag", "Diagram"}, {"cmdChart", "Charts"},
        {"cmdDisplay", "Display"}, {"cmdNew", "New Simulation"}, {"cmdPrint", "Print Simulation"},
        {"cmdSave", "Save to File"}, {"cmdAbout", "About ..."}, {"cmdHelp", "Help"}, {"cmdquit", "Quit"}};
    for (const auto& c : captions)
        QTest::newRow(c[0]) << QString(c[0]) << QString(c[1]);
}

void tst_frmMain::loadCaptionsEveryButton()
{
    QFETCH(QString, button);
    QFETCH(QString, caption);
    // Looked up by object name; the captions are compared exactly, including the arrow and the
    // dots.
    QCOMPARE(main_->findChild<QPushButton*>(button)->text(), caption);
}

void tst_frmMain::loadTakesTheProgramIcon()
{
    // A plain 32 by 32 colour fill makes any change to the pixels easy to detect.
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(QColor(10, 120, 200));
    frmMain w;
    w.load(QPixmap::fromImage(icon));
    // Converted to ARGB32 before comparing, so only the pixels matter and not the stored format of
    // the icon.
    QCOMPARE(w.windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32), icon);
}

void tst_frmMain::loadWithoutPictureFilesStillLoads()
{
    // An empty temporary folder used as the program folder gives load no picture files to read.
    QTemporaryDir empty;
    platform::SetProgramFolder(empty.path());
    frmMain w;
    w.load(QPixmap());
    // With no file, the picture label stays empty, yet the buttons come out as after a normal
    // load.
    QVERIFY(w.Image1->pixmap().isNull());
    QCOMPARE(EnabledButtons(w), kAfterLoad);
}

void tst_frmMain::longCaptionsBreakBetweenWords_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("lines");
    // Each row lists the text lines the caption must wrap into, broken at the space.
    QTest::newRow("Compute") << "cmdCompute" << QStringList{"Compute", "-->"};
    QTest::newRow("Environmental Concentrations") << "cmdEnvConc" << QStringList{"Environmental", "Concentrations"};
    QTest::newRow("Environmental Properties") << "cmdEnvProp" << QStringList{"Environmental", "Properties"};
}

void tst_frmMain::longCaptionsBreakBetweenWords()
{
    QFETCH(QString, button);
    QFETCH(QStringList, lines);
    // In the faces the program puts in place of the designed one.
    platform::InstallFontSubstitutions();
    frmMain w;
    w.load(QPixmap());
    QPushButton* b = w.findChild<QPushButton*>(button);
    // The capture is taken after this change, so the caption is painted dark enough to pass the
    // ink threshold.
    b->setEnabled(true);  // black text
    const QVector<int> ink = InkLineWidths(b);
    // One band of ink per expected line, so a caption that does not wrap, or wraps at the wrong
    // place, shows up as a wrong count.
    QCOMPARE(ink.size(), lines.size());
    const QFontMetrics fm(b->font());
    for (int i = 0; i < lines.size(); ++i) {
        // The ink of a line is a little narrower than its advance, never by
        // a whole character.
        const int advance = fm.horizontalAdvance(lines[i]);
        // The width of '>' is used as one character's width; for example, an advance of 60 and a
        // '>' of 7 admit ink of 54 to 60 pixels.
        QVERIFY2(ink[i] <= advance && ink[i] > advance - fm.horizontalAdvance(QLatin1Char('>')),
                 qPrintable(QStringLiteral("%1: ink %2, advance %3").arg(lines[i]).arg(ink[i]).arg(advance)));
    }
}

void tst_frmMain::resolutionDisplayPlacesSixControls_data()
{
    QTest::addColumn<QSize>("desktop");
    // (left, top) in twips of fmInputs, cmdCompute, fmOutput, fmCalc, fmSimTool, fmProgTool.
    QTest::addColumn<QVector<int>>("places");
    // The places the controls have before load moves them, in the same left, top order per control
    // as the rows below.
    const QVector<int> design = {120, 240, 3240, 3120, 4320, 240, 7440, 360, 7440, 1680, 7440, 4080};
    // Only fmCalc differs from the design here, its top going from 360 to 240 twips.
    QTest::newRow("640x480 moves only fmCalc")
        << QSize(640, 480) << QVector<int>{120, 240, 3240, 3120, 4320, 240, 7440, 240, 7440, 1680, 7440, 4080};
    QTest::newRow("800x600") << QSize(800, 600)
                             << QVector<int>{840, 1440, 4200, 3800, 5520, 1440, 9000, 1500, 9000, 2915, 9000, 5280};
    QTest::newRow("1024x768") << QSize(1024, 768)
                              << QVector<int>{1800, 2660, 5900, 5430, 7900, 2660, 11900, 2710, 11900, 4115, 11900,
                                              6500};
    QTest::newRow("1152x864") << QSize(1152, 864)
                              << QVector<int>{2600, 2660, 6700, 5430, 8700, 2660, 12700, 2710, 12700, 4095, 12700,
                                              6500};
    QTest::newRow("1280x768") << QSize(1280, 768)
                              << QVector<int>{1400, 2660, 5500, 5430, 7500, 2660, 11500, 2710, 11500, 4095, 11500,
                                              6615};
    QTest::newRow("1280x1024") << QSize(1280, 1024)
                               << QVector<int>{3000, 4500, 7150, 7000, 9500, 4500, 13500, 4560, 13500, 5935, 13500,
                                               8455};
    // Not listed: the 1280x1024 places, their block (821 x 401 pixels)
    // centred on the desktop.
    QTest::newRow("1920x1080") << QSize(1920, 1080)
                               << QVector<int>{8235, 5085, 12390, 7590, 14730, 5085, 18735, 5145, 18735, 6525, 18735,
                                               9045};
    QTest::newRow("2560x1440") << QSize(2560, 1440)
                               << QVector<int>{13035, 7785, 17190, 10290, 19530, 7785, 23535, 7845, 23535, 9225,
                                               23535, 11745};
    // Below every listed size, load leaves all six controls at the design places.
    QTest::newRow("smaller than every listed size keeps the design") << QSize(600, 400) << design;
}

void tst_frmMain::resolutionDisplayPlacesSixControls()
{
    QFETCH(QSize, desktop);
    QFETCH(QVector<int>, places);
    // The desktop size object sets the size the window reads for as long as it lives, so the
    // window must be built and loaded inside this scope.
    const platform::DesktopSizeForTests desktopSize(desktop);
    // Checks the faked size shows through ScreenResolution as "WIDTHxHEIGHT", for example
    // "800x600".
    QCOMPARE(frmMain::ScreenResolution(), QStringLiteral("%1x%2").arg(desktop.width()).arg(desktop.height()));
    frmMain w;
    // Taken before load so the size check at the end can tell that load moves cmdCompute without
    // resizing it.
    const QRect computeBefore = w.cmdCompute->geometry();
    w.load(QPixmap());
    QWidget* moved[] = {w.fmInputs, w.cmdCompute, w.fmOutput, w.fmCalc, w.fmSimTool, w.fmProgTool};
    for (int i = 0; i < 6; ++i) {
        // TwipsRect is given a zero size since only its top-left corner, converted to pixels, is
        // compared.
        const QPoint expected = platform::TwipsRect(places[2 * i], places[2 * i + 1], 0, 0).topLeft();
        QCOMPARE(moved[i]->pos(), expected);
    }
    QCOMPARE(w.cmdCompute->size(), computeBefore.size());
}

// A desktop of a size not listed takes the places of the largest listed
// size that fits, the six controls shifted together so that their block
// stands in the middle of the desktop.
void tst_frmMain::unlistedDesktopCentresTheLargestFittingLayout_data()
{
    QTest::addColumn<QSize>("desktop");
    QTest::addColumn<QSize>("layoutOf");
    QTest::newRow("1920x1080") << QSize(1920, 1080) << QSize(1280, 1024);
    QTest::newRow("2560x1440") << QSize(2560, 1440) << QSize(1280, 1024);
    QTest::newRow("3840x2160") << QSize(3840, 2160) << QSize(1280, 1024);
    QTest::newRow("1366x768") << QSize(1366, 768) << QSize(1280, 768);
    QTest::newRow("1280x800") << QSize(1280, 800) << QSize(1280, 768);
    QTest::newRow("1200x900") << QSize(1200, 900) << QSize(1152, 864);
    QTest::newRow("1024x600") << QSize(1024, 600) << QSize(800, 600);
}

void tst_frmMain::unlistedDesktopCentresTheLargestFittingLayout()
{
    QFETCH(QSize, desktop);
    QFETCH(QSize, layoutOf);
    // Each call creates its own desktop size object, which ends when the lambda returns; the
    // window has been loaded by then, so it keeps the places for that size.
    auto placesAt = [](const QSize& size) {
        const platform::DesktopSizeForTests desktopSize(size);
        auto w = std::make_unique<frmMain>();
        w->load(QPixmap());
        return w;
    };
    // Two windows are built in turn, one at the listed size and one at the unlisted size, and
    // their six controls are compared.
    const std::unique_ptr<frmMain> listed = placesAt(layoutOf);
    const std::unique_ptr<frmMain> shown = placesAt(desktop);
    auto six = [](const frmMain& w) {
        return std::vector<QWidget*>{w.fmInputs, w.cmdCompute, w.fmOutput, w.fmCalc, w.fmSimTool, w.fmProgTool};
    };
    const std::vector<QWidget*> a = six(*listed), b = six(*shown);
    // The offset of fmInputs sets the shift; every other control must move by exactly the same
    // amount and keep its size.
    const QPoint shift = b[0]->pos() - a[0]->pos();
    QRect block;
    for (size_t i = 0; i < a.size(); ++i) {
        QCOMPARE(b[i]->pos() - a[i]->pos(), shift);
        QCOMPARE(b[i]->size(), a[i]->size());
        // The union of the six geometries is the block that must be centred.
        block |= b[i]->geometry();
    }
    // QRect::right is inclusive, so the right margin is width - 1 - right; for example, an 821
    // wide block at left 549 on a 1920 desktop ends at 1369, leaving 550 on the right, within the
    // allowed 1.
    QVERIFY2(std::abs(block.left() - (desktop.width() - 1 - block.right())) <= 1, qPrintable(QString::number(block.left())));
    QVERIFY2(std::abs(block.top() - (desktop.height() - 1 - block.bottom())) <= 1, qPrintable(QString::number(block.top())));
}

void tst_frmMain::computeEnablesOutputsAndMovesFocus()
{
    // The hourglass must be gone once Compute returns.
    computed();
    QVERIFY(!platform::HourglassShown());
    QVERIFY(EnabledButtons(*main_).contains(QStringLiteral("cmdChemEnviroPara")));
    for (const char* name : {"cmdChemEnviroPara", "cmdOrgPara", "cmdResults", "cmdDiag", "cmdChart", "cmdDisplay",
                             "cmdSave", "cmdPrint", "cmdNew"})
        QVERIFY2(main_->findChild<QPushButton*>(QLatin1String(name))->isEnabled(), name);
    // After computing, the focus moves to the first output button.
    QCOMPARE(fixture::FocusName(*main_), QStringLiteral("cmdChemEnviroPara"));
    // A positive fugacity for the second organism shows the model really ran.
    QVERIFY(TheState().Org.FugOrg[1] > 0);
}

void tst_frmMain::lastStepThenComputeRunsTheModel()
{
    // Steps 1 to 4 done on a filled state; the concentrations typed in the
    // step 5 dialog; then Compute.
    fixture::FillInputs(TheState());
    // Clearing the concentrations means the only values in play are the ones typed in the step 5
    // dialog.
    TheState().Conc = ConcentrationInput{};
    for (trophnet::Step st : {trophnet::Step::SimID, trophnet::Step::ChemProp, trophnet::Step::EnvProp,
                              trophnet::Step::OrgProp})
        trophnet::FinishStep(*main_, st);
    // Steps 1 to 4 are marked done and step 5 is not, so Compute is still disabled until the
    // dialog's OK.
    TheState().Flow = WorkflowState{kTrue, kTrue, kTrue, kTrue, kFalse};
    platform::ModalScript& windows = user_.windows();
    // The handler runs while the step 5 dialog is modal: it types 1 and 10 into the two fields,
    // then presses OK.
    windows.expect(QStringLiteral("frmEnviroConc"), [](QDialog* d) {
        d->findChild<QLineEdit*>(QStringLiteral("txtchemcon1"))->setText(QStringLiteral("1"));
        d->findChild<QLineEdit*>(QStringLiteral("txtchemcon2"))->setText(QStringLiteral("10"));
        d->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    });
    main_->cmdEnvConc->click();
    // settled confirms the dialog was shown and its handler ran.
    QVERIFY(user_.settled());
    // OK in the last step enables Compute, shows the step 5 mark and moves the focus to Compute.
    QVERIFY(main_->cmdCompute->isEnabled());
    QVERIFY(main_->Image5->isVisible());
    QCOMPARE(fixture::FocusName(*main_), QStringLiteral("cmdCompute"));

    main_->cmdCompute->click();
    QVERIFY(main_->cmdResults->isEnabled());
    // 1 ng/L typed in the dialog reaches the model as 1E-06 g/m³.
    QCOMPARE(QString::asprintf("%.6e", double(TheState().Abiotic.CBulkWaterG)), QStringLiteral("1.000000e-06"));
    QVERIFY(TheState().Org.FugOrg[0] > 0 && TheState().Org.FugOrg[1] > 0);
}

void tst_frmMain::computeFaultWarnsAndKeepsOutputsWithdrawn_data()
{
    QTest::addColumn<float>("waterConc");
    QTest::addColumn<float>("sedConc");
    QTest::addColumn<float>("orgCarbSed");
    QTest::addColumn<bool>("computedBefore");
    QTest::addColumn<bool>("feedingCycles");  // the web without a steady state
    // An empty string passes for any prompt, because every QString contains the empty string.
    QTest::addColumn<QString>("named");       // in the warning; "" for any
    // Each of these three rows zeroes one input the model cannot work with.
    QTest::newRow("water concentration 0") << 0.0f << 10.0f << 0.05f << false << false << "";
    QTest::newRow("sediment concentration 0") << 1.0f << 0.0f << 0.05f << false << false << "";
    QTest::newRow("sediment organic carbon 0") << 1.0f << 10.0f << 0.0f << false << false << "";
    // Runs a good computation first, so the rows also check that a fault withdraws outputs that
    // were enabled before.
    QTest::newRow("after a good computation") << 0.0f << 10.0f << 0.05f << true << false << "";
    const QString belowZero = QStringLiteral("The fugacity, in Pa, of organism 5 (Forage fish) is below zero");
    QTest::newRow("web without a steady state") << 1.0f << 100.0f << 0.04f << false << true << belowZero;
    QTest::newRow("web without a steady state after a good computation")
        << 1.0f << 100.0f << 0.04f << true << true << belowZero;
    const QString tinyWater = QStringLiteral("The fugacity of the water, in Pa, is too small");
    // Values close to the smallest normal float, which lead to the warning about a water fugacity
    // that is too small.
    QTest::newRow("smallest accepted concentrations") << 3E-38f << 3E-38f << 0.05f << false << false << tinyWater;
    QTest::newRow("concentrations of 1E-36") << 1E-36f << 1E-36f << 0.05f << true << false << tinyWater;
}

void tst_frmMain::computeFaultWarnsAndKeepsOutputsWithdrawn()
{
    QFETCH(float, waterConc);
    QFETCH(float, sedConc);
    QFETCH(float, orgCarbSed);
    QFETCH(bool, computedBefore);
    QFETCH(bool, feedingCycles);
    QFETCH(QString, named);
    // The good computation runs before the inputs are filled, so the faulty inputs below replace
    // its inputs.
    if (computedBefore)
        computed();
    if (feedingCycles)
        cycleweb::FillFeedingCycleWeb(TheState());
    else
        fixture::FillInputs(TheState());
    // Every step is marked done, so enableCompute enables Compute for the faulty inputs.
    fixture::SetAllFlags(kTrue);
    TheState().Conc.WaterConc = waterConc;
    TheState().Conc.SedConc = sedConc;
    TheState().Env.OrgCarbSed = orgCarbSed;
    main_->enableCompute();

    // The pointer is back before the warning shows.
    std::vector<platform::ScriptedMessages::Shown> shown;
    {
        platform::ScriptedMessages boxes;
        boxes.expect(TheState().Msg.TitleModelFault, platform::MsgOK);
        main_->cmdCompute->click();
        shown = boxes.shown();
    }
    // Exactly one warning is shown, no matter which fault occurred.
    QCOMPARE(shown.size(), size_t(1));
    const std::string& prompt = shown[0].prompt;
    QCOMPARE(shown[0].title, TheState().Msg.TitleModelFault);
    QCOMPARE(shown[0].style, 48);
    // rfind with position 0 only matches at the start, so this checks that the prompt begins with
    // the fault message; the detail follows it.
    QCOMPARE(prompt.rfind(TheState().Msg.MsgModelFault, 0), size_t(0));
    QVERIFY2(QString::fromStdString(prompt).contains(named), prompt.c_str());
    // The hourglass must already be off at the moment the box appears, not just after it closes.
    QVERIFY(!shown[0].hourglass);
    QVERIFY(!platform::HourglassShown());
    for (const char* name : {"cmdChemEnviroPara", "cmdOrgPara", "cmdResults", "cmdDiag", "cmdChart", "cmdDisplay",
                             "cmdSave", "cmdPrint"})
        QVERIFY2(!main_->findChild<QPushButton*>(QLatin1String(name))->isEnabled(), name);
    QVERIFY(!main_->fmOutput->isEnabled());
    // After a fault only New Simulation and Compute stay usable, and the focus stays on Compute so
    // the user can retry.
    QVERIFY(main_->cmdNew->isEnabled());
    QVERIFY(main_->cmdCompute->isEnabled());
    QCOMPARE(fixture::FocusName(*main_), QStringLiteral("cmdCompute"));
}

void tst_frmMain::newSimulation_data()
{
    QTest::addColumn<bool>("printEnabled");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("focus");
    // OK always sends the focus to step 1; Cancel leaves it on Print when Print is enabled, and
    // otherwise on New Simulation.
    QTest::newRow("OK with Print enabled") << true << platform::MsgOK << "cmdSimID";
    QTest::newRow("OK with Print disabled") << false << platform::MsgOK << "cmdSimID";
    QTest::newRow("Cancel with Print enabled") << true << platform::MsgCancel << "cmdPrint";
    QTest::newRow("Cancel with Print disabled") << false << platform::MsgCancel << "cmdNew";
}

void tst_frmMain::newSimulation()
{
    QFETCH(bool, printEnabled);
    QFETCH(int, answer);
    QFETCH(QString, focus);

    // A simulation walked to the end, every step marked.
    fixture::FillInputs(TheState());
    // s refers to the shared state, so the reads after the click see what New Simulation changed.
    SimulationState& s = TheState();
    s.Sim.SimID = "Run 7";
    s.Sim.SimComments = "before the change";
    for (trophnet::Step st : {trophnet::Step::SimID, trophnet::Step::ChemProp, trophnet::Step::EnvProp,
                              trophnet::Step::OrgProp, trophnet::Step::EnvConc})
        trophnet::FinishStep(*main_, st);
    // Print is only enabled by a real computation; otherwise the flags are just set to true.
    if (printEnabled) {
        computed();
    } else {
        fixture::SetAllFlags(kTrue);
    }
    // A copy taken before the click, for the fields that must survive or be left unchanged.
    const SimulationState before = TheState();

    main_->cmdNew->setFocus();  // the user's click gives it the focus
    platform::ScriptedMessages& boxes = user_.boxes();
    // The box is matched by both its title and its message, and answered with the row's choice.
    boxes.expect(s.Msg.TitleNewSim, s.Msg.MsgNewSim, answer);
    // The slot is called directly, so the click has no effect on where the focus starts; the
    // setFocus above stands in for it.
    main_->cmdNew_Click();
    QVERIFY(user_.settled());
    QCOMPARE(fixture::FocusName(*main_), focus);

    // Cancel must change nothing: the state, the step flags, Print and the step 5 mark all stay as
    // before.
    if (answer == platform::MsgCancel) {
        QCOMPARE(s.Chem.ChemName, before.Chem.ChemName);
        QCOMPARE(s.Flow.EnvConcDone, kTrue);
        QCOMPARE(main_->cmdPrint->isEnabled(), printEnabled);
        QVERIFY(main_->Image5->isVisible());
        return;
    }

    // Cleared: inputs of the chemical, environment, concentrations, the
    // organisms' names and parameters, every flag.
    QCOMPARE(s.Chem.ChemName, std::string());
    QCOMPARE(s.Chem.MolMass, 0.0f);
    QCOMPARE(s.Chem.LogKow, 0.0f);
    QCOMPARE(s.Env.EnvName, std::string());
    QCOMPARE(s.Env.DenSed, 0.0f);
    QCOMPARE(s.Env.OrgCarbSus, 0.0f);
    QCOMPARE(s.Conc.WaterConc, 0.0f);
    QCOMPARE(s.Conc.SedConc, 0.0f);
    // Every organism slot up to kMaxOrgs is checked, not just those in use.
    for (int i = 0; i < kMaxOrgs; ++i) {
        QCOMPARE(s.Web.OrgName[i], std::string());
        for (float v : {s.Web.OrgVol[i], s.Web.LipFrac[i], s.Web.MetHalf[i], s.Web.DigestFac[i], s.Web.GrowRt[i],
                        s.Web.FeedRt[i], s.Web.RespWSed[i], s.Web.RespSedW[i], s.Web.GutW[i], s.Web.GutOrg[i]})
            QCOMPARE(v, 0.0f);
    }
    for (Flag f : {s.Flow.SimIDDone, s.Flow.ChemPropDone, s.Flow.EnvPropDone, s.Flow.OrgPropDone, s.Flow.EnvConcDone})
        QCOMPARE(f, kFalse);
    // Kept: the identification, the web's name, size and diet, every result.
    QCOMPARE(s.Sim.SimID, std::string("Run 7"));
    QCOMPARE(s.Sim.SimComments, std::string("before the change"));
    QCOMPARE(s.Web.WebName, before.Web.WebName);
    QCOMPARE(s.Web.OrgCount, before.Web.OrgCount);
    // The diet tables and the result arrays are compared as whole containers.
    QVERIFY(s.Web.DietMatrix == before.Web.DietMatrix);
    QVERIFY(s.Web.DietSum == before.Web.DietSum);
    QVERIFY(s.Org.FugOrg == before.Org.FugOrg);
    QCOMPARE(s.Abiotic.FugWater, before.Abiotic.FugWater);
    QVERIFY(s.Species.WebMatrix == before.Species.WebMatrix);

    // The window is back as after loading.
    QCOMPARE(EnabledButtons(*main_), kAfterLoad);
    QVERIFY(!main_->fmOutput->isEnabled());
    QVERIFY(main_->Image1->isVisible());
    QVERIFY(SamePicture(main_->Image1, main_->Image6));
    for (QLabel* mark : {main_->Image2, main_->Image3, main_->Image4, main_->Image5})
        QVERIFY(!mark->isVisible());
}

void tst_frmMain::quit_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("ends");
    // OK hides the window; Cancel leaves it shown.
    QTest::newRow("OK ends the program") << platform::MsgOK << true;
    QTest::newRow("Cancel does nothing") << platform::MsgCancel << false;
}

void tst_frmMain::quit()
{
    QFETCH(int, answer);
    QFETCH(bool, ends);
    platform::ScriptedMessages& boxes = user_.boxes();
    // The exit box is matched by its title and message and answered with the row's choice.
    boxes.expect(TheState().Msg.TitleExit, TheState().Msg.MsgExit, answer);
    main_->cmdquit->click();
    QCOMPARE(main_->isVisible(), !ends);
}

void tst_frmMain::closingTheWindowEndsTheProgram_data()
{
    QTest::addColumn<bool>("byQuit");
    QTest::newRow("Quit, then OK") << true;
    QTest::newRow("the title bar's close box, no question") << false;
}

void tst_frmMain::closingTheWindowEndsTheProgram()
{
    QFETCH(bool, byQuit);
    // A window loaded without being shown must not keep the program running.
    platform::VbDialog loadedHidden;
    loadedHidden.load();
    platform::ScriptedMessages& boxes = user_.boxes();
    if (byQuit)
        boxes.expect(TheState().Msg.TitleExit, platform::MsgOK);
    // Queued with a zero delay so the close happens only once exec below has started the event
    // loop.
    QTimer::singleShot(0, main_.get(), [&] {
        if (byQuit)
            main_->cmdquit->click();
        else
            main_->close();
    });
    // If the program does not end within 5 seconds, the loop is left with code 1, so the test
    // fails instead of hanging.
    QTimer stuck;
    stuck.setSingleShot(true);
    connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    stuck.start(5000);
    // A 0 here means the loop ended because the main window closed, not through the timer.
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(!main_->isVisible());
}

void tst_frmMain::outputWindowsHandTheFocusOn_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("focus");
    // Each output button's window, once closed, hands the focus to the next button in the chain;
    // Print passes it on to About.
    QTest::newRow("Abiotic Parameters") << "cmdChemEnviroPara" << int(OutputWindow::ChemEnviroPara) << "cmdOrgPara";
    QTest::newRow("Food Web Parameters") << "cmdOrgPara" << int(OutputWindow::OrgPara) << "cmdResults";
    QTest::newRow("Food Web Results") << "cmdResults" << int(OutputWindow::Results) << "cmdDiag";
    QTest::newRow("Diagram") << "cmdDiag" << int(OutputWindow::Diagram) << "cmdChart";
    QTest::newRow("Charts") << "cmdChart" << int(OutputWindow::Chart) << "cmdDisplay";
    QTest::newRow("Print Simulation") << "cmdPrint" << int(OutputWindow::Print) << "cmdAbout";
}

void tst_frmMain::outputWindowsHandTheFocusOn()
{
    QFETCH(QString, button);
    QFETCH(int, window);
    QFETCH(QString, focus);
    computed();
    // The factory is installed for as long as fakes lives, so the click below builds a FakeOutput
    // in place of the real window.
    const OutputWindowsForTests fakes([](OutputWindow w, QWidget* parent) -> std::unique_ptr<platform::VbDialog> {
        return std::make_unique<FakeOutput>(OutputName(w), parent);
    });
    platform::ModalScript& windows = user_.windows();
    // The fake has no buttons of its own, so the handler closes it by unloading it.
    windows.expect(OutputName(OutputWindow(window)), [](QDialog* d) {
        static_cast<platform::VbDialog*>(d)->unload();
    });
    main_->findChild<QPushButton*>(button)->click();
    // The focus is checked after the modal window has closed.
    QCOMPARE(fixture::FocusName(*main_), focus);
}

void tst_frmMain::theRealOutputWindowsHandTheFocusOn()
{
    computed();
    platform::ModalScript& windows = user_.windows();
    // Food Web Results, Diagram and Charts: each OK hands the focus on, to
    // Diagram, to Charts, then to Display. The parameter windows, the print
    // dialog and Save to File have tests of their own.
    for (const char* name : {"frmResults", "frmDiagram", "frmChart"})
        windows.expect(QLatin1String(name),
                       [](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click(); });
    for (QPushButton* b : {main_->cmdResults, main_->cmdDiag, main_->cmdChart})
        b->click();
    QCOMPARE(fixture::FocusName(*main_), QStringLiteral("cmdDisplay"));
}

void tst_frmMain::stepButtonsOpenTheirDialogs_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("step 1") << "cmdSimID" << "frmSimID";
    QTest::newRow("step 2") << "cmdChemProp" << "frmChemProp";
    QTest::newRow("step 3") << "cmdEnvProp" << "frmEnviroProp";
    QTest::newRow("step 4") << "cmdOrgProp" << "frmOrgProp";
    QTest::newRow("step 5") << "cmdEnvConc" << "frmEnviroConc";
}

void tst_frmMain::stepButtonsOpenTheirDialogs()
{
    QFETCH(QString, button);
    QFETCH(QString, dialog);
    // A computed simulation: opening any step withdraws its outputs.
    computed();
    // All five steps are enabled, then one flag is cleared, so Compute must stay disabled while a
    // step dialog is open.
    for (int s = 1; s <= 5; ++s)
        main_->enableStep(trophnet::Step(s));
    TheState().Flow.ChemPropDone = kFalse;
    QPushButton* b = main_->findChild<QPushButton*>(button);
    b->setFocus();
    platform::ModalScript& windows = user_.windows();
    // Both start out true, so the test also fails if the handler never runs.
    bool outputsWhileOpen = true;
    bool computeWhileOpen = true;
    // The handler records the main window's state while the dialog is still modal, then cancels
    // the dialog.
    windows.expect(dialog, [&](QDialog* d) {
        outputsWhileOpen = main_->fmOutput->isEnabled() || main_->cmdSave->isEnabled() || main_->cmdPrint->isEnabled() ||
                           main_->cmdDisplay->isEnabled();
        computeWhileOpen = main_->cmdCompute->isEnabled();
        d->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    });
    b->click();
    QVERIFY(user_.settled());
    QVERIFY(!outputsWhileOpen);
    QVERIFY(!computeWhileOpen);  // one flag is false
    // Cancelling does not bring the outputs back.
    QVERIFY(!main_->cmdChemEnviroPara->isEnabled());
    // After the dialog closes, the focus is back on the button that opened it.
    QCOMPARE(fixture::FocusName(*main_), button);
}

void tst_frmMain::toolButtonsOpenTheirWindowsAndKeepTheFocus_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("title");
    QTest::newRow("Help") << "cmdHelp" << "frmHelp" << "Help - Main";
    // About has no title row, so its title is not checked.
    QTest::newRow("About") << "cmdAbout" << "frmAbout" << "";
    QTest::newRow("Display") << "cmdDisplay" << "frmCalcs" << "Calculations";
}

void tst_frmMain::toolButtonsOpenTheirWindowsAndKeepTheFocus()
{
    QFETCH(QString, button);
    QFETCH(QString, window);
    QFETCH(QString, title);
    computed();
    QPushButton* b = main_->findChild<QPushButton*>(button);
    b->setFocus();  // the user's click gives it the focus
    platform::ModalScript& windows = user_.windows();
    QString shownTitle;
    windows.expect(window, [&](QDialog* d) {
        // Not every window has a title label; when it is missing, shownTitle stays empty.
        if (auto* strip = d->findChild<QLabel*>(QStringLiteral("lblTitle")))
            shownTitle = strip->text();
        // The windows close through different buttons, so each name is tried and only the one that
        // exists is clicked.
        for (const char* close : {"cmdClose", "Command1"})
            if (auto* c = d->findChild<QPushButton*>(QLatin1String(close)))
                c->click();
    });
    b->click();
    if (!title.isEmpty())
        QCOMPARE(shownTitle, title);
    QCOMPARE(fixture::FocusName(*main_), button);
}

void tst_frmMain::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<QString>("button");
    // A row has either a box title or a window name; the other column is empty.
    QTest::addColumn<QString>("box");     // the question it asks, or
    QTest::addColumn<QString>("window");  // the window it opens
    QTest::newRow("New Simulation") << "cmdNew" << "New Simulation" << "";
    QTest::newRow("Quit") << "cmdquit" << "Program Exit" << "";
    QTest::newRow("Help") << "cmdHelp" << "" << "frmHelp";
    QTest::newRow("Simulation ID") << "cmdSimID" << "" << "frmSimID";
}

void tst_frmMain::enterPressesTheFocusedButton()
{
    QFETCH(QString, button);
    QFETCH(QString, box);
    QFETCH(QString, window);
    QPushButton* b = main_->findChild<QPushButton*>(button);
    b->setFocus();
    platform::ScriptedMessages& boxes = user_.boxes();
    platform::ModalScript& windows = user_.windows();
    if (!box.isEmpty())
        boxes.expect(box.toStdString(), platform::MsgCancel);
    if (!window.isEmpty())
        windows.expect(window, [](QDialog* d) {
            for (const char* close : {"cmdClose", "cmdCancel"})
                if (auto* c = d->findChild<QPushButton*>(QLatin1String(close)))
                    c->click();
        });
    // Return goes to the focused button, and the window must still be shown afterwards.
    QTest::keyClick(b, Qt::Key_Return);
    QVERIFY(main_->isVisible());
}

// Creates the application object and runs every private slot, once per data row, with init and
// cleanup around each.
QTEST_MAIN(tst_frmMain)
#include "tst_frmmain.moc"
