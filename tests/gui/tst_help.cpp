// Help: each window's own Help button opens its topic, with its title and
// its document from the built program's help folder, in its viewer;
// whatever the letter case and slashes of a path, one document is found;
// the viewers close by Close, Enter and Escape; a missing document still
// opens the viewer.
#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>
#include <QtTest>
#include <memory>

#include "chemenv/frmChemProp.h"
#include "chemenv/frmConfirmChem.h"
#include "chemenv/frmConfirmEnv.h"
#include "chemenv/frmDBMessChem.h"
#include "chemenv/frmDBMessEnv.h"
#include "chemenv/frmEnviroConc.h"
#include "chemenv/frmEnviroProp.h"
#include "chemenv/frmNewChem.h"
#include "chemenv/frmNewEnv.h"
#include "core/SimulationState.h"
#include "dialogs/frmHelp.h"
#include "dialogs/frmHelp2.h"
#include "display/frmChart.h"
#include "display/frmChemEnviroPara.h"
#include "display/frmDiagram.h"
#include "display/frmOrgPara.h"
#include "display/frmResults.h"
#include "mainwin/frmAbout.h"
#include "mainwin/frmMain.h"
#include "mainwin/frmSimID.h"
#include "platform/Platform.h"
#include "platform/RtfReader.h"
#include "platform/TestSeams.h"
#include "reports/frmPrint.h"
#include "tests/common/DialogTesting.h"
#include "tests/common/ResultsStates.h"
#include "tests/gui/tst_frmorg_fixture.h"
#include "web/WebLibrary.h"
#include "web/frmConfirmOrg.h"
#include "web/frmDBMessOrg.h"
#include "web/frmNewOrg.h"
#include "web/frmOrgProp.h"

namespace {

// The large viewer's close button is cmdClose; frmHelp2's is Command1 (see viewerSizes).
QString CloseButtonOf(const QString& viewer) { return viewer == "frmHelp" ? "cmdClose" : "Command1"; }

using namespace trophnet;

// What a window needs around it: the main window as the input dialogs see
// it, the editors the library dialogs belong to, the food web window of the
// food web dialogs; and the window itself, loaded and shown.
struct Scene {
    // Stands in for the main window that the input dialogs are built with.
    dialogtesting::StepHostStub host{5};
    webtesting::FakeWebWindow web;
    // Replaced on each editorOf call. It is declared before window, so a dialog built on it is
    // destroyed before it.
    std::unique_ptr<LibraryEditor> editor;
    // Members are destroyed in reverse order: main first, then window, then editor, web and host.
    // So each window goes before the objects it was built with.
    std::unique_ptr<platform::VbDialog> window;
    std::unique_ptr<frmMain> main;

