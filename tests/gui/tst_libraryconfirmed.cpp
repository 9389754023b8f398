// What the user confirms is what the library still holds: another writer
// (sqlite3 on the database file, or another copy of the program on the
// food web library) changes or removes the stored item between the moment
// a confirmation shows it and the user's OK. Nothing is written then, the
// user is told in words, and the editor decides again on what the library
// holds now: the name-conflict dialog for a Save whose CHANGE met other
// values, the revert for a Delete whose item now differs from the boxes,
// the discard for a revert whose item is gone (never promising the
// original values). One table over the chemical, environment and food web
// editors.
#include <QtTest>

#include <functional>

#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTimer>

#include "chemenv/ChemEnvDb.h"
#include "core/LibraryProtocol.h"
#include "core/MessageTable.h"
#include "platform/FieldReject.h"
#include "platform/MessageBox.h"
#include "platform/NameLabel.h"
#include "tst_frmchemenv_fixture.h"
#include "tst_frmorg_fixture.h"
#include "web/frmDBMessOrg.h"
#include "web/frmOrgProp.h"
#include "tests/common/WindowWarnings.h"

namespace {

const trophnet::MessageTable& Msg() { return trophnet::TheState().Msg; }

enum class Library { Chemical, Environment, FoodWeb };

// The other copy of the program: one food web library operation of the
// helper, run to its end.
bool OtherCopy(const QStringList& operation)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(TROPHNET_LIBRARY_RACE), QStringList{platform::ProgramFolder()} + operation);
    if (p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        return true;
    qCritical("the other copy failed: %s", p.readAll().constData());
    return false;
}

void Press(QDialog* d, const char* button)
{
    auto* b = d->findChild<QPushButton*>(QString::fromLatin1(button));
    if (!b) {
        qCritical("no button %s in %s", button, qPrintable(d->objectName()));
        return;
    }
    b->click();
}

// One of the three editors with one stored item of its library, and the
// other writer that changes or removes that item.
class Editor {
public:
    // `dieldrin`: the item is "Dieldrin", stored beside the others.
    explicit Editor(Library kind, bool dieldrin = false) : kind_(kind)
    {
        if (dieldrin)
            item_ = QStringLiteral("Dieldrin");
        if (kind_ == Library::FoodWeb) {
            web_ = std::make_unique<webtesting::LibraryFolder>();
            if (!web_->writeWeb(QStringLiteral("Pond"), webtesting::SimpleWeb(3)) ||
                (dieldrin && !web_->writeWeb(item_, webtesting::SimpleWeb(3))))
                qCritical("the webs could not be stored");
            web_->writeList(dieldrin ? QStringList{"Lake Merrowin", "Pond", "Dieldrin"}
                                     : QStringList{"Lake Merrowin", "Pond"});
            host_ = std::make_unique<dialogtesting::StepHostStub>(webtesting::kOpenSteps);
            auto w = std::make_unique<trophnet::frmOrgProp>(*host_);
            w->load();
            w->show();
            webWindow_ = w.get();
            window_ = std::move(w);
        } else {
            chemEnv_ = std::make_unique<testing::ProgramFolder>();
            if (!chemEnv_->ok())
                qCritical("the database could not be made");
            if (dieldrin &&
                !testing::ExecSql(chemEnv_->db(), kind_ == Library::Chemical
                                                      ? QStringLiteral("INSERT INTO Chem VALUES ('Dieldrin', 380.9, 1.12, 5.4, NULL)")
                                                      : QStringLiteral("INSERT INTO Env VALUES ('Dieldrin', 5, 0.2, 0.1, 0.05, 1500, 2400, NULL)")))
                qCritical("Dieldrin could not be stored");
            host_ = std::make_unique<dialogtesting::StepHostStub>(testing::kOpenSteps);
            window_ = testing::Open(kindOf(), *host_);
        }
    }

    bool web() const { return kind_ == Library::FoodWeb; }
    QWidget* window() const { return window_.get(); }
    QString item() const
    {
        if (!item_.isEmpty())
            return item_;
        switch (kind_) {
        case Library::Chemical:
            return QStringLiteral("Naphthalene");
        case Library::Environment:
            return QStringLiteral("Turbid river");
        case Library::FoodWeb:
            break;
        }
        return QStringLiteral("Pond");
    }
    QString confirm() const { return web() ? QStringLiteral("frmConfirmOrg") : QString::fromLatin1(kindOf().confirm); }
    QString conflict() const { return web() ? QStringLiteral("frmDBMessOrg") : QString::fromLatin1(kindOf().conflict); }

    // The stored item picked from the name box's list.
    void pick()
    {
        if (web()) {
            const int i = webWindow_->cmbWebName->findText(item());
            webWindow_->cmbWebName->setCurrentIndex(i);
            emit webWindow_->cmbWebName->activated(i);
            return;
        }
        testing::Type(window(), kindOf().nameBox, item());
        testing::LeaveNameBox(kindOf(), window());
    }
    QString nameText() const
    {
        return web() ? webWindow_->cmbWebName->currentText() : testing::Text(window(), kindOf().nameBox);
    }
    QStringList listed() const
    {
        if (web())
            return testing::ListedNames(webWindow_->cmbWebName);
        return testing::ListedNames(dialogtesting::Child<QComboBox>(window(), kindOf().nameBox));
    }

