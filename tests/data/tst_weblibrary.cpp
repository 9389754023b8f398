// The food web library on disk: lookups, reading a web for the window, the
// comparison, add, change and delete with their order of writes, the
// refused names and what a failed write leaves behind.
#include <QtTest>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "core/AtomicFile.h"
#include "core/FolderLock.h"
#include "core/LibraryProtocol.h"
#include "core/MessageTable.h"
#include "core/SimulationState.h"
#include "tests/common/OtherUser.h"
#include "tests/common/ScratchMount.h"
#include "tests/common/Skip.h"
#include "tests/common/WebRecords.h"
#include "web/WebFile.h"
#include "web/WebLibrary.h"
#include "tests/common/TestFiles.h"

using namespace trophnet;

namespace {

using testfiles::Exec;
using testfiles::FileBytes;
using testfiles::PutFile;
using testfiles::Tree;

// The library of the program's folder, with its buffers: one for each
// test function and folder.
std::unique_ptr<WebLibrary> g_library;
WebLibrary& Library()
{
    if (!g_library || g_library->programFolder() != ProgramFolder())
        g_library = std::make_unique<WebLibrary>(ProgramFolder());
    return *g_library;
}

// The name the name box shows after a confirmed operation, as the
// confirmation picks it from the list the library holds now.
std::string NameAfter(int32_t dbOperation, const std::string& shownName)
{
    const std::vector<std::string>& list = Library().buffers().WebList;
    return NameAfterConfirm(dbOperation, shownName, list.empty() ? std::string() : list.front());
}

// n organisms; organism 2 eats organism 1.
WebInput Web(int n, const std::string& prefix = "Org")
{
    WebInput w = webrecords::PlainWeb(n, 0.5f, 1E+11f, prefix);
    w.DietMatrix[static_cast<size_t>(Cell(0, 1))] = 1.0f;
    return w;
}

std::string Encoded(const WebInput& w)
{
    std::string b, e;
    if (!EncodeWebFile(w, &b, &e))
        QTest::qFail(e.c_str(), __FILE__, __LINE__);
    return b;
}

// The window's boxes showing a stored file as LoadFile hands it over.
WebBoxTexts BoxesOf(const std::string& name, const WebFileContents& c)
{
    WebBoxTexts b = c.Texts;
    b.WebName = name;
    b.OrgCount = std::to_string(c.Count);
    return b;
}

QByteArray ListOf(std::initializer_list<const char*> names)
{
    QByteArray b;
    for (const char* n : names)
        b += QByteArray(n) + "\r\n";
    return b;
}

// The library files of Data/ with their bytes; the temporary files of
// killed writes are the atomic write's own and left out.
QMap<QString, QByteArray> LibraryFiles(const QString& data)
{
    QMap<QString, QByteArray> files;
    const QDir dir(data);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!name.startsWith(QLatin1String(".trophnet-")))
            files.insert(name, FileBytes(dir.filePath(name)));
    }
    return files;
}

// The traces a killed add or delete leaves ("FILE.undoPID-N[@HOST]",
// "FILE.absentPID-N@HOST").
QStringList Traces(const QMap<QString, QByteArray>& files)
{
    static const QRegularExpression trace(QStringLiteral("\\.(undo|absent)\\d+-\\d+(@.*)?$"));
    QStringList found;
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        if (trace.match(it.key()).hasMatch())
            found << it.key();
    }
    return found;
}

// Puts new bytes in place of a file as a new file (the old one keeps any
// second name it has).
void Replace(const QString& path, const QByteArray& bytes)
{
    PutFile(path + ".new", bytes);
    QCOMPARE(::rename(QFile::encodeName(path + ".new").constData(), QFile::encodeName(path).constData()), 0);
}

QByteArray EncodedList(const std::vector<std::string>& names)
{
    std::string b, e;
    if (!EncodeWebList(names, &b, &e))
        QTest::qFail(e.c_str(), __FILE__, __LINE__);
    return QByteArray::fromStdString(b);
}

// One library operation of the kill test and what it makes of the files.
struct Operation {
    enum Kind { Add, Change, Delete } kind = Add;
    std::string name;
    WebInput web;

    LibraryOutcome run() const
    {
        TheState().Web = web;
        switch (kind) {
        case Add:
            return Library().addWeb(name);
        case Change:
            return Library().changeWeb(name);
        case Delete:
            break;
        }
        return Library().deleteWeb(name);
    }
    QString describe() const
    {
        static const char* const kinds[] = {"add", "change", "delete"};
        return QStringLiteral("%1 %2").arg(QLatin1String(kinds[kind]), QString::fromStdString(name));
    }
    QMap<QString, QByteArray> after(QMap<QString, QByteArray> files) const
    {
        const QString file = QString::fromStdString(name) + ".txt";
        std::vector<std::string> list = DecodeWebList(files.value("directory.txt").toStdString());
        const auto at = std::find(list.begin(), list.end(), name);
        switch (kind) {
        case Add:
            files[file] = QByteArray::fromStdString(Encoded(web));
            if (at == list.end())
                list.push_back(name);
            files["directory.txt"] = EncodedList(list);
            break;
        case Change:
            files[file] = QByteArray::fromStdString(Encoded(web));
            break;
        case Delete:
            if (at != list.end()) {
                list.erase(at);
                files["directory.txt"] = EncodedList(list);
            }
            files.remove(file);
            break;
        }
        return files;
    }
};

}  // namespace

class tst_WebLibrary : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> root_;
    QString data_;
    QStringList immutable_;

    QString path(const QString& file) const { return data_ + QLatin1Char('/') + file; }
    void store(const std::string& name, const WebInput& w) { PutFile(path(QString::fromStdString(name) + ".txt"), QByteArray::fromStdString(Encoded(w))); }
    bool makeReadOnly(const QString& dir, QString* why);
    void expectRefusedChangingNothing(const QString& op, const QString& file, const QString& reason);

private slots:
    void init();
    void cleanup();

    void shippedLibraryLoads();
    void byteOrderMarkedLibraryReadsAsWithout();
    void lookupIsExact();
    void missingOrEmptyListIsEmpty();
    void unreadableListIsNeverRewritten();
    void loadFileFailuresKeepEverything_data();
    void loadFileFailuresKeepEverything();
    void compareFields_data();
    void compareFields();
    void compareWithUnreadableStoredFile();
    void compareFieldsGivesTheImageItRead();
    void stillStoredChecksTheImage();
    void readImage_data();
    void readImage();
    void confirmedWriteChecksTheImage_data();
    void confirmedWriteChecksTheImage();
    void listOrderAfterAddAndDelete();
    void blankLineDoesNotEndTheList();
    void addOfListedNameKeepsOneLine();
    void fiveOrganismFileRewrittenAsThree();
    void changeLeavesListByteIdentical();
    void fullListIsRefusedBeforeWriting();
    void refusedNames_data();
    void refusedNames();
    void defaultWebIsNeverWritten_data();
    void defaultWebIsNeverWritten();
    void ordinaryNamesKeepTheirFileName();
    void organismNameRefusedBeforeWriting();
    void failedWriteInReadOnlyFolder();
    void failedListWriteUndoesTheWeb_data();
    void failedListWriteUndoesTheWeb();
    void nameAfterConfirm();
    void fullDiskChangesNothing_data();
    void fullDiskChangesNothing();
    void fullDiskUndoesTheWebOfAnAdd();
    void writeFaultChangesNothing_data();
    void writeFaultChangesNothing();
    void writeProtectedFileChangesNothing_data();
    void writeProtectedFileChangesNothing();
    void hostileFilesAreNotRead_data();
    void hostileFilesAreNotRead();
    void nothingWrittenThroughALink_data();
    void nothingWrittenThroughALink();
    void unlistedFileReplacedOnlyWhenAWeb();
    void failedRemovalPutsTheListBack();
    void userTextIsNeverAFormat_data();
    void userTextIsNeverAFormat();
    void listedNameThatCannotBeOpenedLosesOnlyItsEntry_data();
    void listedNameThatCannotBeOpenedLosesOnlyItsEntry();
    void traceOfAKilledOperationIsFinishedOrUndone_data();
    void traceOfAKilledOperationIsFinishedOrUndone();
    void killedOperationsLeaveTheLibraryBeforeOrAfter();
};

void tst_WebLibrary::init()
{
    root_ = std::make_unique<QTemporaryDir>();
    QVERIFY(root_->isValid());
    data_ = root_->path() + "/Data";
    QVERIFY(QDir().mkpath(data_));
    ResetState();
    g_library.reset();
    SetProgramFolder(root_->path().toStdString());
    InitGlobals();
}

void tst_WebLibrary::cleanup()
{
    for (const QString& p : immutable_)
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), p});
    immutable_.clear();
    if (root_)
        QFile::setPermissions(data_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    root_.reset();
}

bool tst_WebLibrary::makeReadOnly(const QString& dir, QString* why)
{
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
    const QString probe = dir + "/probe";
    auto writable = [&probe] {
        QFile f(probe);
        const bool ok = f.open(QIODevice::WriteOnly);
        f.close();
        QFile::remove(probe);
        return ok;
    };
    if (!writable())
        return true;
    // Permissions do not bind the superuser; the immutable attribute does.
    const int chattr = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), dir});
    if (chattr != 0) {
        *why = QStringLiteral("it writes into %1 with no write permission, and chattr +i failed: %2")
                   .arg(dir, skips::ExecuteResult(chattr));
        return false;
    }
    immutable_ << dir;
    if (!writable())
        return true;
    *why = QStringLiteral("%1 takes new files even with the immutable attribute set").arg(dir);
    return false;
}

