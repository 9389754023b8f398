/*
 * Runs the main window: five step buttons that open the input dialogs, Compute, five output
 * buttons, and the calculation, simulation and program tools. The constructor builds every control
 * with placeholder captions; load() moves the six groups to suit the desktop, sets the real
 * captions and leaves only the first step enabled. Progress lives in TheState().Flow, whose done
 * flags gate Compute, and frmMain is passed as the StepHost of each step dialog so its StepHost
 * methods can enable a step, show its mark and move the focus. A successful computation turns the
 * outputs and tools on; opening a step or a failed computation turns them off again.
 */
#include "frmMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "core/AtomicFile.h"
#include "core/Calculations.h"
#include "core/ModelFaultText.h"
#include "core/SimulationState.h"
#include "dialogs/HelpFiles.h"
#include "mainwin/frmAbout.h"
#include "mainwin/frmCalcs.h"
#include "dialogs/frmHelp.h"
#include "platform/Clock.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBox.h"
#include "platform/Modal.h"
#include "platform/Platform.h"
#include "reports/ReportFile.h"

namespace trophnet {


namespace {

// The step and output captions are wider than their buttons in the faces
// that stand in for the designed one; like the designed buttons, these
// break a long caption onto further lines at its spaces only ("Compute"
// over "-->", never "Compute --" over ">").
QString BreakAtSpaces(const QString& caption, const QFontMetrics& fm, int width)
{
    // Words go onto a line while the line still fits the width; a word that would overflow starts
    // the next line.
    QStringList lines;
    QString line;
    // Empty parts are skipped, so the double space in "Compute  ------->" is a single break point.
    for (const QString& word : caption.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        // The first word of a line is always taken, even when too wide, so no line is ever empty.
        // The ampersand is removed before measuring because it shows as an underline, not a
        // character. Example: if "Compute" fits but "Compute -->" does not, the result is
        // "Compute" over "-->".
        if (line.isEmpty() || fm.horizontalAdvance(QString(longer).remove(QLatin1Char('&'))) <= width) {
            line = longer;
        } else {
            lines << line;
            line = word;
        }
    }
    if (!line.isEmpty())
        lines << line;
    // The newline separators are what drawText breaks the caption at.
    return lines.join(QLatin1Char('\n'));
}

class WrapButton : public QPushButton {
public:
    explicit WrapButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
    {
        // Enter presses the button that has the focus, as Space does; the
        // focus walks along the buttons so that the user can go on with it.
        setAutoDefault(true);
    }

protected:
    // Draws the button's frame with an empty caption, then draws the caption itself, broken by
    // BreakAtSpaces, centred in the contents rectangle and in the disabled colour when the button
    // is off; TextShowMnemonic underlines the letter after the ampersand.
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter p(this);
        QStyleOptionButton opt;
        initStyleOption(&opt);
        const QString caption = opt.text;
        opt.text.clear();
        p.drawControl(QStyle::CE_PushButton, opt);
        // Computed from the option with its text cleared; only the rectangle is used from it.
        const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &opt, this);
        const QPalette::ColorGroup group = isEnabled() ? QPalette::Normal : QPalette::Disabled;
        p.setPen(opt.palette.color(group, QPalette::ButtonText));
        p.drawText(area, Qt::AlignCenter | Qt::TextShowMnemonic, BreakAtSpaces(caption, fontMetrics(), area.width()));
    }
};

QPushButton* MakeButton(QWidget* frame, const char* name, const QString& caption, int left, int top,
                        int width, int height, const QFont& font)
{
    auto* b = platform::NamedWidget<WrapButton>(frame, name, left, top, width, height, caption);
    b->setFont(font);
    return b;
}

QLabel* MakeImage(QWidget* frame, const char* name, int left, int top)
{
    // Every mark is a 480 by 480 square, scaled so any icon fills it.
    auto* img = platform::NamedWidget<QLabel>(frame, name, left, top, 480, 480);
    img->setScaledContents(true);
    return img;
}

// Where the six movable controls go for the desktop sizes the layout was
// made for, as (left, top) in twips.
struct Placement {
    // The text ScreenResolution() gives for that desktop; ResolutionDisplay compares it exactly.
    const char* desktop;
    int width, height;  // the desktop in pixels
    int at[6][2];       // fmInputs, cmdCompute, fmOutput, fmCalc, fmSimTool, fmProgTool
};

