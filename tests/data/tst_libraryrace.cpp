// Several copies of the program on one Data/ folder: real processes (the
// library_race helper, which runs one library operation through the
// program's own code) started at one moment on one folder, many rounds
// over; and the other copy's write landing while this copy's confirmation
// is open (the write decided on a list that changed since). Also the
// library's lock: busy, and a killed holder.
#include <QtTest>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <memory>
#include <vector>

#include "chemenv/ChemEnvDb.h"
#include "core/FolderLock.h"
#include "core/MessageTable.h"
#include "core/SimulationState.h"
#include "tests/common/TestFiles.h"
#include "tests/common/WebRecords.h"
#include "web/WebFile.h"
#include "web/WebLibrary.h"

using namespace trophnet;

namespace {

// The library of the program's folder, with its buffers: one for each
// test function and folder.
std::unique_ptr<WebLibrary> g_library;
WebLibrary& Library()
{
    if (!g_library || g_library->programFolder() != ProgramFolder())
        g_library = std::make_unique<WebLibrary>(ProgramFolder());
    return *g_library;
}

using testfiles::Exec;
using testfiles::FileBytes;
using testfiles::PutFile;

using testfiles::kSchema;

// The files of Data/ with their bytes.
QMap<QString, QByteArray> Files(const QString& data)
{
    QMap<QString, QByteArray> files;
    const QDir dir(data);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        files.insert(name, FileBytes(dir.filePath(name)));
    return files;
}

QStringList Listed(const QString& data)
{
    QStringList names;
    for (const std::string& n : DecodeWebList(FileBytes(data + "/directory.txt").toStdString()))
        names << QString::fromStdString(n);
    return names;
}

// The web files of Data/ by web name.
QStringList WebFiles(const QString& data)
{
    QStringList names;
    for (const QString& f : QDir(data).entryList({QStringLiteral("*.txt")}, QDir::Files)) {
        if (f != QLatin1String("directory.txt"))
            names << f.chopped(4);
    }
    return names;
}

// The organism count a stored web file holds, 0 when it holds no web.
int StoredCount(const QString& path)
{
    WebFileContents c;
    std::string why;
    return DecodeWebFile(FileBytes(path).toStdString(), &c, &why) ? c.Count : 0;
}

// Copies of the helper, started together and let go at one moment.
class Copies {
public:
    explicit Copies(const QString& folder) : folder_(folder) {}

    void add(const QStringList& operation)
    {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QStringLiteral(TROPHNET_LIBRARY_RACE), QStringList{folder_, QStringLiteral("--wait")} + operation);
        processes_.push_back(std::move(p));
    }
    // Lets every copy go and waits for all; the exit code of each, in the
    // order they were added (-1 for one that did not end normally).
    std::vector<int> run()
    {
        for (auto& p : processes_)
            p->waitForStarted(10000);
        // QProcess writes from its buffer only while it waits: every copy
        // gets its line now, not when its turn to be waited for comes.
        for (auto& p : processes_)
            p->write("go\n");
        for (auto& p : processes_)
            p->waitForBytesWritten(10000);
        std::vector<int> codes;
        for (auto& p : processes_) {
            p->closeWriteChannel();
            const bool ended = p->waitForFinished(60000);
            output_ += p->readAll();
            codes.push_back(ended && p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -1);
        }
        return codes;
    }
    QByteArray output() const { return output_; }

private:
    QString folder_;
    std::vector<std::unique_ptr<QProcess>> processes_;
    QByteArray output_;
};

// The helper run once, to its end.
int RunHelper(const QString& folder, const QStringList& operation, QByteArray* output = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(TROPHNET_LIBRARY_RACE), QStringList{folder} + operation);
    if (!p.waitForFinished(60000))
        return -1;
    if (output)
        *output = p.readAll();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

constexpr int kRounds = 10;
constexpr int kCopies = 6;
// 6 copies of 4 webs and the one stored before fill the list's 25.
constexpr int kWebsPerCopy = 4;