    // Builds W from the forwarded arguments, loads it before showing it, and returns a plain
    // pointer while the Scene keeps ownership.
    template <typename W, typename... Args>
    QWidget* open(Args&&... args)
    {
        window = std::make_unique<W>(std::forward<Args>(args)...);
        window->load();
        window->show();
        return window.get();
    }
    // The chemical or the environment editor, for its dialogs.
    LibraryEditor& editorOf(bool chem)
    {
        // Builds the chemical or the environment editor around the host with no parent. A second
        // call replaces the first editor.
        if (chem)
            editor = std::make_unique<frmChemProp>(host, nullptr);
        else
            editor = std::make_unique<frmEnviroProp>(host, nullptr);
        editor->load();
        editor->show();
        // Set once the editor is shown, before the caller builds a dialog on the editor.
        TheState().Edit.DbOperation = DbAdd;
        return *editor;
    }
};

// A copy of the built program's Data/, HelpFile/ and Images/ folders as the
// program folder, so that what the windows read at opening stays theirs.
class ProgramCopy : public dialogtesting::TempProgramFolder {
public:
    // Only the files at the top of each folder are copied, because entryList with QDir::Files
    // skips subfolders. enter() runs only after all three folders are filled.
    ProgramCopy()
    {
        const QDir built(QStringLiteral(TROPHNET_PROGRAM_DIR));
        const QDir root = folder();
        for (const char* name : {"Data", "HelpFile", "Images"}) {
            const QString sub = QLatin1String(name);
            root.mkpath(sub);
            const QDir from(built.filePath(sub));
            for (const QString& f : from.entryList(QDir::Files))
                QFile::copy(from.filePath(f), root.filePath(sub + QLatin1Char('/') + f));
        }
        enter();
    }
    QString file(const char* path) const { return folder().filePath(QLatin1String(path)); }

private:
    // The root is the parent of the path data() gives for an empty name. file() joins a relative
    // path such as "HelpFile/SimID.rtf" onto that root.
    QDir folder() const
    {
        QDir root(data(QString()));
        root.cdUp();
        return root;
    }
};

// A computed simulation, for the windows that show results.
bool Computed() { return resultsstates::FillComputed(TheState(), 2); }

// Each window with a Help button: the button, the viewer it opens, the
// title and the document (its path in the program's folder) the user must
// see; and how the window is opened.
struct WindowHelp {
    // Object name of the window; the test checks it against the window that open returns.
    const char* window;
    // Object name of the Help button inside that window.
    const char* button;
    // Object name of the viewer the script waits for: frmHelp or frmHelp2.
    const char* viewer;
    // Title the viewer's lblTitle must show.
    const char* title;
    // Path relative to the program folder copy; the viewer's text must equal this document read
    // with the RTF reader.
    const char* document;
    // Builds the window inside the Scene. The results windows return nullptr when Computed fails,
    // and the test stops on that.
    QWidget* (*open)(Scene&);
};

// One row per window with a Help button. The three confirmation dialogs share DBOps.rtf, and the
// three save messages share DBMessS.rtf.
const WindowHelp kWindows[] = {
    {"frmMain", "cmdHelp", "frmHelp", "Help - Main", "HelpFile/General.rtf",
     [](Scene& s) -> QWidget* {
         // The main window is built by hand rather than through open, because it is held in main
         // and its load takes a pixmap.
         s.main = std::make_unique<frmMain>();
         s.main->load(QPixmap());
         s.main->show();
         return s.main.get();
     }},
    {"frmSimID", "cmdHelp", "frmHelp2", "Help - Simulation ID", "HelpFile/SimID.rtf",
     [](Scene& s) { return s.open<frmSimID>(s.host); }},
    {"frmAbout", "CmdNFeat", "frmHelp", "New Features", "HelpFile/NewFeats.rtf",
     [](Scene& s) { return s.open<frmAbout>(); }},
    {"frmChemProp", "cmdHelp", "frmHelp", "Help - Chemical Properties", "HelpFile/ChemProp.rtf",
     [](Scene& s) { return s.open<frmChemProp>(s.host, nullptr); }},
    {"frmEnviroProp", "cmdHelp", "frmHelp", "Help - Environmental Properties", "HelpFile/envprop.rtf",
     [](Scene& s) { return s.open<frmEnviroProp>(s.host, nullptr); }},
    {"frmEnviroConc", "cmdHelp", "frmHelp", "Help - Environmental Concentrations", "HelpFile/EnvConc.rtf",
     [](Scene& s) { return s.open<frmEnviroConc>(s.host); }},
    {"frmNewChem", "cmdHelp", "frmHelp", "Help - New Chemical", "HelpFile/NewChem.rtf",
     [](Scene& s) { return s.open<frmNewChem>(s.editorOf(true)); }},
    {"frmNewEnv", "cmdHelp", "frmHelp", "Help - New Environment", "HelpFile/NewEnv.rtf",
     [](Scene& s) { return s.open<frmNewEnv>(s.editorOf(false)); }},
    {"frmConfirmChem", "cmdHelp", "frmHelp", "Help - Confirm Chemical Change", "HelpFile/DBOps.rtf",
     [](Scene& s) { return s.open<frmConfirmChem>(s.editorOf(true)); }},
    {"frmConfirmEnv", "cmdHelp", "frmHelp", "Help - Confirm Environmental Change", "HelpFile/DBOps.rtf",
     [](Scene& s) { return s.open<frmConfirmEnv>(s.editorOf(false)); }},
    {"frmDBMessChem", "cmdHelp", "frmHelp", "Help - Database Message (Save)", "HelpFile/DBMessS.rtf",
     [](Scene& s) { return s.open<frmDBMessChem>(s.editorOf(true)); }},
    {"frmDBMessEnv", "cmdHelp", "frmHelp", "Help - Database Message (Save)", "HelpFile/DBMessS.rtf",
     [](Scene& s) { return s.open<frmDBMessEnv>(s.editorOf(false)); }},
    {"frmOrgProp", "cmdHelp", "frmHelp", "Help - Food Web Properties", "HelpFile/OrgProp.rtf",
     [](Scene& s) { return s.open<frmOrgProp>(s.host); }},
    {"frmNewOrg", "cmdHelp", "frmHelp", "Help - New Trophnet", "HelpFile/Neworg.rtf",
     [](Scene& s) { return s.open<frmNewOrg>(s.web); }},
    {"frmConfirmOrg", "cmdHelp", "frmHelp", "Help - Confirm Food Web Change", "HelpFile/DBOps.rtf",
     [](Scene& s) { return s.open<frmConfirmOrg>(s.web); }},
    {"frmDBMessOrg", "cmdHelp", "frmHelp", "Help - Database Message (Save)", "HelpFile/DBMessS.rtf",
     [](Scene& s) { return s.open<frmDBMessOrg>(s.web); }},
    {"frmChemEnviroPara", "cmdHelp", "frmHelp2", "Help - Abiotic Parameters", "HelpFile/ChemPara.rtf",
     [](Scene& s) { return Computed() ? s.open<frmChemEnviroPara>() : nullptr; }},
    {"frmOrgPara", "cmdHelp", "frmHelp2", "Help - Organism Parameters", "HelpFile/OrgPara.rtf",
     [](Scene& s) { return Computed() ? s.open<frmOrgPara>() : nullptr; }},
    {"frmResults", "cmdHelp", "frmHelp", "Help - Food Web Results", "HelpFile/Results.rtf",
     [](Scene& s) { return Computed() ? s.open<frmResults>() : nullptr; }},
    {"frmDiagram", "Command1", "frmHelp2", "Help - Diagram", "HelpFile/Diag.rtf",
     [](Scene& s) { return Computed() ? s.open<frmDiagram>() : nullptr; }},
    {"frmChart", "cmdHelp", "frmHelp2", "Help - Charts", "HelpFile/charts.rtf",
     [](Scene& s) { return Computed() ? s.open<frmChart>() : nullptr; }},
    {"frmPrint", "cmdPS_Help", "frmHelp", "Help - Print Simulation", "HelpFile/Print.rtf",
     [](Scene& s) { return s.open<frmPrint>(); }},
};

}  // namespace

