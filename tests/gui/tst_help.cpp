// Help: every topic a Help button names finds its document in the built
// program's help folder, whatever the letter case and slashes of its path,
// and shows in its viewer with its title; the viewers close by Close, Enter
// and Escape; a missing document still opens the viewer.
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>
#include <QtTest>

#include "core/SimulationState.h"
#include "dialogs/frmHelp.h"
#include "dialogs/frmHelp2.h"
#include "platform/Platform.h"
#include "platform/RtfReader.h"
#include "platform/TestSeams.h"

namespace {

QString CloseButtonOf(const QString& viewer) { return viewer == "frmHelp" ? "cmdClose" : "Command1"; }

}  // namespace

class tst_Help : public QObject {
    Q_OBJECT
private slots:
    void init();

    void everyTopicShowsItsDocument_data();
    void everyTopicShowsItsDocument();
    void spellingsOfOneDocumentFindTheSameFile();
    void oneViewerServesTopicsOneAfterAnother();
    void viewersCloseByEnterAndEscape_data();
    void viewersCloseByEnterAndEscape();
    void missingDocumentStillOpensTheViewer();
    void viewerSizes();
};

void tst_Help::init()
{
    trophnet::ResetState();
    platform::SetProgramFolder(QStringLiteral(TROPHNET_PROGRAM_DIR));
    trophnet::InitGlobals();
}

void tst_Help::everyTopicShowsItsDocument_data()
{
    QTest::addColumn<QString>("viewer");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("stored");  // the path as the calling window writes it
    const char* topics[][4] = {
        {"frmMain", "frmHelp", "Help - Main", "\\HelpFile\\General.rtf"},
        {"frmSimID", "frmHelp2", "Help - Simulation ID", "\\HelpFile\\SimID.rtf"},
        {"frmAbout", "frmHelp", "New Features", "\\HelpFile\\NewFeats.rtf"},
        {"frmChemProp", "frmHelp", "Help - Chemical Properties", "\\HelpFile\\ChemProp.rtf"},
        {"frmEnviroProp", "frmHelp", "Help - Environmental Properties", "\\HelpFile\\envprop.rtf"},
        {"frmEnviroConc", "frmHelp", "Help - Environmental Concentrations", "\\HelpFile\\EnvConc.rtf"},
        {"frmNewChem", "frmHelp", "Help - New Chemical", "\\HelpFile\\NewChem.rtf"},
        {"frmNewEnv", "frmHelp", "Help - New Environment", "\\HelpFile\\NewEnv.rtf"},
        {"frmConfirmChem", "frmHelp", "Help - Confirm Chemical Change", "\\HelpFile\\DBOps.rtf"},
        {"frmConfirmEnv", "frmHelp", "Help - Confirm Environmental Change", "\\HelpFile\\DBOps.rtf"},
        {"frmDBMessChem", "frmHelp", "Help - Database Message (Save)", "\\HelpFile\\DBMessS.rtf"},
        {"frmDBMessEnv", "frmHelp", "Help - Database Message (Save)", "\\HelpFile\\DBMessS.rtf"},
        {"frmOrgProp", "frmHelp", "Help - Food Web Properties", "\\HelpFile\\OrgProp.rtf"},
        {"frmNewOrg", "frmHelp", "Help - New Trophnet", "\\HelpFile\\Neworg.rtf"},
        {"frmConfirmOrg", "frmHelp", "Help - Confirm Food Web Change", "\\HelpFile\\DBOps.rtf"},
        {"frmDBMessOrg", "frmHelp", "Help - Database Message (Save)", "\\HelpFile\\DBMessS.rtf"},
        {"frmChemEnviroPara", "frmHelp2", "Help - Abiotic Parameters", "\\HelpFile\\ChemPara.rtf"},
        {"frmOrgPara", "frmHelp2", "Help - Organism Parameters", "\\HelpFile\\OrgPara.rtf"},
        {"frmResults", "frmHelp", "Help - Food Web Results", "\\HelpFile\\Results.rtf"},
        {"frmDiagram", "frmHelp2", "Help - Diagram", "\\HelpFile\\Diag.rtf"},
        {"frmChart", "frmHelp2", "Help - Charts", "\\HelpFile\\charts.rtf"},
        {"frmPrint", "frmHelp", "Help - Print Simulation", "\\HelpFile\\Print.rtf"},
    };
    for (const auto& t : topics)
        QTest::newRow(t[0]) << QString(t[1]) << QString(t[2]) << QString(t[3]);
}

void tst_Help::everyTopicShowsItsDocument()
{
    QFETCH(QString, viewer);
    QFETCH(QString, title);
    QFETCH(QString, stored);

    const QString path = platform::ResolvePath(stored);
    QVERIFY2(QFileInfo(path).isFile(), qPrintable(path));
    QTextDocument expected;
    QVERIFY2(platform::LoadRtfFile(path, &expected), qPrintable(path));
    QVERIFY(expected.toPlainText().trimmed().size() > 200);

    platform::ModalScript windows;
    QString shownTitle, shownText;
    windows.expect(viewer, [&](QDialog* d) {
        shownTitle = d->findChild<QLabel*>(QStringLiteral("lblTitle"))->text();
        shownText = d->findChild<QTextEdit*>(QStringLiteral("rtbHelp"))->toPlainText();
        d->findChild<QPushButton*>(CloseButtonOf(viewer))->click();
    });
    trophnet::ShowHelpTopic(title, stored, viewer == "frmHelp2");
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QCOMPARE(shownTitle, title);
    QCOMPARE(shownText, expected.toPlainText());
}

