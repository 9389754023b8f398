// A write of the food web library that a kill cut short is finished or
// undone by the next write; where that cannot be done, the next write
// refuses, names the file and the reason, and writes nothing. The faults
// are real ones that stop root too: a folder where the recovery must put a
// file back, or where it must read the list.
#include <QtTest>

#include <QDir>
#include <QRegularExpression>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

#include "core/AtomicFile.h"
#include "core/MessageTable.h"
#include "core/SimulationState.h"
#include "tests/common/TestFiles.h"
#include "tests/common/WebRecords.h"
#include "web/WebFile.h"
#include "web/WebLibrary.h"

using namespace trophnet;
using testfiles::Tree;

namespace {

// The id of a process of this machine that has ended.
pid_t EndedProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

QByteArray Encoded(const WebInput& w)
{
    std::string bytes, why;
    if (!EncodeWebFile(w, &bytes, &why))
        qFatal("%s", why.c_str());
    return QByteArray::fromStdString(bytes);
}

}  // namespace

class tst_WebRecovery : public QObject {
    Q_OBJECT
private slots:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }
    void unfinishedRecoveryRefusesTheWrite_data();
    void unfinishedRecoveryRefusesTheWrite();
};

void tst_WebRecovery::unfinishedRecoveryRefusesTheWrite_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("operation");
    for (const char* op : {"add", "change", "delete"}) {
        QTest::newRow(qPrintable(QStringLiteral("a folder where an old web goes back, %1").arg(op)))
            << "web" << op;
        QTest::newRow(qPrintable(QStringLiteral("a folder in place of a deleted-from list, %1").arg(op)))
            << "list" << op;
    }
}

void tst_WebRecovery::unfinishedRecoveryRefusesTheWrite()
{
    QFETCH(QString, fault);
    QFETCH(QString, operation);

    QTemporaryDir root;
    SimulationState state;
    InitMessages(state.Msg);
    WebLibrary library(root.path().toStdString(), state);
    const QString data = root.path() + "/Data";
    QVERIFY(QDir().mkpath(data));
    auto put = [&](const QString& name, const QByteArray& bytes) {
        QFile f(data + "/" + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(bytes), bytes.size());
    };
    put("Bay.txt", Encoded(webrecords::PlainWeb(2, 1, 10, "Fish")));

    // What a killed write left: the second name of a file it replaced,
    // and a folder in the place where that file must go back (a web that
    // an add replaced) or must be read (a list that a delete replaced).
    const std::string host = ThisHostForFileNames();
    const QString target = fault == QLatin1String("web") ? QStringLiteral("Pond.txt") : QStringLiteral("directory.txt");
    const QString trace = target + QStringLiteral(".undo%1-0@").arg(EndedProcess()) + QString::fromStdString(host);
    put(trace, fault == QLatin1String("web") ? Encoded(webrecords::PlainWeb(3, 1, 10, "Old"))
                                             : QByteArray("Bay\r\nPond\r\n"));
    if (fault == QLatin1String("web")) {
        put("directory.txt", "Bay\r\n");
        QVERIFY(QDir(data).mkpath("Pond.txt/kept"));
    } else {
        QVERIFY(QDir(data).mkpath("directory.txt/kept"));
    }
    const auto before = Tree(root.path());

    state.Web = webrecords::PlainWeb(4, 1, 10, "New");
    LibraryOutcome o;
    std::string name;
    if (operation == QLatin1String("add")) {
        name = "Marsh";
        o = library.addWeb(name);
    } else if (operation == QLatin1String("change")) {
        name = "Bay";
        o = library.changeWeb(name);
    } else {
        name = "Bay";
        o = library.deleteWeb(name);
    }

    const std::string dataPath = data.toStdString();
    const std::string why = fault == QLatin1String("web")
                                ? "cannot be renamed to " + dataPath + "/Pond.txt (Is a directory)"
                                : "is not a regular file, so the delete it was part of cannot be told";
    const std::string file = fault == QLatin1String("web") ? dataPath + "/" + trace.toStdString()
                                                           : dataPath + "/directory.txt";
    QVERIFY(!o.ok());
    QCOMPARE(QString::fromStdString(o.title), QStringLiteral("Food Web Library Not Changed"));
    QCOMPARE(QString::fromStdString(o.message),
             QString::fromStdString("Nothing was written for the food web \"" + name +
                                    "\": an earlier write of the library that was cut short cannot be finished or "
                                    "undone: the file\r\n" +
                                    file + "\r\n" + why + ".\r\nThe library was left as it was."));
    QCOMPARE(Tree(root.path()), before);
}

QTEST_GUILESS_MAIN(tst_WebRecovery)
#include "tst_webrecovery.moc"
