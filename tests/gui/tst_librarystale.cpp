// Another copy of the program writes to the library while this copy's
// confirmation is open (the library_race helper, a real process on the same
// program folder): this copy's write then writes nothing, and the command
// asks again as it does for what the library holds now: a name now stored
// takes the existing-name path; a change or delete of an item no longer
// stored is told, and decided again on what is stored now. Nothing the
// other copy stored is replaced unasked. A library another copy keeps locked is reported as
// busy, with nothing changed.
#include <QtTest>

#include <QProcess>
#include <QPushButton>
#include <QRadioButton>

#include "chemenv/ChemEnvDb.h"
#include "chemenv/DefaultBusyTimeout.h"
#include "chemenv/frmChemProp.h"
#include "core/FolderLock.h"
#include "core/MessageTable.h"
#include "platform/MessageBox.h"
#include "tst_frmchemenv_fixture.h"
#include "tst_frmorg_fixture.h"
#include "web/frmConfirmOrg.h"
#include "web/frmDBMessOrg.h"
#include "web/frmOrgProp.h"
#include "tests/common/WindowWarnings.h"

namespace {

const trophnet::MessageTable& Msg() { return trophnet::TheState().Msg; }

// The other copy: one library operation of the helper, run to its end.
void OtherCopy(const QStringList& operation)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(TROPHNET_LIBRARY_RACE), QStringList{platform::ProgramFolder()} + operation);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        QFAIL(qPrintable(QStringLiteral("the other copy failed: ") + QString::fromLocal8Bit(p.readAll())));
}

void Click(QDialog* d, const char* button)
{
    if (auto* b = d->findChild<QPushButton*>(QString::fromLatin1(button)))
        b->click();
    else
        QFAIL(qPrintable(QStringLiteral("no button %1 in %2").arg(QLatin1String(button), d->objectName())));
}

// The confirmation: the other copy writes, then the user confirms.
platform::ModalScript::Handler OtherWritesThenOK(const QStringList& operation)
{
    return [operation](QDialog* d) {
        OtherCopy(operation);
        Click(d, "cmdOK");
    };
}

// A chemical the folder's database does not hold, typed into the window.
void TypeToluene(trophnet::frmChemProp& d)
{
    testing::Type(&d, "cmbChemName", QStringLiteral("Toluene"));
    testing::Type(&d, "txtChemProp2", QStringLiteral("92.14"));
    testing::Type(&d, "txtChemProp3", QStringLiteral("660"));
    testing::Type(&d, "txtChemProp4", QStringLiteral("2.73"));
}

std::unique_ptr<trophnet::frmOrgProp> OpenWeb(trophnet::StepHost& host)
{
    auto w = std::make_unique<trophnet::frmOrgProp>(host);
    w->load();
    w->show();
    return w;
}

void PickWeb(trophnet::frmOrgProp& w, const QString& name)
{
    const int i = w.cmbWebName->findText(name);
    QVERIFY2(i >= 0, qPrintable(name));
    w.cmbWebName->setCurrentIndex(i);
    emit w.cmbWebName->activated(i);
}

// The web the helper stores under a name (see library_race).
QByteArray HelperWeb(const QString& name, int count)
{
    trophnet::WebInput w = webrecords::PlainWeb(count, 0.5f, 1E+11f, "O");
    w.DietMatrix[static_cast<size_t>(trophnet::Cell(0, 1))] = 1.0f;
    w.OrgName[0] = name.toStdString();
    std::string bytes, why;
    if (!trophnet::EncodeWebFile(w, &bytes, &why))
        QTest::qFail(why.c_str(), __FILE__, __LINE__);
    return QByteArray::fromStdString(bytes);
}

}  // namespace

class tst_LibraryStale : public QObject {
    Q_OBJECT

private slots:
    void init() { windowtests::FailOnUnexpectedWarnings(); }
    void webAddWhenTheNameWasStoredMeanwhile();
    void webChangeOrDeleteWhenTheWebWasDeletedMeanwhile_data();
    void webChangeOrDeleteWhenTheWebWasDeletedMeanwhile();
    void webRenameWhenTheNewNameWasStoredMeanwhile();
    void chemicalAddWhenTheNameWasStoredMeanwhile();
    void chemicalChangeWhenTheRecordWasDeletedMeanwhile();
    void busyWebLibraryChangesNothing();
    void busyDatabaseChangesNothing();
};