// LargestFitting compares areas, not list order, so 1152x864 (995328 pixels) outranks 1280x768
// (983040) even though it is listed first.
constexpr Placement kPlacements[] = {
    {"640x480", 640, 480, {{120, 240}, {3240, 3120}, {4320, 240}, {7440, 240}, {7440, 1680}, {7440, 4080}}},
    {"800x600", 800, 600, {{840, 1440}, {4200, 3800}, {5520, 1440}, {9000, 1500}, {9000, 2915}, {9000, 5280}}},
    {"1024x768", 1024, 768,
     {{1800, 2660}, {5900, 5430}, {7900, 2660}, {11900, 2710}, {11900, 4115}, {11900, 6500}}},
    {"1152x864", 1152, 864,
     {{2600, 2660}, {6700, 5430}, {8700, 2660}, {12700, 2710}, {12700, 4095}, {12700, 6500}}},
    {"1280x768", 1280, 768,
     {{1400, 2660}, {5500, 5430}, {7500, 2660}, {11500, 2710}, {11500, 4095}, {11500, 6615}}},
    {"1280x1024", 1280, 1024,
     {{3000, 4500}, {7150, 7000}, {9500, 4500}, {13500, 4560}, {13500, 5935}, {13500, 8455}}},
};

// A desktop of another size takes the layout of the largest listed one that
// fits in it, centred, rather than the design places in its top-left corner.
const Placement* LargestFitting(const QSize& desktop)
{
    // Example: a 1280x900 desktop fits every entry but 1280x1024, and 1152x864 wins on area. A
    // desktop narrower than 640 or lower than 480 pixels gets nullptr.
    const Placement* best = nullptr;
    for (const Placement& p : kPlacements) {
        if (p.width > desktop.width() || p.height > desktop.height())
            continue;
        // The strict comparison keeps the first of two layouts with equal area.
        if (!best || p.width * p.height > best->width * best->height)
            best = &p;
    }
    return best;
}

}  // namespace