void tst_WebLibrary::shippedLibraryLoads()
{
    const QString assets = QStringLiteral(TROPHNET_SOURCE_DIR) + "/assets/Data/";
    for (const char* f : {"directory.txt", "Lake Merrowin.txt"})
        QVERIFY(QFile::copy(assets + f, path(f)));
    LibraryOutcome failure;
    QVERIFY((failure = Library().searchFile(DefaultName)).ok());
    QCOMPARE(TheState().Edit.RecordFound, kTrue);
    QCOMPARE(Library().buffers().WebList, std::vector<std::string>{"Lake Merrowin"});

    WebFileContents c;
    QCOMPARE(Library().loadFile(DefaultName, c, failure), LoadResult::Loaded);
    QCOMPARE(c.Count, uint8_t(7));
    QCOMPARE(Library().buffers().FormOrgCount, uint8_t(7));
    QCOMPARE(TheState().Web.WebName, std::string(DefaultName));
    QCOMPARE(Library().buffers().WebFilePath, path("Lake Merrowin.txt").toStdString());
    QCOMPARE(c.Texts.at(OrgField::Name, 4), std::string("Forage fish"));
    QCOMPARE(c.Texts.at(OrgField::Vol, 0), std::string("1E-06"));
    QCOMPARE(c.Texts.at(OrgField::MetHalf, 6), std::string("1E+11"));
    QCOMPARE(c.Texts.at(OrgField::GutW, 3), std::string("5.3E-08"));
    QCOMPARE(c.Texts.at(OrgField::RespSedW, 5), std::string("0.2"));
    QCOMPARE(c.Texts.diet(4, 6), std::string("0.7"));  // piscivore eats forage fish

    // The shipped file is exactly what the writer makes of its record.
    WebInput w;
    w.OrgCount = c.Count;
    ContentsToRecord(c, &w);
    QCOMPARE(QByteArray::fromStdString(Encoded(w)), FileBytes(assets + "Lake Merrowin.txt"));
    QCOMPARE(w.MetHalf[0], 1E+11f);
}

void tst_WebLibrary::lookupIsExact()
{
    PutFile(path("directory.txt"), ListOf({"Lake Merrowin", "Pond"}));
    LibraryOutcome f;
    for (const auto& [text, found] : std::initializer_list<std::pair<const char*, Flag>>{
             {"Pond", kTrue}, {"pond", kFalse}, {"Pond ", kFalse}, {"", kFalse}, {"Lake Merrowin", kTrue}}) {
        QVERIFY((f = Library().searchFile(text)).ok());
        QVERIFY2(TheState().Edit.RecordFound == found, text);
    }
    QCOMPARE(Library().buffers().WebDirPath, path("directory.txt").toStdString());
}

void tst_WebLibrary::missingOrEmptyListIsEmpty()
{
    LibraryOutcome f;
    Library().buffers().WebList = {"stale"};
    QVERIFY((f = Library().searchFile("x")).ok());
    QVERIFY(Library().buffers().WebList.empty());
    PutFile(path("directory.txt"), QByteArray());
    std::vector<std::string> names{"stale"};
    QVERIFY((f = Library().refreshCombo(names)).ok());
    QVERIFY(names.empty());
    QCOMPARE(NameAfter(DbDelete, "x"), std::string());
}

void tst_WebLibrary::unreadableListIsNeverRewritten()
{
    // A folder where the list file should be: it exists but cannot be read.
    QVERIFY(QDir(data_).mkdir("directory.txt"));
    store("A", Web(2));
    const auto before = Tree(root_->path());
    LibraryOutcome f;
    QVERIFY(!(f = Library().searchFile("A")).ok());
    QCOMPARE(TheState().Edit.RecordFound, kFalse);
    QCOMPARE(f.title, TheState().Msg.TitleWebNotRead);
    QVERIFY2(QString::fromStdString(f.message).contains(path("directory.txt")), f.message.c_str());
    Library().buffers().WebList = {"A"};  // whatever memory holds, the file decides
    TheState().Web = Web(2);
    f = {};
    QVERIFY(!(f = Library().addWeb("B")).ok());
    QCOMPARE(f.title, TheState().Msg.TitleWebNotRead);
    QVERIFY(!(f = Library().deleteWeb("A")).ok());
    std::vector<std::string> names{"x"};
    QVERIFY(!(f = Library().refreshCombo(names)).ok());
    QVERIFY(names.empty());
    QCOMPARE(Tree(root_->path()), before);
}

void tst_WebLibrary::byteOrderMarkedLibraryReadsAsWithout()
{
    // Saved again by an editor that puts a UTF-8 byte-order mark first.
    const QString assets = QStringLiteral(TROPHNET_SOURCE_DIR) + "/assets/Data/";
    for (const char* f : {"directory.txt", "Lake Merrowin.txt"})
        PutFile(path(f), "\xEF\xBB\xBF" + FileBytes(assets + f));
    LibraryOutcome failure;
    QVERIFY((failure = Library().searchFile(DefaultName)).ok());
    QCOMPARE(TheState().Edit.RecordFound, kTrue);
    QCOMPARE(Library().buffers().WebList, std::vector<std::string>{"Lake Merrowin"});
    WebFileContents c;
    QCOMPARE(Library().loadFile(DefaultName, c, failure), LoadResult::Loaded);
    QCOMPARE(c.Count, uint8_t(7));
    QCOMPARE(c.Texts.at(OrgField::Name, 0), std::string("Phytoplankton"));
    QCOMPARE(c.Texts.at(OrgField::Name, 4), std::string("Forage fish"));
    // The window showing it shows the stored web.
    QVERIFY(Library().compareFields(BoxesOf(DefaultName, c)).ok());
    QCOMPARE(TheState().Edit.RecordSame, kTrue);
}

void tst_WebLibrary::loadFileFailuresKeepEverything_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");  // "-" for no file
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing file") << "Gone" << QByteArray("-") << "does not exist";
    QTest::newRow("empty file") << "Empty" << QByteArray() << "empty";
    QTest::newRow("not a web file") << "Notes" << QByteArray("shopping list\r\n") << "holds no";
    QTest::newRow("count of 1") << "One" << QByteArray::fromStdString(Encoded(Web(2))).replace("Org2,", "EndOrgName,")
                                << "1 organisms";
    QTest::newRow("unsafe name") << "../Data/Pond" << QByteArray("-") << "cannot be used";
    QTest::newRow("NUL in an organism name")
        << "Pond" << QByteArray::fromStdString(Encoded(Web(2))).replace("Org2,", QByteArray("Org\0" "2,", 6))
        << "The food web file\r\n<Data>/Pond.txt\r\ncannot be read: the name of organism 2 "
           "(\"Org[U+0000]2\") holds the control character U+0000.\r\nThe values shown were left as they were.";
    QTest::newRow("U+0001 in an organism name")
        << "Pond" << QByteArray::fromStdString(Encoded(Web(2))).replace("Org1,", "Or\x01g1,")
        << "cannot be read: the name of organism 1 (\"Or[U+0001]g1\") holds the control character U+0001.";
    QTest::newRow("control character in the web name")
        << "Po\x01nd" << QByteArray("-")
        << "The food web name\r\n\"Po[U+0001]nd\"\r\ncannot be used: it holds a line break or a control character.";
}

void tst_WebLibrary::loadFileFailuresKeepEverything()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    if (bytes != "-")
        PutFile(path(name + ".txt"), bytes);
    Library().buffers().FormOrgCount = 5;
    Library().buffers().WebFilePath = "previous";
    WebFileContents out;
    out.Count = 99;
    LibraryOutcome f;
    QCOMPARE(Library().loadFile(name.toStdString(), out, f), LoadResult::Failed);
    reason.replace(QStringLiteral("<Data>"), data_);
    QVERIFY2(QString::fromStdString(f.message).contains(reason), f.message.c_str());
    QVERIFY(!f.title.empty());
    QCOMPARE(out.Count, uint8_t(99));
    QCOMPARE(Library().buffers().FormOrgCount, uint8_t(5));
    QCOMPARE(Library().buffers().WebFilePath, std::string("previous"));
    QCOMPARE(TheState().Web.WebName, name.toStdString());

    // An empty name reads nothing at all.
    QCOMPARE(Library().loadFile("", out, f), LoadResult::EmptyName);
    QCOMPARE(out.Count, uint8_t(99));
    QCOMPARE(TheState().Web.WebName, std::string());
}

void tst_WebLibrary::compareFields_data()
{
    QTest::addColumn<QString>("box");    // which box to edit: "name1", "vol0", "diet0.8", "count"
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("same");
    QTest::newRow("unchanged") << "" << "" << true;
    QTest::newRow("0.50 equals 0.5") << "vol0" << "0.50" << true;
    QTest::newRow("5E-1 equals 0.5") << "vol0" << "5E-1" << true;
    QTest::newRow("blanks around a number") << "vol0" << " 0.5 " << true;
    QTest::newRow("another value") << "vol0" << "0.51" << false;
    QTest::newRow("one single-precision step") << "vol0" << "0.50000006" << false;
    QTest::newRow("name in other case") << "name1" << "org2" << false;
    QTest::newRow("count differs") << "count" << "3" << false;
    QTest::newRow("hidden predator column") << "diet0.8" << "0.1" << false;
    QTest::newRow("diet 1.0 equals 1") << "diet0.1" << "1.0" << true;
    QTest::newRow("not a number") << "vol1" << "abc" << false;
    QTest::newRow("number with trailing text") << "vol1" << "1x" << false;
    QTest::newRow("empty box") << "lip1" << "" << false;
    QTest::newRow("diet not a number") << "diet1.0" << "abc" << false;
    QTest::newRow("number beyond the range") << "vol1" << "1E+300" << false;
}