    // The user's edit of the first value, and what that box shows.
    void edit() { setFirst(QStringLiteral("7")); }
    QString first() const
    {
        return web() ? webWindow_->txtOrgVol[0]->text() : testing::Text(window(), kindOf().valueBoxes[0]);
    }

    void save() { Press(static_cast<QDialog*>(window()), "cmdSave"); }
    void remove() { Press(static_cast<QDialog*>(window()), "cmdDelete"); }

    // The name-conflict dialog's CHANGE and OK.
    static void chooseChange(QDialog* d)
    {
        if (auto* m = qobject_cast<trophnet::frmDBMessOrg*>(d))
            m->optSave[0]->setChecked(true);
        else
            d->findChild<QRadioButton*>(QStringLiteral("optSave(0)"))->setChecked(true);
        Press(d, "cmdOK");
    }

    // The other writer: the item's first value becomes 99 (a web of five
    // organisms for the food web), or the item goes.
    bool otherChanges() const
    {
        if (web())
            return OtherCopy({QStringLiteral("web-change"), item(), QStringLiteral("5")});
        const QString column = kind_ == Library::Chemical ? QStringLiteral("MolMass") : QStringLiteral("SusMatCon");
        return testing::ExecSql(chemEnv_->db(), QStringLiteral("UPDATE %1 SET %2 = 99 WHERE %3 = '%4'")
                                                    .arg(table(), column, nameColumn(), item()));
    }
    bool otherRemoves() const
    {
        if (web())
            return OtherCopy({QStringLiteral("web-delete"), item()});
        return testing::ExecSql(chemEnv_->db(),
                                QStringLiteral("DELETE FROM %1 WHERE %2 = '%3'").arg(table(), nameColumn(), item()));
    }

    // What the library holds of the item now: the first value (the count
    // for the food web), or nothing when it is not stored.
    QString stored() const
    {
        if (web()) {
            if (!web_->list().contains(item()))
                return {};
            bool ok = false;
            const trophnet::WebInput w = web_->readWeb(item(), &ok);
            return ok ? QString::number(w.OrgCount) : QStringLiteral("unreadable");
        }
        for (const testing::Row& r : chemEnv_->rows(kind_ == Library::Chemical))
            if (r.name == item())
                return QString::number(r.values.at(0));
        return {};
    }
    QString database() const { return chemEnv_ ? chemEnv_->db() : QString(); }

    // A second food web stored beside the others, listed last.
    bool storeWeb(const QString& name) const
    {
        if (!web_ || !web_->writeWeb(name, webtesting::SimpleWeb(4)))
            return false;
        web_->writeList(web_->list() << name);
        return true;
    }
    // Everything the library holds: every record of the editor's table
    // with its values, or every file of the food web library with its
    // bytes.
    QStringList library() const
    {
        QStringList all;
        if (web()) {
            const QDir data(web_->data(QString()));
            for (const QString& f : data.entryList(QDir::Files | QDir::Hidden | QDir::System))
                all << f + QLatin1Char('=') + QString::fromLatin1(web_->read(f).toHex());
            return all;
        }
        for (const testing::Row& r : chemEnv_->rows(kind_ == Library::Chemical)) {
            QStringList values;
            for (double v : r.values)
                values << QString::number(v, 'g', 17);
            all << r.name + QLatin1Char('=') + values.join(QLatin1Char(','));
        }
        return all;
    }
    QString changedValue() const { return web() ? QStringLiteral("5") : QStringLiteral("99"); }