frmMain::frmMain(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Trophnet"));
    setFont(platform::DialogFont());

    const QFont frameFont = platform::DialogFaceFont(12, true);
    const QFont boldFont = platform::DialogFont(true);
    const QFont plainFont = font();

    fmInputs = platform::NamedWidget<QGroupBox>(this, "fmInputs", 120, 240, 3015, 5895, QStringLiteral("Model Input"));
    fmInputs->setFont(frameFont);
    // Captions given here are placeholders; load() replaces every one.
    cmdSimID = MakeButton(fmInputs, "cmdSimID", QStringLiteral("Command1"), 840, 840, 1935, 495, boldFont);
    cmdChemProp = MakeButton(fmInputs, "cmdChemProp", QStringLiteral("Command2"), 840, 1800, 1935, 495, boldFont);
    cmdEnvProp = MakeButton(fmInputs, "cmdEnvProp", QStringLiteral("Command3"), 840, 2760, 1935, 495, boldFont);
    cmdOrgProp = MakeButton(fmInputs, "cmdOrgProp", QStringLiteral("Command4"), 840, 3720, 1935, 495, boldFont);
    cmdEnvConc = MakeButton(fmInputs, "cmdEnvConc", QStringLiteral("Command5"), 840, 4680, 1935, 495, boldFont);
    Image1 = MakeImage(fmInputs, "Image1", 120, 840);
    Image2 = MakeImage(fmInputs, "Image2", 120, 1800);
    Image3 = MakeImage(fmInputs, "Image3", 120, 2760);
    Image4 = MakeImage(fmInputs, "Image4", 120, 3720);
    Image5 = MakeImage(fmInputs, "Image5", 120, 4680);
    Image6 = MakeImage(fmInputs, "Image6", 840, 240);
    Image7 = MakeImage(fmInputs, "Image7", 1800, 240);
    // Image6 and Image7 are never shown: they only hold the pointer and check pictures that the
    // step marks copy.
    Image6->hide();
    Image7->hide();

    // Compute sits between the two groups outside any frame, which is why it is one of the six
    // controls ResolutionDisplay moves.
    cmdCompute = MakeButton(this, "cmdCompute", QStringLiteral("Compute  ------->"), 3240, 3120, 975, 617, boldFont);

    fmOutput = platform::NamedWidget<QGroupBox>(this, "fmOutput", 4320, 240, 2895, 5895, QStringLiteral("Model Output"));
    fmOutput->setFont(frameFont);
    cmdChemEnviroPara = MakeButton(fmOutput, "cmdChemEnviroPara", QStringLiteral("cmdChemEnviroPara"), 480, 600,
                                   1935, 495, boldFont);
    cmdOrgPara = MakeButton(fmOutput, "cmdOrgPara", QStringLiteral("cmdOrgPara"), 480, 1680, 1935, 495, boldFont);
    cmdResults = MakeButton(fmOutput, "cmdResults", QStringLiteral("cmdResults"), 480, 2760, 1935, 495, boldFont);
    cmdDiag = MakeButton(fmOutput, "cmdDiag", QStringLiteral("cmdDiag"), 480, 3840, 1935, 495, boldFont);
    cmdChart = MakeButton(fmOutput, "cmdChart", QStringLiteral("cmdChart"), 480, 4920, 1935, 495, boldFont);

    fmCalc = platform::NamedWidget<QGroupBox>(this, "fmCalc", 7440, 360, 1815, 1095, QStringLiteral("Calculations"));
    cmdDisplay = MakeButton(fmCalc, "cmdDisplay", QStringLiteral("Display"), 240, 360, 1335, 375, plainFont);

    fmSimTool = platform::NamedWidget<QGroupBox>(this, "fmSimTool", 7440, 1680, 1815, 2055, QStringLiteral("Simulation Tools"));
    cmdNew = MakeButton(fmSimTool, "cmdNew", QStringLiteral("New Simulation"), 240, 360, 1335, 375, plainFont);
    cmdPrint = MakeButton(fmSimTool, "cmdPrint", QStringLiteral("Print Simulation"), 240, 840, 1335, 375, plainFont);
    cmdSave = MakeButton(fmSimTool, "cmdSave", QStringLiteral("Save To File"), 240, 1320, 1335, 375, plainFont);

    fmProgTool = platform::NamedWidget<QGroupBox>(this, "fmProgTool", 7440, 4080, 1815, 2055, QStringLiteral("Program Tools"));
    cmdAbout = MakeButton(fmProgTool, "cmdAbout", QStringLiteral("&About ..."), 240, 360, 1335, 375, plainFont);
    cmdHelp = MakeButton(fmProgTool, "cmdHelp", QStringLiteral("&Help"), 240, 840, 1335, 375, plainFont);
    cmdquit = MakeButton(fmProgTool, "cmdquit", QStringLiteral("&Quit"), 240, 1320, 1335, 375, plainFont);

    // The five step slots all go through openStep, and the five output slots and Print Simulation
    // through openOutput.
    connect(cmdSimID, &QPushButton::clicked, this, &frmMain::cmdSimID_Click);
    connect(cmdChemProp, &QPushButton::clicked, this, &frmMain::cmdChemProp_Click);
    connect(cmdEnvProp, &QPushButton::clicked, this, &frmMain::cmdEnvProp_Click);
    connect(cmdOrgProp, &QPushButton::clicked, this, &frmMain::cmdOrgProp_Click);
    connect(cmdEnvConc, &QPushButton::clicked, this, &frmMain::cmdEnvConc_Click);
    connect(cmdCompute, &QPushButton::clicked, this, &frmMain::cmdCompute_Click);
    connect(cmdChemEnviroPara, &QPushButton::clicked, this, &frmMain::cmdChemEnviroPara_Click);
    connect(cmdOrgPara, &QPushButton::clicked, this, &frmMain::cmdOrgPara_Click);
    connect(cmdResults, &QPushButton::clicked, this, &frmMain::cmdResults_Click);
    connect(cmdDiag, &QPushButton::clicked, this, &frmMain::cmdDiag_Click);
    connect(cmdChart, &QPushButton::clicked, this, &frmMain::cmdChart_Click);
    connect(cmdDisplay, &QPushButton::clicked, this, &frmMain::cmdDisplay_Click);
    connect(cmdNew, &QPushButton::clicked, this, &frmMain::cmdNew_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmMain::cmdPrint_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmMain::cmdSave_Click);
    connect(cmdAbout, &QPushButton::clicked, this, &frmMain::cmdAbout_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmMain::cmdHelp_Click);
    connect(cmdquit, &QPushButton::clicked, this, &frmMain::cmdquit_Click);
}

