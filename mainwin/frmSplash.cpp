#include "frmSplash.h"

#include <QFrame>
#include <QLabel>
#include <QTimer>

#include "core/SimulationState.h"
#include "mainwin/frmMain.h"
#include "mainwin/ProgramCard.h"
#include "platform/Platform.h"

namespace trophnet {

namespace {

constexpr int kWidth = 5550;
constexpr int kHeight = 3945;

// The texts of the card stand centred in their boxes.
constexpr Qt::Alignment kTextAlignment = Qt::AlignCenter;

}  // namespace

frmSplash::frmSplash(QWidget* parent) : platform::VbDialog(parent)
{
    setObjectName(QStringLiteral("frmSplash"));
    // The one window besides the main window that is not modal; no frame
    // and no task-bar entry of its own.
    setModal(false);
    setWindowFlags(Qt::SplashScreen);
    setTwipsSize(kWidth, kHeight);
    setFont(platform::DialogFont());

    Frame1 = MakeCardFrame(this, 5310, 3705);
    Image1 = MakeCardPicture(Frame1, "Image1", 840, 480, 480);
    Label1 = MakeCardName(Frame1, 1440, 360, 3000, 735, Qt::AlignLeft | Qt::AlignVCenter);
    Label2 = MakeCardLabel(Frame1, "Label2", 240, 1320, 4830, 615, kTextAlignment);
    SetCardHeadingFont(Label2);
    Label3 = MakeCardLabel(Frame1, "Label3", 240, 2160, 4830, 615, kTextAlignment);
    Label4 = MakeCardLabel(Frame1, "Label4", 240, 3000, 4830, 375, kTextAlignment);
    SetCardHeadingFont(Label4);
    Label4->setText(QStringLiteral("The Trophnet developers"));

    SplashTimer = new QTimer(this);
    SplashTimer->setObjectName(QStringLiteral("SplashTimer"));
    SplashTimer->setSingleShot(true);
    // A coarse timer may fire up to a twentieth early; the screen stays its
    // full three seconds.
    SplashTimer->setTimerType(Qt::PreciseTimer);
    SplashTimer->setInterval(3000);
    connect(SplashTimer, &QTimer::timeout, this, &frmSplash::SplashTimer_Timer);
}

frmSplash::~frmSplash()
{
    if (hourglass_)
        platform::RestorePointer();
}

void frmSplash::load()
{
    SplashTimer->start();
    platform::ShowHourglass();
    hourglass_ = true;
    InitGlobals();
    Label2->setText(QStringLiteral("Model of Bioaccumulation\r\nin Complex Aquatic Trophnets"));
    Label3->setText(NoticeAndVersion());
    // A missing icon file leaves the picture empty; the program still starts.
    Image1->setPixmap(platform::LoadPicture(QStringLiteral("Images/TrophnetIcon.ico")));
    platform::VbDialog::load();
}

void frmSplash::SplashTimer_Timer()
{
    platform::RestorePointer();
    hourglass_ = false;
    hide();
    // The main window lives until the program ends; closing it ends the run.
    auto* main = new frmMain;
    main->setAttribute(Qt::WA_DeleteOnClose);
    main->load(Image1->pixmap());
    main->showMaximized();
    unload(QDialog::Accepted);
    deleteLater();
}

}  // namespace trophnet
