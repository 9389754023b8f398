#include "frmDiagram.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "display/frmDiagramPicture.h"
#include "core/frmHelp.h"
#include "platform/Platform.h"

namespace trophnet {

namespace {

constexpr int kWidth = 11475;
constexpr int kHeight = 8040;

QLabel* MakeLabel(QWidget* parent, const QString& name, int left, int top, int width, int height,
                  double points, bool bold = false, bool italic = false)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(platform::TwipsRect(left, top, width, height));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Names show as typed: "<b>Lake</b> web" is not bold.
    label->setTextFormat(Qt::PlainText);
    QFont font = platform::VbFont(QStringLiteral("MS Sans Serif"), points, bold);
    font.setItalic(italic);
    label->setFont(font);
    return label;
}

// A caption and its name: "lblChemName_0" and "lblChemName_1".
std::array<QLabel*, 2> MakePair(QWidget* parent, const char* name, int top)
{
    const QString base = QLatin1String(name);
    return {MakeLabel(parent, base + QStringLiteral("_0"), 4560, top, 1935, 375, 10),
            MakeLabel(parent, base + QStringLiteral("_1"), 6960, top, 4335, 375, 10, false, true)};
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, int left)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setFont(platform::VbFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    b->setGeometry(platform::TwipsRect(left, 7560, 1095, 375));
    return b;
}

}  // namespace

frmDiagram::frmDiagram(QWidget* parent) : platform::VbDialog(parent)
{
    setObjectName(QStringLiteral("frmDiagram"));
    setTwipsSize(kWidth, kHeight);
    setFont(platform::VbFont(QStringLiteral("MS Sans Serif"), 8.25));
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);

    lblTrophnet = MakeLabel(this, QStringLiteral("lblTrophnet"), 120, 120, 2415, 495, 14, true);
    lblVersion = MakeLabel(this, QStringLiteral("lblVersion"), 120, 600, 2415, 255, 8);
    lblChemName = MakePair(this, "lblChemName", 120);
    lblEnvName = MakePair(this, "lblEnvName", 480);
    lblWebName = MakePair(this, "lblWebName", 840);

    picDiagram = new QLabel(this);
    picDiagram->setObjectName(QStringLiteral("picDiagram"));
    picDiagram->setGeometry(platform::TwipsRect(120, 1200, int(kDiagramWidth), int(kDiagramHeight)));
    picDiagram->setAutoFillBackground(true);
    picDiagram->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    cmdOK = MakeButton(this, "cmdOK", QStringLiteral("O&K"), 9000);
    cmdOK->setDefault(true);
    Command1 = MakeButton(this, "Command1", QStringLiteral("&Help"), 10320);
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
    drawing_ = BuildDiagram(s, DiagramTextTwips);
    const qreal ratio = devicePixelRatioF();
    QImage image = DiagramImage(drawing_, picDiagram->size() * ratio);
    image.setDevicePixelRatio(ratio);
    picDiagram->setPixmap(QPixmap::fromImage(image));
    cmdOK->setFocus(Qt::OtherFocusReason);
}

void frmDiagram::cmdOK_Click() { unload(QDialog::Accepted); }

void frmDiagram::Command1_Click()
{
    ShowHelpTopic(QStringLiteral("Help - Diagram"), QStringLiteral("\\HelpFile\\Diag.rtf"), true);
}

void frmDiagram::reject() { cmdOK->click(); }

}  // namespace trophnet
