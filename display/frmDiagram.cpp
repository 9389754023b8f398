/*
 * Builds the diagram window as a white page inside a scroll area, holding a title, a version line,
 * three caption and name label pairs, a picture and two buttons, all placed in twips. Load fills
 * the labels from the simulation state and draws the diagram once into an image at the screen's
 * pixel ratio. layOutNames then wraps long names, pushes what follows down by the growth and sizes
 * the window. It turns on vertical scrolling only when the page is taller than the screen less its
 * edges.
 */
#include "frmDiagram.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include "dialogs/HelpFiles.h"
#include "display/DiagramPainting.h"
#include "display/OutputDialog.h"
#include "dialogs/frmHelp.h"
#include "platform/Platform.h"
#include "platform/TextFit.h"

namespace trophnet {

namespace {

// The page's designed size in twips. layOutNames adds only the height the names grow by.
constexpr int kWidth = 11475;
constexpr int kHeight = 8040;

// A label of plain text in the dialog face at `points`.
QLabel* TextLabel(QWidget* parent, const QString& name, int left, int top, int width, int height,
                  double points, bool bold = false, bool italic = false)
{
    auto* label = platform::NamedWidget<QLabel>(parent, name, left, top, width, height);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Names show as typed: "<b>Lake</b> web" is not bold.
    label->setTextFormat(Qt::PlainText);
    // Italic is set separately because DialogFaceFont takes only a point size and boldness.
    QFont font = platform::DialogFaceFont(points, bold);
    font.setItalic(italic);
    label->setFont(font);
    return label;
}

// A caption and its name: "lblChemName_0" and "lblChemName_1".
std::array<QLabel*, 2> MakePair(QWidget* parent, const char* name, int top)
{
    const QString base = QLatin1String(name);
    // Each caption stands at 4560 twips and its italic name at 6960, both at `top`.
    return {TextLabel(parent, base + QStringLiteral("_0"), 4560, top, 1935, 375, 10),
            TextLabel(parent, base + QStringLiteral("_1"), 6960, top, 4335, 375, 10, false, true)};
}

}  // namespace

frmDiagram::frmDiagram(QWidget* parent) : platform::VbDialog(parent)
{
    setObjectName(QStringLiteral("frmDiagram"));
    setTwipsSize(kWidth, kHeight);
    setFont(platform::DialogFont());
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);

