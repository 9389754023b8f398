// The start-up screen: the hourglass while it waits, the state filled, and
// after its timer the main window shown once with the screen's icon, the
// pointer back and the screen gone.
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "core/SimulationState.h"
#include "mainwin/frmMain.h"
#include "mainwin/frmSplash.h"
#include "platform/Platform.h"
#include "tests/common/WindowWarnings.h"

using namespace trophnet;

namespace {

QList<frmMain*> MainWindows()
{
    QList<frmMain*> all;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<frmMain*>(w))
            all << m;
    return all;
}

}  // namespace

class tst_frmSplash : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void loadFillsTheStateUnderTheHourglass();
    void timerOpensTheMainWindowOnce();
    void missingIconStillStarts();
};

void tst_frmSplash::init()
{
    windowtests::FailOnUnexpectedWarnings();
    ResetState();
    platform::SetProgramFolder(QStringLiteral(TROPHNET_PROGRAM_DIR));
}

void tst_frmSplash::cleanup()
{
    for (frmMain* m : MainWindows())
        delete m;
    QVERIFY(!platform::HourglassShown());
}

void tst_frmSplash::loadFillsTheStateUnderTheHourglass()
{
    QPointer<frmSplash> splash = new frmSplash;
    splash->load();
    splash->show();
    QVERIFY(platform::HourglassShown());
    QCOMPARE(QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape() : Qt::ArrowCursor,
             Qt::WaitCursor);
    QCOMPARE(TheState().Text.VersionText, std::string("Version 2.00"));
    QCOMPARE(TheState().Msg.TitleExit, std::string("Program Exit"));
    QCOMPARE(splash->Label2->text(), QStringLiteral("Model of Bioaccumulation\r\nin Complex Aquatic Trophnets"));
    QCOMPARE(splash->Label3->text(), QString::fromStdString(TheState().Text.NoticeText) + "\r\n" +
                                         QString::fromStdString(TheState().Text.VersionText));
    QCOMPARE(splash->Label4->text(), QStringLiteral("The Trophnet developers"));
    QVERIFY(!splash->Image1->pixmap().isNull());
    QVERIFY(splash->SplashTimer->isActive());
    QVERIFY(splash->SplashTimer->isSingleShot());
    QCOMPARE(splash->SplashTimer->interval(), 3000);
    QVERIFY(!splash->isModal());
    QCOMPARE(splash->size(), QSize(platform::TwipsToPixels(5550), platform::TwipsToPixels(3945)));
    delete splash;  // unloading before the timer fires gives the pointer back too
    QVERIFY(!platform::HourglassShown());
}

void tst_frmSplash::timerOpensTheMainWindowOnce()
{
    QPointer<frmSplash> splash = new frmSplash;
    // The three seconds run from the moment the screen is loaded, once.
    QVERIFY(!splash->SplashTimer->isActive());
    splash->load();
    splash->show();
    QVERIFY(splash->SplashTimer->isActive());
    QCOMPARE(splash->SplashTimer->interval(), 3000);
    QVERIFY(splash->SplashTimer->isSingleShot());
    const QImage icon = splash->Image1->pixmap().toImage();

    // Still waiting under the hourglass until the timer runs out.
    QCoreApplication::processEvents();
    QVERIFY(MainWindows().isEmpty());
    QVERIFY(platform::HourglassShown());

    // The timer runs out: its own signal, as its three seconds would send it.
    splash->SplashTimer->stop();
    QVERIFY(QMetaObject::invokeMethod(splash->SplashTimer, "timeout"));
    QCOMPARE(MainWindows().size(), 1);
    frmMain* main = MainWindows().first();
    QVERIFY(main->isVisible());
    QVERIFY(main->windowState() & Qt::WindowMaximized);
    QVERIFY(!platform::HourglassShown());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QTRY_VERIFY(splash.isNull());
    QCOMPARE(main->windowIcon().pixmap(icon.size()).toImage().convertToFormat(icon.format()), icon);
    QCOMPARE(main->cmdSimID->text(), QStringLiteral("Simulation ID"));

    // It never comes back: the screen and its timer are gone.
    QCoreApplication::processEvents();
    QCOMPARE(MainWindows().size(), 1);
}

void tst_frmSplash::missingIconStillStarts()
{
    QTemporaryDir empty;
    platform::SetProgramFolder(empty.path());
    QPointer<frmSplash> splash = new frmSplash;
    splash->load();
    QVERIFY(splash->Image1->pixmap().isNull());
    splash->SplashTimer_Timer();
    QTRY_VERIFY(splash.isNull());
    QCOMPARE(MainWindows().size(), 1);
    QVERIFY(!platform::HourglassShown());
}

QTEST_MAIN(tst_frmSplash)
#include "tst_frmsplash.moc"
