// The library commands shared by the chemical, environment and food web
// editors, over a stand-in editor that records what the commands ask of
// it: which dialog opens with which pending code, which question is asked,
// what is written into the simulation and what Delete leaves there.
#include <QtTest>

#include <deque>

#include "core/LibraryProtocol.h"
#include "core/SimulationState.h"

using namespace trophnet;

namespace {

class FakeEditor : public LibraryEditing {
public:
    Lookup found = Lookup::NotFound;
    Comparison same = Comparison::Same;
    bool storeFirst = false;
    bool answer = true;  // to every question
    // Result codes of the dialogs, in the order they open; Accepted after.
    std::deque<int> results;
    QStringList calls;
    SimulationState* state = nullptr;
    Flag done = kTrue;

    Lookup lookUp(bool forWrite) override
    {
        calls << (forWrite ? "lookUp(write)" : "lookUp");
        state->Edit.RecordFound = found == Lookup::Found ? kTrue : kFalse;
        return found;
    }
    Comparison compare() override
    {
        calls << "compare";
        return same;
    }
    void storeItem() override
    {
        calls << "store";
        state->Chem.ChemName = "Edited";
        done = kFalse;
    }
    bool storesBeforeLookUp() const override { return storeFirst; }
    Flag& stepDone() override { return done; }
    void refuseUnread() override { calls << "refuseUnread"; }
    void tellExists() override { calls << "tellExists"; }
    bool askNotStored() override { return ask("askNotStored"); }
    bool askDiffers() override { return ask("askDiffers"); }
    bool askNotChecked() override { return ask("askNotChecked"); }
    int openConfirm(bool decidedOnStored) override
    {
        calls << QStringLiteral("confirm(%1,%2)").arg(state->Edit.DbOperation).arg(decidedOnStored ? "stored" : "new");
        return next();
    }
    int openConflict() override
    {
        calls << QStringLiteral("conflict(%1)").arg(state->Edit.DbOperation);
        return next();
    }
    void openNewItem() override { calls << "newItem"; }
    void relistNames() override { calls << "relist"; }
    void deleteDone(bool deleted) override { calls << (deleted ? "deleted" : "notDeleted"); }

private:
    bool ask(const char* what)
    {
        calls << what;
        return answer;
    }
    int next()
    {
        if (results.empty())
            return kDialogAccepted;
        const int r = results.front();
        results.pop_front();
        return r;
    }
};

}  // namespace

class tst_LibraryProtocol : public QObject {
    Q_OBJECT

private:
    SimulationState state_;

private slots:
    void init()
    {
        state_ = SimulationState();
        state_.Chem.ChemName = "Before";
    }

    void save_data();
    void save();
    void remove_data();
    void remove();
    void deleteRefusedWhileInputError();
    void newItem_data();
    void newItem();
};

void tst_LibraryProtocol::save_data()
{
    QTest::addColumn<int>("found");
    QTest::addColumn<int>("same");
    QTest::addColumn<bool>("storeFirst");
    QTest::addColumn<QList<int>>("results");
    QTest::addColumn<QStringList>("calls");

    const int found = int(Lookup::Found), notFound = int(Lookup::NotFound), unread = int(Lookup::Unreadable);
    const int same = int(Comparison::Same), diff = int(Comparison::Different), bad = int(Comparison::Unreadable);
    QTest::newRow("not stored: add") << notFound << same << false << QList<int>{}
                                     << QStringList{"lookUp(write)", "store", "confirm(1,new)"};
    QTest::newRow("stored, equal: exists") << found << same << false << QList<int>{}
                                           << QStringList{"lookUp(write)", "store", "compare", "tellExists"};
    QTest::newRow("stored, different: conflict") << found << diff << false << QList<int>{}
                                                 << QStringList{"lookUp(write)", "store", "compare", "conflict(1)"};
    QTest::newRow("stored file unreadable: conflict") << found << bad << true << QList<int>{}
                                                      << QStringList{"store", "lookUp(write)", "compare", "conflict(1)"};
    QTest::newRow("unreadable library: nothing offered") << unread << same << false << QList<int>{}
                                                         << QStringList{"lookUp(write)", "refuseUnread"};
    QTest::newRow("food web stores first") << notFound << same << true << QList<int>{}
                                           << QStringList{"store", "lookUp(write)", "confirm(1,new)"};
    // The name was stored by another copy while the add confirmation was
    // open: Save asks again (here the lookup still says not stored).
    QTest::newRow("library changed: asked again")
        << notFound << same << false << QList<int>{kLibraryChanged, 0}
        << QStringList{"lookUp(write)", "store", "confirm(1,new)", "relist", "lookUp(write)", "store", "confirm(1,new)"};
    QTest::newRow("conflict cancelled") << found << diff << false << QList<int>{0}
                                        << QStringList{"lookUp(write)", "store", "compare", "conflict(1)"};
}