void frmMain::load(const QPixmap& programIcon)
{
    // A null picture leaves the window's icon as it was.
    if (!programIcon.isNull())
        setWindowIcon(QIcon(programIcon));

    // The placement uses the controls' sizes set in the constructor, not their captions.
    ResolutionDisplay();

    cmdSimID->setText(QStringLiteral("Simulation ID"));
    cmdChemProp->setText(QStringLiteral("Chemical Properties"));
    cmdEnvProp->setText(QStringLiteral("Environmental Properties"));
    cmdOrgProp->setText(QStringLiteral("Food Web Properties"));
    cmdEnvConc->setText(QStringLiteral("Environmental Concentrations"));
    cmdCompute->setText(QStringLiteral("Compute -->"));
    cmdChemEnviroPara->setText(QStringLiteral("Abiotic Parameters"));
    cmdOrgPara->setText(QStringLiteral("Food Web Parameters"));
    cmdResults->setText(QStringLiteral("Food Web Results"));
    cmdDiag->setText(QStringLiteral("Diagram"));
    cmdChart->setText(QStringLiteral("Charts"));
    cmdDisplay->setText(QStringLiteral("Display"));
    cmdNew->setText(QStringLiteral("New Simulation"));
    cmdPrint->setText(QStringLiteral("Print Simulation"));
    cmdSave->setText(QStringLiteral("Save to File"));
    cmdAbout->setText(QStringLiteral("About ..."));
    cmdHelp->setText(QStringLiteral("Help"));
    cmdquit->setText(QStringLiteral("Quit"));

    // Only Simulation ID starts enabled; the later steps wait for enableStep.
    cmdChemProp->setEnabled(false);
    cmdEnvProp->setEnabled(false);
    cmdOrgProp->setEnabled(false);
    cmdEnvConc->setEnabled(false);

    // Compute follows the Flow flags; the outputs and simulation tools start off, except New
    // Simulation, which DisableSimTools does not touch.
    UpdateComputeButton();
    DisableOutput();
    DisableSimTools();

    // A missing picture file leaves a mark empty; the window still loads.
    const QPixmap check = platform::LoadPicture(QStringLiteral("Images/Check.ico"));
    // Every mark first gets the check picture; Image6 then takes the pointer picture instead.
    for (QLabel* img : {Image1, Image2, Image3, Image4, Image5, Image7})
        img->setPixmap(check);
    Image6->setPixmap(platform::LoadPicture(QStringLiteral("Images/Point.ico")));

    // Image1 shows the pointer, marking the first step as the current one; the other marks stay
    // hidden until markStepDone shows them with the check.
    Image1->setPixmap(Image6->pixmap());
    Image1->setVisible(true);
    for (QLabel* img : {Image2, Image3, Image4, Image5, Image6, Image7})
        img->setVisible(false);

    InitMessages(TheState().Msg);
    TheState().Flow.ChemPropDone = kFalse;
}

// Formats the desktop size as width "x" height, e.g. 1024 by 768 gives "1024x768", the form
// kPlacements lists.
QString frmMain::ScreenResolution()
{
    const QSize d = platform::DesktopSize();
    return QStringLiteral("%1x%2").arg(d.width()).arg(d.height());
}