void tst_WebLibrary::compareFields()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(bool, same);
    WebInput w = Web(2);
    w.DietMatrix[static_cast<size_t>(Cell(1, 8))] = 0.25f;  // a value in a hidden column
    store("Pond", w);
    WebFileContents c;
    LibraryOutcome f;
    QCOMPARE(Library().loadFile("Pond", c, f), LoadResult::Loaded);
    WebBoxTexts b = BoxesOf("Pond", c);
    const std::string t = text.toStdString();
    if (box == "count")
        b.OrgCount = t;
    else if (box.startsWith("name"))
        b.at(OrgField::Name, box.mid(4).toInt()) = t;
    else if (box.startsWith("vol"))
        b.at(OrgField::Vol, box.mid(3).toInt()) = t;
    else if (box.startsWith("lip"))
        b.at(OrgField::LipFrac, box.mid(3).toInt()) = t;
    else if (box.startsWith("diet"))
        b.diet(box.mid(4).section('.', 0, 0).toInt(), box.section('.', 1).toInt()) = t;

    Library().temp() = TempWeb{};
    QVERIFY((f = Library().compareFields(b)).ok());
    QCOMPARE(TheState().Edit.RecordSame, same ? kTrue : kFalse);
    if (box != "count") {
        // The stored web went into the temporary record.
        QCOMPARE(Library().temp().TempOrgName[1], std::string("Org2"));
        QCOMPARE(Library().temp().TempOrgVol[1], 1.0f);
        QCOMPARE(Library().temp().TempMetHalf[0], 1E+11f);
        QCOMPARE(Library().temp().TempDiet[static_cast<size_t>(Cell(1, 8))], 0.25f);
    }
}

void tst_WebLibrary::compareWithUnreadableStoredFile()
{
    PutFile(path("Pond.txt"), "Org1,Org2,EndOrgName\r\n");
    WebBoxTexts b;
    b.WebName = "Pond";
    b.OrgCount = "2";
    Library().temp().TempOrgName[0] = "kept";
    LibraryOutcome f;
    QVERIFY(!(f = Library().compareFields(b)).ok());
    QCOMPARE(TheState().Edit.RecordSame, kFalse);
    QVERIFY(QString::fromStdString(f.message).contains(path("Pond.txt")));
    QCOMPARE(f.title, TheState().Msg.TitleWebNotRead);
    QCOMPARE(Library().temp().TempOrgName[0], std::string("kept"));
}

void tst_WebLibrary::compareFieldsGivesTheImageItRead()
{
    PutFile(path("directory.txt"), ListOf({"Pond"}));
    store("Pond", Web(3));
    WebFileContents c;
    LibraryOutcome f;
    QCOMPARE(Library().loadFile("Pond", c, f), LoadResult::Loaded);
    std::string image = "left over";
    QVERIFY((f = Library().compareFields(BoxesOf("Pond", c), &image)).ok());
    QCOMPARE(TheState().Edit.RecordSame, kTrue);
    QCOMPARE(QByteArray::fromStdString(image), FileBytes(path("Pond.txt")));
    // Boxes that differ still give the file the comparison read.
    WebBoxTexts edited = BoxesOf("Pond", c);
    edited.OrgCount = "2";
    image.clear();
    QVERIFY((f = Library().compareFields(edited, &image)).ok());
    QCOMPARE(TheState().Edit.RecordSame, kFalse);
    QCOMPARE(QByteArray::fromStdString(image), FileBytes(path("Pond.txt")));
    // No file read, no image.
    QVERIFY(QFile::remove(path("Pond.txt")));
    image = "left over";
    QVERIFY(!(f = Library().compareFields(BoxesOf("Pond", c), &image)).ok());
    QCOMPARE(image, std::string());
    edited.WebName = "a/b";
    image = "left over";
    QVERIFY(!(f = Library().compareFields(edited, &image)).ok());
    QCOMPARE(image, std::string());
}

// A revert writes nothing: it only asks whether the web is still stored
// as the user was shown it, as another copy may have rewritten or removed it.
void tst_WebLibrary::stillStoredChecksTheImage()
{
    PutFile(path("directory.txt"), ListOf({"Pond"}));
    store("Pond", Web(3));
    const std::string shown = FileBytes(path("Pond.txt")).toStdString();
    const auto before = Tree(root_->path());
    LibraryOutcome o = Library().stillStored("Pond", Premise::stored(shown));
    QVERIFY2(o.ok(), o.message.c_str());
    QVERIFY(Library().stillStored("Pond", Premise::stored()).ok());

    store("Pond", Web(4));  // the other copy's change
    const auto changed = Tree(root_->path());
    QVERIFY(changed != before);
    o = Library().stillStored("Pond", Premise::stored(shown));
    QCOMPARE(o.kind, LibraryOutcome::Kind::Changed);
    QCOMPARE(o.title, TheState().Msg.TitleWebWriteFailed);
    QCOMPARE(o.message, FillPrompt(TheState().Msg.MsgWebNotWritten, {"Pond", TheState().Msg.MsgWebChangedMeanwhile}));
    // Only the name is checked without an image.
    QVERIFY(Library().stillStored("Pond", Premise::stored()).ok());
    QCOMPARE(Tree(root_->path()), changed);

    PutFile(path("directory.txt"), ListOf({}));  // the other copy's delete
    o = Library().stillStored("Pond", Premise::stored(shown));
    QCOMPARE(o.kind, LibraryOutcome::Kind::NotStored);
}

void tst_WebLibrary::readImage_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("says");  // what the warning holds
    const auto failed = int(LibraryOutcome::Kind::Failed);
    const QString notRead = QString::fromStdString(TheState().Msg.TitleWebNotRead);
    QTest::newRow("listed and readable") << "stored" << int(LibraryOutcome::Kind::Ok) << "" << "";
    QTest::newRow("not listed, file there")
        << "unlisted" << int(LibraryOutcome::Kind::NotStored)
        << QString::fromStdString(TheState().Msg.TitleWebRemovedMeanwhile) << "\"Pond\" is not stored";
    QTest::newRow("listed, file missing") << "missing" << failed << notRead << "does not exist";
    QTest::newRow("listed, file a FIFO") << "fifo" << failed << notRead << "FIFO";
    QTest::newRow("list unreadable: a folder in its place") << "list folder" << failed << notRead << "folder";
    QTest::newRow("another copy holds the lock") << "locked" << int(LibraryOutcome::Kind::Busy) << notRead
                                                 << "another copy of the program";
}

void tst_WebLibrary::readImage()
{
    QFETCH(QString, situation);
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(QString, says);
    PutFile(path("directory.txt"), ListOf({"Lake Merrowin", "Pond"}));
    store("Pond", Web(4));
    const QByteArray stored = FileBytes(path("Pond.txt"));
    if (situation == "unlisted")
        PutFile(path("directory.txt"), ListOf({"Lake Merrowin"}));
    if (situation == "missing" || situation == "fifo")
        QVERIFY(QFile::remove(path("Pond.txt")));
    if (situation == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path("Pond.txt")).constData(), 0644), 0);
    if (situation == "list folder") {
        QVERIFY(QFile::remove(path("directory.txt")));
        QVERIFY(QDir(data_).mkdir("directory.txt"));
    }
    std::unique_ptr<FolderLock> other;
    if (situation == "locked") {
        other = std::make_unique<FolderLock>(Library().dataFolder(), 0);
        QVERIFY(other->held());
    }
    const auto before = Tree(root_->path());
    std::string image = "left over";
    std::unique_ptr<FolderLockWaitForTests> noWait;
    if (other)
        noWait = std::make_unique<FolderLockWaitForTests>(0);
    const LibraryOutcome o = Library().readImage("Pond", image);
    noWait.reset();
    QCOMPARE(int(o.kind), kind);
    QCOMPARE(QString::fromStdString(o.title), title);
    QVERIFY2(QString::fromStdString(o.message).contains(says), o.message.c_str());
    QCOMPARE(QByteArray::fromStdString(image), kind == int(LibraryOutcome::Kind::Ok) ? stored : QByteArray());
    QCOMPARE(Tree(root_->path()), before);
}

void tst_WebLibrary::confirmedWriteChecksTheImage_data()
{
    // The confirmation showed the stored web "Pond" (its file's bytes, or
    // only that it was listed); then another copy of the program, with its
    // own records on the same folder, acted before the user confirmed.
    QTest::addColumn<QString>("write");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("other");
    QTest::addColumn<int>("kind");
    const auto ok = int(LibraryOutcome::Kind::Ok);
    const auto changed = int(LibraryOutcome::Kind::Changed);
    const auto notStored = int(LibraryOutcome::Kind::NotStored);
    for (const char* write : {"change", "delete"}) {
        QTest::addRow("%s, nothing happened meanwhile", write) << write << true << "nothing" << ok;
        QTest::addRow("%s, the other rewrote it unchanged", write) << write << true << "same" << ok;
        QTest::addRow("%s, the other changed it", write) << write << true << "change" << changed;
        QTest::addRow("%s, the other changed it, only the name shown", write) << write << false << "change" << ok;
        QTest::addRow("%s, the other deleted it", write) << write << true << "delete" << notStored;
        QTest::addRow("%s, the other deleted it and stored it again", write) << write << true << "readd" << changed;
        QTest::addRow("%s, its file became a FIFO", write) << write << true << "fifo" << changed;
        QTest::addRow("%s, its file went, still listed", write) << write << true << "gone" << changed;
    }
}