// The copy that stored the name when exactly one did and every other was
// told the name is stored now (exit 3); -1 otherwise.
int SoleWinner(const std::vector<int>& codes)
{
    int winner = -1;
    for (size_t c = 0; c < codes.size(); ++c) {
        if (codes[c] == 0) {
            if (winner >= 0)
                return -1;
            winner = static_cast<int>(c);
        } else if (codes[c] != 3) {
            return -1;
        }
    }
    return winner;
}

}  // namespace

class tst_LibraryRace : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> root_;
    QString folder_, data_;

    // Every listed name has its file and every web file is listed.
    void expectWhole(const QString& what)
    {
        QStringList listed = Listed(data_), files = WebFiles(data_);
        listed.sort();
        files.sort();
        QVERIFY2(listed == files, qPrintable(what + ": listed " + listed.join('|') + ", files " + files.join('|')));
        QCOMPARE(listed.removeDuplicates(), 0);
    }
    void storeWeb(const QString& name, int count)
    {
        WebInput w = webrecords::PlainWeb(count, 0.5f, 1E+11f, "O");
        w.DietMatrix[static_cast<size_t>(Cell(0, 1))] = 1.0f;
        std::string bytes, why;
        QVERIFY(EncodeWebFile(w, &bytes, &why));
        PutFile(data_ + "/" + name + ".txt", QByteArray::fromStdString(bytes));
    }
    void writeList(const QStringList& names)
    {
        QByteArray b;
        for (const QString& n : names)
            b += n.toUtf8() + "\r\n";
        PutFile(data_ + "/directory.txt", b);
    }
    QString dbPath() const { return data_ + "/dbChemEnv.sqlite"; }

private slots:
    void init()
    {
        root_ = std::make_unique<QTemporaryDir>();
        QVERIFY(root_->isValid());
        folder_ = root_->path();
        data_ = folder_ + "/Data";
        QVERIFY(QDir().mkpath(data_));
        SetProgramFolder(folder_.toStdString());
        ResetState();
        InitGlobals();
        g_library.reset();
    }

    void racingAddsKeepEveryWeb();
    void addRacingDeletesKeepsTheAdd();
    void oneNameAddedAtOnceIsStoredOnce();
    void oneChemicalAddedAtOnceIsStoredOnce();
    void writeDecidedOnAChangedListWritesNothing_data();
    void writeDecidedOnAChangedListWritesNothing();
    void changeOfAChemicalWhoseRecordWasReplaced();
    void busyLibraryChangesNothing();
    void killedHolderDoesNotBlock();
};

void tst_LibraryRace::racingAddsKeepEveryWeb()
{
    for (int round = 0; round < kRounds; ++round) {
        writeList({QStringLiteral("Base")});
        storeWeb(QStringLiteral("Base"), 2);
        Copies copies(folder_);
        QStringList added;
        for (int c = 0; c < kCopies; ++c) {
            QStringList mine;
            for (int k = 0; k < kWebsPerCopy; ++k)
                mine << QStringLiteral("R%1C%2W%3").arg(round).arg(c).arg(k);
            added += mine;
            copies.add({QStringLiteral("web-add"), mine.join(','), QString::number(2 + c), QStringLiteral("unlisted")});
        }
        const std::vector<int> codes = copies.run();
        const QString what = QStringLiteral("round %1").arg(round);
        QVERIFY2(codes == std::vector<int>(kCopies, 0), qPrintable(what + ": " + copies.output()));
        const QStringList listed = Listed(data_);
        for (const QString& name : added)
            QVERIFY2(listed.contains(name), qPrintable(what + ": " + name + " not listed"));
        QCOMPARE(listed.size(), added.size() + 1);
        expectWhole(what);
        for (int c = 0; c < kCopies; ++c)
            QCOMPARE(StoredCount(data_ + "/" + added[c * kWebsPerCopy] + ".txt"), 2 + c);
        // The next round starts from a library of one web.
        for (const QString& name : added)
            QFile::remove(data_ + "/" + name + ".txt");
    }
}