// Tests the help viewers: each window's Help button, path lookup, reuse of one viewer, closing
// keys, a missing document and the viewers' sizes.
class tst_Help : public QObject {
    Q_OBJECT
private slots:
    void init();

    void everyWindowsHelpShowsItsDocument_data();
    void everyWindowsHelpShowsItsDocument();
    void spellingsOfOneDocumentFindTheSameFile();
    void oneViewerServesTopicsOneAfterAnother();
    void viewersCloseByEnterAndEscape_data();
    void viewersCloseByEnterAndEscape();
    void missingDocumentStillOpensTheViewer();
    void viewerSizes();
};

void tst_Help::init()
{
    dialogtesting::FailOnUnexpectedWarnings();
    trophnet::ResetState();
    // Each test starts from the built program's folder; the tests that need another folder (a copy
    // or an empty temporary one) change it after this.
    platform::SetProgramFolder(QStringLiteral(TROPHNET_PROGRAM_DIR));
    trophnet::InitGlobals();
}

// Rows are named after the window and carry an index into kWindows, since a row cannot hold the
// table's function pointer directly.
void tst_Help::everyWindowsHelpShowsItsDocument_data()
{
    QTest::addColumn<int>("row");
    for (size_t i = 0; i < std::size(kWindows); ++i)
        QTest::newRow(kWindows[i].window) << int(i);
}