void tst_LibraryStale::webAddWhenTheNameWasStoredMeanwhile()
{
    webtesting::LibraryFolder lib;
    dialogtesting::StepHostStub host(webtesting::kOpenSteps);
    platform::ScriptedMessages boxes;
    platform::ModalScript windows;
    auto w = OpenWeb(host);
    w->cmbWebName->setEditText(QStringLiteral("Pond"));
    // Leaving the name box enables Save for a name other than the default.
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(w->cmbWebName->lineEdit(), &out);
    windows.expect(QStringLiteral("frmConfirmOrg"), OtherWritesThenOK({"web-add", "Pond", "5"}));
    // The name is stored now, with other values: change it or rename.
    windows.expect(QStringLiteral("frmDBMessOrg"), [](QDialog* d) { Click(d, "cmdCancel"); });
    w->cmdSave->click();
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QCOMPARE(lib.list(), (QStringList{"Lake Merrowin", "Pond"}));
    QCOMPARE(lib.read(QStringLiteral("Pond.txt")), HelperWeb("Pond", 5));
    // The window keeps what the user had; its list shows the library.
    QCOMPARE(w->cmbWebName->currentText(), QStringLiteral("Pond"));
    QCOMPARE(w->txtOrgName[4]->text(), QStringLiteral("Forage fish"));
    QCOMPARE(w->cmbWebName->count(), 2);
}

void tst_LibraryStale::webChangeOrDeleteWhenTheWebWasDeletedMeanwhile_data()
{
    QTest::addColumn<bool>("change");
    QTest::newRow("change") << true;
    QTest::newRow("delete") << false;
}

void tst_LibraryStale::webChangeOrDeleteWhenTheWebWasDeletedMeanwhile()
{
    QFETCH(bool, change);
    webtesting::LibraryFolder lib;
    QVERIFY(lib.writeWeb(QStringLiteral("Pond"), webtesting::SimpleWeb(3)));
    lib.writeList({QStringLiteral("Lake Merrowin"), QStringLiteral("Pond")});
    dialogtesting::StepHostStub host(webtesting::kOpenSteps);
    platform::ScriptedMessages boxes;
    platform::ModalScript windows;
    auto w = OpenWeb(host);
    PickWeb(*w, QStringLiteral("Pond"));
    if (change) {
        w->txtOrgVol[0]->setText(QStringLiteral("7"));
        windows.expect(QStringLiteral("frmDBMessOrg"), [](QDialog* d) {
            static_cast<trophnet::frmDBMessOrg*>(d)->optSave[0]->setChecked(true);
            Click(d, "cmdOK");
        });
    }
    boxes.expect(Msg().TitleWebRemovedMeanwhile,
                 trophnet::FillPrompt(Msg().MsgWebNotWritten, {"Pond", Msg().MsgWebRemovedMeanwhile}), platform::MsgOK);
    windows.expect(QStringLiteral("frmConfirmOrg"), [](QDialog* d) {
        OtherCopy({"web-delete", "Pond"});
        Click(d, "cmdOK");
    });
    // Told, and nothing written; Save or Delete decides again on what is
    // stored now: the web is not, so Save offers to add the edited web and
    // Delete to discard the window's.
    windows.expect(QStringLiteral("frmConfirmOrg"), [change](QDialog* d) {
        QCOMPARE(trophnet::TheState().Edit.DbOperation, change ? trophnet::DbAdd : trophnet::DbDiscard);
        Click(d, "cmdCancel");
    });
    (change ? w->cmdSave : w->cmdDelete)->click();
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    // Never a web file without its list line.
    QCOMPARE(lib.list(), QStringList{"Lake Merrowin"});
    QVERIFY(!lib.exists(QStringLiteral("Pond")));
    if (change)
        QCOMPARE(w->txtOrgVol[0]->text(), QStringLiteral("7"));
}

