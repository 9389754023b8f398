/*
 * Runs the Print Simulation dialog: it lays out its widgets in twips, fills them from the
 * simulation state on load, and on Print writes the identifier and comments back before printing
 * the ticked printouts as one print job. printRun opens the job, wraps its painter in a
 * PainterSurface whose new-page callback is the job's, and prints the tables, the diagram and the
 * charts in that order. Each printout runs only while every earlier one succeeded. The diagram and
 * chart printers are told whether any printout came before them, so they know to begin a new page.
 * A job failure from any step is shown once printing has stopped.
 */
#include "frmPrint.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPagedPaintDevice>
#include <QPushButton>
#include <limits>

#include "core/SimulationState.h"
#include "dialogs/HelpFiles.h"
#include "platform/Clock.h"
#include "dialogs/frmHelp.h"
#include "platform/MessageBox.h"
#include "platform/NameLabel.h"
#include "platform/Platform.h"
#include "platform/PrintJob.h"
#include "reports/PicturePages.h"
#include "reports/PainterSurface.h"
#include "reports/PrintPictures.h"

namespace trophnet {

namespace {
// The dialog's fixed size in twips.
constexpr int kWidth = 6420;
constexpr int kHeight = 6300;
// Indexes into chkPrint and the caption and position tables below; printRun prints in this same
// order.
constexpr int kTables = 0;
constexpr int kDiagram = 1;
constexpr int kCharts = 2;

const char* const kPrintCaptions[3] = {"Tables", "Diagram", "Charts"};
// Left edge and width in twips of each printout checkbox inside Frame2, indexed by kTables,
// kDiagram and kCharts.
constexpr int kPrintLeft[3] = {600, 2280, 4080};
constexpr int kPrintWidth[3] = {975, 1095, 1215};
}  // namespace

// The text is trimmed, so an identifier of "  Run 1 " gives "Trophnet - Run 1". An identifier of
// only blanks falls back to the chemical's name.
QString JobTitle(const SimulationState& s)
{
    QString id = QString::fromStdString(s.Sim.SimID).trimmed();
    if (id.isEmpty())
        id = QString::fromStdString(s.Chem.ChemName).trimmed();
    return QStringLiteral("Trophnet - ") + id;
}

frmPrint::frmPrint(QWidget* parent) : platform::VbDialog(parent)
{
    setObjectName(QStringLiteral("frmPrint"));
    setTwipsSize(kWidth, kHeight);
    const QFont plain = platform::DialogFont();
    const QFont bold = platform::DialogFont(true);
    setFont(plain);

    lblTitle = addTitleStrip(QString(), 6495);

    for (int i = 0; i < 3; ++i) {
        // Three name labels are stacked 360 twips apart, with tops at 480, 840 and 1200.
        auto* l =
            platform::NamedWidget<QLabel>(this, QStringLiteral("lblName_%1").arg(i), 360, 480 + 360 * i, 5655, 255);
        l->setAlignment(Qt::AlignCenter);
        l->setFont(platform::DialogFaceFont(9.75, true));
        // Plain text makes a name containing markup characters show exactly as typed.
        l->setTextFormat(Qt::PlainText);
        lblName[size_t(i)] = l;
    }

    Frame4 = platform::NamedWidget<QGroupBox>(this, QStringLiteral("Frame4"), 360, 1800, 5655, 2415);
    Frame4->setFont(bold);
    const char* const labels[2] = {"Simulation Identifier", "Additional Comments"};
    for (int i = 0; i < 2; ++i) {
        auto* l =
            platform::NamedWidget<QLabel>(Frame4, QStringLiteral("Label1_%1").arg(i), 240, 240 + 840 * i, 2895, 255,
                                          QString::fromLatin1(labels[i]));
        l->setFont(plain);
        Label1[size_t(i)] = l;
    }
    txtSimID = platform::NamedWidget<QLineEdit>(Frame4, QStringLiteral("txtSimID"), 240, 600, 5055, 285);
    txtComments = platform::NamedWidget<QLineEdit>(Frame4, QStringLiteral("txtComments"), 240, 1440, 5055, 285);
    for (QLineEdit* box : {txtSimID, txtComments}) {
        box->setFont(plain);
        // QLineEdit otherwise caps input at 32767 characters; raising the cap to the int maximum
        // keeps a long identifier or comment whole.
        box->setMaxLength(std::numeric_limits<int>::max());
    }
    chkDate = platform::NamedWidget<QCheckBox>(Frame4, QStringLiteral("chkDate"), 240, 1800, 4935, 495);
    chkDate->setFont(plain);

    Frame2 = platform::NamedWidget<QGroupBox>(this, QStringLiteral("Frame2"), 360, 4440, 5655, 855,
                                              QStringLiteral("Print - select all the items to print"));
    Frame2->setFont(bold);
    for (int i = 0; i < 3; ++i) {
        auto* c = platform::NamedWidget<QCheckBox>(Frame2, QStringLiteral("chkPrint_%1").arg(i), kPrintLeft[i], 360,
                                                   kPrintWidth[i], 255, QString::fromLatin1(kPrintCaptions[i]));
        c->setFont(plain);
        chkPrint[size_t(i)] = c;
    }

    auto makeButton = [&](const char* name, const QString& caption, int left) {
        auto* b = platform::NamedWidget<QPushButton>(this, QLatin1String(name), left, 5520, 975, 375, caption);
        b->setFont(bold);
        return b;
    };
    cmdPS_Print = makeButton("cmdPS_Print", QStringLiteral("&Print"), 2640);
    cmdPS_Canc = makeButton("cmdPS_Canc", QStringLiteral("&Cancel"), 3840);
    cmdPS_Help = makeButton("cmdPS_Help", QStringLiteral("&Help"), 5040);
    // As the default button, Print is what Enter presses.
    cmdPS_Print->setDefault(true);

    connect(cmdPS_Print, &QPushButton::clicked, this, &frmPrint::cmdPS_Print_Click);
    connect(cmdPS_Canc, &QPushButton::clicked, this, &frmPrint::cmdPS_Canc_Click);
    connect(cmdPS_Help, &QPushButton::clicked, this, &frmPrint::cmdPS_Help_Click);
}

void frmPrint::load()
{
    lblTitle->setText(QStringLiteral("Print Simulation"));
    platform::VbDialog::load();
    const SimulationState& s = TheState();
    platform::ShowNames({{lblName[0], QString::fromStdString(s.Chem.ChemName)},
                         {lblName[1], QString::fromStdString(s.Env.EnvName)},
                         {lblName[2], QString::fromStdString(s.Web.WebName)}});
    // The checkbox caption shows the time the dialog opened. The stamp actually printed is read
    // again at printing time by stampNow.
    const QDateTime now = platform::Now();
    chkDate->setText(QStringLiteral("Print Date and Time Stamp   (") + platform::DateText(now) +
                     QStringLiteral("; ") + platform::TimeText(now) + QStringLiteral(")"));
    // Every opening starts with the stamp ticked and no printout ticked.
    chkDate->setChecked(true);
    for (QCheckBox* c : chkPrint)
        c->setChecked(false);
    txtSimID->setText(QString::fromStdString(s.Sim.SimID));
    txtComments->setText(QString::fromStdString(s.Sim.SimComments));
}

void frmPrint::StoreSimID()
{
    SimulationInfo& sim = TheState().Sim;
    sim.SimID = txtSimID->text().toStdString();
    sim.SimComments = txtComments->text().toStdString();
}

bool frmPrint::ticked(int printout) const
{
    // Only a full Checked state counts as ticked.
    return chkPrint[size_t(printout)]->checkState() == Qt::Checked;
}

// The date and time of the moment a page prints them.
ReportStamp frmPrint::stampNow() const
{
    // Each call reads the clock anew, so each printout gets the time it was printed. Date and Time
    // stay empty when the box is unticked.
    ReportStamp stamp;
    stamp.Print = chkDate->checkState() == Qt::Checked;
    if (stamp.Print) {
        const QDateTime now = platform::Now();
        stamp.Date = platform::DateText(now).toStdString();
        stamp.Time = platform::TimeText(now).toStdString();
    }
    return stamp;
}

int frmPrint::PrintTitle(PrintSurface& surface) { return trophnet::PrintTitle(surface, TheState(), stampNow()); }

bool frmPrint::PrintDiagram(PrintSurface& surface)
{
    const DiagramPicture diagram(TheState());
    // Whether the tables are ticked tells the diagram page whether a page already stands before
    // it.
    return PrintDiagramPage(surface, TheState(), stampNow(), ticked(kTables), diagram);
}

bool frmPrint::PrintChartPage(PrintSurface& surface)
{
    SimulationState& s = TheState();
    // This rewrites the state's chart concentration data before the two charts are built from it,
    // which is why the state is taken non-const here.
    FillChartConcData(s);
    const ChartPicture fugacity(s, ChartKind::Fugacity);
    const ChartPicture concentration(s, ChartKind::Concentration);
    // The chart page starts a new page when either earlier printout is ticked.
    return trophnet::PrintChartPage(surface, s, stampNow(), ticked(kTables) || ticked(kDiagram), fugacity,
                                    concentration);
}

void frmPrint::cmdPS_Print_Click()
{
    // The identification is stored before the selection is checked, so edits are kept even when
    // the warning below is shown.
    StoreSimID();
    // With nothing ticked, a warning is shown and the dialog stays open with focus back on Print.
    if (!ticked(kTables) && !ticked(kDiagram) && !ticked(kCharts)) {
        const MessageTable& m = TheState().Msg;
        platform::ShowMessage(m.MsgPrintOption, m.MsgStyleWarn, m.TitlePrintOption);
        activateWindow();
        cmdPS_Print->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The dialog closes only after a print that succeeded; a cancelled file dialog or a failure
    // leaves it open.
    if (printRun())
        unload(QDialog::Accepted);
}

bool frmPrint::printRun()
{
    platform::PrintJob job(QStringLiteral("Print Simulation to PDF"), QStringLiteral("Sim"));
    // A false return here means the file dialog was cancelled, and nothing is reported.
    if (!job.choose())
        return false;
    job.setTitle(JobTitle(TheState()));
    {
        platform::HourglassGuard hourglass;
        // Every printout is a landscape page; the first one is turned
        // before the job starts.
        job.device()->setPageOrientation(QPageLayout::Landscape);
        QPainter painter;
        // When the painter cannot begin, nothing is printed, and the job's failure state below
        // decides the outcome.
        if (job.begin(painter)) {
            PainterSurface surface(painter, *job.device(), [&job] { return job.newPage(); });
            bool printed = true;
            if (ticked(kTables))
                printed = PrintTitle(surface) > 0;
            if (printed && ticked(kDiagram))
                printed = PrintDiagram(surface);
            if (printed && ticked(kCharts))
                printed = PrintChartPage(surface);
            // A printout that stopped has failed, however it stopped.
            if (printed && !surface.Failed())
                job.finish(painter);
            else
                job.stopped();
        }
    }
    // The failure is checked after the hourglass guard's scope has ended. Returning false keeps
    // the dialog open for another try.
    if (job.failure() != platform::PrintJob::Failure::None) {
        job.showFailure();
        activateWindow();
        return false;
    }
    return true;
}

void frmPrint::cmdPS_Canc_Click() { unload(QDialog::Rejected); }

// Escape goes through Cancel, so both close the dialog the same way, with Rejected.
void frmPrint::reject() { cmdPS_Canc_Click(); }

void frmPrint::cmdPS_Help_Click()
{
    ShowHelpTopic(QStringLiteral("Help - Print Simulation"), helpfile::kPrint);
}

}  // namespace trophnet