// The window's own button, pressed: whatever title and file the window
// hands over, the viewer must show the title and the document the user is
// meant to read.
void tst_Help::everyWindowsHelpShowsItsDocument()
{
    QFETCH(int, row);
    const WindowHelp& h = kWindows[row];
    const QString viewer = QLatin1String(h.viewer);

    // Each row reads from its own fresh copy, so no row sees files another row changed.
    ProgramCopy folder;
    const QString path = folder.file(h.document);
    QTextDocument expected;
    QVERIFY2(platform::LoadRtfFile(path, &expected), qPrintable(path));
    // More than 200 characters of text are required, so an empty or unreadable document cannot
    // pass by matching an equally empty viewer.
    QVERIFY(expected.toPlainText().trimmed().size() > 200);

    Scene scene;
    QWidget* window = h.open(scene);
    QVERIFY(window);
    // Guards against a table row that opens a different window than the one it names.
    QCOMPARE(window->objectName(), QLatin1String(h.window));
    auto* button = window->findChild<QAbstractButton*>(QLatin1String(h.button));
    QVERIFY2(button, h.button);

    platform::ModalScript windows;
    QString shownTitle, shownText;
    // Runs while the viewer is modal: it records the title and the plain text, then closes the
    // viewer with that viewer's own close button.
    windows.expect(viewer, [&](QDialog* d) {
        shownTitle = d->findChild<QLabel*>(QStringLiteral("lblTitle"))->text();
        shownText = d->findChild<QTextEdit*>(QStringLiteral("rtbHelp"))->toPlainText();
        d->findChild<QPushButton*>(CloseButtonOf(viewer))->click();
    });
    button->click();
    // Fails when the viewer never opened, or when a different one opened.
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QCOMPARE(shownTitle, QLatin1String(h.title));
    QCOMPARE(shownText, expected.toPlainText());
    // The window that asked for help must still be open after its viewer closes.
    QVERIFY(window->isVisible());
}

// Four spellings that differ in letter case and slash direction must give one identical path. The
// first must be an existing file, so that the comparisons never run between empty results.
void tst_Help::spellingsOfOneDocumentFindTheSameFile()
{
    const QString a = platform::ResolvePath(QStringLiteral("\\helpfile\\DBOps.rtf"));
    QVERIFY(QFileInfo(a).isFile());
    QCOMPARE(platform::ResolvePath(QStringLiteral("\\HelpFile\\DbOps.rtf")), a);
    QCOMPARE(platform::ResolvePath(QStringLiteral("\\HelpFile\\DBOps.rtf")), a);
    QCOMPARE(platform::ResolvePath(QStringLiteral("/HELPFILE/dbops.RTF")), a);
}

// Two entries for frmHelp are queued and used in order, one for each ShowHelpTopic call.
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
    // Different first lines show that the second topic's document replaced the first one's.
    QVERIFY(firstLines[0] != firstLines[1]);
}

void tst_Help::viewersCloseByEnterAndEscape_data()
{
    // true selects frmHelp2, the viewer that ShowHelpTopic opens when its third argument is true.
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
    // Runs while the viewer is modal; it must be closed by the key alone.
    windows.expect(small ? "frmHelp2" : "frmHelp", [&](QDialog* d) {
        // The key goes where the user's key goes: to the widget that has the focus.
        QWidget* w = QApplication::focusWidget();
        focus = w ? w->objectName() : QString();
        QTest::keyClick(w ? w : d, Qt::Key(key));
    });
    trophnet::ShowHelpTopic(QStringLiteral("Help - Main"), QStringLiteral("\\HelpFile\\General.rtf"), small);
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    // The text box, not a button, must hold the focus on opening, so the check shows that Enter
    // and Escape close the viewer from there.
    QCOMPARE(focus, QStringLiteral("rtbHelp"));
}

void tst_Help::missingDocumentStillOpensTheViewer()
{
    // An empty program folder holds no help documents at all.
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
    // The viewer opens anyway, and its text names the file that could not be read.
    QVERIFY2(text.contains(QStringLiteral("General.rtf")), qPrintable(text));
}

// Both viewers are checked in twips through the platform's conversion: the large one's text box is
// as wide as the window (8910), the small one's is 5 twips narrower.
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

// Builds the test program's main(), which runs every private slot with init before each one.
QTEST_MAIN(tst_Help)
#include "tst_help.moc"