void tst_LibraryRace::addRacingDeletesKeepsTheAdd()
{
    for (int round = 0; round < kRounds; ++round) {
        Copies copies(folder_);
        QStringList before, added;
        for (int c = 0; c < kCopies / 2; ++c) {
            QStringList old, mine;
            for (int k = 0; k < kWebsPerCopy; ++k) {
                old << QStringLiteral("Old%1-%2").arg(c).arg(k);
                storeWeb(old.last(), 3);
                mine << QStringLiteral("New%1-%2-%3").arg(round).arg(c).arg(k);
            }
            before += old;
            added += mine;
            copies.add({QStringLiteral("web-add"), mine.join(','), QStringLiteral("4"), QStringLiteral("unlisted")});
            copies.add({QStringLiteral("web-delete"), old.join(','), QStringLiteral("listed")});
        }
        writeList(before);
        const std::vector<int> codes = copies.run();
        const QString what = QStringLiteral("round %1").arg(round);
        QVERIFY2(codes == std::vector<int>(kCopies, 0), qPrintable(what + ": " + copies.output()));
        QStringList listed = Listed(data_);
        listed.sort();
        QStringList expected = added;
        expected.sort();
        QVERIFY2(listed == expected, qPrintable(what + ": listed " + listed.join('|')));
        expectWhole(what);
        for (const QString& name : added)
            QFile::remove(data_ + "/" + name + ".txt");
    }
}

void tst_LibraryRace::oneNameAddedAtOnceIsStoredOnce()
{
    for (int round = 0; round < kRounds; ++round) {
        writeList({});
        QFile::remove(data_ + "/Same.txt");
        Copies copies(folder_);
        // Each copy's web has its own count, so the file tells whose it is.
        for (int c = 0; c < kCopies; ++c)
            copies.add({QStringLiteral("web-add"), QStringLiteral("Same"), QString::number(2 + c),
                        QStringLiteral("unlisted")});
        const std::vector<int> codes = copies.run();
        const QString what = QStringLiteral("round %1: %2").arg(round).arg(QString::fromLatin1(copies.output()));
        const int winner = SoleWinner(codes);
        QVERIFY2(winner >= 0, qPrintable(what));
        QCOMPARE(Listed(data_), QStringList{QStringLiteral("Same")});
        QCOMPARE(StoredCount(data_ + "/Same.txt"), 2 + winner);
    }
}

void tst_LibraryRace::oneChemicalAddedAtOnceIsStoredOnce()
{
    Exec(dbPath(), QString::fromLatin1(kSchema));
    ChemEnvDb db(dbPath().toStdString());
    for (int round = 0; round < kRounds; ++round) {
        const QString name = QStringLiteral("Chem %1").arg(round);
        Copies copies(folder_);
        // One copy types the name in other letters: the lookups ignore case.
        for (int c = 0; c < kCopies; ++c)
            copies.add({QStringLiteral("chem-add"), c == 1 ? name.toUpper() : name, QString::number(100 + c),
                        QStringLiteral("unstored")});
        const std::vector<int> codes = copies.run();
        const QString what = QStringLiteral("round %1: %2").arg(round).arg(QString::fromLatin1(copies.output()));
        const int winner = SoleWinner(codes);
        QVERIFY2(winner >= 0, qPrintable(what));
        std::vector<std::string> names;
        QVERIFY(db.listNames(DbTable::Chem, names).ok());
        QCOMPARE(static_cast<int>(names.size()), round + 1);
        StoredRecord r;
        QVERIFY(db.find(DbTable::Chem, name.toStdString(), r).ok());
        QCOMPARE(r.values.at(0), 100.0 + winner);
    }
}

