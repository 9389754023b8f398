// The food web library as an object opened on a program folder: it reads
// and writes only the folder and the records it was given, and answers
// with a status. Two libraries side by side, each with its own records,
// leave each other and the program's own records alone.
#include <QtTest>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/FolderLock.h"
#include "core/MessageTable.h"
#include "core/SimulationState.h"
#include "tests/common/WebRecords.h"
#include "web/WebFile.h"
#include "web/WebLibrary.h"

using namespace trophnet;

namespace {

// A program folder with its own records.
struct Folder {
    QTemporaryDir dir;
    SimulationState state;
    WebLibrary library{dir.path().toStdString(), state};

    Folder()
    {
        QDir(dir.path()).mkpath("Data");
        InitMessages(state.Msg);
    }
    QString data(const QString& file) const { return dir.path() + "/Data/" + file; }
    void put(const QString& file, const QByteArray& bytes) const
    {
        QFile f(data(file));
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }
    QByteArray read(const QString& file) const
    {
        QFile f(data(file));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

}  // namespace

class tst_WebLibraryObject : public QObject {
    Q_OBJECT

private slots:
    void librariesOfTwoFoldersKeepToThemselves();
    void statusTellsWhatHappened();
    void deleteOfAFolderKeepsWhatItHolds_data();
    void deleteOfAFolderKeepsWhatItHolds();
};

void tst_WebLibraryObject::librariesOfTwoFoldersKeepToThemselves()
{
    // The program's own folder and records, which neither may touch.
    QTemporaryDir program;
    SetProgramFolder(program.path().toStdString());
    ResetState();
    InitGlobals();
    WebLibrary own(program.path().toStdString());
    TheState().Edit.RecordFound = kTrue;
    own.buffers().WebList = {"Own"};

    Folder a, b;
    a.put("directory.txt", "Pond\r\n");
    b.put("directory.txt", "Marsh\r\n");
    QVERIFY(a.library.searchFile("Pond").ok());
    QCOMPARE(a.state.Edit.RecordFound, kTrue);
    QVERIFY(b.library.searchFile("Pond").ok());
    QCOMPARE(b.state.Edit.RecordFound, kFalse);
    QCOMPARE(a.library.buffers().WebList, std::vector<std::string>{"Pond"});
    QCOMPARE(b.library.buffers().WebList, std::vector<std::string>{"Marsh"});

    a.state.Web = webrecords::PlainWeb(3, 1, 10);
    const LibraryOutcome added = a.library.addWeb("Lake", Premise::unstored());
    QVERIFY2(added.ok(), added.message.c_str());
    QCOMPARE(a.state.Web.WebName, std::string("Lake"));
    QCOMPARE(a.read("directory.txt"), QByteArray("Pond\r\nLake\r\n"));
    WebFileContents c;
    std::string why;
    QVERIFY(DecodeWebFile(a.read("Lake.txt").toStdString(), &c, &why));
    QCOMPARE(c.Count, uint8_t(3));
    QVERIFY(!QFile::exists(b.data("Lake.txt")));
    QCOMPARE(b.read("directory.txt"), QByteArray("Marsh\r\n"));

    LibraryOutcome loaded;
    QCOMPARE(a.library.loadFile("Lake", c, loaded), LoadResult::Loaded);
    QCOMPARE(a.library.buffers().FormOrgCount, uint8_t(3));
    QCOMPARE(QString::fromStdString(a.library.buffers().WebFilePath), a.data("Lake.txt"));

    QCOMPARE(TheState().Edit.RecordFound, kTrue);
    QCOMPARE(TheState().Web.WebName, std::string());
    QCOMPARE(own.buffers().WebList, std::vector<std::string>{"Own"});
    QCOMPARE(QDir(program.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

void tst_WebLibraryObject::statusTellsWhatHappened()
{
    Folder f;
    f.put("directory.txt", "Pond\r\n");
    f.state.Web = webrecords::PlainWeb(2, 1, 10);
    QVERIFY(f.library.addWeb("Pond").ok());

    LibraryOutcome s = f.library.addWeb("Pond", Premise::unstored());
    QCOMPARE(s.kind, LibraryOutcome::Kind::NameStored);
    QCOMPARE(s.message, FillPrompt(f.state.Msg.MsgWebNotWritten, {"Pond", f.state.Msg.MsgWebStoredMeanwhile}));
    s = f.library.changeWeb("Gone", Premise::stored());
    QCOMPARE(s.kind, LibraryOutcome::Kind::NotStored);
    QCOMPARE(s.title, std::string("Food Web Removed Meanwhile"));
    {
        const FolderLock other(f.library.dataFolder(), 0);
        QVERIFY(other.held());
        const FolderLockWaitForTests noWait(0);
        s = f.library.deleteWeb("Pond");
        QCOMPARE(s.kind, LibraryOutcome::Kind::Busy);
        QCOMPARE(f.read("directory.txt"), QByteArray("Pond\r\n"));
    }
    // A list that cannot be read: a directory of that name.
    QVERIFY(QFile::remove(f.data("directory.txt")));
    QVERIFY(QDir().mkdir(f.data("directory.txt")));
    s = f.library.searchFile("Pond");
    QCOMPARE(s.kind, LibraryOutcome::Kind::Failed);
    QCOMPARE(s.title, f.state.Msg.TitleWebNotRead);
    QCOMPARE(f.state.Edit.RecordFound, kFalse);
    s = f.library.addWeb("New");
    QCOMPARE(s.kind, LibraryOutcome::Kind::Failed);
    QVERIFY(!QFile::exists(f.data("New.txt")));
}

void tst_WebLibraryObject::deleteOfAFolderKeepsWhatItHolds_data()
{
    QTest::addColumn<bool>("heldAtQuestion");  // the folder held a file when the user was asked
    QTest::addColumn<bool>("heldAtDelete");    // and when the delete is made
    QTest::newRow("held a file, and still does") << true << true;
    QTest::newRow("empty, and still is") << false << false;
    QTest::newRow("empty, a file put in meanwhile") << false << true;
    QTest::newRow("held a file, emptied meanwhile") << true << false;
}

// A folder of the web file's name is removed only while it is empty; one
// that holds anything loses only the web's list entry. The delete is made
// on what the user was told it removes: a folder that was filled or
// emptied meanwhile is refused as changed, and nothing is touched.
void tst_WebLibraryObject::deleteOfAFolderKeepsWhatItHolds()
{
    QFETCH(bool, heldAtQuestion);
    QFETCH(bool, heldAtDelete);
    Folder f;
    f.put("directory.txt", "Lake Merrowin\r\nPond\r\n");
    QVERIFY(QDir().mkdir(f.data("Pond.txt")));
    const QString inside = f.data("Pond.txt/notes.txt");
    if (heldAtQuestion)
        f.put("Pond.txt/notes.txt", "kept\r\n");
    QVERIFY(f.library.searchFile("Pond").ok());
    std::string image;
    QVERIFY(f.library.unreadableImage("Pond", image));
    QCOMPARE(f.library.keepsFolder("Pond"), heldAtQuestion);
    if (heldAtDelete && !heldAtQuestion)
        f.put("Pond.txt/notes.txt", "kept\r\n");
    if (!heldAtDelete && heldAtQuestion)
        QVERIFY(QFile::remove(inside));

    const LibraryOutcome done = f.library.deleteWeb("Pond", Premise::unreadable(image));
    if (heldAtQuestion != heldAtDelete) {
        QCOMPARE(int(done.kind), int(LibraryOutcome::Kind::Changed));
        QCOMPARE(QString::fromStdString(done.message),
                 QStringLiteral("Nothing was written for the food web \"Pond\": another copy of the program or "
                                "another program changed it in the library after it was shown.\r\n"
                                "The library was left as it was."));
        QCOMPARE(f.read("directory.txt"), QByteArray("Lake Merrowin\r\nPond\r\n"));
    } else {
        QVERIFY2(done.ok(), done.message.c_str());
        QCOMPARE(f.read("directory.txt"), QByteArray("Lake Merrowin\r\n"));
    }
    // Removed only while empty when the user was told so; else untouched.
    QCOMPARE(QFileInfo(f.data("Pond.txt")).isDir(), heldAtQuestion || heldAtDelete);
    if (heldAtDelete)
        QCOMPARE(f.read("Pond.txt/notes.txt"), QByteArray("kept\r\n"));
}

QTEST_GUILESS_MAIN(tst_WebLibraryObject)
#include "tst_weblibraryobject.moc"