void tst_WebLibrary::confirmedWriteChecksTheImage()
{
    QFETCH(QString, write);
    QFETCH(bool, shown);
    QFETCH(QString, other);
    QFETCH(int, kind);
    PutFile(path("directory.txt"), ListOf({"Lake Merrowin", "Pond"}));
    store("Lake Merrowin", Web(7, "Fish"));
    store("Pond", Web(3));

    // This copy shows the stored web, as its confirmation does.
    std::string image;
    QVERIFY(Library().readImage("Pond", image).ok());
    QCOMPARE(QByteArray::fromStdString(image), FileBytes(path("Pond.txt")));

    // The other copy, on its own records.
    SimulationState state;
    InitMessages(state.Msg);
    WebLibrary second(root_->path().toStdString(), state);
    if (other == "same" || other == "change" || other == "readd") {
        state.Web = other == "same" ? Web(3) : Web(4, "Other");
        if (other == "readd")
            QVERIFY(second.deleteWeb("Pond").ok());
        QVERIFY(second.addWeb("Pond").ok());
    } else if (other == "delete") {
        QVERIFY(second.deleteWeb("Pond").ok());
    } else if (other == "fifo" || other == "gone") {
        QVERIFY(QFile::remove(path("Pond.txt")));
        if (other == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(path("Pond.txt")).constData(), 0644), 0);
    }
    const auto before = Tree(root_->path());
    const QByteArray list = FileBytes(path("directory.txt"));

    TheState().Web = Web(5, "Mine");
    const Premise premise = Premise::stored(shown ? image : std::string());
    const LibraryOutcome o = write == "change" ? Library().changeWeb("Pond", premise)
                                               : Library().deleteWeb("Pond", premise);
    QCOMPARE(int(o.kind), kind);
    if (o.ok()) {
        if (write == "change") {
            QCOMPARE(FileBytes(path("Pond.txt")), QByteArray::fromStdString(Encoded(Web(5, "Mine"))));
            QCOMPARE(FileBytes(path("directory.txt")), list);
        } else {
            QVERIFY(!QFile::exists(path("Pond.txt")));
            QCOMPARE(FileBytes(path("directory.txt")), ListOf({"Lake Merrowin"}));
        }
        return;
    }
    // Nothing written; the warning names the web and what happened to it,
    // never a file that was not written.
    QCOMPARE(Tree(root_->path()), before);
    QVERIFY(o.libraryChanged());
    const MessageTable& m = TheState().Msg;
    QCOMPARE(o.title, kind == int(LibraryOutcome::Kind::NotStored) ? m.TitleWebRemovedMeanwhile : m.TitleWebWriteFailed);
    std::string why =
        kind == int(LibraryOutcome::Kind::NotStored) ? m.MsgWebRemovedMeanwhile : m.MsgWebChangedMeanwhile;
    if (other == "fifo" || other == "gone") {
        // The reason is the reader's own, as readImage gives it.
        const std::string reason =
            other == "fifo" ? Library().readImage("Pond", image).reason : "the file does not exist";
        why = FillPrompt(m.MsgWebUnreadableMeanwhile, {path("Pond.txt").toStdString(), reason});
    }
    QCOMPARE(o.message, FillPrompt(m.MsgWebNotWritten, {"Pond", why}));
    QVERIFY2(o.message.find("could not be written") == std::string::npos, o.message.c_str());
}

void tst_WebLibrary::listOrderAfterAddAndDelete()
{
    PutFile(path("directory.txt"), ListOf({"A", "B", "C", "D", "E"}));
    for (const char* n : {"A", "B", "C", "D", "E"})
        store(n, Web(2));
    LibraryOutcome f;
    TheState().Web = Web(3);
    QVERIFY((f = Library().searchFile("F")).ok());
    QVERIFY2((f = Library().addWeb("F")).ok(), f.message.c_str());
    QCOMPARE(FileBytes(path("directory.txt")), ListOf({"A", "B", "C", "D", "E", "F"}));
    QCOMPARE(FileBytes(path("F.txt")), QByteArray::fromStdString(Encoded(Web(3))));
    QCOMPARE(TheState().Web.WebName, std::string("F"));
    QCOMPARE(NameAfter(DbAdd, "F"), std::string("F"));

    QVERIFY((f = Library().searchFile("B")).ok());
    QVERIFY2((f = Library().deleteWeb("B")).ok(), f.message.c_str());
    QCOMPARE(FileBytes(path("directory.txt")), ListOf({"A", "C", "D", "E", "F"}));
    QVERIFY(!QFile::exists(path("B.txt")));
    QCOMPARE(NameAfter(DbDelete, "B"), std::string("A"));
    QCOMPARE(NameAfter(DbDiscard, "F"), std::string("A"));
    QCOMPARE(NameAfter(DbRevert, "F"), std::string("F"));
    std::vector<std::string> names;
    QVERIFY((f = Library().refreshCombo(names)).ok());
    QCOMPARE(names, (std::vector<std::string>{"A", "C", "D", "E", "F"}));

    // A name that is not listed only loses its file.
    store("Stray", Web(2));
    QVERIFY((f = Library().deleteWeb("Stray")).ok());
    QVERIFY(!QFile::exists(path("Stray.txt")));
    QCOMPARE(FileBytes(path("directory.txt")), ListOf({"A", "C", "D", "E", "F"}));

    // Deleting the last name leaves an empty list file, read as no names.
    for (const char* n : {"A", "C", "D", "E", "F"}) {
        QVERIFY((f = Library().searchFile(n)).ok());
        QVERIFY((f = Library().deleteWeb(n)).ok());
    }
    QCOMPARE(FileBytes(path("directory.txt")), QByteArray());
    QVERIFY((f = Library().searchFile("A")).ok());
    QCOMPARE(TheState().Edit.RecordFound, kFalse);
    QCOMPARE(QDir(data_).entryList(QDir::Files), QStringList{"directory.txt"});
}

void tst_WebLibrary::blankLineDoesNotEndTheList()
{
    PutFile(path("directory.txt"), "A\r\n\r\nB\r\n");
    store("A", Web(2));
    store("B", Web(2));
    LibraryOutcome f;
    QVERIFY((f = Library().searchFile("B")).ok());
    QCOMPARE(TheState().Edit.RecordFound, kTrue);
    TheState().Web = Web(2);
    QVERIFY((f = Library().addWeb("C")).ok());
    QCOMPARE(FileBytes(path("directory.txt")), ListOf({"A", "B", "C"}));
}

void tst_WebLibrary::addOfListedNameKeepsOneLine()
{
    PutFile(path("directory.txt"), ListOf({"A", "B"}));
    store("A", Web(2));
    store("B", Web(2));
    LibraryOutcome f;
    QVERIFY((f = Library().searchFile("A")).ok());
    TheState().Web = Web(4, "New");
    QVERIFY((f = Library().addWeb("A")).ok());
    QCOMPARE(FileBytes(path("directory.txt")), ListOf({"A", "B"}));
    QCOMPARE(FileBytes(path("A.txt")), QByteArray::fromStdString(Encoded(Web(4, "New"))));
}

void tst_WebLibrary::fiveOrganismFileRewrittenAsThree()
{
    PutFile(path("directory.txt"), ListOf({"W"}));
    store("W", Web(5, "Five"));
    LibraryOutcome f;
    WebFileContents c;
    QCOMPARE(Library().loadFile("W", c, f), LoadResult::Loaded);
    TheState().Web = Web(5, "Five");
    TheState().Web.OrgCount = 3;  // organisms 4 and 5 still in the record
    QVERIFY((f = Library().changeWeb("W")).ok());
    const QByteArray bytes = FileBytes(path("W.txt"));
    QCOMPARE(bytes.count("\r\n"), 3);
    QVERIFY(!bytes.contains("Five4"));
    QVERIFY(!bytes.contains("Five5"));
    QCOMPARE(bytes, QByteArray::fromStdString(Encoded(Web(3, "Five"))));
    QCOMPARE(Library().loadFile("W", c, f), LoadResult::Loaded);
    QCOMPARE(c.Count, uint8_t(3));
    // No temporary file is left beside it.
    QCOMPARE(QDir(data_).entryList(QDir::Files | QDir::Hidden), (QStringList{"directory.txt", "W.txt"}));
}

void tst_WebLibrary::changeLeavesListByteIdentical()
{
    const QByteArray list = "B\r\n\r\nA\r\n";  // even a list the program would not write
    PutFile(path("directory.txt"), list);
    LibraryOutcome f;
    QVERIFY((f = Library().searchFile("A")).ok());
    TheState().Web = Web(2);
    QVERIFY((f = Library().changeWeb("A")).ok());  // also writes a missing file anew
    QCOMPARE(FileBytes(path("directory.txt")), list);
    QCOMPARE(FileBytes(path("A.txt")), QByteArray::fromStdString(Encoded(Web(2))));
}

void tst_WebLibrary::fullListIsRefusedBeforeWriting()
{
    QByteArray list;
    for (int i = 1; i <= kMaxStoredWebs; ++i)
        list += "W" + QByteArray::number(i) + "\r\n";
    PutFile(path("directory.txt"), list);
    store("W3", Web(2));
    const auto before = Tree(root_->path());
    LibraryOutcome f;
    QVERIFY((f = Library().searchFile("New")).ok());
    TheState().Web = Web(2);
    QVERIFY(!(f = Library().addWeb("New")).ok());
    QCOMPARE(f.message, std::string("The food web \"New\" was not added: the food web library already holds 25 food "
                                    "webs.\r\nPlease delete one before adding another."));
    QCOMPARE(f.reason, std::string("the food web library already holds 25 food webs"));
    QCOMPARE(f.title, TheState().Msg.TitleWebListFull);
    QCOMPARE(Tree(root_->path()), before);
    QCOMPARE(Library().buffers().WebList.size(), size_t(kMaxStoredWebs));

    // A listed name can still be stored again.
    TheState().Web = Web(3);
    QVERIFY((f = Library().addWeb("W3")).ok());
    QCOMPARE(FileBytes(path("directory.txt")), list);
    QCOMPARE(FileBytes(path("W3.txt")), QByteArray::fromStdString(Encoded(Web(3))));
}