void tst_LibraryRace::writeDecidedOnAChangedListWritesNothing_data()
{
    // What this copy's window decided on, what the other copy did while the
    // confirmation was open, and this copy's write; with `shown` the write
    // carries the stored web the confirmation showed (the file the window's
    // comparison read), otherwise only that the name was listed.
    QTest::addColumn<QStringList>("other");
    QTest::addColumn<QString>("write");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("add of a new name, the other stored it")
        << QStringList{"web-add", "P", "5"} << "add" << false << int(LibraryOutcome::Kind::NameStored)
        << "stored";
    QTest::newRow("change, the other deleted it") << QStringList{"web-delete", "Q"} << "change" << false
                                                  << int(LibraryOutcome::Kind::NotStored) << "removed";
    QTest::newRow("delete, the other deleted it") << QStringList{"web-delete", "Q"} << "delete" << false
                                                  << int(LibraryOutcome::Kind::NotStored) << "removed";
    QTest::newRow("change of the web shown, the other deleted it")
        << QStringList{"web-delete", "Q"} << "change" << true << int(LibraryOutcome::Kind::NotStored) << "removed";
    QTest::newRow("delete of the web shown, the other deleted it")
        << QStringList{"web-delete", "Q"} << "delete" << true << int(LibraryOutcome::Kind::NotStored) << "removed";
    QTest::newRow("change of the web shown, the other changed it")
        << QStringList{"web-change", "Q", "4"} << "change" << true << int(LibraryOutcome::Kind::Changed)
        << "changed";
    QTest::newRow("delete of the web shown, the other changed it")
        << QStringList{"web-change", "Q", "4"} << "delete" << true << int(LibraryOutcome::Kind::Changed)
        << "changed";
}

void tst_LibraryRace::writeDecidedOnAChangedListWritesNothing()
{
    QFETCH(QStringList, other);
    QFETCH(QString, write);
    QFETCH(bool, shown);
    QFETCH(int, kind);
    QFETCH(QString, reason);
    storeWeb(QStringLiteral("Q"), 3);
    writeList({QStringLiteral("Q")});
    WebLibrary library(ProgramFolder());
    // This copy looks the name up, as its Save or Delete does ...
    const std::string name = write == QLatin1String("add") ? "P" : "Q";
    LibraryOutcome failure = library.searchFile(name);
    QVERIFY(failure.ok());
    const bool listed = TheState().Edit.RecordFound != kFalse;
    // ... and compares its boxes with the stored web, whose file it shows ...
    std::string image;
    if (shown) {
        WebFileContents c;
        QCOMPARE(library.loadFile(name, c, failure), LoadResult::Loaded);
        WebBoxTexts boxes = c.Texts;
        boxes.WebName = name;
        boxes.OrgCount = std::to_string(c.Count);
        failure = library.compareFields(boxes, &image);
        QVERIFY2(failure.ok(), failure.message.c_str());
        QCOMPARE(TheState().Edit.RecordSame, kTrue);
        QCOMPARE(QByteArray::fromStdString(image), FileBytes(data_ + "/Q.txt"));
    }
    // ... the other copy writes while the confirmation is open ...
    QByteArray said;
    QCOMPARE(RunHelper(folder_, other, &said), 0);
    const QMap<QString, QByteArray> before = Files(data_);
    // ... and this copy's write, decided on the library as it was, writes nothing.
    TheState().Web = webrecords::PlainWeb(2, 1, 10);
    const Premise premise = listed ? Premise::stored(image) : Premise::unstored();
    LibraryOutcome done;
    if (write == QLatin1String("add"))
        done = library.addWeb(name, premise);
    else if (write == QLatin1String("change"))
        done = library.changeWeb(name, premise);
    else
        done = library.deleteWeb(name, premise);
    QVERIFY(!done.ok());
    QCOMPARE(int(done.kind), kind);
    QVERIFY(done.libraryChanged());
    // The warning names the web and what the other copy did, and no file:
    // none was written.
    const MessageTable& m = TheState().Msg;
    const std::string& why = reason == QLatin1String("stored")    ? m.MsgWebStoredMeanwhile
                             : reason == QLatin1String("removed") ? m.MsgWebRemovedMeanwhile
                                                                  : m.MsgWebChangedMeanwhile;
    QCOMPARE(done.message, FillPrompt(m.MsgWebNotWritten, {name, why}));
    QCOMPARE(done.title, reason == QLatin1String("removed") ? m.TitleWebRemovedMeanwhile : m.TitleWebWriteFailed);
    QVERIFY2(done.message.find("another copy") != std::string::npos, done.message.c_str());
    QVERIFY2(done.message.find("directory.txt") == std::string::npos, done.message.c_str());
    QVERIFY2(done.message.find("could not be written") == std::string::npos, done.message.c_str());
    QCOMPARE(Files(data_), before);
    expectWhole(write);
}