void tst_Help::spellingsOfOneDocumentFindTheSameFile()
{
    const QString a = platform::ResolvePath(QStringLiteral("\\helpfile\\DBOps.rtf"));
    QVERIFY(QFileInfo(a).isFile());
    QCOMPARE(platform::ResolvePath(QStringLiteral("\\HelpFile\\DbOps.rtf")), a);
    QCOMPARE(platform::ResolvePath(QStringLiteral("\\HelpFile\\DBOps.rtf")), a);
    QCOMPARE(platform::ResolvePath(QStringLiteral("/HELPFILE/dbops.RTF")), a);
}

void tst_Help::oneViewerServesTopicsOneAfterAnother()
{
    QStringList titles, firstLines;
    platform::ModalScript windows;
    for (int i = 0; i < 2; ++i)
        windows.expect(QStringLiteral("frmHelp"), [&](QDialog* d) {
            titles << d->findChild<QLabel*>(QStringLiteral("lblTitle"))->text();
            firstLines << d->findChild<QTextEdit*>(QStringLiteral("rtbHelp"))->toPlainText().section('\n', 0, 0);
            d->findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
        });
    trophnet::ShowHelpTopic(QStringLiteral("Help - Main"), QStringLiteral("\\HelpFile\\General.rtf"));
    trophnet::ShowHelpTopic(QStringLiteral("Help - Chemical Properties"), QStringLiteral("\\HelpFile\\ChemProp.rtf"));
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QCOMPARE(titles, (QStringList{"Help - Main", "Help - Chemical Properties"}));
    QVERIFY(firstLines[0] != firstLines[1]);
}

void tst_Help::viewersCloseByEnterAndEscape_data()
{
    QTest::addColumn<bool>("small");
    QTest::addColumn<int>("key");
    QTest::newRow("frmHelp Enter") << false << int(Qt::Key_Return);
    QTest::newRow("frmHelp Escape") << false << int(Qt::Key_Escape);
    QTest::newRow("frmHelp2 Enter") << true << int(Qt::Key_Return);
    QTest::newRow("frmHelp2 Escape") << true << int(Qt::Key_Escape);
}

void tst_Help::viewersCloseByEnterAndEscape()
{
    QFETCH(bool, small);
    QFETCH(int, key);
    platform::ModalScript windows;
    QString focus;
    windows.expect(small ? "frmHelp2" : "frmHelp", [&](QDialog* d) {
        // The key goes where the user's key goes: to the widget that has the focus.
        QWidget* w = QApplication::focusWidget();
        focus = w ? w->objectName() : QString();
        QTest::keyClick(w ? w : d, Qt::Key(key));
    });
    trophnet::ShowHelpTopic(QStringLiteral("Help - Main"), QStringLiteral("\\HelpFile\\General.rtf"), small);
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QCOMPARE(focus, QStringLiteral("rtbHelp"));
}

void tst_Help::missingDocumentStillOpensTheViewer()
{
    QTemporaryDir empty;
    platform::SetProgramFolder(empty.path());
    platform::ModalScript windows;
    QString text;
    windows.expect(QStringLiteral("frmHelp"), [&](QDialog* d) {
        text = d->findChild<QTextEdit*>(QStringLiteral("rtbHelp"))->toPlainText();
        d->findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
    });
    trophnet::ShowHelpTopic(QStringLiteral("Help - Main"), QStringLiteral("\\HelpFile\\General.rtf"));
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QVERIFY2(text.contains(QStringLiteral("General.rtf")), qPrintable(text));
}

void tst_Help::viewerSizes()
{
    trophnet::frmHelp big;
    big.load();
    QCOMPARE(big.size(), QSize(platform::TwipsToPixels(8910), platform::TwipsToPixels(5865)));
    QCOMPARE(big.rtbHelp->size(), QSize(platform::TwipsToPixels(8910), platform::TwipsToPixels(5010)));
    QCOMPARE(big.lblTitle->height(), platform::TwipsToPixels(255));
    QCOMPARE(big.cmdClose->text(), QStringLiteral("C&lose"));
    QVERIFY(big.cmdClose->isDefault());
    QVERIFY(big.rtbHelp->isReadOnly());
    trophnet::frmHelp2 small;
    small.load();
    QCOMPARE(small.size(), QSize(platform::TwipsToPixels(6405), platform::TwipsToPixels(4710)));
    QCOMPARE(small.rtbHelp->size(), QSize(platform::TwipsToPixels(6400), platform::TwipsToPixels(3855)));
    QCOMPARE(small.Command1->text(), QStringLiteral("C&lose"));
    QVERIFY(small.Command1->isDefault());
}

QTEST_MAIN(tst_Help)
#include "tst_help.moc"