void tst_WebLibrary::refusedNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("slash") << "a/b" << "slash";
    QTest::newRow("backslash") << "a\\b" << "slash";
    QTest::newRow("parent folder") << "../Trophnet" << "slash";
    QTest::newRow("two dots") << ".." << "\"..\"";
    QTest::newRow("two dots inside") << "a..b" << "\"..\"";
    QTest::newRow("leading blank") << " Pond" << "begins or ends";
    QTest::newRow("trailing blank") << "Pond " << "begins or ends";
    QTest::newRow("leading dot") << ".Pond" << "begins or ends";
    QTest::newRow("trailing dot") << "Pond." << "begins or ends";
    QTest::newRow("only blanks") << "   " << "begins or ends";
    QTest::newRow("line break") << "Pond\r\nB" << "control";
    QTest::newRow("tab") << "Pond\tB" << "control";
    QTest::newRow("nul") << QString(QChar(0)) + "x" << "control";
    QTest::newRow("C1 control") << QString(QChar(0x81)) + "x" << "control";
    QTest::newRow("list file") << "directory" << "list file";
    QTest::newRow("list file in capitals") << "DIRECTORY" << "list file";
    QTest::newRow("database note") << "About-dbChemEnv" << "note on the database";
    QTest::newRow("database note in other case") << "about-DBCHEMENV" << "note on the database";
    QTest::newRow("listed name in other case") << "bay" << "letter case";
    QTest::newRow("listed name in capitals") << "BAY" << "letter case";
    QTest::newRow("outside the code page") << "Pond \u0100" << "cannot carry";
    QTest::newRow("too long") << QString(300, QLatin1Char('x')) << "too long";
    QTest::newRow("empty") << "" << "empty";
}

void tst_WebLibrary::refusedNames()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    PutFile(path("directory.txt"), ListOf({"Bay"}));
    store("Bay", Web(2));
    const auto before = Tree(root_->path());
    LibraryOutcome f;
    QVERIFY((f = Library().searchFile(name.toStdString())).ok());
    TheState().Web = Web(2);
    const std::string n = name.toStdString();

    QVERIFY(!(f = Library().checkWebName(n, Library().buffers().WebList)).ok());
    QVERIFY2(QString::fromStdString(f.message).contains(reason), f.message.c_str());
    QCOMPARE(f.title, TheState().Msg.TitleWebNameRefused);
    f = {};
    QVERIFY(!(f = Library().addWeb(n)).ok());
    QCOMPARE(f.title, TheState().Msg.TitleWebNameRefused);
    QVERIFY(!(f = Library().changeWeb(n)).ok());
    QVERIFY(!(f = Library().deleteWeb(n)).ok());
    WebFileContents c;
    if (!n.empty())
        QCOMPARE(Library().loadFile(n, c, f), LoadResult::Failed);
    QCOMPARE(Tree(root_->path()), before);
    // Nor anywhere the name would have led outside Data/.
    if (!n.empty() && !name.contains(QChar(0)))
        QVERIFY(!QFileInfo::exists(QDir::cleanPath(data_ + "/" + name + ".txt")) ||
                before.contains(QDir(root_->path()).relativeFilePath(QDir::cleanPath(data_ + "/" + name + ".txt"))));
}

void tst_WebLibrary::defaultWebIsNeverWritten_data()
{
    QTest::addColumn<QString>("op");     // add, change, delete
    QTest::addColumn<QString>("name");   // as the write is asked for it
    QTest::addColumn<bool>("listed");    // the list names the default web
    QTest::addColumn<bool>("decided");   // with the premise the window decided on, else any
    for (const char* op : {"add", "change", "delete"})
        for (const char* name : {"Lake Merrowin", "lake merrowin", "LAKE MERROWIN"})
            for (const bool listed : {true, false})
                for (const bool decided : {false, true})
                    QTest::addRow("%s of %s%s%s", op, name, listed ? "" : ", not listed", decided ? ", decided" : "")
                        << op << name << listed << decided;
}

// The shipped default web: no add, change or delete writes or removes a
// file of the library under its name in any letters, whether or not it
// is listed and whatever the window decided on; the refusal says why.
void tst_WebLibrary::defaultWebIsNeverWritten()
{
    QFETCH(QString, op);
    QFETCH(QString, name);
    QFETCH(bool, listed);
    QFETCH(bool, decided);
    const QString assets = QStringLiteral(TROPHNET_SOURCE_DIR) + "/assets/Data/";
    QVERIFY(QFile::copy(assets + "Lake Merrowin.txt", path("Lake Merrowin.txt")));
    store("Pond", Web(3));
    PutFile(path("directory.txt"), listed ? ListOf({"Lake Merrowin", "Pond"}) : ListOf({"Pond"}));
    const auto before = Tree(root_->path());
    const std::string n = name.toStdString();
    LibraryOutcome f;
    QVERIFY((f = Library().searchFile(n)).ok());
    Premise premise = Premise::any();
    if (decided)
        premise = TheState().Edit.RecordFound == kTrue ? Premise::stored(FileBytes(path("Lake Merrowin.txt")).toStdString())
                                                       : Premise::unstored();
    TheState().Web = Web(2);
    if (op == QLatin1String("add"))
        f = Library().addWeb(n, premise);
    else if (op == QLatin1String("change"))
        f = Library().changeWeb(n, premise);
    else
        f = Library().deleteWeb(n, premise);
    QCOMPARE(f.kind, LibraryOutcome::Kind::Failed);
    QCOMPARE(f.title, std::string("Food Web Library Not Changed"));
    QCOMPARE(f.message, "Nothing was written for the food web \"" + n +
                            "\": \"Lake Merrowin\" is the default food web, which cannot be saved over or "
                            "deleted.\r\nThe library was left as it was.");
    QCOMPARE(Tree(root_->path()), before);
    QCOMPARE(FileBytes(path("Lake Merrowin.txt")), FileBytes(assets + "Lake Merrowin.txt"));
}

void tst_WebLibrary::ordinaryNamesKeepTheirFileName()
{
    // Both spellings in a hand-edited list: each listed one stays usable.
    QVERIFY(Library().checkWebName("Pond", {"pond", "Pond"}).ok());
    QVERIFY(!Library().checkWebName("POND", {"pond", "Pond"}).ok());

    LibraryOutcome f;
    QVERIFY((f = Library().searchFile("")).ok());
    TheState().Web = Web(2);
    for (const char* n : {"Lake Bay", "Zo\u00EB's pond (2)", "User defined - Lake Merrowin", "a.b", "\u20AC"}) {
        QVERIFY2((f = Library().addWeb(n)).ok(), f.message.c_str());
        QVERIFY2(QFile::exists(path(QString::fromUtf8(n) + ".txt")), n);
    }
    QCOMPARE(Library().buffers().WebList.size(), size_t(5));
    // The list file holds the names in Windows-1252.
    QVERIFY(FileBytes(path("directory.txt")).contains("Zo\xEB's pond (2)\r\n"));
    QVERIFY(FileBytes(path("directory.txt")).endsWith("\x80\r\n"));
}

void tst_WebLibrary::organismNameRefusedBeforeWriting()
{
    PutFile(path("directory.txt"), ListOf({"A"}));
    LibraryOutcome f;
    QVERIFY((f = Library().searchFile("B")).ok());
    TheState().Web = Web(3);
    TheState().Web.OrgName[2] = "Fish, large";
    const auto before = Tree(root_->path());
    QVERIFY(!(f = Library().addWeb("B")).ok());
    QCOMPARE(f.title, TheState().Msg.TitleWebNameRefused);
    QVERIFY2(QString::fromStdString(f.message).contains("organism 3"), f.message.c_str());
    QVERIFY2(QString::fromStdString(f.message).contains("\"B\""), f.message.c_str());
    QVERIFY(!(f = Library().changeWeb("A")).ok());
    QCOMPARE(Tree(root_->path()), before);
}

void tst_WebLibrary::failedWriteInReadOnlyFolder()
{
    PutFile(path("directory.txt"), ListOf({"A", "B"}));
    store("A", Web(2));
    store("B", Web(3));
    QString cannot;
    if (!makeReadOnly(data_, &cannot))
        TROPHNET_SKIP(QStringLiteral("cannot make a folder read-only for this user: ") + cannot);
    const auto before = Tree(root_->path());
    LibraryOutcome f;
    QVERIFY((f = Library().searchFile("C")).ok());
    TheState().Web = Web(4);

    QVERIFY(!(f = Library().addWeb("C")).ok());
    QCOMPARE(f.title, TheState().Msg.TitleWebWriteFailed);
    QVERIFY2(QString::fromStdString(f.message).contains(path("C.txt")), f.message.c_str());
    QVERIFY(!(f = Library().addWeb("A")).ok());
    QVERIFY(!(f = Library().changeWeb("B")).ok());
    QVERIFY(QString::fromStdString(f.message).contains(path("B.txt")));
    QVERIFY(!(f = Library().deleteWeb("A")).ok());
    QVERIFY(QString::fromStdString(f.message).contains(path("directory.txt")));
    QCOMPARE(Tree(root_->path()), before);
    QCOMPARE(Library().buffers().WebList, (std::vector<std::string>{"A", "B"}));
}

void tst_WebLibrary::failedListWriteUndoesTheWeb_data()
{
    QTest::addColumn<bool>("listed");
    QTest::newRow("new web") << false;
    QTest::newRow("web replacing a stored one") << true;
}