    // Another item of the library, stored beside the one the window shows:
    // before the window's Save (`meanwhile` false) or by the other writer
    // while a confirmation is open.
    bool storeAnother(const QString& name, bool meanwhile) const
    {
        if (web())
            return meanwhile ? OtherCopy({QStringLiteral("web-add"), name, QStringLiteral("4")}) : storeWeb(name);
        return testing::ExecSql(chemEnv_->db(), kind_ == Library::Chemical
                                                    ? QStringLiteral("INSERT INTO Chem VALUES ('%1', 66, 1, 1, NULL)")
                                                          .arg(name)
                                                    : QStringLiteral("INSERT INTO Env VALUES ('%1', 66, 0.2, 0.1, 0.05,"
                                                                     " 1500, 2400, NULL)")
                                                          .arg(name));
    }
    // The other writer changes the first value of the stored item `name`.
    bool otherChangesItem(const QString& name) const
    {
        if (web())
            return OtherCopy({QStringLiteral("web-change"), name, QStringLiteral("5")});
        const QString column = kind_ == Library::Chemical ? QStringLiteral("MolMass") : QStringLiteral("SusMatCon");
        return testing::ExecSql(chemEnv_->db(), QStringLiteral("UPDATE %1 SET %2 = 99 WHERE %3 = '%4'")
                                                    .arg(table(), column, nameColumn(), name));
    }
    // Every stored item as "name=first value" (the first organism's volume
    // for a web), read back by the sqlite3 program from the database file,
    // or from the list file and the web files.
    QStringList everyItem() const
    {
        QStringList all;
        if (web()) {
            for (const QString& listed : web_->list()) {
                bool ok = false;
                const trophnet::WebInput w = web_->readWeb(listed, &ok);
                all << listed + QLatin1Char('=') + (ok ? QString::number(w.OrgVol[0]) : QStringLiteral("?"));
            }
            return all;
        }
        const QString column = kind_ == Library::Chemical ? QStringLiteral("MolMass") : QStringLiteral("SusMatCon");
        QProcess sqlite;
        sqlite.start(QStringLiteral("sqlite3"),
                     {QStringLiteral("-batch"), chemEnv_->db(),
                      QStringLiteral("SELECT printf('%s=%g', %1, %2) FROM %3 ORDER BY rowid")
                          .arg(nameColumn(), column, table())});
        if (!sqlite.waitForFinished(30000) || sqlite.exitCode() != 0) {
            qCritical("the sqlite3 program could not read the database");
            return all;
        }
        for (const QByteArray& line : sqlite.readAllStandardOutput().split('\n'))
            if (!line.isEmpty())
                all << QString::fromUtf8(line);
        return all;
    }
    // The name the confirmation shows, which its write stores.
    QString confirmedName(QDialog* d) const
    {
        const char* label = web() ? "lblWebName" : kindOf().confirmLabels.at(0);
        return platform::ShownName(d->findChild<QLabel*>(QString::fromLatin1(label)));
    }
    // The words of a write refused as its new name stored meanwhile
    // (`stored`), or as the item `name` changed meanwhile.
    void expectRefusedMeanwhile(platform::ScriptedMessages& boxes, const QString& name, bool stored) const
    {
        const std::string n = name.toStdString();
        std::string title, text;
        if (web()) {
            title = "Food Web Library Not Changed";
            text = "Nothing was written for the food web \"" + n + "\": another copy of the program or another " +
                   (stored ? "program stored a food web of that name after the name was checked."
                           : "program changed it in the library after it was shown.") +
                   "\r\nThe library was left as it was.";
        } else if (stored) {
            title = "Database Not Changed";
            text = "The chemical and environment database\r\n" + chemEnv_->db().toStdString() +
                   "\r\ncould not be changed: a record of that name is stored already.\r\nThe database was left "
                   "as it was.";
        } else {
            title = "Stored Item Changed Meanwhile";
            text = "The " + std::string(kindOf().word) + " \"" + n + "\" in the chemical and environment database\r\n" +
                   chemEnv_->db().toStdString() +
                   "\r\nwas changed by another copy of the program or another program since it was shown here."
                   "\r\nNothing was written; the values now stored are compared with yours again.";
        }
        boxes.expect(title, text, platform::MsgOK);
    }

    // Every stored item whose name the library's lookups take for `name`
    // (any letter case in the database, exact in the food web library), as
    // "name=first value" (the first organism's volume for a web).
    QStringList storedAs(const QString& name) const
    {
        QStringList out;
        if (web()) {
            for (const QString& listed : web_->list())
                if (listed == name) {
                    bool ok = false;
                    const trophnet::WebInput w = web_->readWeb(listed, &ok);
                    out << listed + QLatin1Char('=') + (ok ? QString::number(w.OrgVol[0]) : QStringLiteral("?"));
                }
            return out;
        }
        for (const testing::Row& r : chemEnv_->rows(kind_ == Library::Chemical))
            if (r.name.compare(name, Qt::CaseInsensitive) == 0)
                out << r.name + QLatin1Char('=') + QString::number(r.values.at(0));
        return out;
    }
    // The simulation's record of the editor's kind, likewise.
    QString inState() const
    {
        const trophnet::SimulationState& st = trophnet::TheState();
        switch (kind_) {
        case Library::Chemical:
            return QString::fromStdString(st.Chem.ChemName) + QLatin1Char('=') + QString::number(st.Chem.MolMass);
        case Library::Environment:
            return QString::fromStdString(st.Env.EnvName) + QLatin1Char('=') + QString::number(st.Env.SusMatCon);
        case Library::FoodWeb:
            break;
        }
        return QString::fromStdString(st.Web.WebName) + QLatin1Char('=') + QString::number(st.Web.OrgVol[0]);
    }