void frmMain::ResolutionDisplay()
{
    const QString desktop = ScreenResolution();
    // The order matches Placement::at, so index i of both names the same control.
    QWidget* const moved[6] = {fmInputs, cmdCompute, fmOutput, fmCalc, fmSimTool, fmProgTool};
    const Placement* listed = nullptr;
    for (const Placement& p : kPlacements) {
        if (desktop == QLatin1String(p.desktop)) {
            listed = &p;
            break;
        }
    }
    const QSize size = platform::DesktopSize();
    // A listed desktop uses its placements as given; any other takes the largest fitting layout,
    // and a desktop too small for every layout keeps the constructor's positions.
    const Placement* p = listed ? listed : LargestFitting(size);
    if (!p)
        return;
    QPoint at[6];
    QRect block;
    // The block grows to the bounding rectangle of all six controls at their new places, using
    // their current sizes.
    for (int i = 0; i < 6; ++i) {
        at[i] = QPoint(platform::TwipsToPixels(p->at[i][0]), platform::TwipsToPixels(p->at[i][1]));
        block |= QRect(at[i], moved[i]->size());
    }
    QPoint shift;
    // Only a borrowed layout is centred: the shift moves the block's top left so the block sits in
    // the middle of the desktop. Example: a 1200-pixel-wide block starting at x 100 on a
    // 1600-pixel desktop moves by (1600 - 1200) / 2 - 100 = 100.
    if (!listed)
        shift = QPoint((size.width() - block.width()) / 2, (size.height() - block.height()) / 2) - block.topLeft();
    for (int i = 0; i < 6; ++i)
        moved[i]->move(at[i] + shift);
}

namespace {

// The output group: its two frames and the five output buttons.
void SetOutputGroupEnabled(frmMain& w, bool enabled)
{
    // fmCalc belongs to this group, so Display goes off with the outputs as well as with the
    // simulation tools.
    for (QWidget* c : std::initializer_list<QWidget*>{w.fmOutput, w.fmCalc, w.cmdChemEnviroPara, w.cmdOrgPara,
                                                      w.cmdResults, w.cmdDiag, w.cmdChart})
        c->setEnabled(enabled);
}

}  // namespace

void frmMain::DisableOutput() { SetOutputGroupEnabled(*this, false); }

void frmMain::EnableOutput() { SetOutputGroupEnabled(*this, true); }

// cmdNew is not touched here, although EnableSimTools turns it on.
void frmMain::DisableSimTools()
{
    cmdSave->setEnabled(false);
    cmdPrint->setEnabled(false);
    cmdDisplay->setEnabled(false);
}

void frmMain::EnableSimTools()
{
    cmdNew->setEnabled(true);
    cmdSave->setEnabled(true);
    cmdPrint->setEnabled(true);
    cmdDisplay->setEnabled(true);
}

void frmMain::UpdateComputeButton()
{
    const WorkflowState& f = TheState().Flow;
    // Compute is on only when all five step flags in Flow are set.
    cmdCompute->setEnabled(f.SimIDDone && f.ChemPropDone && f.EnvPropDone && f.OrgPropDone && f.EnvConcDone);
}

void frmMain::ClearSimulation()
{
    // The shared state is cleared first, so UpdateComputeButton below reads the flags as they
    // stand after the clear.
    trophnet::ClearSimulation(TheState());

    DisableOutput();
    UpdateComputeButton();
    DisableSimTools();

    // Marks of steps two to five are hidden and the first goes back to the pointer, as after
    // load().
    for (QLabel* img : {Image2, Image3, Image4, Image5})
        img->setVisible(false);
    Image1->setPixmap(Image6->pixmap());

    cmdChemProp->setEnabled(false);
    cmdEnvProp->setEnabled(false);
    cmdOrgProp->setEnabled(false);
    cmdEnvConc->setEnabled(false);
}

// --- StepHost ----------------------------------------------------------------

QPushButton* frmMain::stepButton(Step step) const
{
    // A value outside the listed steps falls back to the Simulation ID button.
    switch (step) {
    case Step::SimID: return cmdSimID;
    case Step::ChemProp: return cmdChemProp;
    case Step::EnvProp: return cmdEnvProp;
    case Step::OrgProp: return cmdOrgProp;
    case Step::EnvConc: return cmdEnvConc;
    }
    return cmdSimID;
}

// A value outside the listed steps falls back to the first mark.
QLabel* frmMain::stepMark(Step step) const
{
    switch (step) {
    case Step::SimID: return Image1;
    case Step::ChemProp: return Image2;
    case Step::EnvProp: return Image3;
    case Step::OrgProp: return Image4;
    case Step::EnvConc: return Image5;
    }
    return Image1;
}

// Whether a step is enabled is read from its button; no separate flag holds it.
bool frmMain::isStepEnabled(Step step) const { return stepButton(step)->isEnabled(); }