void tst_LibraryRace::changeOfAChemicalWhoseRecordWasReplaced()
{
    Exec(dbPath(), QString::fromLatin1(kSchema));
    ChemEnvDb db(dbPath().toStdString());
    QVERIFY(db.add(DbTable::Chem, "First", {"1", "1", "1"}).ok());
    QVERIFY(db.add(DbTable::Chem, "Second", {"2", "2", "2"}).ok());
    StoredRecord found;
    QVERIFY(db.find(DbTable::Chem, "Second", found).ok());
    // The other copy deletes the record and adds another, which the engine
    // gives the rowid that became free.
    Exec(dbPath(), QStringLiteral("DELETE FROM Chem WHERE ChemName = 'Second'"));
    QCOMPARE(RunHelper(folder_, {QStringLiteral("chem-add"), QStringLiteral("Third"), QStringLiteral("3")}), 0);
    StoredRecord third;
    QVERIFY(db.find(DbTable::Chem, "Third", third).ok());
    QCOMPARE(third.rowid, found.rowid);
    const QByteArray before = FileBytes(dbPath());
    const Premise shown = Premise::stored(RecordImage(found));
    LibraryOutcome s = db.change(DbTable::Chem, found.rowid, "Second", {"9", "9", "9"}, shown);
    QVERIFY(!s.ok());
    QCOMPARE(s.kind, LibraryOutcome::Kind::NotStored);
    s = db.remove(DbTable::Chem, found.rowid, shown);
    QCOMPARE(s.kind, LibraryOutcome::Kind::NotStored);
    QCOMPARE(FileBytes(dbPath()), before);
}

void tst_LibraryRace::busyLibraryChangesNothing()
{
    storeWeb(QStringLiteral("Q"), 3);
    writeList({QStringLiteral("Q")});
    QProcess holder;
    holder.start(QStringLiteral(TROPHNET_LIBRARY_RACE), {folder_, QStringLiteral("hold")});
    QVERIFY(holder.waitForReadyRead(10000));
    QCOMPARE(holder.readLine().trimmed(), QByteArray("held"));
    const QMap<QString, QByteArray> before = Files(data_);
    const FolderLockWaitForTests shortWait(20);
    TheState().Web = webrecords::PlainWeb(2, 1, 10);
    const MessageTable& m = TheState().Msg;
    for (int op = 0; op < 3; ++op) {
        WebLibrary library(ProgramFolder());
        const std::string name = op == 0 ? "New" : "Q";
        const LibraryOutcome failure =
            op == 0 ? library.addWeb(name) : op == 1 ? library.changeWeb(name) : library.deleteWeb(name);
        QVERIFY(!failure.ok());
        QCOMPARE(failure.kind, LibraryOutcome::Kind::Busy);
        QCOMPARE(failure.title, m.TitleWebWriteFailed);
        // Nothing was tried: the warning names the web, not a file.
        QCOMPARE(failure.message, FillPrompt(m.MsgWebNotWritten, {name, m.MsgWebLibraryBusy}));
        QCOMPARE(Files(data_), before);
    }
    holder.closeWriteChannel();
    QVERIFY(holder.waitForFinished(10000));
    LibraryOutcome failure;
    QVERIFY2((failure = Library().addWeb("New")).ok(), failure.message.c_str());
    QCOMPARE(Listed(data_), (QStringList{"Q", "New"}));
}

void tst_LibraryRace::killedHolderDoesNotBlock()
{
    writeList({});
    QProcess holder;
    holder.start(QStringLiteral(TROPHNET_LIBRARY_RACE), {folder_, QStringLiteral("hold")});
    QVERIFY(holder.waitForReadyRead(10000));
    QCOMPARE(holder.readLine().trimmed(), QByteArray("held"));
    holder.kill();
    QVERIFY(holder.waitForFinished(10000));
    // No wait at all: the lock ended with its holder.
    const FolderLockWaitForTests noWait(0);
    TheState().Web = webrecords::PlainWeb(2, 1, 10);
    LibraryOutcome failure;
    QVERIFY2((failure = Library().addWeb("After")).ok(), failure.message.c_str());
    QCOMPARE(Listed(data_), QStringList{QStringLiteral("After")});
}

QTEST_GUILESS_MAIN(tst_LibraryRace)
#include "tst_libraryrace.moc"
