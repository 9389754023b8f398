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
    QCOMPARE(splash->size(), QSize(platform::Twips(5550), platform::Twips(3945)));
    delete splash;  // unloading before the timer fires gives the pointer back too
    QVERIFY(!platform::HourglassShown());
}

void tst_frmSplash::timerOpensTheMainWindowOnce()
{
    // The three seconds run from the moment the screen is loaded.
    QElapsedTimer clock;
    clock.start();
    QPointer<frmSplash> splash = new frmSplash;
    qint64 firedAt = -1;
    connect(splash->SplashTimer, &QTimer::timeout, this, [&] { firedAt = clock.elapsed(); });
    splash->load();
    splash->show();
    const QImage icon = splash->Image1->pixmap().toImage();

    // Still waiting under the hourglass before the three seconds are up.
    QTest::qWait(2500);
    if (clock.elapsed() < 3000) {
        QVERIFY(MainWindows().isEmpty());
        QVERIFY(platform::HourglassShown());
    }

    QTRY_COMPARE_WITH_TIMEOUT(MainWindows().size(), 1, 2000);
    QVERIFY2(firedAt >= 3000, qPrintable(QString::number(firedAt)));
    frmMain* main = MainWindows().first();
    QVERIFY(main->isVisible());
    QVERIFY(main->windowState() & Qt::WindowMaximized);
    QVERIFY(!platform::HourglassShown());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QTRY_VERIFY(splash.isNull());
    QCOMPARE(main->windowIcon().pixmap(icon.size()).toImage().convertToFormat(icon.format()), icon);
    QCOMPARE(main->cmdSimID->text(), QStringLiteral("Simulation ID"));

    // It never comes back.
    QTest::qWait(3500);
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