void tst_LibraryStale::webRenameWhenTheNewNameWasStoredMeanwhile()
{
    webtesting::LibraryFolder lib;
    QVERIFY(lib.writeWeb(QStringLiteral("Pond"), webtesting::SimpleWeb(3)));
    lib.writeList({QStringLiteral("Lake Merrowin"), QStringLiteral("Pond")});
    dialogtesting::StepHostStub host(webtesting::kOpenSteps);
    platform::ScriptedMessages boxes;
    platform::ModalScript windows;
    auto w = OpenWeb(host);
    PickWeb(*w, QStringLiteral("Pond"));
    w->txtOrgVol[0]->setText(QStringLiteral("7"));
    windows.expect(QStringLiteral("frmDBMessOrg"), [](QDialog* d) {
        auto* m = static_cast<trophnet::frmDBMessOrg*>(d);
        m->txtNewNm->setText(QStringLiteral("Marsh"));
        Click(d, "cmdOK");
        // The question about the stored name was declined: the dialog
        // stays open with the name marked, and the user cancels it.
        QVERIFY(m->isVisible());
        QVERIFY(platform::FieldHighlighted(m->txtNewNm));
        Click(d, "cmdCancel");
    });
    windows.expect(QStringLiteral("frmConfirmOrg"), OtherWritesThenOK({"web-add", "Marsh", "4"}));
    // Told why, before the question about the name now stored.
    boxes.expect("Food Web Library Not Changed",
                 "Nothing was written for the food web \"Marsh\": another copy of the program or another program "
                 "stored a food web of that name after the name was checked.\r\nThe library was left as it was.",
                 platform::MsgOK);
    boxes.expect(Msg().TitleNewValues, Msg().MsgCurWebDiffers, platform::MsgCancel);
    w->cmdSave->click();
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QCOMPARE(lib.list(), (QStringList{"Lake Merrowin", "Pond", "Marsh"}));
    QCOMPARE(lib.read(QStringLiteral("Marsh.txt")), HelperWeb("Marsh", 4));
    // The dialog stayed open after the refused add: the simulation's web is
    // again the one Save stored, under its own name.
    QCOMPARE(trophnet::TheState().Web.WebName, std::string("Pond"));
}

void tst_LibraryStale::chemicalAddWhenTheNameWasStoredMeanwhile()
{
    testing::ProgramFolder folder;
    QVERIFY(folder.ok());
    dialogtesting::StepHostStub host(testing::kOpenSteps);
    platform::ScriptedMessages boxes;
    platform::ModalScript windows;
    trophnet::frmChemProp d(host, nullptr);
    d.load();
    d.show();
    TypeToluene(d);
    // The other copy stores the name in other letters, with another value.
    windows.expect(QStringLiteral("frmConfirmChem"), OtherWritesThenOK({"chem-add", "TOLUENE", "90"}));
    windows.expect(QStringLiteral("frmDBMessChem"), [](QDialog* c) { Click(c, "cmdCancel"); });
    d.cmdSave->click();
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    const std::vector<testing::Row> rows = folder.rows(true);
    QCOMPARE(testing::Names(rows), (QStringList{"Hexachlorobenzene", "Naphthalene", "Pyrene", "TOLUENE"}));
    QCOMPARE(rows.back().values.at(0), 90.0);
    QCOMPARE(testing::Text(&d, "txtChemProp2"), QStringLiteral("92.14"));
}

