// The food web confirmation dialog: its texts by operation, the web shown
// through the value formatter, and what OK and Cancel do to the library
// and to the food web window.
#include <QtTest>

#include <QLabel>
#include <QPushButton>

#include <QDirIterator>
#include <optional>

#include "core/AtomicFile.h"
#include "core/SimulationState.h"
#include "platform/MessageBox.h"
#include "platform/TestSeams.h"
#include "tests/common/ScratchMount.h"
#include "tests/common/Skip.h"
#include "tst_frmorg_fixture.h"
#include "web/frmConfirmOrg.h"

using namespace webtesting;
using trophnet::frmConfirmOrg;

namespace {

// Expected message texts go through the same platform::DisplayText conversion as the dialog's
// labels, so the comparisons hold whatever that conversion does to quotes or line endings.
QString Shown(const char* text) { return platform::DisplayText(text); }

// Every file of a folder, hidden ones too, with its bytes.
QMap<QString, QByteArray> Files(const QString& folder)
{
    QMap<QString, QByteArray> files;
    // Hidden is included so that a dot-file left behind by a failed write still shows up as a
    // difference. Subdirectories is not set, so only the folder's top level is read.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QString p = it.next();
        QFile f(p);
        // A file that cannot be opened keeps its name in the map with marker bytes instead of
        // being dropped. Keys are bare file names, not paths.
        files.insert(it.fileName(), f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>"));
    }
    return files;
}

trophnet::WebInput ShownWeb()
{
    trophnet::WebInput w = SimpleWeb(4);
    w.WebName = "Shown Web";
    w.DietMatrix[trophnet::Cell(0, 1)] = 0.5f;
    w.DietMatrix[trophnet::Cell(2, 1)] = 0.5f;
    w.MetHalf[1] = static_cast<float>(1E+11);
    w.OrgVol[2] = 250000;
    return w;
}

}  // namespace

class tst_frmConfirmOrg : public QObject {
    Q_OBJECT

private slots:
    // Each test function, and each data row of it, gets a fresh scripted user that is finished
    // again in cleanup.
    void init() { user_.start(); }
    void cleanup() { user_.finish(); }
    // The message titles that the data tables name.
    void initTestCase() { trophnet::InitGlobals(); }