    // The words that tell the user another copy changed or removed it.
    void expectTold(platform::ScriptedMessages& boxes, bool removed) const
    {
        if (web()) {
            const std::string name = item().toStdString();
            if (removed)
                boxes.expect(Msg().TitleWebRemovedMeanwhile, trophnet::FillPrompt(Msg().MsgWebNotListed, {name}),
                             platform::MsgOK);
            else
                boxes.expect(Msg().TitleWebWriteFailed,
                             trophnet::FillPrompt(Msg().MsgWebNotWritten, {name, Msg().MsgWebChangedMeanwhile}),
                             platform::MsgOK);
            return;
        }
        const std::string& text = removed ? Msg().MsgDbRemovedMeanwhile : Msg().MsgDbChangedMeanwhile;
        boxes.expect(removed ? Msg().TitleDbRemovedMeanwhile : Msg().TitleDbChangedMeanwhile,
                     trophnet::FillPrompt(text, {chemEnv_->db().toStdString(), kindOf().word, item().toStdString()}),
                     platform::MsgOK);
    }

private:
    const testing::EditorKind& kindOf() const { return testing::Kind(kind_ == Library::Chemical); }
    QString table() const { return kind_ == Library::Chemical ? QStringLiteral("Chem") : QStringLiteral("Env"); }
    QString nameColumn() const
    {
        return kind_ == Library::Chemical ? QStringLiteral("ChemName") : QStringLiteral("EnvName");
    }
    void setFirst(const QString& text)
    {
        if (web())
            webWindow_->txtOrgVol[0]->setText(text);
        else
            testing::Type(window(), kindOf().valueBoxes[0], text);
    }

    Library kind_;
    QString item_;
    std::unique_ptr<testing::ProgramFolder> chemEnv_;
    std::unique_ptr<webtesting::LibraryFolder> web_;
    std::unique_ptr<dialogtesting::StepHostStub> host_;
    std::unique_ptr<QWidget> window_;
    trophnet::frmOrgProp* webWindow_ = nullptr;
};

void AddLibraryColumn()
{
    QTest::addColumn<int>("library");
    QTest::newRow("chemical") << int(Library::Chemical);
    QTest::newRow("environment") << int(Library::Environment);
    QTest::newRow("food web") << int(Library::FoodWeb);
}

// The confirmation of `op`: another writer acts (`other`), then the user
// confirms.
platform::ModalScript::Handler OtherActsThenOK(int32_t op, std::function<bool()> other)
{
    return [op, other](QDialog* d) {
        QCOMPARE(trophnet::TheState().Edit.DbOperation, op);
        QVERIFY(other());
        Press(d, "cmdOK");
    };
}

// The dialog of `op` by which the editor decides again; the user cancels it.
platform::ModalScript::Handler CancelOf(int32_t op)
{
    return [op](QDialog* d) {
        QCOMPARE(trophnet::TheState().Edit.DbOperation, op);
        Press(d, "cmdCancel");
    };
}

// The new name of a rename onto the stored "Dieldrin": in other letters
// where the lookups ignore letter case, exact in the food web library.
QString RenameOntoDieldrin(Library library)
{
    return library == Library::FoodWeb ? QStringLiteral("Dieldrin") : QStringLiteral("dieldrin");
}

// "New values for Existing Name", in the words of each library.
std::string NewValuesPrompt(Library library)
{
    switch (library) {
    case Library::Chemical:
        return "The current chemical exists in the chemical database, however, one or more of the values differ.";
    case Library::Environment:
        return "The current environment exists in the environmental database, however, one or more of the values "
               "differ.";
    case Library::FoodWeb:
        break;
    }
    return "The current trophnet exists in the trophnet database, however, one or more of the values differ.";
}

// The name-conflict dialog's RENAME to `name` and OK; `then` runs once OK
// is over, with the dialog still open when it stayed open.
platform::ModalScript::Handler RenameTo(const QString& name, std::function<void(QDialog*)> then = {})
{
    return [name, then](QDialog* d) {
        d->findChild<QLineEdit*>(QStringLiteral("txtNewNm"))->setText(name);
        Press(d, "cmdOK");
        if (then)
            then(d);
    };
}

}  // namespace

class tst_LibraryConfirmed : public QObject {
    Q_OBJECT
    // The repositories the windows make wait briefly for a held file.
    const testing::EditorBusyWait busyWait_;

private slots:
    void init() { windowtests::FailOnUnexpectedWarnings(); }
    void changeOfAnItemChangedMeanwhile_data() { AddLibraryColumn(); }
    void changeOfAnItemChangedMeanwhile();
    void deleteOfAnItemChangedMeanwhile_data() { AddLibraryColumn(); }
    void deleteOfAnItemChangedMeanwhile();
    void revertOfAnItemRemovedMeanwhile_data() { AddLibraryColumn(); }
    void revertOfAnItemRemovedMeanwhile();
    void listReadAgainWaitsForAHeldDatabase_data();
    void listReadAgainWaitsForAHeldDatabase();
    void renameOntoAStoredName_data() { AddLibraryColumn(); }
    void renameOntoAStoredName();
    void renameOntoAnItemChangedMeanwhile_data();
    void renameOntoAnItemChangedMeanwhile();
    void renameOntoANameTheLibraryRefuses_data();
    void renameOntoANameTheLibraryRefuses();
    void renameDecidedAgainThenChangeOrRename_data();
    void renameDecidedAgainThenChangeOrRename();
};