void tst_LibraryStale::chemicalChangeWhenTheRecordWasDeletedMeanwhile()
{
    testing::ProgramFolder folder;
    QVERIFY(folder.ok());
    dialogtesting::StepHostStub host(testing::kOpenSteps);
    platform::ScriptedMessages boxes;
    platform::ModalScript windows;
    trophnet::frmChemProp d(host, nullptr);
    d.load();
    d.show();
    testing::Type(&d, "cmbChemName", QStringLiteral("Naphthalene"));
    testing::Type(&d, "txtChemProp2", QStringLiteral("130"));
    windows.expect(QStringLiteral("frmDBMessChem"), [](QDialog* c) {
        c->findChild<QRadioButton*>(QStringLiteral("optSave(0)"))->setChecked(true);
        Click(c, "cmdOK");
    });
    const QString db = folder.db();
    windows.expect(QStringLiteral("frmConfirmChem"), [db](QDialog* c) {
        QVERIFY(testing::ExecSql(db, QStringLiteral("DELETE FROM Chem WHERE ChemName = 'Naphthalene'")));
        Click(c, "cmdOK");
    });
    // Told, and nothing written; Save decides again on what is stored now:
    // the name is not, so it offers to add the edited chemical.
    boxes.expect(Msg().TitleDbRemovedMeanwhile,
                 trophnet::FillPrompt(Msg().MsgDbRemovedMeanwhile, {db.toStdString(), "chemical", "Naphthalene"}),
                 platform::MsgOK);
    windows.expect(QStringLiteral("frmConfirmChem"), [](QDialog* c) {
        QCOMPARE(trophnet::TheState().Edit.DbOperation, trophnet::DbAdd);
        QCOMPARE(testing::Text(c, "lblChemProp2"), QStringLiteral("130"));
        Click(c, "cmdCancel");
    });
    d.cmdSave->click();
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QCOMPARE(testing::Names(folder.rows(true)), (QStringList{"Hexachlorobenzene", "Pyrene"}));
}

void tst_LibraryStale::busyWebLibraryChangesNothing()
{
    webtesting::LibraryFolder lib;
    const QByteArray listBefore = lib.read(QStringLiteral("directory.txt"));
    QProcess holder;
    holder.start(QStringLiteral(TROPHNET_LIBRARY_RACE), {platform::ProgramFolder(), QStringLiteral("hold")});
    QVERIFY(holder.waitForReadyRead(10000));
    QCOMPARE(holder.readLine().trimmed(), QByteArray("held"));
    const trophnet::FolderLockWaitForTests shortWait(20);
    dialogtesting::StepHostStub host(webtesting::kOpenSteps);
    platform::ScriptedMessages boxes;
    platform::ModalScript windows;
    auto w = OpenWeb(host);
    w->cmbWebName->setEditText(QStringLiteral("Pond"));
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(w->cmbWebName->lineEdit(), &out);
    boxes.expect(Msg().TitleWebWriteFailed,
                 trophnet::FillPrompt(Msg().MsgWebNotWritten, {"Pond", Msg().MsgWebLibraryBusy}),
                 platform::MsgOK);
    windows.expect(QStringLiteral("frmConfirmOrg"), [](QDialog* d) {
        Click(d, "cmdOK");
        QVERIFY(d->isVisible());
        Click(d, "cmdCancel");
    });
    w->cmdSave->click();
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QCOMPARE(lib.read(QStringLiteral("directory.txt")), listBefore);
    QVERIFY(!lib.exists(QStringLiteral("Pond")));
    holder.closeWriteChannel();
    QVERIFY(holder.waitForFinished(10000));
}

void tst_LibraryStale::busyDatabaseChangesNothing()
{
    testing::ProgramFolder folder;
    QVERIFY(folder.ok());
    // The window's own repositories wait only briefly for the other lock.
    const trophnet::DefaultBusyTimeoutForTests shortWait(20);
    heldlock::HeldLock other(folder.db(), "BEGIN IMMEDIATE;");
    QVERIFY2(other.held(), qPrintable(other.why()));
    dialogtesting::StepHostStub host(testing::kOpenSteps);
    platform::ScriptedMessages boxes;
    platform::ModalScript windows;
    trophnet::frmChemProp d(host, nullptr);
    d.load();
    d.show();
    TypeToluene(d);
    boxes.expect(Msg().TitleDbWriteFailed, platform::MsgOK);
    windows.expect(QStringLiteral("frmConfirmChem"), [](QDialog* c) {
        Click(c, "cmdOK");
        QVERIFY(c->isVisible());
        Click(c, "cmdCancel");
    });
    d.cmdSave->click();
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QVERIFY2(QString::fromStdString(boxes.shown().at(0).prompt).contains(QString::fromStdString(Msg().MsgDbLocked)),
             boxes.shown().at(0).prompt.c_str());
    other.release();
    QCOMPARE(testing::Names(folder.rows(true)), (QStringList{"Hexachlorobenzene", "Naphthalene", "Pyrene"}));
}

QTEST_MAIN(tst_LibraryStale)
#include "tst_librarystale.moc"