    // One row per database operation, giving the expected title, OK caption and the two message
    // lines.
    void textsByOperation_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        // Add, delete and change texts end in "\r\n"; the revert and discard texts have no line
        // ending.
        QTest::newRow("add") << int(trophnet::DbAdd) << "Add Food Web" << "Add"
                             << Shown("The following addition will be made to your Trophnet database\r\n")
                             << Shown("Please check your entries then select \"Add\" to continue of \"Cancel\".\r\n");
        QTest::newRow("delete") << int(trophnet::DbDelete) << "Delete Food Web" << "Delete"
                                << Shown("The Following Deletion will be made from your Trophnet database\r\n")
                                << Shown("Please check your entries and then select \"Delete\" to continue or "
                                         "\"Cancel\".\r\n");
        QTest::newRow("change") << int(trophnet::DbChange) << "Change Food Web" << "Change"
                                << Shown("The following change will be made to you Trophnet database\r\n")
                                << Shown("Please check your entries and then select \"Change\" to continue or "
                                         "\"Cancel\".\r\n");
        // Revert and discard share one set of texts. Both read as a deletion from the current
        // simulation and use a "Delete" button.
        for (int op : {trophnet::DbRevert, trophnet::DbDiscard})
            QTest::newRow(op == trophnet::DbRevert ? "revert" : "discard")
                << op << "Delete Food Web" << "Delete"
                << Shown("The following deletion will be made from the current simulation")
                << Shown("Please check your entries and then select \"Delete\" to continue or \"Cancel\".");
    }
    void textsByOperation()
    {
        QFETCH(int, operation);
        QFETCH(QString, title);
        QFETCH(QString, button);
        QFETCH(QString, first);
        QFETCH(QString, second);
        LibraryFolder lib;
        // The web and the operation are set before the dialog is built because load() reads them
        // from the shared state.
        trophnet::TheState().Web = ShownWeb();
        trophnet::TheState().Edit.DbOperation = operation;
        FakeWebWindow window;
        // The count "4" matches the four organisms of ShownWeb.
        window.count = "4";
        frmConfirmOrg d(window);
        d.load();
        QCOMPARE(d.lblTitle->text(), title);
        QCOMPARE(d.cmdOK->text(), button);
        QCOMPARE(d.lblMsg->text(), first);
        QCOMPARE(d.lblMsg2->text(), second);
        QCOMPARE(d.cmdCancel->text(), QStringLiteral("&Cancel"));
        QCOMPARE(d.Label13->text(), QStringLiteral("Food Web Name"));
        QCOMPARE(d.Label12->text(), QStringLiteral("Number of Organisms"));
        // The dialog must have loaded an image into Image1.
        QVERIFY(d.Image1->pixmap().isNull() == false);
    }

    void showsTheWebThroughFormatValue_data()
    {
        QTest::addColumn<QString>("countText");
        QTest::addColumn<int>("shown");
        QTest::newRow("count 3") << "3" << 3;
        // The count label keeps the typed text, while the organism count is its whole part: "4.5"
        // shows as typed and gives 4.
        QTest::newRow("count typed as 4.5: shown as typed, four organisms") << "4.5" << 4;
    }
    void showsTheWebThroughFormatValue()
    {
        QFETCH(QString, countText);
        QFETCH(int, shown);
        LibraryFolder lib;
        trophnet::TheState().Web = ShownWeb();
        trophnet::TheState().Edit.DbOperation = trophnet::DbAdd;
        FakeWebWindow window;
        window.count = countText.toStdString();
        frmConfirmOrg d(window);
        d.load();
        d.show();
        QCOMPARE(d.lblWebName->text(), QStringLiteral("Shown Web"));
        // The count label shows countText unchanged, but the state's OrgCount and the library
        // buffers' FormOrgCount both take the whole number. For example, "4.5" gives 4 in both.
        QCOMPARE(d.lblOrgCount->text(), countText);
        QCOMPARE(int(trophnet::TheState().Web.OrgCount), shown);
        QCOMPARE(int(window.library()->buffers().FormOrgCount), shown);
        QCOMPARE(d.SSTab1->currentIndex(), 0);
        // There is one tab more than there are organisms, the matrix tab at index 0. Three
        // organisms give four tabs.
        QCOMPARE(d.SSTab1->visibleCount(), shown + 1);
        QCOMPARE(d.SSTab1->tabsPerRow(), 5);
        // The diet matrix is a fixed 9 by 9 grid of labels, and only its top-left shown-by-shown
        // block is visible. With three organisms, rows and columns 0 to 2 show.
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c)
                QCOMPARE(d.lblOrg[static_cast<size_t>(r)][static_cast<size_t>(c)]->isVisible(), r < shown && c < shown);
        // The diet-percent headings stop at the last organism: index shown - 1 is visible and
        // index shown is hidden.
        QCOMPARE(d.heads.dietper1[static_cast<size_t>(shown - 1)]->isVisible(), true);
        QCOMPARE(d.heads.dietper1[static_cast<size_t>(shown)]->isVisible(), false);
        // Row array K is prey K, its element i predator i + 1.
        QCOMPARE(d.lblOrg[0][1]->text(), QStringLiteral("0.500"));
        QCOMPARE(d.lblOrg[2][1]->text(), QStringLiteral("0.500"));
        // This cell and the gut-water value come from SimpleWeb, not from ShownWeb. Together the
        // rows show the formatter's forms: 0.5 as "0.500", one as "1.00", zero as a bare "0", very
        // large and very small values in exponent form.
        QCOMPARE(d.lblOrg[0][2]->text(), QStringLiteral("1.00"));
        QCOMPARE(d.lblOrg[1][0]->text(), QStringLiteral("0"));
        QCOMPARE(d.lblMetHalf[1]->text(), QStringLiteral("1.00E+11"));
        QCOMPARE(d.lblOrgVol[2]->text(), QStringLiteral("2.50E+05"));
        QCOMPARE(d.lblGutWat[0]->text(), QStringLiteral("5.30E-08"));
        QCOMPARE(d.lblOrgName[1]->text(), QStringLiteral("Org2"));
        QCOMPARE(d.orgFrames[0].captions[2]->text(), QStringLiteral("Lipid Volume Fraction for Species"));
        QCOMPARE(d.orgFrames[0].Label14->text(), QStringLiteral("Gut Absorption Efficiency"));
        // Screenshots are taken of the matrix page, named by organism count, and then of tab 2,
        // the page of the second organism.
        Grab(&d, QStringLiteral("frmConfirmOrg_matrix_") + QString::number(shown));
        d.SSTab1->setCurrentIndex(2);
        Grab(&d, QStringLiteral("frmConfirmOrg_organism2"));
    }

    // restoreAnswer 0 means no restore question is asked. failure is the title of the refusal box,
    // or empty. selected and listAfter are the window's chosen web and the library list after OK.
    void ok_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("restoreAnswer");  // 0: no question
        QTest::addColumn<QString>("failure");     // title of a refusal, or empty
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QStringList>("listAfter");
        const QStringList both{"Lake Merrowin", "Shown Web"};
        const QStringList three = both + QStringList{"Added Web"};
        QTest::newRow("add: written, listed last, selected") << int(trophnet::DbAdd) << "Added Web" << 0 << QString()
                                                             << true << "Added Web" << three;
        // A name that climbs out of the data folder must be refused with the TitleWebNameRefused
        // box. The dialog stays open and the list stays as it was.
        QTest::newRow("add of an unsafe name: refused, nothing written")
            << int(trophnet::DbAdd) << "../Outside" << 0 << T(trophnet::TheState().Msg.TitleWebNameRefused) << false
            << QString() << both;
        QTest::newRow("change: rewritten, list as it was") << int(trophnet::DbChange) << "Shown Web" << 0
                                                           << QString() << true << "Shown Web" << both;
        QTest::newRow("delete: removed, first web selected")
            << int(trophnet::DbDelete) << "Shown Web" << 0 << QString() << true << "Lake Merrowin"
            << QStringList{"Lake Merrowin"};
        QTest::newRow("revert, restore OK: the stored web selected")
            << int(trophnet::DbRevert) << "Shown Web" << platform::MsgOK << QString() << true << "Shown Web" << both;
        QTest::newRow("revert, restore Cancel: stays open")
            << int(trophnet::DbRevert) << "Shown Web" << platform::MsgCancel << QString() << false << QString()
            << both;
        // "Unsaved" is not in the library, so after the restore the window falls back to the first
        // web.
        QTest::newRow("discard, restore OK: the first web selected")
            << int(trophnet::DbDiscard) << "Unsaved" << platform::MsgOK << QString() << true << "Lake Merrowin"
            << both;
    }
    void ok()
    {
        QFETCH(int, operation);
        QFETCH(QString, name);
        QFETCH(int, restoreAnswer);
        QFETCH(QString, failure);
        QFETCH(bool, closes);
        QFETCH(QString, selected);
        QFETCH(QStringList, listAfter);
        LibraryFolder lib;
        // The stored file holds a two-organism web, while the dialog holds four. Reading OrgCount
        // back later tells whether the file was rewritten.
        trophnet::WebInput stored = SimpleWeb(2);
        QVERIFY(lib.writeWeb(QStringLiteral("Shown Web"), stored));
        lib.writeList({QStringLiteral("Lake Merrowin"), QStringLiteral("Shown Web")});
        trophnet::SimulationState& s = trophnet::TheState();
        s.Web = ShownWeb();
        s.Web.WebName = name.toStdString();
        s.Edit.DbOperation = operation;
        // The window's lookup before the dialog.
        QVERIFY(trophnet::WebLibrary(trophnet::ProgramFolder()).searchFile(name.toStdString()).ok());
        FakeWebWindow window;
        window.count = "4";
        platform::ScriptedMessages& boxes = user_.boxes();
        // Only the revert and discard rows script the restore question, answered as the table
        // says. A refusal is acknowledged with OK.
        if (restoreAnswer)
            boxes.expect(s.Msg.TitleRestoreOriginal, s.Msg.MsgRestoreOriginal, restoreAnswer);
        if (!failure.isEmpty())
            boxes.expect(failure.toStdString(), platform::MsgOK);
        frmConfirmOrg d(window);
        d.load();
        d.show();
        d.cmdOK->click();
        QVERIFY(user_.settled());
        if (restoreAnswer)
            QCOMPARE(boxes.shown().front().style, platform::StyleOkCancel);
        // Closing the dialog and refilling the window go together in every row.
        QCOMPARE(d.isVisible(), !closes);
        QCOMPARE(window.refilled, closes);
        if (closes) {
            QCOMPARE(T(window.name), selected);
            QCOMPARE(int(window.names.size()), listAfter.size());
        }
        QCOMPARE(lib.list(), listAfter);
        // Checked in every row: no file may appear outside the data folder under the unsafe name.
        QVERIFY(!QFile::exists(lib.data(QStringLiteral("../Outside.txt"))));
        const trophnet::WebInput shownFile = lib.readWeb(QStringLiteral("Shown Web"));
        // Delete removes the file, and change rewrites it with four organisms. Every other row
        // leaves the stored two: add writes under another name, while revert, discard and the
        // refused add do not touch it.
        if (operation == trophnet::DbDelete)
            QVERIFY(!lib.exists(QStringLiteral("Shown Web")));
        else if (operation == trophnet::DbChange)
            QCOMPARE(int(shownFile.OrgCount), 4);
        else
            QCOMPARE(int(shownFile.OrgCount), 2);
        if (operation == trophnet::DbAdd && closes)
            QCOMPARE(lib.readWeb(name).OrgVol[2], 250000.0f);
        // Rows that leave the dialog open must still close on Cancel.
        if (!closes) {
            d.cmdCancel->click();
            QVERIFY(!d.isVisible());
        }
    }

    // OK on a disk that cannot take the write: the warning names the file
    // and the reason, the dialog stays open for Cancel, the window is not
    // refilled, and every file is as it was. `real` mounts a full tmpfs
    // over Data/; otherwise the write-fault seam fails the flush.
    void failedWriteKeepsEveryFile_data()
    {
        QTest::addColumn<bool>("real");
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reason");
        // Each disk kind is run against add, change and delete. The reason text is the system
        // message for no space or for an I/O error.
        for (const bool real : {true, false}) {
            const char* disk = real ? "full disk" : "failing flush";
            const QString reason = real ? "No space left on device" : "Input/output error";
            QTest::addRow("%s: add", disk) << real << int(trophnet::DbAdd) << "Added Web" << "Added Web.txt" << reason;
            QTest::addRow("%s: change", disk) << real << int(trophnet::DbChange) << "Shown Web"
                                              << "Shown Web.txt" << reason;
            // For delete, the failing write the prompt must name is directory.txt, not the web's
            // own file.
            QTest::addRow("%s: delete", disk) << real << int(trophnet::DbDelete) << "Shown Web" << "directory.txt"
                                              << reason;
        }
    }
    void failedWriteKeepsEveryFile()
    {
        QFETCH(bool, real);
        QFETCH(int, operation);
        QFETCH(QString, name);
        QFETCH(QString, file);
        QFETCH(QString, reason);
        LibraryFolder lib;
        QVERIFY(lib.writeWeb(QStringLiteral("Shown Web"), SimpleWeb(2)));
        lib.writeList({QStringLiteral("Lake Merrowin"), QStringLiteral("Shown Web")});
        std::unique_ptr<scratchmount::Tmpfs> disk;
        std::optional<trophnet::WriteFaultForTests> fault;
        if (real) {
            // A 64 KiB tmpfs is mounted over the data folder with its files copied in, then filled
            // so that any further write runs out of space. Where no tmpfs can be mounted, the row
            // is skipped and the seam rows remain.
            disk = scratchmount::MountOverKeepingFiles(lib.data(QString()), 64 * 1024);
            if (!disk->mounted())
                TROPHNET_SKIP(
                    QStringLiteral("no tmpfs can be mounted here (%1); the seam rows cover it").arg(disk->why()));
            QVERIFY(disk->fill());
        } else {
            // The seam fails the flush of a write until it is reset just after the click, so the
            // checks that follow run without it.
            fault.emplace(trophnet::WriteFault::Flush);
        }
        const auto before = Files(lib.data(QString()));
        // The snapshot must contain a known data file, proving it read the real folder and, on the
        // tmpfs rows, that the mount kept the files.
        QVERIFY(before.contains(QStringLiteral("About-dbChemEnv.txt")));

        trophnet::SimulationState& s = trophnet::TheState();
        s.Web = ShownWeb();
        s.Web.WebName = name.toStdString();
        s.Edit.DbOperation = operation;
        QVERIFY(trophnet::WebLibrary(trophnet::ProgramFolder()).searchFile(name.toStdString()).ok());
        FakeWebWindow window;
        window.count = "4";
        platform::ScriptedMessages& boxes = user_.boxes();
        boxes.expect(s.Msg.TitleWebWriteFailed, platform::MsgOK);
        frmConfirmOrg d(window);
        d.load();
        d.show();
        d.cmdOK->click();
        fault.reset();
        QVERIFY(user_.settled());
        const QString prompt = QString::fromStdString(boxes.shown().front().prompt);
        // The warning must carry both the full path of the file that failed and the system's
        // reason.
        QVERIFY2(prompt.contains(lib.data(file)), qPrintable(prompt));
        QVERIFY2(prompt.contains(reason), qPrintable(prompt));
        QVERIFY(d.isVisible());
        QVERIFY(!window.refilled);
        // The maps must be equal in both names and bytes. A changed file, a removed file or a
        // leftover hidden temporary file all fail here.
        QCOMPARE(Files(lib.data(QString())), before);
        d.cmdCancel->click();
        QVERIFY(!d.isVisible());
    }

    void helpShowsItsTopic()
    {
        LibraryFolder lib;
        FakeWebWindow window;
        frmConfirmOrg d(window);
        d.load();
        d.show();
        platform::ModalScript& windows = user_.windows();
        // Scripts the help window expected to open with this title. The dialog must still be open
        // afterwards.
        ExpectHelp(windows, QStringLiteral("Help - Confirm Food Web Change"));
        d.cmdHelp->click();
        QVERIFY(d.isVisible());
    }

    void cancelWritesNothing()
    {
        LibraryFolder lib;
        trophnet::TheState().Web = ShownWeb();
        trophnet::TheState().Edit.DbOperation = trophnet::DbAdd;
        FakeWebWindow window;
        window.count = "4";
        frmConfirmOrg d(window);
        d.load();
        d.show();
        d.cmdCancel->click();
        QVERIFY(!d.isVisible());
        // Cancel rejects the dialog, writes no web file, leaves the window unrefilled and keeps
        // the list at its single starting entry.
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QVERIFY(!window.refilled);
        QVERIFY(!lib.exists(QStringLiteral("Shown Web")));
        QCOMPARE(lib.list(), QStringList{"Lake Merrowin"});
    }

private:
    // Turns the std::string texts held by the state and the fake window into QString for QCOMPARE.
    static QString T(const std::string& s) { return QString::fromStdString(s); }

private:
    // Answers the message boxes and modal windows the dialog opens, following each test's script.
    dialogtesting::ScriptedUser user_;
};

QTEST_MAIN(tst_frmConfirmOrg)
#include "tst_frmconfirmorg.moc"