void tst_WebLibrary::failedListWriteUndoesTheWeb()
{
    QFETCH(bool, listed);
    PutFile(path("directory.txt"), ListOf({"A", "B"}));
    store("A", Web(2));
    store("B", Web(3));
    const auto before = Tree(root_->path());
    LibraryOutcome f;
    {
        const WriteFaultForTests listFails(WriteFault::Write, "directory.txt");
        QVERIFY((f = Library().searchFile("")).ok());
        TheState().Web = Web(5);
        QVERIFY(!(f = Library().addWeb(listed ? "A" : "C")).ok());
        QCOMPARE(f.title, TheState().Msg.TitleWebWriteFailed);
        QVERIFY(QString::fromStdString(f.message).contains(path("directory.txt")));
        QCOMPARE(Tree(root_->path()), before);
        QCOMPARE(Library().buffers().WebList, (std::vector<std::string>{"A", "B"}));

        // A delete whose list cannot be rewritten keeps the web file.
        QVERIFY(!(f = Library().deleteWeb("B")).ok());
        QCOMPARE(Tree(root_->path()), before);
        QCOMPARE(Library().buffers().WebList, (std::vector<std::string>{"A", "B"}));
    }

    // A web file that cannot be replaced stays as it was.
    const WriteFaultForTests webFails(WriteFault::Write, "B.txt");
    QVERIFY(!(f = Library().changeWeb("B")).ok());
    QVERIFY(!(f = Library().addWeb("B")).ok());
    QCOMPARE(Tree(root_->path()), before);
}

void tst_WebLibrary::nameAfterConfirm()
{
    Library().buffers().WebList = {"First", "Second"};
    QCOMPARE(NameAfter(DbAdd, "New"), std::string("New"));
    QCOMPARE(NameAfter(DbChange, "Second"), std::string("Second"));
    QCOMPARE(NameAfter(DbRevert, "Second"), std::string("Second"));
    QCOMPARE(NameAfter(DbDelete, "Second"), std::string("First"));
    QCOMPARE(NameAfter(DbDiscard, "Typed"), std::string("First"));
}

// The library as the tests below start it: two listed webs and the
// program's note on the database.
static void PutLibrary(const QString& data)
{
    PutFile(data + "/directory.txt", ListOf({"Bay", "A"}));
    PutFile(data + "/Bay.txt", QByteArray::fromStdString(Encoded(Web(7, "Fish"))));
    PutFile(data + "/A.txt", QByteArray::fromStdString(Encoded(Web(3))));
    PutFile(data + "/About-dbChemEnv.txt", "The database holds ...\r\n");
}

// Runs one library operation by name.
static LibraryOutcome RunOperation(const QString& op)
{
    if (op == QLatin1String("add new"))
        return Library().addWeb("C");
    if (op == QLatin1String("add listed"))
        return Library().addWeb("A");
    if (op == QLatin1String("change"))
        return Library().changeWeb("Bay");
    return Library().deleteWeb("A");
}

// An operation on the library of PutLibrary, with a web in the window,
// that must fail with a warning naming the file and the reason and leave
// every file and the list as they were.
void tst_WebLibrary::expectRefusedChangingNothing(const QString& op, const QString& file, const QString& reason)
{
    const auto before = Tree(root_->path());
    LibraryOutcome f;
    QVERIFY((f = Library().searchFile("A")).ok());
    TheState().Web = Web(5);

    QVERIFY(!(f = RunOperation(op)).ok());
    QCOMPARE(f.title, TheState().Msg.TitleWebWriteFailed);
    QVERIFY2(QString::fromStdString(f.message).contains(path(file)), f.message.c_str());
    QVERIFY2(QString::fromStdString(f.message).contains(reason), f.message.c_str());
    QCOMPARE(Tree(root_->path()), before);
    QCOMPARE(Library().buffers().WebList, (std::vector<std::string>{"Bay", "A"}));
}

void tst_WebLibrary::fullDiskChangesNothing_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("file");  // the file the warning names
    QTest::newRow("add of a new web") << "add new" << "C.txt";
    QTest::newRow("add over a listed web") << "add listed" << "A.txt";
    QTest::newRow("change of Bay") << "change" << "Bay.txt";
    QTest::newRow("delete") << "delete" << "directory.txt";
}

void tst_WebLibrary::fullDiskChangesNothing()
{
    QFETCH(QString, op);
    QFETCH(QString, file);
    scratchmount::Tmpfs disk(data_, 64 * 1024);
    if (!disk.mounted())
        TROPHNET_SKIP(
            QStringLiteral("no tmpfs can be mounted here (%1); the write-fault table covers it").arg(disk.why()));
    PutLibrary(data_);
    QVERIFY(disk.fill());
    expectRefusedChangingNothing(op, file, QStringLiteral("No space left on device"));
}

void tst_WebLibrary::fullDiskUndoesTheWebOfAnAdd()
{
    scratchmount::Tmpfs disk(data_, 64 * 1024);
    if (!disk.mounted())
        TROPHNET_SKIP(
            QStringLiteral("no tmpfs can be mounted here (%1); the write-fault table covers it").arg(disk.why()));
    PutLibrary(data_);
    // Room for the new web file, none left for the list after it.
    QVERIFY(disk.fill());
    QVERIFY(disk.freeOnePage());
    const auto before = Tree(root_->path());
    LibraryOutcome f;
    QVERIFY((f = Library().searchFile("C")).ok());
    TheState().Web = Web(2);
    QVERIFY(!(f = Library().addWeb("C")).ok());
    QVERIFY2(QString::fromStdString(f.message).contains(path("directory.txt")), f.message.c_str());
    QVERIFY2(QString::fromStdString(f.message).contains("No space left on device"), f.message.c_str());
    QCOMPARE(Tree(root_->path()), before);
}

void tst_WebLibrary::writeFaultChangesNothing_data()
{
    QTest::addColumn<int>("stage");
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("file");  // the file whose write fails
    QTest::addColumn<QString>("reason");
    const std::pair<WriteFault, const char*> stages[] = {
        {WriteFault::Write, "No space left on device"},
        {WriteFault::Flush, "written to the disk"},
        {WriteFault::Commit, "cannot be replaced"}};
    const std::pair<const char*, const char*> steps[] = {
        {"add new", "C.txt"},      {"add new", "directory.txt"}, {"add listed", "A.txt"},
        {"add listed", "directory.txt"}, {"change", "Bay.txt"}, {"delete", "directory.txt"}};
    const char* stageNames[] = {"", "write", "flush", "commit"};
    for (const auto& [stage, reason] : stages)
        for (const auto& [op, file] : steps)
            QTest::addRow("%s: %s of %s fails", op, stageNames[int(stage)], file)
                << int(stage) << op << file << reason;
}

void tst_WebLibrary::writeFaultChangesNothing()
{
    QFETCH(int, stage);
    QFETCH(QString, op);
    QFETCH(QString, file);
    QFETCH(QString, reason);
    PutLibrary(data_);
    const WriteFaultForTests fails(static_cast<WriteFault>(stage), file.toStdString());
    expectRefusedChangingNothing(op, file, reason);
}

void tst_WebLibrary::writeProtectedFileChangesNothing_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("file");  // the file the user protected
    QTest::newRow("add over a protected web") << "add listed" << "A.txt";
    QTest::newRow("change of a protected web") << "change" << "Bay.txt";
    QTest::newRow("add of a new web, list protected") << "add new" << "directory.txt";
    QTest::newRow("delete, list protected") << "delete" << "directory.txt";
}

void tst_WebLibrary::writeProtectedFileChangesNothing()
{
    TROPHNET_RUN_AS_ORDINARY_USER();
    QFETCH(QString, op);
    QFETCH(QString, file);
    PutLibrary(data_);
    const QFileDevice::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    QVERIFY(QFile::setPermissions(path(file), readOnly));
    expectRefusedChangingNothing(op, file, QStringLiteral("the file is write-protected"));
    QCOMPARE(QFileInfo(path(file)).permissions() & QFileDevice::Permissions(0x7077), readOnly);
}

void tst_WebLibrary::hostileFilesAreNotRead_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    for (const char* file : {"A.txt", "directory.txt"}) {
        QTest::addRow("%s of 100 MB", file) << file << "huge" << "larger than 1048576 bytes";
        QTest::addRow("%s of 100 MB of commas", file) << file << "commas" << "larger than 1048576 bytes";
        QTest::addRow("%s a FIFO", file) << file << "fifo" << "FIFO";
        QTest::addRow("%s a link to /dev/zero", file) << file << "zero" << "device";
        QTest::addRow("%s a folder", file) << file << "folder" << "folder";
    }
}