void tst_LibraryConfirmed::changeOfAnItemChangedMeanwhile()
{
    QFETCH(int, library);
    Editor e{Library(library)};
    platform::ScriptedMessages boxes;
    platform::ModalScript windows;
    e.pick();
    e.edit();
    windows.expect(e.conflict(), &Editor::chooseChange);
    windows.expect(e.confirm(), OtherActsThenOK(trophnet::DbChange, [&e] { return e.otherChanges(); }));
    e.expectTold(boxes, false);
    // Decided again: the name is stored with other values than the boxes.
    windows.expect(e.conflict(), CancelOf(trophnet::DbAdd));
    e.save();
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    // The other copy's change stays; the user's edits stay in the boxes.
    QCOMPARE(e.stored(), e.changedValue());
    QCOMPARE(e.first(), QStringLiteral("7"));
    QCOMPARE(e.nameText(), e.item());
}

void tst_LibraryConfirmed::deleteOfAnItemChangedMeanwhile()
{
    QFETCH(int, library);
    Editor e{Library(library)};
    platform::ScriptedMessages boxes;
    platform::ModalScript windows;
    e.pick();
    const QString shown = e.first();
    windows.expect(e.confirm(), OtherActsThenOK(trophnet::DbDelete, [&e] { return e.otherChanges(); }));
    e.expectTold(boxes, false);
    // Decided again: the boxes no longer equal what is stored, so Delete
    // offers to drop them instead of the stored item.
    windows.expect(e.confirm(), CancelOf(trophnet::DbRevert));
    e.remove();
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QCOMPARE(e.stored(), e.changedValue());
    QVERIFY(e.listed().contains(e.item()));
    QCOMPARE(e.first(), shown);
}

void tst_LibraryConfirmed::revertOfAnItemRemovedMeanwhile()
{
    QFETCH(int, library);
    Editor e{Library(library)};
    platform::ScriptedMessages boxes;
    platform::ModalScript windows;
    e.pick();
    e.edit();
    windows.expect(e.confirm(), OtherActsThenOK(trophnet::DbRevert, [&e] { return e.otherRemoves(); }));
    // Told that it is gone; "The original values will now be displayed."
    // is never asked (an unexpected box fails the script).
    e.expectTold(boxes, true);
    // Decided again: the item is not stored, so Delete offers the discard.
    windows.expect(e.confirm(), CancelOf(trophnet::DbDiscard));
    e.remove();
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    // The edits stay shown under the name, which is no longer listed.
    QCOMPARE(e.stored(), QString());
    QCOMPARE(e.first(), QStringLiteral("7"));
    QCOMPARE(e.nameText(), e.item());
    QVERIFY(!e.listed().contains(e.item()));
}

// RENAME of Dieldrin's edit to "dieldrin" while "Dieldrin" is stored, OK
// to "New values for Existing Name": the confirmation says what happens
// (a change of the record, or the add that replaces the web), and its OK
// leaves one stored item of that name, with the confirmed values, shown.
void tst_LibraryConfirmed::renameOntoAStoredName()
{
    QFETCH(int, library);
    const Library kind{library};
    Editor e{kind, true};
    platform::ScriptedMessages boxes;
    platform::ModalScript windows;
    e.pick();
    e.edit();
    const QString typed = RenameOntoDieldrin(kind);
    windows.expect(e.conflict(), RenameTo(typed));
    boxes.expect("New values for Existing Name", NewValuesPrompt(kind), platform::MsgOK);
    const QString title = kind == Library::Chemical      ? QStringLiteral("Change Chemical")
                          : kind == Library::Environment ? QStringLiteral("Change Environment")
                                                         : QStringLiteral("Add Food Web");
    windows.expect(e.confirm(), [title](QDialog* d) {
        QCOMPARE(d->findChild<QLabel*>(QStringLiteral("lblTitle"))->text(), title);
        Press(d, "cmdOK");
    });
    e.save();
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    const QString confirmed = typed + QStringLiteral("=7");
    QCOMPARE(e.storedAs(typed), QStringList{confirmed});
    QCOMPARE(e.nameText(), typed);
    QCOMPARE(e.first(), QStringLiteral("7"));
    QCOMPARE(e.inState(), confirmed);
    QCOMPARE(e.listed().count(typed), 1);
}