void frmMain::enableStep(Step step) { stepButton(step)->setEnabled(true); }

void frmMain::markStepDone(Step step)
{
    // The mark takes the check picture from the hidden Image7 and is shown.
    QLabel* mark = stepMark(step);
    mark->setPixmap(Image7->pixmap());
    mark->setVisible(true);
}

// Turns Compute on directly, without the Flow flags that UpdateComputeButton checks.
void frmMain::enableCompute() { cmdCompute->setEnabled(true); }

void frmMain::focusStep(Step step) { stepButton(step)->setFocus(Qt::OtherFocusReason); }

void frmMain::focusCompute() { cmdCompute->setFocus(Qt::OtherFocusReason); }

// --- Commands ----------------------------------------------------------------

void frmMain::openStep(Step step)
{
    // Opening any step withdraws the outputs and simulation tools until the next successful
    // computation, and Compute is re-checked against the flags.
    DisableOutput();
    UpdateComputeButton();
    DisableSimTools();
    std::unique_ptr<platform::VbDialog> dialog = CreateStepDialog(step, *this, this);
    // A factory that returns no dialog leaves the click with only the withdrawal above.
    if (!dialog)
        return;
    dialog->load();
    // The dialog is destroyed when the unique_ptr leaves scope after the modal run.
    platform::RunModal(dialog.get());
}

void frmMain::cmdSimID_Click() { openStep(Step::SimID); }
void frmMain::cmdChemProp_Click() { openStep(Step::ChemProp); }
void frmMain::cmdEnvProp_Click() { openStep(Step::EnvProp); }
void frmMain::cmdOrgProp_Click() { openStep(Step::OrgProp); }
void frmMain::cmdEnvConc_Click() { openStep(Step::EnvConc); }

void frmMain::cmdCompute_Click()
{
    ModelStatus status;
    {
        // The hourglass covers the model run and the enabling, and is gone before any message box
        // appears.
        platform::HourglassGuard hourglass;
        status = RunModel();
        if (status.Ok) {
            EnableOutput();
            EnableSimTools();
        }
    }
    if (!status.Ok) {
        // The state now holds a partial result: nothing may show it, so the
        // outputs stay withdrawn until a computation succeeds.
        DisableOutput();
        DisableSimTools();
        const MessageTable& m = TheState().Msg;
        platform::ShowMessage(ModelFaultPrompt(status), m.MsgStyleWarn, m.TitleModelFault);
        cmdCompute->setFocus(Qt::OtherFocusReason);
        return;
    }
    // On success the focus moves to the first output button.
    cmdChemEnviroPara->setFocus(Qt::OtherFocusReason);
}

void frmMain::openOutput(OutputWindow window)
{
    std::unique_ptr<platform::VbDialog> dialog = CreateOutputWindow(window, this);
    if (!dialog)
        return;
    dialog->load();
    platform::RunModal(dialog.get());
    // The window is destroyed before the focus moves on.
    dialog.reset();
    // Each window hands the focus on along the output buttons when it closes.
    QPushButton* next = nullptr;
    // Closing Results moves the focus to Diagram, Charts hands it to Display, and Print to About.
    switch (window) {
    case OutputWindow::ChemEnviroPara: next = cmdOrgPara; break;
    case OutputWindow::OrgPara: next = cmdResults; break;
    case OutputWindow::Results: next = cmdDiag; break;
    case OutputWindow::Diagram: next = cmdChart; break;
    case OutputWindow::Chart: next = cmdDisplay; break;
    case OutputWindow::Print: next = cmdAbout; break;
    }
    next->setFocus(Qt::OtherFocusReason);
}

void frmMain::cmdChemEnviroPara_Click() { openOutput(OutputWindow::ChemEnviroPara); }
void frmMain::cmdOrgPara_Click() { openOutput(OutputWindow::OrgPara); }
void frmMain::cmdResults_Click() { openOutput(OutputWindow::Results); }
void frmMain::cmdDiag_Click() { openOutput(OutputWindow::Diagram); }
void frmMain::cmdChart_Click() { openOutput(OutputWindow::Chart); }
void frmMain::cmdPrint_Click() { openOutput(OutputWindow::Print); }

