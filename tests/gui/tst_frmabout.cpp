// The About box: its texts, its icon, New Features over it, and Close.
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>
#include <QtTest>

#include "core/SimulationState.h"
#include "mainwin/frmAbout.h"
#include "mainwin/frmMain.h"
#include "platform/Modal.h"
#include "platform/Platform.h"
#include "platform/TestSeams.h"
#include "tests/common/WindowWarnings.h"

using namespace trophnet;

// Drives frmAbout either directly through load() or as a modal opened by frmMain's About button,
// with platform::ModalScript answering each modal window as it opens.
class tst_frmAbout : public QObject {
    Q_OBJECT
private slots:
    void init();

    void loadFillsTheTexts();
    void textsNameNoOneButTheProgram();
    void newFeaturesOpensOverTheAboutBox();
    void closeReturnsToAbout();
    void enterOnNewFeaturesOpensThem();
    void missingIconStillOpens();
};

void tst_frmAbout::init()
{
    // Any unexpected Qt warning fails the test. The program folder is set before InitGlobals
    // because the icon is looked up there, as missingIconStillOpens shows by pointing it at an
    // empty folder.
    windowtests::FailOnUnexpectedWarnings();
    ResetState();
    platform::SetProgramFolder(QStringLiteral(TROPHNET_PROGRAM_DIR));
    InitGlobals();
}

void tst_frmAbout::loadFillsTheTexts()
{
    frmAbout about;
    about.load();
    QCOMPARE(about.Label1->text(), QStringLiteral("Trophnet"));
    QCOMPARE(about.Label3->text(), QStringLiteral("Model of Bioaccumulation in Complex Aquatic Trophnets"));
    // Label7 must be the notice text and the version text joined by CR LF.
    QCOMPARE(about.Label7->text(), QString::fromStdString(TheState().Text.NoticeText) + "\r\n" +
                                       QString::fromStdString(TheState().Text.VersionText));
    // Label5 split on CR LF gives five lines, the first naming the developers and the fourth
    // blank.
    const QStringList maker = about.Label5->text().split("\r\n");
    QCOMPARE(maker.size(), 5);
    QCOMPARE(maker[0], QStringLiteral("The Trophnet developers"));
    QCOMPARE(maker[3], QString());
    const QStringList reference = about.Label4->text().split("\r\n");
    QCOMPARE(reference.size(), 5);
    QCOMPARE(reference[0], QStringLiteral("Based on the following publication:"));
    QCOMPARE(reference[1], QString());
    QVERIFY(reference.join(' ').contains(QStringLiteral("Calculations")));
    QVERIFY(!about.imgIcon->pixmap().isNull());
    QVERIFY(about.cmdClose->isDefault());
    // The dialog size is given in twips and converted, so the check holds at any screen
    // resolution.
    QCOMPARE(about.size(), QSize(platform::TwipsToPixels(5970), platform::TwipsToPixels(5715)));
}

void tst_frmAbout::textsNameNoOneButTheProgram()
{
    frmAbout about;
    about.load();
    // The three informational labels are scanned together for leftover bracket or marker
    // placeholders and for any web or mail address. Label5 must say outright that there is no
    // address.
    const QString all = about.Label4->text() + about.Label5->text() + about.Label7->text();
    // No placeholder left in, no address made up.
    QVERIFY(!all.contains(QRegularExpression(QStringLiteral("[\\[\\]<>{}]|TODO|TBD|XXX"))));
    QVERIFY(!all.contains(QRegularExpression(QStringLiteral("https?://|www\\.|@"))));
    QVERIFY(about.Label5->text().contains(QStringLiteral("address: none")));
}

void tst_frmAbout::newFeaturesOpensOverTheAboutBox()
{
    frmMain main;
    // An empty pixmap is enough here, since only the About button is used.
    main.load(QPixmap());
    main.show();
    platform::ModalScript windows;
    bool aboutOpenUnderneath = false;
    QWidget* viewerParent = nullptr;
    QString title, text;
    bool aboutStillOpen = false;
    // Handlers run in the order the windows open. Clicking New Features opens frmHelp, and its
    // handler then records whether its parent is the About box and still visible. The About
    // handler afterwards checks that it is still open and closes it.
    windows.expect(QStringLiteral("frmAbout"), [&](QDialog* d) {
        auto* about = static_cast<frmAbout*>(d);
        about->CmdNFeat->click();
        aboutStillOpen = about->isVisible();
        about->cmdClose->click();
    });
    windows.expect(QStringLiteral("frmHelp"), [&](QDialog* d) {
        viewerParent = d->parentWidget();
        aboutOpenUnderneath = viewerParent && viewerParent->objectName() == "frmAbout" && viewerParent->isVisible();
        title = d->findChild<QLabel*>(QStringLiteral("lblTitle"))->text();
        text = d->findChild<QTextEdit*>(QStringLiteral("rtbHelp"))->toPlainText();
        d->findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
    });
    main.cmdAbout->click();
    // ok() says whether the scripted windows appeared as expected, and failures() supplies the
    // reason shown when they did not.
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QVERIFY(aboutOpenUnderneath);
    QVERIFY(aboutStillOpen);
    QCOMPARE(title, QStringLiteral("New Features"));
    // The help text must not hold the fallback wording, which means the New Features document was
    // really read.
    QVERIFY(!text.contains(QStringLiteral("could not be read")));
}

void tst_frmAbout::closeReturnsToAbout()
{
    frmMain main;
    main.load(QPixmap());
    main.show();
    // The main window must be active and cmdAbout focused before the click, so the final check
    // shows that the focus came back to cmdAbout once Return closed the About box through its
    // default Close button.
    QApplication::setActiveWindow(&main);
    QVERIFY(QTest::qWaitForWindowActive(&main));
    main.cmdAbout->setFocus();
    platform::ModalScript windows;
    windows.expect(QStringLiteral("frmAbout"), [](QDialog* d) { QTest::keyClick(d, Qt::Key_Return); });
    main.cmdAbout->click();
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QCOMPARE(main.focusWidget(), main.cmdAbout);
}

void tst_frmAbout::enterOnNewFeaturesOpensThem()
{
    frmMain main;
    main.load(QPixmap());
    main.show();
    platform::ModalScript windows;
    bool aboutStillOpen = false;
    windows.expect(QStringLiteral("frmAbout"), [&](QDialog* d) {
        auto* about = static_cast<frmAbout*>(d);
        // With the focus on New Features, Return opens the help viewer even though cmdClose is the
        // default button, and the About box stays visible behind it.
        about->CmdNFeat->setFocus();
        QTest::keyClick(about->CmdNFeat, Qt::Key_Return);
        aboutStillOpen = about->isVisible();
        // With the focus away from the button, Enter is Close again.
        about->cmdClose->setFocus();
        QTest::keyClick(about->cmdClose, Qt::Key_Return);
    });
    windows.expect(QStringLiteral("frmHelp"), [](QDialog* d) {
        d->findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
    });
    main.cmdAbout->click();
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QVERIFY(aboutStillOpen);
}

void tst_frmAbout::missingIconStillOpens()
{
    // An empty temporary folder has no icon file, so the pixmap stays null while load still fills
    // the texts.
    QTemporaryDir empty;
    platform::SetProgramFolder(empty.path());
    frmAbout about;
    about.load();
    QVERIFY(about.imgIcon->pixmap().isNull());
    QCOMPARE(about.Label1->text(), QStringLiteral("Trophnet"));
}

QTEST_MAIN(tst_frmAbout)
#include "tst_frmabout.moc"