void tst_LibraryConfirmed::renameOntoAnItemChangedMeanwhile_data()
{
    QTest::addColumn<int>("library");
    QTest::addColumn<bool>("removes");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("told");  // %1: the database file
    const QString db = QStringLiteral("Stored Item Changed Meanwhile");
    const QString dbRemoved = QStringLiteral("Stored Item Removed Meanwhile");
    const QString web = QStringLiteral("Food Web Library Not Changed");
    const QString webRemoved = QStringLiteral("Food Web Removed Meanwhile");
    QTest::newRow("chemical changed")
        << int(Library::Chemical) << false << db
        << "The chemical \"Dieldrin\" in the chemical and environment database\r\n%1\r\n"
           "was changed by another copy of the program or another program since it was shown here.\r\n"
           "Nothing was written; the values now stored are compared with yours again.";
    QTest::newRow("chemical removed")
        << int(Library::Chemical) << true << dbRemoved
        << "The chemical \"Dieldrin\" is no longer stored in the chemical and environment database\r\n%1\r\n"
           "Another copy of the program or another program removed it since it was shown here.\r\n"
           "Nothing was written; the values shown are not stored.";
    QTest::newRow("environment changed")
        << int(Library::Environment) << false << db
        << "The environment \"Dieldrin\" in the chemical and environment database\r\n%1\r\n"
           "was changed by another copy of the program or another program since it was shown here.\r\n"
           "Nothing was written; the values now stored are compared with yours again.";
    QTest::newRow("environment removed")
        << int(Library::Environment) << true << dbRemoved
        << "The environment \"Dieldrin\" is no longer stored in the chemical and environment database\r\n%1\r\n"
           "Another copy of the program or another program removed it since it was shown here.\r\n"
           "Nothing was written; the values shown are not stored.";
    QTest::newRow("food web changed")
        << int(Library::FoodWeb) << false << web
        << "Nothing was written for the food web \"Dieldrin\": another copy of the program or another program changed it "
           "in the library after it was shown.\r\nThe library was left as it was.";
    QTest::newRow("food web removed")
        << int(Library::FoodWeb) << true << webRemoved
        << "Nothing was written for the food web \"Dieldrin\": another copy of the program or another program removed it "
           "from the library after it was shown.\r\nThe library was left as it was.";
}

// The item a rename onto a stored name was decided on is changed or
// removed by another writer between the lookup and the confirmation's OK:
// told, nothing written, and decided again on what is stored now (asked
// again about the changed item; offered as an add of a new name once the
// item is gone).
void tst_LibraryConfirmed::renameOntoAnItemChangedMeanwhile()
{
    QFETCH(int, library);
    QFETCH(bool, removes);
    QFETCH(QString, title);
    QFETCH(QString, told);
    const Library kind{library};
    Editor e{kind, true};
    platform::ScriptedMessages boxes;
    platform::ModalScript windows;
    e.pick();
    e.edit();
    const QString typed = RenameOntoDieldrin(kind);
    const int32_t op = kind == Library::FoodWeb ? trophnet::DbAdd : trophnet::DbChange;
    bool stayedOpen = false;
    windows.expect(e.conflict(), RenameTo(typed, [&](QDialog* d) {
                       // Asked again and declined: the dialog is still open.
                       stayedOpen = d->isVisible();
                       if (stayedOpen)
                           Press(d, "cmdCancel");
                   }));
    boxes.expect("New values for Existing Name", NewValuesPrompt(kind), platform::MsgOK);
    windows.expect(e.confirm(),
                   OtherActsThenOK(op, [&e, removes] { return removes ? e.otherRemoves() : e.otherChanges(); }));
    boxes.expect(title.toStdString(), (e.web() ? told : told.arg(e.database())).toStdString(), platform::MsgOK);
    if (removes)
        windows.expect(e.confirm(), CancelOf(trophnet::DbAdd));
    else
        boxes.expect("New values for Existing Name", NewValuesPrompt(kind), platform::MsgCancel);
    e.save();
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QCOMPARE(stayedOpen, !removes);
    // What the other writer left, and nothing of the user's.
    if (removes)
        QCOMPARE(e.storedAs(typed), QStringList());
    else
        QCOMPARE(e.stored(), e.changedValue());
    QVERIFY(!e.storedAs(typed).contains(typed + QStringLiteral("=7")));
    QCOMPARE(e.storedAs(typed).size(), removes ? 0 : 1);
    QCOMPARE(e.first(), QStringLiteral("7"));
}

void tst_LibraryConfirmed::renameOntoANameTheLibraryRefuses_data()
{
    QTest::addColumn<int>("library");
    QTest::addColumn<QString>("stored");  // a web stored beside the others, or none
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("told");
    for (const char* typed : {"Lake Merrowin", "lake merrowin", "LAKE MERROWIN"}) {
        QTest::addRow("environment onto %s", typed)
            << int(Library::Environment) << QString() << typed << "Cannot Save Current Environment"
            << QStringLiteral("The name \"%1\" is that of the default environment \"Lake Merrowin\", which cannot "
                              "be saved over.\r\nPlease enter another name.")
                   .arg(QLatin1String(typed));
        QTest::addRow("food web onto %s", typed)
            << int(Library::FoodWeb) << QString() << typed << "Cannot Save Current Food Web"
            << QStringLiteral("The name \"%1\" is that of the default food web \"Lake Merrowin\", which cannot "
                              "be saved over.\r\nPlease enter another name.")
                   .arg(QLatin1String(typed));
    }
    QTest::newRow("food web onto a stored name in other letters")
        << int(Library::FoodWeb) << "Beta" << "beta" << "Name Not Permitted"
        << "The food web name\r\n\"beta\"\r\ncannot be used: it differs from the stored name \"Beta\" only in "
           "letter case.\r\nThe name becomes the name of a file in the Data folder.";
}