void tst_LibraryProtocol::save()
{
    QFETCH(int, found);
    QFETCH(int, same);
    QFETCH(bool, storeFirst);
    QFETCH(QList<int>, results);
    QFETCH(QStringList, calls);
    FakeEditor e;
    e.state = &state_;
    e.found = Lookup(found);
    e.same = Comparison(same);
    e.storeFirst = storeFirst;
    e.results.assign(results.begin(), results.end());
    state_.Edit.DbOperation = DbDelete;
    RunSave(e, state_);
    QCOMPARE(e.calls, calls);
    if (Lookup(found) != Lookup::Unreadable)
        QCOMPARE(state_.Edit.DbOperation, DbAdd);
}

void tst_LibraryProtocol::remove_data()
{
    QTest::addColumn<int>("found");
    QTest::addColumn<int>("same");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("operation");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<bool>("keeps");  // what Delete stored stays

    const int found = int(Lookup::Found), notFound = int(Lookup::NotFound), unread = int(Lookup::Unreadable);
    const int same = int(Comparison::Same), diff = int(Comparison::Different), bad = int(Comparison::Unreadable);
    const int ok = kDialogAccepted;
    QTest::newRow("stored, equal, confirmed: deleted")
        << found << same << ok << int(DbDelete)
        << QStringList{"lookUp(write)", "store", "compare", "confirm(2,stored)", "deleted"} << true;
    QTest::newRow("stored, equal, cancelled")
        << found << same << 0 << int(DbDelete)
        << QStringList{"lookUp(write)", "store", "compare", "confirm(2,stored)", "notDeleted"} << false;
    QTest::newRow("stored, different: revert")
        << found << diff << ok << int(DbRevert)
        << QStringList{"lookUp(write)", "store", "compare", "confirm(4,stored)", "notDeleted"} << false;
    QTest::newRow("stored file unreadable: deleted, values not kept")
        << found << bad << ok << int(DbDelete)
        << QStringList{"lookUp(write)", "store", "compare", "confirm(2,stored)", "notDeleted"} << false;
    QTest::newRow("not stored: discard")
        << notFound << same << ok << int(DbDiscard)
        << QStringList{"lookUp(write)", "store", "confirm(5,new)", "notDeleted"} << false;
    QTest::newRow("unreadable library: nothing offered")
        << unread << same << ok << 0 << QStringList{"lookUp(write)", "refuseUnread", "notDeleted"} << false;
}

void tst_LibraryProtocol::remove()
{
    QFETCH(int, found);
    QFETCH(int, same);
    QFETCH(int, result);
    QFETCH(int, operation);
    QFETCH(QStringList, calls);
    QFETCH(bool, keeps);
    FakeEditor e;
    e.state = &state_;
    e.found = Lookup(found);
    e.same = Comparison(same);
    e.results = {result};
    RunDelete(e, state_);
    QCOMPARE(e.calls, calls);
    QCOMPARE(state_.Edit.DbOperation, operation);
    QCOMPARE(state_.Chem.ChemName, std::string(keeps ? "Edited" : "Before"));
    QCOMPARE(e.done, keeps ? kFalse : kTrue);
}

void tst_LibraryProtocol::deleteRefusedWhileInputError()
{
    FakeEditor e;
    e.state = &state_;
    state_.Edit.InputError = kTrue;
    RunDelete(e, state_);
    QVERIFY(e.calls.isEmpty());
}

void tst_LibraryProtocol::newItem_data()
{
    QTest::addColumn<int>("found");
    QTest::addColumn<int>("same");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QStringList>("calls");
    const int found = int(Lookup::Found), notFound = int(Lookup::NotFound), unread = int(Lookup::Unreadable);
    const int same = int(Comparison::Same), diff = int(Comparison::Different);
    QTest::newRow("stored, equal: opens") << found << same << true << QStringList{"lookUp", "compare", "newItem"};
    QTest::newRow("stored, different: OK") << found << diff << true
                                           << QStringList{"lookUp", "compare", "askDiffers", "newItem"};
    QTest::newRow("stored, different: Cancel") << found << diff << false
                                               << QStringList{"lookUp", "compare", "askDiffers"};
    QTest::newRow("not stored: OK") << notFound << same << true << QStringList{"lookUp", "askNotStored", "newItem"};
    QTest::newRow("not stored: Cancel") << notFound << same << false << QStringList{"lookUp", "askNotStored"};
    QTest::newRow("unreadable: asked") << unread << same << true << QStringList{"lookUp", "askNotChecked", "newItem"};
}

void tst_LibraryProtocol::newItem()
{
    QFETCH(int, found);
    QFETCH(int, same);
    QFETCH(bool, answer);
    QFETCH(QStringList, calls);
    FakeEditor e;
    e.state = &state_;
    e.found = Lookup(found);
    e.same = Comparison(same);
    e.answer = answer;
    RunNew(e);
    QCOMPARE(e.calls, calls);
    // New stores nothing.
    QCOMPARE(state_.Chem.ChemName, std::string("Before"));
}

QTEST_GUILESS_MAIN(tst_LibraryProtocol)
#include "tst_libraryprotocol.moc"