    // The controls stand on a page that scrolls only where long names make
    // it taller than the screen.
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("scrDiagram"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The page keeps the size set here and in layOutNames instead of following the viewport, which
    // is what lets it be taller than the window and scroll.
    scroll_->setWidgetResizable(false);
    content_ = new QWidget;
    content_->setObjectName(QStringLiteral("pagDiagram"));
    content_->setAutoFillBackground(true);
    content_->setPalette(p);
    content_->resize(platform::TwipsToPixels(kWidth), platform::TwipsToPixels(kHeight));
    scroll_->setWidget(content_);
    // Sized to the dialog for now; layOutNames sets it again after the window size changes.
    scroll_->setGeometry(rect());
    QWidget* const page = content_;

    lblTrophnet = TextLabel(page, QStringLiteral("lblTrophnet"), 120, 120, 2415, 495, 14, true);
    lblVersion = TextLabel(page, QStringLiteral("lblVersion"), 120, 600, 2415, 255, 8);
    lblChemName = MakePair(page, "lblChemName", 120);
    lblEnvName = MakePair(page, "lblEnvName", 480);
    lblWebName = MakePair(page, "lblWebName", 840);

    // The picture label has the diagram's fixed size, which load renders the image to.
    picDiagram = platform::NamedWidget<QLabel>(page, QStringLiteral("picDiagram"), 120, 1200, int(kDiagramWidth),
                                               int(kDiagramHeight));
    picDiagram->setAutoFillBackground(true);
    picDiagram->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    cmdOK = BoldButton(page, "cmdOK", QStringLiteral("O&K"), 9000, 7560);
    cmdOK->setDefault(true);
    Command1 = BoldButton(page, "Command1", QStringLiteral("&Help"), 10320, 7560);
    setTabOrder(cmdOK, Command1);

    connect(cmdOK, &QPushButton::clicked, this, &frmDiagram::cmdOK_Click);
    connect(Command1, &QPushButton::clicked, this, &frmDiagram::Command1_Click);
}

void frmDiagram::load()
{
    platform::VbDialog::load();
    platform::HourglassGuard hourglass;
    const SimulationState& s = TheState();
    lblTrophnet->setText(QStringLiteral("Trophnet Model"));
    lblVersion->setText(QString::fromStdString(s.Text.VersionText));
    lblChemName[0]->setText(QStringLiteral("Chemical Name"));
    lblChemName[1]->setText(QString::fromStdString(s.Chem.ChemName));
    lblEnvName[0]->setText(QStringLiteral("Environment Name"));
    lblEnvName[1]->setText(QString::fromStdString(s.Env.EnvName));
    lblWebName[0]->setText(QStringLiteral("Trophnet Name"));
    lblWebName[1]->setText(QString::fromStdString(s.Web.WebName));

    // Drawn once: the picture keeps this image until the window unloads.
    drawing_ = BuildDiagram(s, DiagramFaceMeasure());
    // The image is rendered at the label size times the ratio and tagged with that ratio, so it
    // shows at the label's size with full detail. For example, a 2.0 ratio and a 600×400 label
    // give a 1200×800 image.
    const qreal ratio = devicePixelRatioF();
    QImage image = DiagramImage(drawing_, picDiagram->size() * ratio);
    image.setDevicePixelRatio(ratio);
    picDiagram->setPixmap(QPixmap::fromImage(image));
    // This runs after the names are set, because wrapping works on their texts.
    layOutNames();
    cmdOK->setFocus(Qt::OtherFocusReason);
}

void frmDiagram::layOutNames()
{
    // A name wider than its label takes further lines, broken as a message
    // box breaks its text (TextFit.h). A name that takes more lines than
    // its label holds grows the label down; what stands below it (the next
    // pair, at last the picture and the buttons) moves down to begin where
    // the name ends.
    constexpr int kNextTops[] = {480, 840, 1200};
    // How many pixels everything after the names is pushed down. The value only ever grows.
    int grown = 0;
    int next = 0;
    for (const std::array<QLabel*, 2>& pair : {lblChemName, lblEnvName, lblWebName}) {
        QLabel* name = pair[1];
        // The designed geometry is stored on the first run, so later runs measure from it and not
        // from a grown place.
        QVariant designed = name->property("designedPlace");
        if (!designed.isValid()) {
            designed = name->geometry();
            name->setProperty("designedPlace", designed);
        }
        const QRect place = designed.toRect();
        const QFontMetrics metrics(name->font());
        const QStringList lines = platform::WrappedLines(name->text(), name->font(), place.width());
        name->setText(lines.join(QLatin1Char('\n')));
        // The first line takes the font height and each further line takes one line spacing, never
        // less than the designed height. For example, height 16 and spacing 18 with three lines
        // give 16 + 36 = 52 px.
        const int height =
            std::max(place.height(), metrics.height() + int(lines.size() - 1) * metrics.lineSpacing());
        // Each pair moves down by the growth of the names above it, and its caption follows its
        // name.
        const int top = place.top() + grown;
        name->setGeometry(place.left(), top, place.width(), height);
        pair[0]->move(pair[0]->x(), top);
        if (height > place.height())
            grown = std::max(grown, top + height - platform::TwipsToPixels(kNextTops[next]));
        ++next;
    }
    // The picture and buttons move to their designed top plus the whole growth.
    const auto below = [grown](QWidget* w, int designedTop) { w->move(w->x(), platform::TwipsToPixels(designedTop) + grown); };
    below(picDiagram, 1200);
    below(cmdOK, 7560);
    below(Command1, 7560);

    const QSize page(platform::TwipsToPixels(kWidth), platform::TwipsToPixels(kHeight) + grown);
    content_->resize(page);
    // The usable height is the desktop height less one window edge above and one below.
    const int screen = platform::DesktopSize().height() - 2 * platform::TwipsToPixels(platform::kWindowEdgeTwips);
    const bool scrolls = page.height() > screen;
    // The bar's width is added only when scrolling, so the bar never covers the page.
    const int bar = scrolls ? scroll_->verticalScrollBar()->sizeHint().width() : 0;
    // When the page is taller than the usable height, the window keeps to that height and scrolls;
    // otherwise it takes exactly the page height.
    setFixedSize(page.width() + bar, scrolls ? screen : page.height());
    scroll_->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    scroll_->setGeometry(rect());
    // Centred after resizing, because the size has just changed.
    platform::CenterOnScreen(this);
}

void frmDiagram::cmdOK_Click() { unload(QDialog::Accepted); }

void frmDiagram::Command1_Click()
{
    ShowHelpTopic(QStringLiteral("Help - Diagram"), helpfile::kDiagram, true);
}

// Escape clicks OK, so it closes the window the same way OK does.
void frmDiagram::reject() { cmdOK->click(); }

}  // namespace trophnet