void tst_WebLibrary::hostileFilesAreNotRead()
{
    QFETCH(QString, file);
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    PutLibrary(data_);
    const QByteArray list = FileBytes(path("directory.txt"));
    const QByteArray bay = FileBytes(path("Bay.txt"));
    const QString target = path(file);
    const QByteArray t = target.toLocal8Bit();
    QFile::remove(target);
    if (kind == QLatin1String("huge")) {
        QFile f(target);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.resize(100LL * 1000 * 1000));
    } else if (kind == QLatin1String("commas")) {
        QFile f(target);
        QVERIFY(f.open(QIODevice::WriteOnly));
        const QByteArray block(1 << 20, ',');
        for (int i = 0; i < 100; ++i)
            QCOMPARE(f.write(block), block.size());
    } else if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(t.constData(), 0644), 0);
    } else if (kind == QLatin1String("zero")) {
        QCOMPARE(::symlink("/dev/zero", t.constData()), 0);
    } else {
        QVERIFY(QDir(data_).mkdir(file));
    }
    LibraryOutcome f;
    TheState().Web = Web(4);
    if (file == QLatin1String("directory.txt")) {
        QVERIFY(!(f = Library().searchFile("A")).ok());
        QCOMPARE(f.title, TheState().Msg.TitleWebNotRead);
        QVERIFY2(QString::fromStdString(f.message).contains(target), f.message.c_str());
        QVERIFY2(QString::fromStdString(f.message).contains(reason), f.message.c_str());
        std::vector<std::string> names;
        QVERIFY(!(f = Library().refreshCombo(names)).ok());
        QVERIFY(names.empty());
        QVERIFY(!(f = Library().addWeb("C")).ok());
        QVERIFY(!(f = Library().deleteWeb("A")).ok());
        QVERIFY(!QFile::exists(path("C.txt")));
        QVERIFY(QFile::exists(path("A.txt")));
    } else {
        QVERIFY((f = Library().searchFile("A")).ok());
        QCOMPARE(TheState().Edit.RecordFound, kTrue);
        WebFileContents c;
        QCOMPARE(Library().loadFile("A", c, f), LoadResult::Failed);
        QCOMPARE(f.title, TheState().Msg.TitleWebNotRead);
        QVERIFY2(QString::fromStdString(f.message).contains(target), f.message.c_str());
        QVERIFY2(QString::fromStdString(f.message).contains(reason), f.message.c_str());
        WebBoxTexts boxes;
        boxes.WebName = "A";
        boxes.OrgCount = "3";
        f = {};
        QVERIFY(!(f = Library().compareFields(boxes)).ok());
        QCOMPARE(TheState().Edit.RecordSame, kFalse);
        QVERIFY2(QString::fromStdString(f.message).contains(reason), f.message.c_str());
        // Nor is it replaced when it is no file of the library's making.
        if (kind != QLatin1String("huge") && kind != QLatin1String("commas")) {
            QVERIFY(!(f = Library().changeWeb("A")).ok());
            QCOMPARE(f.title, TheState().Msg.TitleWebWriteFailed);
            QVERIFY2(QString::fromStdString(f.message).contains(target), f.message.c_str());
        }
    }
    if (file != QLatin1String("directory.txt"))
        QCOMPARE(FileBytes(path("directory.txt")), list);
    QCOMPARE(FileBytes(path("Bay.txt")), bay);
    struct stat st {};
    QCOMPARE(::lstat(t.constData(), &st), 0);
    if (kind == QLatin1String("fifo"))
        QVERIFY(S_ISFIFO(st.st_mode));
    else if (kind == QLatin1String("zero"))
        QVERIFY(S_ISLNK(st.st_mode));
}

void tst_WebLibrary::nothingWrittenThroughALink_data()
{
    QTest::addColumn<QString>("link");      // the file of Data/ that is a link
    QTest::addColumn<QString>("target");    // what it points to, outside Data/
    QTest::addColumn<bool>("targetExists");
    QTest::newRow("listed web file linked to a file elsewhere") << "Evil.txt" << "precious.txt" << true;
    QTest::newRow("listed web file linked to nothing") << "Evil.txt" << "none.txt" << false;
    QTest::newRow("list file linked to a file elsewhere") << "directory.txt" << "precious.txt" << true;
}

void tst_WebLibrary::nothingWrittenThroughALink()
{
    QFETCH(QString, link);
    QFETCH(QString, target);
    QFETCH(bool, targetExists);
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath(target);
    if (targetExists)
        PutFile(outside, ListOf({"Bay", "Evil"}));
    PutLibrary(data_);
    if (link != QLatin1String("directory.txt"))
        PutFile(path("directory.txt"), ListOf({"Bay", "A", "Evil"}));
    QFile::remove(path(link));
    QCOMPARE(::symlink(outside.toLocal8Bit().constData(), path(link).toLocal8Bit().constData()), 0);
    const QByteArray list = FileBytes(path("directory.txt"));
    const QByteArray outsideBytes = FileBytes(outside);

    LibraryOutcome f;
    TheState().Web = Web(4);
    // The list read through its link lists "Evil" too: reading follows a
    // link, writing never does.
    const std::string name = "Evil";
    QVERIFY((f = Library().searchFile(name)).ok());
    QCOMPARE(TheState().Edit.RecordFound, kTrue);
    if (link != QLatin1String("directory.txt")) {
        QVERIFY(!(f = Library().changeWeb(name)).ok());
        QVERIFY2(QString::fromStdString(f.message).contains("symbolic link"), f.message.c_str());
    }
    QVERIFY(!(f = Library().addWeb(name)).ok());
    QCOMPARE(f.title, TheState().Msg.TitleWebWriteFailed);
    QVERIFY2(QString::fromStdString(f.message).contains(path(link)), f.message.c_str());
    QVERIFY2(QString::fromStdString(f.message).contains("symbolic link"), f.message.c_str());
    f = {};
    QVERIFY(!(f = Library().deleteWeb(name)).ok());
    QVERIFY2(QString::fromStdString(f.message).contains("symbolic link"), f.message.c_str());

    QCOMPARE(QFileInfo::exists(outside), targetExists);
    QCOMPARE(FileBytes(outside), outsideBytes);
    QCOMPARE(QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden).size(), targetExists ? 1 : 0);
    QVERIFY(QFileInfo(path(link)).isSymLink());
    QCOMPARE(FileBytes(path("directory.txt")), list);
    QVERIFY(QFile::exists(path("A.txt")));
}

void tst_WebLibrary::failedRemovalPutsTheListBack()
{
    PutLibrary(data_);
    // A web file that cannot be removed while its folder takes writes.
    const int chattr = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path("A.txt")});
    if (chattr != 0)
        TROPHNET_SKIP(QStringLiteral("no immutable attribute on this file system: chattr +i %1: %2")
                          .arg(path("A.txt"), skips::ExecuteResult(chattr)));
    immutable_ << path("A.txt");
    const auto before = Tree(root_->path());
    LibraryOutcome f;
    QVERIFY((f = Library().searchFile("A")).ok());
    QVERIFY(!(f = Library().deleteWeb("A")).ok());
    QCOMPARE(f.title, TheState().Msg.TitleWebWriteFailed);
    QVERIFY2(QString::fromStdString(f.message).contains(path("A.txt")), f.message.c_str());
    QVERIFY2(QString::fromStdString(f.message).contains("cannot be removed"), f.message.c_str());
    QCOMPARE(Tree(root_->path()), before);
    QCOMPARE(Library().buffers().WebList, (std::vector<std::string>{"Bay", "A"}));
}

void tst_WebLibrary::unlistedFileReplacedOnlyWhenAWeb()
{
    PutLibrary(data_);
    PutFile(path("Notes.txt"), "shopping list\r\n");
    store("Leftover", Web(2));
    const QByteArray list = FileBytes(path("directory.txt"));
    LibraryOutcome f;
    QVERIFY((f = Library().searchFile("Notes")).ok());
    TheState().Web = Web(4);

    QVERIFY(!(f = Library().addWeb("Notes")).ok());
    QCOMPARE(f.title, TheState().Msg.TitleWebNameRefused);
    QVERIFY2(QString::fromStdString(f.message).contains(path("Notes.txt")), f.message.c_str());
    QCOMPARE(FileBytes(path("Notes.txt")), QByteArray("shopping list\r\n"));
    QCOMPARE(FileBytes(path("directory.txt")), list);
    // The note on the database is no library name at all.
    QVERIFY(!(f = Library().addWeb("About-dbChemEnv")).ok());
    QCOMPARE(FileBytes(path("About-dbChemEnv.txt")), QByteArray("The database holds ...\r\n"));

    // The web of an add cut short is taken over.
    QVERIFY2((f = Library().addWeb("Leftover")).ok(), f.message.c_str());
    QCOMPARE(FileBytes(path("Leftover.txt")), QByteArray::fromStdString(Encoded(Web(4))));
    QCOMPARE(FileBytes(path("directory.txt")), ListOf({"Bay", "A", "Leftover"}));
}

void tst_WebLibrary::userTextIsNeverAFormat_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("%1 in the name") << "Pond %1";
    QTest::newRow("%2 in the name") << "x%2y";
    QTest::newRow("%L1 in the name") << "%L1 lake";
    QTest::newRow("all of them") << "%2%1%L1%3";
}

void tst_WebLibrary::userTextIsNeverAFormat()
{
    QFETCH(QString, name);
    const std::string n = name.toStdString();
    // The program's folder holds marks as well.
    const QString root = root_->path() + "/Program %1 %2";
    QVERIFY(QDir().mkpath(root + "/Data"));
    SetProgramFolder(root.toStdString());
    data_ = root + "/Data";
    PutFile(path("directory.txt"), ListOf({"Bay"}) + name.toUtf8() + "\r\n");
    const MessageTable& m = TheState().Msg;
    // The expected prompt is built from the table's pieces around its
    // own two marks.
    const std::string file = path(name + ".txt").toStdString();
    LibraryOutcome f;
    WebFileContents c;
    QCOMPARE(Library().loadFile(n, c, f), LoadResult::Failed);
    const std::string lead = m.MsgWebNotRead.substr(0, m.MsgWebNotRead.find("%1"));
    const std::string mid = m.MsgWebNotRead.substr(m.MsgWebNotRead.find("%1") + 2,
                                                   m.MsgWebNotRead.find("%2") - m.MsgWebNotRead.find("%1") - 2);
    const std::string tail = m.MsgWebNotRead.substr(m.MsgWebNotRead.find("%2") + 2);
    QCOMPARE(f.message, lead + file + mid + "the file does not exist" + tail);

    // A refused name is quoted as typed.
    QVERIFY(!(f = Library().checkWebName(n + "/", {})).ok());
    QVERIFY2(f.message.find("\"" + n + "/\"") != std::string::npos, f.message.c_str());
    QVERIFY2(f.message.find("slash") != std::string::npos, f.message.c_str());

    // A write failure names the file as it is.
    const WriteFaultForTests fails(WriteFault::Flush, name.toStdString() + ".txt");
    TheState().Web = Web(2);
    QVERIFY((f = Library().searchFile(n)).ok());
    QVERIFY(!(f = Library().changeWeb(n)).ok());
    QVERIFY2(f.message.find("\r\n" + file + "\r\n") != std::string::npos, f.message.c_str());
    QVERIFY2(f.message.find("Input/output error") != std::string::npos, f.message.c_str());

}