// RENAME of an edited item onto a name the library never takes: the shipped
// default in any letters, or a food web name that the library would refuse
// to store. OK tells why at once, before any question or confirmation
// (an unexpected one fails the script); the dialog stays open with the
// name highlighted, selected and focused; nothing is written.
void tst_LibraryConfirmed::renameOntoANameTheLibraryRefuses()
{
    QFETCH(int, library);
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(QString, title);
    QFETCH(QString, told);
    Editor e{Library(library)};
    if (!stored.isEmpty())
        QVERIFY(e.storeWeb(stored));
    platform::ScriptedMessages boxes;
    platform::ModalScript windows;
    e.pick();
    e.edit();
    const QStringList before = e.library();
    QVERIFY(before.join(QLatin1Char('\n')).contains(QStringLiteral("Lake Merrowin")));
    bool stayedOpen = false, highlighted = false, focused = false;
    QString selected;
    windows.expect(e.conflict(), RenameTo(typed, [&](QDialog* d) {
                       auto* box = d->findChild<QLineEdit*>(QStringLiteral("txtNewNm"));
                       stayedOpen = d->isVisible();
                       highlighted = platform::FieldHighlighted(box);
                       focused = d->focusWidget() == box;
                       selected = box->selectedText();
                       Press(d, "cmdCancel");
                   }));
    boxes.expect(title.toStdString(), told.toStdString(), platform::MsgOK);
    e.save();
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QVERIFY(stayedOpen);
    QVERIFY(highlighted);
    QVERIFY(focused);
    QCOMPARE(selected, typed);
    QCOMPARE(e.library(), before);
    // The edits stay in the window, under the name shown.
    QCOMPARE(e.nameText(), e.item());
    QCOMPARE(e.first(), QStringLiteral("7"));
}

void tst_LibraryConfirmed::renameDecidedAgainThenChangeOrRename_data()
{
    QTest::addColumn<int>("library");
    QTest::addColumn<bool>("storedMeanwhile");  // the new name stored meanwhile, or the item renamed onto changed
    QTest::addColumn<bool>("change");           // then CHANGE, or a rename to a name no item holds
    for (const auto& [name, library] : {std::pair{"chemical", Library::Chemical},
                                        std::pair{"environment", Library::Environment},
                                        std::pair{"food web", Library::FoodWeb}}) {
        QTest::addRow("%s: new name stored meanwhile, then CHANGE", name) << int(library) << true << true;
        QTest::addRow("%s: item renamed onto changed meanwhile, question cancelled, then CHANGE", name)
            << int(library) << false << true;
        QTest::addRow("%s: new name stored meanwhile, then a free name", name) << int(library) << true << false;
        QTest::addRow("%s: item renamed onto changed meanwhile, question cancelled, then a free name", name)
            << int(library) << false << false;
    }
}