WriteResult frmMain::SaveFile(const QString& path, const std::string& bytes)
{
    // The path is converted with the local file-name encoding; the result of WriteFileAtomically
    // is passed back unchanged.
    return WriteFileAtomically(QFile::encodeName(path).toStdString(), bytes);
}

void frmMain::cmdSave_Click()
{
    platform::SaveAsOptions options;
    options.title = QStringLiteral("Save Simulation Data");
    options.defaultExtension = QStringLiteral("csv");
    options.filterDescription = QStringLiteral("CSV (*.csv)");
    options.initialFolder = platform::ProgramFolder();
    options.fileName = QStringLiteral("Sim");
    options.promptOverwrite = true;
    // An empty path means no file was chosen; nothing is written.
    const QString path = platform::GetSaveFileName(options);
    if (path.isEmpty())
        return;

    const MessageTable& m = TheState().Msg;
    const QDateTime now = platform::Now();
    // Date and time come from one reading of the clock, so both describe the same moment.
    const ReportFile report =
        BuildReportFile(TheState(), platform::DateText(now).toStdString(), platform::TimeText(now).toStdString());
    // A text the file cannot carry whole is never changed unasked; Cancel
    // writes nothing and leaves the focus on Save to File.
    if (!report.uncarried.empty() &&
        platform::ShowMessage(UncarriedPrompt(m, report.uncarried), platform::StyleExclamation | platform::StyleOkCancel,
                              m.TitleReportUncarried) != platform::MsgOK) {
        cmdSave->setFocus(Qt::OtherFocusReason);
        return;
    }

    // Whether a file stands under that name before the save, so that the
    // message of a failed save speaks of one only when there was one.
    const bool fileBefore = platform::FileStandsAt(path);
    WriteResult result;
    {
        platform::HourglassGuard hourglass;
        // The hourglass covers only the write, so it is gone before any message.
        result = SaveFile(path, report.bytes);
    }
    if (!result.ok) {
        // The save did not happen: say so, and leave the focus on Save to
        // File for another try.
        std::string prompt =
            FillPrompt(m.MsgReportNotSaved, {QDir::toNativeSeparators(path).toStdString(), result.error});
        // The note on the kept file goes on its own CRLF line, and only when a file stood there
        // before.
        if (fileBefore)
            prompt += "\r\n" + m.MsgReportFileKept;
        platform::ShowMessage(prompt, m.MsgStyleWarn, m.TitleReportNotSaved);
        cmdSave->setFocus(Qt::OtherFocusReason);
        return;
    }
    // After a save the focus moves on to About.
    cmdAbout->setFocus(Qt::OtherFocusReason);
}

void frmMain::cmdDisplay_Click()
{
    // The calculations window lives on the stack for the length of its modal run.
    frmCalcs calcs(this);
    calcs.load();
    platform::RunModal(&calcs);
}

void frmMain::cmdNew_Click()
{
    const MessageTable& m = TheState().Msg;
    // Only OK clears the simulation; any other answer moves the focus to Print Simulation when
    // that is enabled and otherwise leaves it where it is.
    if (platform::ShowMessage(m.MsgNewSim, m.MsgStyleAsk, m.TitleNewSim) == platform::MsgOK) {
        ClearSimulation();
        cmdSimID->setFocus(Qt::OtherFocusReason);
    } else if (cmdPrint->isEnabled()) {
        cmdPrint->setFocus(Qt::OtherFocusReason);
    }
}

void frmMain::cmdAbout_Click()
{
    frmAbout about(this);
    about.load();
    platform::RunModal(&about);
}

void frmMain::cmdHelp_Click() { ShowHelpTopic(QStringLiteral("Help - Main"), helpfile::kGeneral); }

void frmMain::cmdquit_Click()
{
    const MessageTable& m = TheState().Msg;
    // Any answer but OK keeps the program running.
    if (platform::ShowMessage(m.MsgExit, m.MsgStyleAsk, m.TitleExit) != platform::MsgOK)
        return;
    // close() raises closeEvent, which ends the application.
    close();
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // Windows loaded without being shown must not keep the program alive.
    event->accept();
    // Ending the event loop here stops the program even with other windows loaded but hidden;
    // closing the window by any means, not only Quit, ends the program without the exit prompt.
    QCoreApplication::quit();
}

}  // namespace trophnet