void tst_WebLibrary::listedNameThatCannotBeOpenedLosesOnlyItsEntry_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("leading blank") << " A";
    QTest::newRow("trailing blank") << "A ";
    QTest::newRow("parent folder") << "../Outside";
    QTest::newRow("list file's name") << "directory";
    QTest::newRow("database note's name") << "About-dbChemEnv";
    QTest::newRow("missing file") << "Gone";
}

void tst_WebLibrary::listedNameThatCannotBeOpenedLosesOnlyItsEntry()
{
    QFETCH(QString, name);
    PutLibrary(data_);
    PutFile(root_->path() + "/Outside.txt", QByteArray::fromStdString(Encoded(Web(2))));
    PutFile(path("directory.txt"), "Bay\r\n" + name.toUtf8() + "\r\nA\r\n");
    auto before = Tree(root_->path());
    before.remove("Data/directory.txt");
    LibraryOutcome f;
    QVERIFY((f = Library().searchFile(name.toStdString())).ok());
    QCOMPARE(TheState().Edit.RecordFound, kTrue);
    WebFileContents c;
    QCOMPARE(Library().loadFile(name.toStdString(), c, f), LoadResult::Failed);

    QVERIFY2((f = Library().deleteWeb(name.toStdString())).ok(), f.message.c_str());
    QCOMPARE(Library().buffers().WebList, (std::vector<std::string>{"Bay", "A"}));
    QCOMPARE(FileBytes(path("directory.txt")), ListOf({"Bay", "A"}));
    auto after = Tree(root_->path());
    after.remove("Data/directory.txt");
    QCOMPARE(after, before);
}

void tst_WebLibrary::traceOfAKilledOperationIsFinishedOrUndone_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("writer");  // whose trace: this, earlier (old name), other (machine), running
    QTest::addColumn<QString>("outcome");  // before, after, kept
    QTest::newRow("delete, list not yet replaced") << "delete list old" << "this" << "before";
    QTest::newRow("delete, list replaced, web still there") << "delete list new" << "this" << "after";
    QTest::newRow("delete, list replaced, web still there, earlier name")
        << "delete list new" << "earlier" << "after";
    QTest::newRow("delete, list replaced, web removed") << "delete web gone" << "this" << "after";
    QTest::newRow("delete, list replaced, of another machine") << "delete list new" << "other" << "kept";
    QTest::newRow("delete, list replaced, of a running process") << "delete list new" << "running" << "kept";
    QTest::newRow("add of a new web, nothing written yet") << "add new nothing" << "this" << "before";
    QTest::newRow("add of a new web, web written") << "add new web" << "this" << "before";
    QTest::newRow("add of a new web, list replaced") << "add new list" << "this" << "after";
    QTest::newRow("add of a new web, web written, of another machine") << "add new web" << "other" << "kept";
    QTest::newRow("add of a new web, web written, of a running process") << "add new web" << "running" << "kept";
    QTest::newRow("add over a listed web, web written") << "add listed web" << "this" << "after";
    QTest::newRow("add over a listed web, web written, earlier name") << "add listed web" << "earlier" << "after";
    QTest::newRow("add over an unlisted leftover, web written") << "add leftover web" << "this" << "before";
    QTest::newRow("add over an unlisted leftover, nothing written yet")
        << "add leftover nothing" << "this" << "before";
}

void tst_WebLibrary::traceOfAKilledOperationIsFinishedOrUndone()
{
    QFETCH(QString, situation);
    QFETCH(QString, writer);
    QFETCH(QString, outcome);
    PutLibrary(data_);
    const QByteArray leftover = QByteArray::fromStdString(Encoded(Web(4, "Left")));
    if (situation.contains(QLatin1String("leftover")))
        PutFile(path("B.txt"), leftover);
    const auto before = LibraryFiles(data_);

    // The trace's name as the killed process gave it.
    const pid_t ended = [] {
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(0);
        ::waitpid(child, nullptr, 0);
        return child;
    }();
    auto traceOf = [&](const QString& file, const char* tag) {
        const pid_t pid = writer == QLatin1String("running") ? ::getppid() : ended;
        QString host = QLatin1Char('@') + QString::fromStdString(ThisHostForFileNames());
        if (writer == QLatin1String("earlier"))
            host.clear();
        else if (writer == QLatin1String("other"))
            host = QStringLiteral("@another-machine");
        return path(file) + QStringLiteral(".%1%2-0").arg(QLatin1String(tag)).arg(pid) + host;
    };
    auto secondName = [&](const QString& file) {
        QCOMPARE(::link(QFile::encodeName(path(file)).constData(),
                        QFile::encodeName(traceOf(file, "undo")).constData()),
                 0);
    };
    const QByteArray newWeb = QByteArray::fromStdString(Encoded(Web(5, "New")));
    Operation op;
    op.web = Web(5, "New");
    if (situation.startsWith(QLatin1String("delete"))) {
        op.kind = Operation::Delete;
        op.name = "A";
        secondName("directory.txt");
        if (situation != QLatin1String("delete list old"))
            Replace(path("directory.txt"), ListOf({"Bay"}));
        if (situation == QLatin1String("delete web gone"))
            QVERIFY(QFile::remove(path("A.txt")));
    } else if (situation.startsWith(QLatin1String("add new"))) {
        op.name = "C";
        PutFile(traceOf("C.txt", "absent"), QByteArray());
        if (situation != QLatin1String("add new nothing"))
            PutFile(path("C.txt"), newWeb);
        if (situation == QLatin1String("add new list"))
            Replace(path("directory.txt"), ListOf({"Bay", "A", "C"}));
    } else {
        op.name = situation.contains(QLatin1String("leftover")) ? "B" : "A";
        const QString file = QString::fromStdString(op.name) + ".txt";
        secondName(file);
        if (!situation.endsWith(QLatin1String("nothing")))
            Replace(path(file), newWeb);
    }
    const auto killed = LibraryFiles(data_);

    // The next library write: Bay rewritten as it stands.
    TheState().Web = Web(7, "Fish");
    LibraryOutcome f;
    QVERIFY2((f = Library().changeWeb("Bay")).ok(), f.message.c_str());
    const auto now = LibraryFiles(data_);
    if (outcome == QLatin1String("kept")) {
        QCOMPARE(now, killed);
        return;
    }
    QCOMPARE(Traces(now), QStringList());
    QCOMPARE(now, outcome == QLatin1String("before") ? before : op.after(before));
}

void tst_WebLibrary::killedOperationsLeaveTheLibraryBeforeOrAfter()
{
    PutLibrary(data_);
    const WebInput bay = Web(7, "Fish");
    std::mt19937 random(20260517);
    const std::string names[] = {"A", "B", "C", "D"};

    // Runs one operation in a process of its own, stopped before it
    // begins; killed `delay` after it goes on (never, when negative).
    // Returns how long it ran when not killed.
    auto runKilled = [&](const Operation& op, std::chrono::nanoseconds delay) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::raise(SIGSTOP);
            ::_exit(op.run().ok() ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, WUNTRACED);
        const auto start = std::chrono::steady_clock::now();
        ::kill(child, SIGCONT);
        if (delay.count() >= 0) {
            while (std::chrono::steady_clock::now() - start < delay) {
            }
            ::kill(child, SIGKILL);
        }
        ::waitpid(child, &status, 0);
        return std::make_pair(std::chrono::steady_clock::now() - start,
                              WIFEXITED(status) && WEXITSTATUS(status) == 0);
    };

    // What an add takes here, to spread the kills over it.
    Operation probe;
    probe.name = "Probe";
    probe.web = Web(9, "Probe");
    auto [took, ran] = runKilled(probe, std::chrono::nanoseconds(-1));
    QVERIFY(ran);
    probe.kind = Operation::Delete;
    QVERIFY(runKilled(probe, std::chrono::nanoseconds(-1)).second);
    const auto span = std::chrono::duration_cast<std::chrono::nanoseconds>(took) * 5 / 4;

    int before = 0, after = 0;
    for (int kill = 0; kill < 100; ++kill) {
        Operation op;
        op.kind = static_cast<Operation::Kind>(random() % 3);
        op.name = names[random() % 4];
        op.web = Web(2 + int(random() % 8), "K" + std::to_string(kill));
        const auto old = LibraryFiles(data_);
        const auto done = op.after(old);
        runKilled(op, span * (kill % 25) / 24);

        TheState().Web = bay;
        LibraryOutcome f;
        QVERIFY2((f = Library().changeWeb("Bay")).ok(), f.message.c_str());
        const auto now = LibraryFiles(data_);
        const QString what = QStringLiteral("kill %1, %2").arg(kill).arg(op.describe());
        QVERIFY2(Traces(now).isEmpty(), qPrintable(what + ": " + Traces(now).join(", ")));
        QVERIFY2(now == old || now == done, qPrintable(what + ": neither before nor after"));
        if (now != done)
            ++before;
        else if (now != old)
            ++after;
    }
    qInfo("%d kills left the library as before, %d as after the operation", before, after);
}

QTEST_GUILESS_MAIN(tst_WebLibrary)
#include "tst_weblibrary.moc"