// The name-conflict dialog stays open after a rename whose write another
// writer made impossible while its confirmation was open (the new name
// stored meanwhile, or the item renamed onto changed meanwhile): the user
// is told why before the question about the name, cancels the question,
// and goes on in the same dialog. Every confirmation shows the name its
// write stores, and the library holds every name once, the edited item
// under its own name or under the free name.
void tst_LibraryConfirmed::renameDecidedAgainThenChangeOrRename()
{
    QFETCH(int, library);
    QFETCH(bool, storedMeanwhile);
    QFETCH(bool, change);
    const Library kind{library};
    Editor e{kind};
    const QString target = storedMeanwhile ? QStringLiteral("Fen") : QStringLiteral("Dieldrin");
    const QString free = QStringLiteral("Bog");
    if (!storedMeanwhile)
        QVERIFY(e.storeAnother(target, false));
    platform::ScriptedMessages boxes;
    platform::ModalScript windows;
    e.pick();
    const QStringList before = e.everyItem();
    const QString shown = e.item();
    e.edit();

    const bool web = e.web();
    QString stateAfterRefusal, confirmedFirst, confirmedLast;
    QStringList windowAfterRefusal;
    bool stayedOpen = false;
    windows.expect(e.conflict(), RenameTo(target, [&](QDialog* d) {
                       stayedOpen = d->isVisible();
                       if (!stayedOpen)
                           return;
                       stateAfterRefusal = e.inState().section(QLatin1Char('='), 0, 0);
                       windowAfterRefusal = QStringList{e.nameText(), e.first()};
                       if (change) {
                           Editor::chooseChange(d);
                           return;
                       }
                       d->findChild<QLineEdit*>(QStringLiteral("txtNewNm"))->setText(free);
                       Press(d, "cmdOK");
                   }));
    if (!storedMeanwhile)
        boxes.expect("New values for Existing Name", NewValuesPrompt(kind), platform::MsgOK);
    // The rename's confirmation, while another writer acts.
    const int32_t renameOp = storedMeanwhile || web ? trophnet::DbAdd : trophnet::DbChange;
    windows.expect(e.confirm(), [&, renameOp](QDialog* d) {
        QCOMPARE(trophnet::TheState().Edit.DbOperation, renameOp);
        confirmedFirst = e.confirmedName(d);
        QVERIFY(storedMeanwhile ? e.storeAnother(target, true) : e.otherChangesItem(target));
        Press(d, "cmdOK");
    });
    e.expectRefusedMeanwhile(boxes, target, storedMeanwhile);
    boxes.expect("New values for Existing Name", NewValuesPrompt(kind), platform::MsgCancel);
    // The next OK of the same dialog: its confirmation, confirmed.
    windows.expect(e.confirm(), [&](QDialog* d) {
        QCOMPARE(trophnet::TheState().Edit.DbOperation, change ? trophnet::DbChange : trophnet::DbAdd);
        confirmedLast = e.confirmedName(d);
        Press(d, "cmdOK");
    });
    e.save();
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QVERIFY(stayedOpen);
    QCOMPARE(confirmedFirst, target);
    // Once the dialog is open again, the simulation and the window hold
    // the edited item under its own name.
    QCOMPARE(stateAfterRefusal, shown);
    QCOMPARE(windowAfterRefusal, (QStringList{shown, QStringLiteral("7")}));
    const QString written = change ? shown : free;
    QCOMPARE(confirmedLast, written);

    // Read back: every name once, the edited values under the name
    // confirmed, the other writer's item as it left it.
    const QStringList now = e.everyItem();
    QStringList names;
    for (const QString& item : now)
        names << item.section(QLatin1Char('='), 0, 0).toCaseFolded();
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
    QVERIFY2(now.contains(written + QStringLiteral("=7")), qPrintable(now.join(QLatin1Char(' '))));
    QCOMPARE(names.count(target.toCaseFolded()), 1);
    QVERIFY(!now.contains(target + QStringLiteral("=7")));
    // Every other item as it was, the item shown too after a rename.
    for (const QString& item : before) {
        const QString name = item.section(QLatin1Char('='), 0, 0);
        if (name != target && !(change && name == shown))
            QVERIFY2(now.contains(item), qPrintable(item));
    }
    QCOMPARE(now.size(), before.size() + (storedMeanwhile ? 1 : 0) + (change ? 0 : 1));
    // The window shows the item confirmed, from the library.
    QCOMPARE(e.nameText(), written);
    QCOMPARE(e.first(), QStringLiteral("7"));
    QCOMPARE(e.inState(), written + QStringLiteral("=7"));
}

// The list read again after a write found the item removed meanwhile
// waits, as the command's lookups do, for a database another program
// holds just then: the user is told once that the item is gone, never that
// the database is busy, and Delete decides again on the list as it is.
void tst_LibraryConfirmed::listReadAgainWaitsForAHeldDatabase_data()
{
    QTest::addColumn<int>("library");
    QTest::newRow("chemical") << int(Library::Chemical);
    QTest::newRow("environment") << int(Library::Environment);
}

void tst_LibraryConfirmed::listReadAgainWaitsForAHeldDatabase()
{
    QFETCH(int, library);
    // The editor waits for the other program as long as a user would,
    // longer than the other program holds the database.
    const trophnet::DefaultBusyTimeoutForTests userWait(10000);
    Editor e{Library(library)};
    platform::ModalScript windows;
    e.pick();
    windows.expect(e.confirm(), OtherActsThenOK(trophnet::DbDelete, [&e] { return e.otherRemoves(); }));
    windows.expect(e.confirm(), CancelOf(trophnet::DbDiscard));
    // The real boxes, answered as they come up. Once the user has been told
    // that the item is gone, another program takes the database for a
    // second, and lets it go by itself.
    QProcess other;
    QStringList seen;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box->property("answered").toBool())
            return;
        box->setProperty("answered", true);
        seen << box->windowTitle();
        if (seen.size() == 1) {
            other.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), e.database()});
            other.write("BEGIN EXCLUSIVE;\nSELECT 'held';\n.shell sleep 1\nROLLBACK;\n.quit\n");
            QByteArray said;
            while (!said.contains("held") && other.waitForReadyRead(10000))
                said += other.readAllStandardOutput();
            QVERIFY2(said.contains("held"), "the sqlite3 program did not take the database");
        }
        box->done(QMessageBox::Ok);
    });
    user.start(20);
    e.remove();
    user.stop();
    QVERIFY(other.state() == QProcess::NotRunning || other.waitForFinished(10000));
    QCOMPARE(seen, QStringList{QStringLiteral("Stored Item Removed Meanwhile")});
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QVERIFY(!e.listed().contains(e.item()));
}

QTEST_MAIN(tst_LibraryConfirmed)
#include "tst_libraryconfirmed.moc"
