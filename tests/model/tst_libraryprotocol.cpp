// The library commands shared by the chemical, environment and food web
// editors, over a stand-in editor that records what the commands ask of
// it: which dialog opens with which pending code, which question is asked,
// what is written into the simulation and what Delete leaves there.
#include <QtTest>

#include <deque>
#include <map>
#include <optional>
#include <utility>

#include "core/LibraryProtocol.h"
#include "core/SimulationState.h"

using namespace trophnet;

namespace {

// "new" (Save's name was not stored), "typed" (a typed new name was not
// stored), "any", "unreadable" and what was found, or "stored", the item
// shown and the name it was shown under ("@name").
QString PremiseText(const Premise& premise)
{
    // Each kind other than Stored returns its tag at once. Stored breaks out of the switch so that
    // the text built below can carry both the item shown and, when there is one, the name.
    switch (premise.kind) {
    case Premise::Kind::Unstored:
        // typedName tells a name the user typed in the conflict dialog apart from Save's own name.
        // The confirmOK rows "typed" and "new" depend on these two tags differing, since only the
        // typed one expects a tell(why) when the name turns out to be stored meanwhile.
        return QLatin1String(premise.typedName ? "typed" : "new");
    case Premise::Kind::Any:
        return QStringLiteral("any");
    case Premise::Kind::Unreadable:
        // The shown text follows the colon even when it is empty, so an item that showed nothing
        // still traces as "unreadable:".
        return QStringLiteral("unreadable:") + QString::fromStdString(premise.shown);
    case Premise::Kind::Stored:
        break;
    }
    // A stored premise always starts "stored:" and the shown item; the "@name" part is added only
    // for a non-empty name. That is why FakeEditor's confirmations trace as "stored:as boxes"
    // while FakeConflict's carry "@Taken" or "@Before".
    QString text = QStringLiteral("stored:") + QString::fromStdString(premise.shown);
    if (!premise.name.empty())
        text += QLatin1Char('@') + QString::fromStdString(premise.name);
    return text;
}

// A scripted LibraryEditing. lookUp and compare return the preset `found` and `same`, each dialog
// takes the next code from `results`, and every call appends a tag to `calls`, which the tests
// compare whole against a row. `state` must be set before any Run call, because lookUp, storeItem
// and openConfirm dereference it unchecked.
class FakeEditor : public LibraryEditing {
public:
    // Starts the run; relistNames replaces it with `foundLater` when that is set.
    Lookup found = Lookup::NotFound;
    // Starts the run; relistNames replaces it with `sameLater` when that is set. compare also
    // derives `shown` from it.
    Comparison same = Comparison::Same;
    // Returned by storesBeforeLookUp. Rows that set it expect "store" ahead of "lookUp" in the
    // trace, as for the food web.
    bool storeFirst = false;
    bool answer = true;  // to every question
    // Result codes of the dialogs, in the order they open; Accepted after.
    std::deque<int> results;
    // The order and the count of every entry matter, because QCOMPARE checks the whole list
    // against the row's expected trace.
    QStringList calls;
    // Not owned; the tests point it at the fixture's state_ before every run.
    SimulationState* state = nullptr;
    // Handed out by reference from stepDone, so the protocol can write it directly. storeItem
    // clears it, and remove() expects kFalse only when Delete's stored values were kept, kTrue
    // otherwise.
    Flag done = kTrue;

    // What the library holds after the editor listed it again (another
    // copy of the program changed it meanwhile).
    std::optional<Lookup> foundLater;
    // Left empty, relisting keeps the original comparison; the save rows never set either later
    // value, so a repeated lookup there sees the same library.
    std::optional<Comparison> sameLater;
    // Written only by compare and read by shownItem, so shownItem reports the last comparison and
    // is empty before any compare.
    std::string shown;

    // Besides answering, lookUp mirrors the answer into RecordFound. Both NotFound and Unreadable
    // become kFalse there.
    Lookup lookUp() override
    {
        calls << "lookUp";
        state->Edit.RecordFound = found == Lookup::Found ? kTrue : kFalse;
        return found;
    }
    Comparison compare() override
    {
        calls << "compare";
        // Different shows "other", Unreadable shows nothing, and both Same and SameNoNumber show
        // "as boxes". That text reappears in the remove traces as "stored:as boxes" or
        // "stored:other".
        shown = same == Comparison::Unreadable ? "" : same == Comparison::Different ? "other" : "as boxes";
        return same;
    }
    std::string shownItem() const override { return shown; }
    // Marks the state so a test can see whether Delete's stored boxes survived. ChemName becomes
    // "Edited" and done becomes kFalse, and remove() checks for "Edited" against "Before".
    void storeItem() override
    {
        calls << "store";
        state->Chem.ChemName = "Edited";
        done = kFalse;
    }
    // With true, the save rows expect the item stored before it is looked up.
    bool storesBeforeLookUp() const override { return storeFirst; }
    // The protocol writes through this reference; the field is the same `done` that storeItem
    // clears.
    Flag& stepDone() override { return done; }
    void refuseUnread() override { calls << "refuseUnread"; }
    // Whether the library never stores an item under the name shown.
    bool refusesName = false;
    // Returns true when the name is refused, and the tag then reads "refuseName(told)". In the
    // save rows nothing follows a refusal: no compare and no dialog.
    bool refuseName() override
    {
        calls << (refusesName ? "refuseName(told)" : "refuseName");
        return refusesName;
    }
    void tellExists() override { calls << "tellExists"; }
    // All five questions record their own tag and give the same scripted `answer`, so one row
    // cannot answer two questions differently.
    bool askNotStored() override { return ask("askNotStored"); }
    bool askDiffers() override { return ask("askDiffers"); }
    bool askNotChecked() override { return ask("askNotChecked"); }
    bool askItemNotChecked() override { return ask("askItemNotChecked"); }
    bool askDeleteUnread() override { return ask("askDeleteUnread"); }
    // The removal of the item that could not be read has the result of a
    // dialog, in the same order.
    int deleteUnread() override
    {
        // A result of 0 here models a refused removal. The "removal refused" row expects "notKept"
        // even though the question was answered yes.
        calls << "deleteUnread";
        return next();
    }
    int openConfirm(const Premise& premise) override
    {
        // The number recorded is the DbOperation pending when the dialog opens, so each trace pins
        // which operation the protocol set before confirming, together with the premise it passed.
        calls << QStringLiteral("confirm(%1,%2)").arg(state->Edit.DbOperation).arg(PremiseText(premise));
        return next();
    }
    int openConflict() override
    {
        // Only the pending operation is recorded; the conflict dialog's own choice is tested
        // separately through FakeConflict.
        calls << QStringLiteral("conflict(%1)").arg(state->Edit.DbOperation);
        return next();
    }
    void openNewItem() override { calls << "newItem"; }
    void relistNames() override
    {
        // Models another running copy changing the library. Until this call the lookup and
        // comparison keep their first values, and the next lookUp after it sees the later ones.
        calls << "relist";
        // Only later values that were set are applied, so a row can change one of found or same
        // without the other.
        if (foundLater)
            found = *foundLater;
        if (sameLater)
            same = *sameLater;
    }
    // A single tag per Delete, "kept" or "notKept", saying whether the protocol left the stored
    // boxes in the simulation.
    void deleteDone(bool storedKept) override { calls << (storedKept ? "kept" : "notKept"); }

private:
    // Shared by every ask* override: it logs the question and returns the one scripted answer.
    bool ask(const char* what)
    {
        calls << what;
        return answer;
    }
    // Pops the next scripted code, or gives kDialogAccepted once the queue is empty. Example: with
    // {kLibraryChanged, 0}, the first dialog reports a changed library, the second is cancelled,
    // and any later one is accepted.
    int next()
    {
        if (results.empty())
            return kDialogAccepted;
        const int r = results.front();
        results.pop_front();
        return r;
    }
};

// The name-conflict dialog and its editor's library in one.
class FakeConflict : public ConflictChoosing, public ConflictLibrary {
public:
    // Returned by changeChosen. When true, the dialog's OK means CHANGE under the editor's own
    // name, and `typed` goes unused; the first conflict row passes "ignored" there.
    bool change = false;
    // Returned by newName. An empty name with `change` false is expected to give "mark",
    // "tellIncomplete", "focus" and no lookup at all.
    std::string typed;
    // What lookUpNewName reports for any name not in `free`.
    Lookup found = Lookup::NotFound;
    // Applied by relistNames when set, so a name can become stored, or stop being stored, between
    // two lookups.
    std::optional<Lookup> foundLater;
    // The stored item the lookup finds, and after the editor listed again.
    std::string image = "found";
    // Copied into `image` on every relist, unlike `foundLater`. Its default equals `image`, so
    // relisting changes the stored image only for rows that set it, as in "other values" or "other
    // bytes".
    std::string imageLater = "found";
    // Returned by renameOntoStored. When the typed name is stored, the rows expect this operation
    // to be pending at the confirmation, and to remain after it, for example DbAdd for a web that
    // is replaced.
    int32_t onto = DbChange;
    // The answers to the questions in the order they come; `answer` after.
    std::deque<bool> answers;
    // Used for every question once `answers` runs out.
    bool answer = true;
    // Names the lookup never finds, whatever `found` says.
    QStringList free;
    // Codes for the confirmations in order; once empty, each confirmation is accepted.
    std::deque<int> results;
    QStringList calls;
    // Not owned. The confirmation reads the name from it and takeNewName writes the name into it.
    SimulationState* state = nullptr;

    // These overrides answer from the scripted fields or log a tag, and the traces show where the
    // protocol marks and focuses the name box.
    bool changeChosen() const override { return change; }
    std::string newName() const override { return typed; }
    void markNewName() override { calls << "mark"; }
    void focusNewName() override { calls << "focus"; }
    void tellIncomplete() override { calls << "tellIncomplete"; }
    void tellRefused(const LibraryOutcome& refusal) override
    {
        // The refusal's message is recorded, so the rows can check that the text from `refuses`,
        // "cannot be saved over", reaches the user.
        calls << QStringLiteral("tellRefused(%1)").arg(QString::fromStdString(refusal.message));
    }
    // Takes scripted answers front first, then falls back to `answer`. With {true, false}, the
    // first question is answered yes and the second, after a relist, is answered no.
    bool askNewValues() override
    {
        calls << "askNewValues";
        if (answers.empty())
            return answer;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }

    // The name CHANGE writes under and asks the library's refusal of. Setting it to "Default"
    // makes CHANGE itself refused.
    std::string editor = "Before";
    std::string editorName() const override { return editor; }
    // Logs the name, answers NotFound for names in `free` whatever `found` says, and fills
    // storedImage only when the answer is Found. On any other answer the caller's string is left
    // as it was.
    Lookup lookUpNewName(const std::string& name, std::string& storedImage) override
    {
        calls << QStringLiteral("lookUp(%1)").arg(QString::fromStdString(name));
        if (free.contains(QString::fromStdString(name)))
            return Lookup::NotFound;
        if (found == Lookup::Found)
            storedImage = image;
        return found;
    }
    // The library's refusal of a new name, by name; it takes any other.
    std::map<std::string, std::string> refuses;
    LibraryOutcome refusal(const std::string& name) override
    {
        calls << QStringLiteral("refusal(%1)").arg(QString::fromStdString(name));
        // Names missing from `refuses` get a default-constructed outcome. The rows expect such a
        // name to go on with no tellRefused.
        LibraryOutcome o;
        const auto at = refuses.find(name);
        if (at != refuses.end()) {
            o.kind = LibraryOutcome::Kind::Failed;
            o.message = at->second;
        }
        return o;
    }
    // Fixed per row rather than computed, so one row can make a rename onto a stored name a change
    // and another an add.
    int32_t renameOntoStored() const override { return onto; }
    // Puts the given name into the state and returns the one it replaces, which lets the protocol
    // undo a rename. The traces show "take(Before)" after a confirmation reports a changed
    // library, restoring Save's name before the relist.
    std::string takeNewName(const std::string& name) override
    {
        calls << QStringLiteral("take(%1)").arg(QString::fromStdString(name));
        return std::exchange(state->Chem.ChemName, name);
    }
    // A fixed text, so CHANGE's premise traces as "stored:saved@Before", which sets it apart from
    // a stored name found by lookup, shown as its `image`.
    std::string shownItem() const override { return "saved"; }
    // The confirmation shows the state's name, which its write stores.
    int openConfirm(const Premise& premise) override
    {
        // Besides the operation and the premise, the name in the state at that moment is logged.
        // That shows what the write would store, for example "confirm(1,typed,Other)" right after
        // take(Other).
        calls << QStringLiteral("confirm(%1,%2,%3)")
                     .arg(state->Edit.DbOperation)
                     .arg(PremiseText(premise), QString::fromStdString(state->Chem.ChemName));
        // The same queue handling as FakeEditor::next: a code is popped per confirmation, and it
        // is kDialogAccepted once the queue is empty.
        if (results.empty())
            return kDialogAccepted;
        const int r = results.front();
        results.pop_front();
        return r;
    }
    void relistNames() override
    {
        // Unlike FakeEditor, this fake always overwrites the image, so a row's `imageLater` is
        // what a second lookup of a stored name reports.
        calls << "relist";
        if (foundLater)
            found = *foundLater;
        image = imageLater;
    }
};

// A confirmation whose writes answer with scripted outcomes, one a call.
class FakeConfirm : public ConfirmPerforming {
public:
    // Stored "shown" by default; confirmOK replaces it only for the "new" and "typed" rows.
    Premise given = Premise::stored("shown");
    // One kind per write or check, popped in order. When the queue is empty the outcome keeps its
    // default kind, which the rows treat as success.
    std::deque<LibraryOutcome::Kind> outcomes;
    // The answer askRestore gives, for both revert and discard.
    bool answer = true;
    QStringList calls;

    Premise premise() const override { return given; }
    std::string shownName() const override { return "Shown"; }
    // The four writes share `write`, so their traces differ only in the verb and the premise
    // passed along.
    LibraryOutcome add(const Premise& p) override { return write("add", p); }
    LibraryOutcome change(const Premise& p) override { return write("change", p); }
    LibraryOutcome remove(const Premise& p) override { return write("remove", p); }
    LibraryOutcome recheck(const Premise& p) override { return write("recheck", p); }
    bool askRestore() override
    {
        calls << "askRestore";
        return answer;
    }
    void tell(const LibraryOutcome& outcome) override
    {
        calls << QStringLiteral("tell(%1)").arg(QString::fromStdString(outcome.message));
    }
    void refillNames() override { calls << "refill"; }
    // Delete and discard rows expect select(First) while the others expect select(Shown), which
    // tells the two names apart in the trace.
    std::string firstListedName() const override { return "First"; }
    void selectName(const std::string& name) override
    {
        calls << QStringLiteral("select(%1)").arg(QString::fromStdString(name));
    }

private:
    // Logs the verb and the premise, then takes the next scripted kind. "why" becomes the message
    // only when the outcome is not ok(), so a "tell(why)" in a trace always follows a write that
    // did not succeed.
    LibraryOutcome write(const char* what, const Premise& p)
    {
        calls << QStringLiteral("%1(%2)").arg(QLatin1String(what), PremiseText(p));
        LibraryOutcome o;
        if (!outcomes.empty()) {
            o.kind = outcomes.front();
            outcomes.pop_front();
        }
        if (!o.ok())
            o.message = "why";
        return o;
    }
};

}  // namespace

// Each slot builds a fake, points it at state_, runs one protocol function, and compares the
// recorded trace and the state that results against its data row.
class tst_LibraryProtocol : public QObject {
    Q_OBJECT

private:
    // Shared by the fakes through raw pointers; init resets it, so nothing written by one run
    // reaches the next.
    SimulationState state_;

private slots:
    void init()
    {
        // QtTest calls init before each test function run. The state is rebuilt from scratch, then
        // given the name "Before", which every name check below compares with.
        state_ = SimulationState();
        // A known starting name lets the tests tell Save's name from "Edited" (written by
        // storeItem) and from a typed name.
        state_.Chem.ChemName = "Before";
    }

    void save_data();
    void save();
    void remove_data();
    void remove();
    void removeDecidesAgain_data();
    void removeDecidesAgain();
    void deleteRefusedWhileInputError();
    void conflictOK_data();
    void conflictOK();
    void conflictOKAgain_data();
    void conflictOKAgain();
    void confirmOK_data();
    void confirmOK();
    void nameAfterConfirm_data();
    void nameAfterConfirm();
    void droppedBoxWords_data();
    void droppedBoxWords();
    void newItem_data();
    void newItem();
};

// Enums travel as int columns and are cast back in save(). `results` lists dialog codes in order;
// an empty list accepts every dialog.
void tst_LibraryProtocol::save_data()
{
    QTest::addColumn<int>("found");
    QTest::addColumn<int>("same");
    QTest::addColumn<bool>("storeFirst");
    QTest::addColumn<bool>("refused");  // the library never stores the name
    QTest::addColumn<QList<int>>("results");
    QTest::addColumn<QStringList>("calls");

    // Short names for the enum values keep each row on a few lines.
    const int found = int(Lookup::Found), notFound = int(Lookup::NotFound), unread = int(Lookup::Unreadable);
    const int same = int(Comparison::Same), diff = int(Comparison::Different), bad = int(Comparison::Unreadable);
    // The simplest path: the lookup, the store, the name check, then one add confirmation with
    // Save's own name as the premise.
    QTest::newRow("not stored: add") << notFound << same << false << false << QList<int>{}
                                     << QStringList{"lookUp", "store", "refuseName", "confirm(1,new)"};
    // An equal stored item is only reported through tellExists; nothing is confirmed.
    QTest::newRow("stored, equal: exists") << found << same << false << false << QList<int>{}
                                           << QStringList{"lookUp", "store", "refuseName", "compare", "tellExists"};
    // A record that matches the boxes but has a field with no number is handled like an equal one.
    QTest::newRow("stored as shown, a field holding no number: exists")
        << found << int(Comparison::SameNoNumber) << false << false << QList<int>{}
        << QStringList{"lookUp", "store", "refuseName", "compare", "tellExists"};
    // A different stored item opens the name-conflict dialog instead of a confirmation.
    QTest::newRow("stored, different: conflict") << found << diff << false << false << QList<int>{}
                                                 << QStringList{"lookUp", "store", "refuseName", "compare",
                                                                "conflict(1)"};
    // With storeFirst set, the store comes before the lookup. A stored file that cannot be read
    // goes to the conflict dialog, just as a different one does.
    QTest::newRow("stored file unreadable: conflict") << found << bad << true << false << QList<int>{}
                                                      << QStringList{"store", "lookUp", "refuseName", "compare",
                                                                     "conflict(1)"};
    // An unreadable library ends Save right after the lookup, before anything is stored. save()
    // does not check DbOperation for this row.
    QTest::newRow("unreadable library: nothing offered") << unread << same << false << false << QList<int>{}
                                                         << QStringList{"lookUp", "refuseUnread"};
    // Here only the order of store and lookUp differs from "not stored: add".
    QTest::newRow("food web stores first") << notFound << same << true << false << QList<int>{}
                                           << QStringList{"store", "lookUp", "refuseName", "confirm(1,new)"};
    // The name was stored by another copy while the add confirmation was
    // open: Save asks again (here the lookup still says not stored).
    QTest::newRow("library changed: asked again")
        << notFound << same << false << false << QList<int>{kLibraryChanged, 0}
        << QStringList{"lookUp", "store", "refuseName", "confirm(1,new)", "relist", "lookUp", "store",
                       "refuseName", "confirm(1,new)"};
    // Cancelling the conflict dialog with 0 ends Save with no relist.
    QTest::newRow("conflict cancelled") << found << diff << false << false << QList<int>{0}
                                        << QStringList{"lookUp", "store", "refuseName", "compare", "conflict(1)"};
    // The conflict's CHANGE found the stored item changed or removed by
    // another copy: Save decides again on what is stored now.
    QTest::newRow("conflict: item changed meanwhile, decided again")
        << found << diff << false << false << QList<int>{kLibraryChanged}
        << QStringList{"lookUp", "store", "refuseName", "compare", "conflict(1)", "relist", "lookUp", "store",
                       "refuseName", "compare", "conflict(1)"};
    // A name the library never stores (a food web's in other letters than
    // a stored one's, the default's): told, and nothing offered, stored or
    // not.
    QTest::newRow("name refused, not stored: nothing offered")
        << notFound << same << true << true << QList<int>{}
        << QStringList{"store", "lookUp", "refuseName(told)"};
    // A refused name stops Save before the comparison, even when a different item is stored under
    // it.
    QTest::newRow("name refused, stored: nothing compared or offered")
        << found << diff << true << true << QList<int>{}
        << QStringList{"store", "lookUp", "refuseName(told)"};
}

// Each row fixes what the editor will find and answer, runs Save once, and checks the full trace.
void tst_LibraryProtocol::save()
{
    QFETCH(int, found);
    QFETCH(int, same);
    QFETCH(bool, storeFirst);
    QFETCH(bool, refused);
    QFETCH(QList<int>, results);
    QFETCH(QStringList, calls);
    FakeEditor e;
    e.state = &state_;
    e.found = Lookup(found);
    e.same = Comparison(same);
    e.storeFirst = storeFirst;
    e.refusesName = refused;
    e.results.assign(results.begin(), results.end());
    // The pending operation starts as DbDelete so that the later check for DbAdd shows that Save
    // set the add itself.
    state_.Edit.DbOperation = DbDelete;
    RunSave(e, state_);
    QCOMPARE(e.calls, calls);
    // The unreadable row stops at refuseUnread, and its pending operation is left unchecked.
    if (Lookup(found) != Lookup::Unreadable)
        QCOMPARE(state_.Edit.DbOperation, DbAdd);
}

// `result` is the code for the first dialog only, and later ones are accepted. `operation` is the
// DbOperation expected to remain pending afterwards.
void tst_LibraryProtocol::remove_data()
{
    QTest::addColumn<int>("found");
    QTest::addColumn<int>("same");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("operation");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<bool>("keeps");  // what Delete stored stays
    QTest::addColumn<bool>("answer");  // to the question of an item that could not be read

    const int found = int(Lookup::Found), notFound = int(Lookup::NotFound), unread = int(Lookup::Unreadable);
    const int same = int(Comparison::Same), diff = int(Comparison::Different), bad = int(Comparison::Unreadable);
    // kDialogAccepted is what a confirmed dialog returns; 0 stands for a cancelled one.
    const int ok = kDialogAccepted;
    // The only path the rows expect to keep Delete's stored boxes: an equal item whose deletion
    // was confirmed.
    QTest::newRow("stored, equal, confirmed: deleted")
        << found << same << ok << int(DbDelete)
        << QStringList{"lookUp", "store", "compare", "confirm(2,stored:as boxes)", "kept"} << true << true;
    // A cancelled delete is expected to restore the name to "Before" and set done back to kTrue.
    QTest::newRow("stored, equal, cancelled")
        << found << same << 0 << int(DbDelete)
        << QStringList{"lookUp", "store", "compare", "confirm(2,stored:as boxes)", "notKept"} << false << true;
    // The boxes show the record as stored, but a field of it holds no
    // number: deleted, and the simulation never takes the number the box
    // gave it.
    QTest::newRow("stored as shown, a field holding no number, confirmed: deleted, values not kept")
        << found << int(Comparison::SameNoNumber) << ok << int(DbDelete)
        << QStringList{"lookUp", "store", "compare", "confirm(2,stored:as boxes)", "notKept"} << false << true;
    // An item that differs leaves a revert pending, and its confirmation shows the stored values
    // ("other") rather than the boxes.
    QTest::newRow("stored, different: revert")
        << found << diff << ok << int(DbRevert)
        << QStringList{"lookUp", "store", "compare", "confirm(4,stored:other)", "notKept"} << false << true;
    // Nothing of it can be shown: asked, never a confirmation over the
    // boxes' values, which do not stay.
    QTest::newRow("stored item unreadable, OK: removed, values not kept")
        << found << bad << ok << int(DbDelete)
        << QStringList{"lookUp", "store", "compare", "askDeleteUnread", "deleteUnread", "notKept"} << false << true;
    // With the question answered no, deleteUnread is never called, so the accepted `result` goes
    // unused.
    QTest::newRow("stored item unreadable, Cancel: nothing removed")
        << found << bad << ok << int(DbDelete)
        << QStringList{"lookUp", "store", "compare", "askDeleteUnread", "notKept"} << false << false;
    // The question is answered yes, but the removal returns 0, and the boxes' values are still
    // dropped.
    QTest::newRow("stored item unreadable, removal refused")
        << found << bad << 0 << int(DbDelete)
        << QStringList{"lookUp", "store", "compare", "askDeleteUnread", "deleteUnread", "notKept"} << false << true;
    // An item not stored leaves a discard pending, and the comparison is skipped.
    QTest::newRow("not stored: discard")
        << notFound << same << ok << int(DbDiscard)
        << QStringList{"lookUp", "store", "confirm(5,new)", "notKept"} << false << true;
    // Nothing is pending afterwards, so the expected operation is 0, and the boxes are dropped.
    QTest::newRow("unreadable library: nothing offered")
        << unread << same << ok << 0 << QStringList{"lookUp", "refuseUnread", "notKept"} << false << true;
}

void tst_LibraryProtocol::remove()
{
    QFETCH(int, found);
    QFETCH(int, same);
    QFETCH(int, result);
    QFETCH(int, operation);
    QFETCH(QStringList, calls);
    QFETCH(bool, keeps);
    QFETCH(bool, answer);
    FakeEditor e;
    e.state = &state_;
    e.found = Lookup(found);
    e.same = Comparison(same);
    // A single code is enough because these rows open at most one dialog.
    e.results = {result};
    e.answer = answer;
    RunDelete(e, state_);
    QCOMPARE(e.calls, calls);
    // Checks that the pending operation ends as the one the row names.
    QCOMPARE(state_.Edit.DbOperation, operation);
    // Only a kept delete leaves storeItem's "Edited"; every other row expects the protocol to have
    // restored the name from before the store.
    QCOMPARE(state_.Chem.ChemName, std::string(keeps ? "Edited" : "Before"));
    // done goes with the name: kFalse only when the stored boxes stay, kTrue otherwise.
    QCOMPARE(e.done, keeps ? kFalse : kTrue);
}

// Every row starts with the item found; the first dialog reports kLibraryChanged, and the relist
// then applies `foundLater` and `sameLater`.
void tst_LibraryProtocol::removeDecidesAgain_data()
{
    QTest::addColumn<int>("same");
    QTest::addColumn<int>("foundLater");
    QTest::addColumn<int>("sameLater");
    QTest::addColumn<QList<int>>("results");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<bool>("keeps");

    const int found = int(Lookup::Found), notFound = int(Lookup::NotFound);
    const int same = int(Comparison::Same), diff = int(Comparison::Different);
    const int ok = kDialogAccepted, changed = kLibraryChanged;
    // After the relist the item differs, so the second round offers a revert instead of the
    // delete.
    QTest::newRow("delete of an item changed meanwhile: revert offered")
        << same << found << diff << QList<int>{changed, ok}
        << QStringList{"lookUp", "store", "compare", "confirm(2,stored:as boxes)", "relist",
                       "lookUp", "store", "compare", "confirm(4,stored:other)", "notKept"}
        << false;
    // The item changed back to the boxes' values, so the same delete is confirmed, and this time
    // it keeps the boxes.
    QTest::newRow("delete of an item changed to the boxes' values: delete offered again")
        << same << found << same << QList<int>{changed, ok}
        << QStringList{"lookUp", "store", "compare", "confirm(2,stored:as boxes)", "relist",
                       "lookUp", "store", "compare", "confirm(2,stored:as boxes)", "kept"}
        << true;
    // After the relist the item is missing, so the comparison is skipped and a discard is offered;
    // that offer is then cancelled with 0.
    QTest::newRow("delete of an item removed meanwhile: discard offered")
        << same << notFound << same << QList<int>{changed, 0}
        << QStringList{"lookUp", "store", "compare", "confirm(2,stored:as boxes)", "relist",
                       "lookUp", "store", "confirm(5,new)", "notKept"}
        << false;
    QTest::newRow("revert of an item removed meanwhile: discard offered")
        << diff << notFound << same << QList<int>{changed, 0}
        << QStringList{"lookUp", "store", "compare", "confirm(4,stored:other)", "relist",
                       "lookUp", "store", "confirm(5,new)", "notKept"}
        << false;
    const int bad = int(Comparison::Unreadable);
    // The unreadable item became readable and equal, so the second round uses the normal delete
    // confirmation instead of the question.
    QTest::newRow("unreadable item readable meanwhile: its delete confirmed")
        << bad << found << same << QList<int>{changed, ok}
        << QStringList{"lookUp", "store", "compare", "askDeleteUnread", "deleteUnread", "relist",
                       "lookUp", "store", "compare", "confirm(2,stored:as boxes)", "kept"}
        << true;
    QTest::newRow("unreadable item removed meanwhile: discard offered")
        << bad << notFound << same << QList<int>{changed, 0}
        << QStringList{"lookUp", "store", "compare", "askDeleteUnread", "deleteUnread", "relist",
                       "lookUp", "store", "confirm(5,new)", "notKept"}
        << false;
    // Still unreadable after the relist, so the question and the removal repeat. The accepted
    // second removal still drops the boxes' values.
    QTest::newRow("unreadable item changed meanwhile: asked again")
        << bad << found << bad << QList<int>{changed, ok}
        << QStringList{"lookUp", "store", "compare", "askDeleteUnread", "deleteUnread", "relist",
                       "lookUp", "store", "compare", "askDeleteUnread", "deleteUnread", "notKept"}
        << false;
}

// DbOperation is not checked here; the trace and the name carry each row's outcome.
void tst_LibraryProtocol::removeDecidesAgain()
{
    QFETCH(int, same);
    QFETCH(int, foundLater);
    QFETCH(int, sameLater);
    QFETCH(QList<int>, results);
    QFETCH(QStringList, calls);
    QFETCH(bool, keeps);
    FakeEditor e;
    e.state = &state_;
    // Every row starts with the item stored; only the later values vary.
    e.found = Lookup::Found;
    e.same = Comparison(same);
    e.foundLater = Lookup(foundLater);
    e.sameLater = Comparison(sameLater);
    e.results.assign(results.begin(), results.end());
    RunDelete(e, state_);
    QCOMPARE(e.calls, calls);
    QCOMPARE(state_.Chem.ChemName, std::string(keeps ? "Edited" : "Before"));
}

// With an input error flagged, RunDelete must not touch the editor at all, not even to look the
// item up.
void tst_LibraryProtocol::deleteRefusedWhileInputError()
{
    FakeEditor e;
    e.state = &state_;
    state_.Edit.InputError = kTrue;
    RunDelete(e, state_);
    QVERIFY(e.calls.isEmpty());
}

// Each row's single `answer` serves whichever question the path asks.
void tst_LibraryProtocol::newItem_data()
{
    QTest::addColumn<int>("found");
    QTest::addColumn<int>("same");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QStringList>("calls");
    const int found = int(Lookup::Found), notFound = int(Lookup::NotFound), unread = int(Lookup::Unreadable);
    const int same = int(Comparison::Same), diff = int(Comparison::Different);
    QTest::newRow("stored, equal: opens") << found << same << true << QStringList{"lookUp", "compare", "newItem"};
    QTest::newRow("stored as shown, a field holding no number: opens, nothing asked")
        << found << int(Comparison::SameNoNumber) << true << QStringList{"lookUp", "compare", "newItem"};
    QTest::newRow("stored, different: OK") << found << diff << true
                                           << QStringList{"lookUp", "compare", "askDiffers", "newItem"};
    QTest::newRow("stored, different: Cancel") << found << diff << false
                                               << QStringList{"lookUp", "compare", "askDiffers"};
    QTest::newRow("not stored: OK") << notFound << same << true << QStringList{"lookUp", "askNotStored", "newItem"};
    QTest::newRow("not stored: Cancel") << notFound << same << false << QStringList{"lookUp", "askNotStored"};
    // Only the library is unreadable here, so there is nothing to compare, and the question is
    // askNotChecked rather than askItemNotChecked.
    QTest::newRow("unreadable: asked") << unread << same << true << QStringList{"lookUp", "askNotChecked", "newItem"};
    // Nothing could be compared: nothing is said about values that differ.
    const int bad = int(Comparison::Unreadable);
    // An item that is stored but unreadable gets its own question, askItemNotChecked, instead of
    // askDiffers.
    QTest::newRow("stored, not comparable: OK") << found << bad << true
                                                << QStringList{"lookUp", "compare", "askItemNotChecked", "newItem"};
    QTest::newRow("stored, not comparable: Cancel") << found << bad << false
                                                    << QStringList{"lookUp", "compare", "askItemNotChecked"};
}

// RunNew takes only the editor. The state is reached only through the fake, and its name is
// checked afterwards.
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

// Rows drive RunConflictOK once. `closesWith` is its expected return: kDialogAccepted closes the
// dialog, kDialogStaysOpen keeps it open, and kLibraryChanged hands control back to Save.
void tst_LibraryProtocol::conflictOK_data()
{
    QTest::addColumn<bool>("change");
    QTest::addColumn<QString>("editor");  // the editor's name, which CHANGE names
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("found");
    QTest::addColumn<int>("foundLater");
    QTest::addColumn<QString>("imageLater");
    QTest::addColumn<int>("onto");  // what a rename onto a stored name does
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QList<int>>("results");
    QTest::addColumn<int>("closesWith");
    QTest::addColumn<int>("operation");
    QTest::addColumn<QStringList>("calls");

    const int found = int(Lookup::Found), notFound = int(Lookup::NotFound), unread = int(Lookup::Unreadable);
    // The three codes RunConflictOK can hand back to its caller.
    const int ok = kDialogAccepted, changed = kLibraryChanged, open = kDialogStaysOpen;
    const int add = DbAdd, change = DbChange;
    // CHANGE skips the lookup: it asks only the refusal of the editor's name, then confirms the
    // item Save compared with, under that name.
    QTest::newRow("change: confirmed on the item Save compared with")
        << true << "Before" << "ignored" << notFound << notFound << "found" << change << true
        << QList<int>{} << ok << change
        << QStringList{"refusal(Before)", "confirm(3,stored:saved@Before,Before)"};
    // A cancelled confirmation still returns kDialogAccepted, so the conflict dialog closes.
    QTest::newRow("change cancelled: closes all the same")
        << true << "Before" << "" << notFound << notFound << "found" << change << true << QList<int>{0} << ok << change
        << QStringList{"refusal(Before)", "confirm(3,stored:saved@Before,Before)"};
    // With kLibraryChanged, the code is passed through unchanged and no relist happens here; Save
    // is left to decide again.
    QTest::newRow("change of an item changed meanwhile: Save decides again")
        << true << "Before" << "" << notFound << notFound << "found" << change << true << QList<int>{changed} << changed
        << change << QStringList{"refusal(Before)", "confirm(3,stored:saved@Before,Before)"};
    // CHANGE of the protected default: refused as a rename onto it is,
    // before any confirmation; the dialog stays open.
    QTest::newRow("change of the default: told, stays open, no confirmation")
        << true << "Default" << "" << notFound << notFound << "found" << change << true << QList<int>{} << open
        << change << QStringList{"refusal(Default)", "tellRefused(cannot be saved over)"};
    // A free name is checked for refusal, put into the state with take, and confirmed as an add
    // with the "typed" premise.
    QTest::newRow("new name: add of a name not stored")
        << false << "Before" << "Other" << notFound << notFound << "found" << change << true
        << QList<int>{} << ok << add
        << QStringList{"lookUp(Other)", "refusal(Other)", "take(Other)", "confirm(1,typed,Other)"};
    // An empty name is caught before any lookup.
    QTest::newRow("empty name: incomplete, stays open")
        << false << "Before" << "" << notFound << notFound << "found" << change << true << QList<int>{} << open << add
        << QStringList{"mark", "tellIncomplete", "focus"};
    // A stored name is asked about before it is taken; renameOntoStored decides the pending
    // change, and the premise shows the stored image.
    QTest::newRow("stored name, OK: the record found changed")
        << false << "Before" << "Taken" << found << found << "found" << change << true << QList<int>{} << ok << change
        << QStringList{"lookUp(Taken)", "refusal(Taken)", "askNewValues", "take(Taken)",
                       "confirm(3,stored:found@Taken,Taken)"};
    // The same path, but renameOntoStored gives DbAdd, so the stored web is replaced by an add.
    QTest::newRow("stored name, OK: the web found replaced by an add")
        << false << "Before" << "Taken" << found << found << "found" << add << true << QList<int>{} << ok << add
        << QStringList{"lookUp(Taken)", "refusal(Taken)", "askNewValues", "take(Taken)",
                       "confirm(1,stored:found@Taken,Taken)"};
    // Answering no to the question means the name is never taken; the name box is marked and
    // focused, and the dialog stays open.
    QTest::newRow("stored name, Cancel: stays open")
        << false << "Before" << "Taken" << found << found << "found" << change << false << QList<int>{} << open << add
        << QStringList{"lookUp(Taken)", "refusal(Taken)", "askNewValues", "mark", "focus"};
    // A name the library never takes (its protected default, a name it
    // would refuse to store): refused before any question or confirmation,
    // stored or not, and the dialog stays open as for an empty name.
    QTest::newRow("stored name refused: told, stays open, nothing asked")
        << false << "Before" << "Default" << found << found << "found" << change << true << QList<int>{} << open << add
        << QStringList{"lookUp(Default)", "refusal(Default)", "mark", "tellRefused(cannot be saved over)", "focus"};
    QTest::newRow("new name refused: told, stays open, no confirmation")
        << false << "Before" << "Default" << notFound << notFound << "found" << add << true
        << QList<int>{} << open << add
        << QStringList{"lookUp(Default)", "refusal(Default)", "mark", "tellRefused(cannot be saved over)", "focus"};
    // An unreadable library ends the OK after the lookup, with nothing told through these calls,
    // and the dialog stays open.
    QTest::newRow("unreadable library: stays open")
        << false << "Before" << "Other" << unread << unread << "found" << change << true << QList<int>{} << open << add
        << QStringList{"lookUp(Other)"};
    // The add reports kLibraryChanged: take(Before) undoes the rename, the names are relisted, and
    // the now-stored name goes down the stored path.
    QTest::newRow("name stored meanwhile: asked as a stored name")
        << false << "Before" << "Other" << notFound << found << "found" << change << true
        << QList<int>{changed, ok} << ok
        << change
        << QStringList{"lookUp(Other)", "refusal(Other)", "take(Other)", "confirm(1,typed,Other)", "take(Before)",
                       "relist", "lookUp(Other)", "refusal(Other)", "askNewValues", "take(Other)",
                       "confirm(3,stored:found@Other,Other)"};
    // The same start, but the question after the relist is answered no, so the dialog stays open
    // under Save's name.
    QTest::newRow("name stored meanwhile, then Cancel: stays open")
        << false << "Before" << "Other" << notFound << found << "found" << change << false
        << QList<int>{changed} << open << add
        << QStringList{"lookUp(Other)", "refusal(Other)", "take(Other)", "confirm(1,typed,Other)", "take(Before)",
                       "relist", "lookUp(Other)", "refusal(Other)", "askNewValues", "mark", "focus"};
    // The item a rename was to change or replace was changed or removed by
    // another copy while its confirmation was open: told there, and the
    // rename is decided again on what is stored now.
    QTest::newRow("record renamed onto changed meanwhile: asked again on its new values")
        << false << "Before" << "Taken" << found << found << "other values" << change << true
        << QList<int>{changed, ok} << ok
        << change
        << QStringList{"lookUp(Taken)", "refusal(Taken)", "askNewValues", "take(Taken)",
                       "confirm(3,stored:found@Taken,Taken)", "take(Before)", "relist", "lookUp(Taken)",
                       "refusal(Taken)", "askNewValues", "take(Taken)", "confirm(3,stored:other values@Taken,Taken)"};
    // The premise after the relist carries the web's new image, "other bytes".
    QTest::newRow("web renamed onto changed meanwhile: asked again on its new file")
        << false << "Before" << "Taken" << found << found << "other bytes" << add << true
        << QList<int>{changed, ok} << ok << add
        << QStringList{"lookUp(Taken)", "refusal(Taken)", "askNewValues", "take(Taken)",
                       "confirm(1,stored:found@Taken,Taken)", "take(Before)", "relist", "lookUp(Taken)",
                       "refusal(Taken)", "askNewValues", "take(Taken)", "confirm(1,stored:other bytes@Taken,Taken)"};
    // The stored target disappeared, so the second round skips the question and confirms an add
    // with the typed premise.
    QTest::newRow("item renamed onto removed meanwhile: an add of a new name")
        << false << "Before" << "Taken" << found << notFound << "found" << change << true
        << QList<int>{changed, ok} << ok << add
        << QStringList{"lookUp(Taken)", "refusal(Taken)", "askNewValues", "take(Taken)",
                       "confirm(3,stored:found@Taken,Taken)", "take(Before)", "relist", "lookUp(Taken)",
                       "refusal(Taken)", "take(Taken)", "confirm(1,typed,Taken)"};
}

// One FakeConflict plays both the dialog and its library, so both arguments are `d`.
void tst_LibraryProtocol::conflictOK()
{
    QFETCH(bool, change);
    QFETCH(QString, editor);
    QFETCH(QString, typed);
    QFETCH(int, found);
    QFETCH(int, foundLater);
    QFETCH(QString, imageLater);
    QFETCH(int, onto);
    QFETCH(bool, answer);
    QFETCH(QList<int>, results);
    QFETCH(int, closesWith);
    QFETCH(int, operation);
    QFETCH(QStringList, calls);
    FakeConflict d;
    d.state = &state_;
    d.change = change;
    d.editor = editor.toStdString();
    d.typed = typed.toStdString();
    d.found = Lookup(found);
    d.foundLater = Lookup(foundLater);
    d.imageLater = imageLater.toStdString();
    d.onto = onto;
    d.answer = answer;
    d.results.assign(results.begin(), results.end());
    // Only "Default" is refused, with the message the rows expect to see in tellRefused.
    d.refuses = {{"Default", "cannot be saved over"}};
    // The return code is checked first, and the trace and the state after it.
    QCOMPARE(RunConflictOK(d, d, state_), closesWith);
    QCOMPARE(d.calls, calls);
    // The pending operation is expected to stay as the last step set it, even when the dialog
    // stays open.
    QCOMPARE(state_.Edit.DbOperation, operation);
    // CHANGE leaves the name as Save stored it, and so does a dialog that
    // stays open; a rename whose confirmation closed keeps the new name.
    QCOMPARE(state_.Chem.ChemName, !change && closesWith == kDialogAccepted ? typed.toStdString() : "Before");
}

// The dialog stayed open after a confirmation whose write found the
// library changed: the user's next OK, on CHANGE or on a rename to a name
// that is free, confirms the name its write stores, never the name of the
// item stored or changed meanwhile.
void tst_LibraryProtocol::conflictOKAgain_data()
{
    // The first OK always ends open after a changed library; `then` sets up the second OK on the
    // same fake.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("found");
    QTest::addColumn<int>("foundLater");
    QTest::addColumn<QString>("imageLater");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QString>("then");  // CHANGE, or the name typed for the second OK
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QString>("name");  // the state's name at the end

    const int found = int(Lookup::Found), notFound = int(Lookup::NotFound);
    // Expected trace of the first OK when "Other" was stored meanwhile: undone with take(Before),
    // relisted, asked, refused, then left open.
    const QStringList storedMeanwhile{"lookUp(Other)", "refusal(Other)", "take(Other)", "confirm(1,typed,Other)",
                                      "take(Before)", "relist", "lookUp(Other)", "refusal(Other)", "askNewValues",
                                      "mark", "focus"};
    // Expected trace of the first OK when "Taken" changed meanwhile; the second question, answered
    // no, leaves the dialog open.
    const QStringList changedMeanwhile{"lookUp(Taken)", "refusal(Taken)", "askNewValues", "take(Taken)",
                                       "confirm(3,stored:found@Taken,Taken)", "take(Before)", "relist",
                                       "lookUp(Taken)", "refusal(Taken)", "askNewValues", "mark", "focus"};
    // The second OK via CHANGE: the confirmation must show Save's "Before", not the name left from
    // the first OK.
    const QStringList change{"refusal(Before)", "confirm(3,stored:saved@Before,Before)"};
    // The second OK with a free name confirms an add of that name.
    const QStringList free{"lookUp(Free)", "refusal(Free)", "take(Free)", "confirm(1,typed,Free)"};
    QTest::newRow("name stored meanwhile, question cancelled, then CHANGE")
        << "Other" << notFound << found << "found" << QList<bool>{false} << "CHANGE" << storedMeanwhile + change
        << "Before";
    // `answers` {true, false}: yes to the first question, no to the one asked after the relist.
    QTest::newRow("item renamed onto changed meanwhile, question cancelled, then CHANGE")
        << "Taken" << found << found << "other values" << QList<bool>{true, false} << "CHANGE"
        << changedMeanwhile + change << "Before";
    QTest::newRow("name stored meanwhile, question cancelled, then a free name")
        << "Other" << notFound << found << "found" << QList<bool>{false} << "Free" << storedMeanwhile + free
        << "Free";
    QTest::newRow("item renamed onto changed meanwhile, question cancelled, then a free name")
        << "Taken" << found << found << "other values" << QList<bool>{true, false} << "Free"
        << changedMeanwhile + free << "Free";
}

// Calls accumulate across both OKs, so each expected trace is the first OK's prefix plus the
// second OK's calls.
void tst_LibraryProtocol::conflictOKAgain()
{
    QFETCH(QString, typed);
    QFETCH(int, found);
    QFETCH(int, foundLater);
    QFETCH(QString, imageLater);
    QFETCH(QList<bool>, answers);
    QFETCH(QString, then);
    QFETCH(QStringList, calls);
    QFETCH(QString, name);
    FakeConflict d;
    d.state = &state_;
    d.typed = typed.toStdString();
    d.found = Lookup(found);
    d.foundLater = Lookup(foundLater);
    d.imageLater = imageLater.toStdString();
    d.answers.assign(answers.begin(), answers.end());
    d.free = QStringList{"Free"};
    // Only the first confirmation reports a changed library; the second is accepted.
    d.results = {kLibraryChanged};
    QCOMPARE(RunConflictOK(d, d, state_), kDialogStaysOpen);
    // Between the two OKs the state must be back on Save's name, or the second confirmation would
    // show a stale one.
    QCOMPARE(state_.Chem.ChemName, std::string("Before"));
    // CHANGE just flips `change`; `typed` still holds the first name but is not read.
    if (then == QLatin1String("CHANGE"))
        d.change = true;
    else
        d.typed = then.toStdString();
    QCOMPARE(RunConflictOK(d, d, state_), kDialogAccepted);
    QCOMPARE(d.calls, calls);
    QCOMPARE(QString::fromStdString(state_.Chem.ChemName), name);
}

// Each row sets the pending operation and a premise, then scripts the write outcomes and the
// restore answer.
void tst_LibraryProtocol::confirmOK_data()
{
    using K = LibraryOutcome::Kind;
    QTest::addColumn<QString>("premise");  // stored (shown), new (Save's name), typed (a new name typed)
    QTest::addColumn<int>("operation");
    QTest::addColumn<QList<int>>("outcomes");  // LibraryOutcome::Kind of each write or check, Ok after
    QTest::addColumn<bool>("answer");
    QTest::addColumn<int>("closesWith");
    QTest::addColumn<QStringList>("calls");

    const int ok = kDialogAccepted, changed = kLibraryChanged, open = kDialogStaysOpen;
    // Turns an outcome kind into the int the column holds.
    const auto k = [](K kind) { return int(kind); };
    QTest::newRow("add: written, list refilled, the item shown")
        << "stored" << int(DbAdd) << QList<int>{} << true << ok
        << QStringList{"add(stored:shown)", "refill", "select(Shown)"};
    // When Save's own name is found stored, the code comes back with nothing told, so Save simply
    // decides again.
    QTest::newRow("add of Save's name stored meanwhile: decided again, nothing told")
        << "new" << int(DbAdd) << QList<int>{k(K::NameStored)} << true << changed << QStringList{"add(new)"};
    // A name the user typed: told before the question about it.
    QTest::newRow("add of a typed name stored meanwhile: told, decided again")
        << "typed" << int(DbAdd) << QList<int>{k(K::NameStored)} << true << changed
        << QStringList{"add(typed)", "tell(why)"};
    QTest::newRow("change onto a name stored meanwhile: told, decided again")
        << "stored" << int(DbChange) << QList<int>{k(K::NameStored)} << true << changed
        << QStringList{"change(stored:shown)", "tell(why)"};
    QTest::newRow("add refused: told, stays open")
        << "stored" << int(DbAdd) << QList<int>{k(K::Failed)} << true << open
        << QStringList{"add(stored:shown)", "tell(why)"};
    QTest::newRow("add with the library busy: told, stays open")
        << "stored" << int(DbAdd) << QList<int>{k(K::Busy)} << true << open
        << QStringList{"add(stored:shown)", "tell(why)"};
    QTest::newRow("change: written, the item shown")
        << "stored" << int(DbChange) << QList<int>{} << true << ok
        << QStringList{"change(stored:shown)", "refill", "select(Shown)"};
    QTest::newRow("change of an item changed meanwhile: told, decided again")
        << "stored" << int(DbChange) << QList<int>{k(K::Changed)} << true << changed
        << QStringList{"change(stored:shown)", "tell(why)"};
    QTest::newRow("change of an item removed meanwhile: told, decided again")
        << "stored" << int(DbChange) << QList<int>{k(K::NotStored)} << true << changed
        << QStringList{"change(stored:shown)", "tell(why)"};
    QTest::newRow("delete: written, the first item shown")
        << "stored" << int(DbDelete) << QList<int>{} << true << ok
        << QStringList{"remove(stored:shown)", "refill", "select(First)"};
    QTest::newRow("delete of an item changed meanwhile: told, decided again")
        << "stored" << int(DbDelete) << QList<int>{k(K::Changed)} << true << changed
        << QStringList{"remove(stored:shown)", "tell(why)"};
    QTest::newRow("delete refused: told, stays open")
        << "stored" << int(DbDelete) << QList<int>{k(K::Failed)} << true << open << QStringList{"remove(stored:shown)",
                                                                                    "tell(why)"};
    // A revert checks the stored item, asks, and checks it again before refilling the list.
    QTest::newRow("revert: checked, asked, checked, the stored item shown")
        << "stored" << int(DbRevert) << QList<int>{} << true << ok
        << QStringList{"recheck(stored:shown)", "askRestore", "recheck(stored:shown)", "refill", "select(Shown)"};
    // A read-only library does not stop a revert; both checks report ReadOnly, and it still
    // completes.
    QTest::newRow("revert read from a read-only library")
        << "stored" << int(DbRevert) << QList<int>{k(K::ReadOnly), k(K::ReadOnly)} << true << ok
        << QStringList{"recheck(stored:shown)", "askRestore", "recheck(stored:shown)", "refill", "select(Shown)"};
    QTest::newRow("revert, question cancelled: stays open")
        << "stored" << int(DbRevert) << QList<int>{} << false << open
        << QStringList{"recheck(stored:shown)", "askRestore"};
    QTest::newRow("revert of an item removed meanwhile: never asks, told")
        << "stored" << int(DbRevert) << QList<int>{k(K::NotStored)} << true << changed
        << QStringList{"recheck(stored:shown)", "tell(why)"};
    QTest::newRow("revert of an item changed meanwhile: never asks, told")
        << "stored" << int(DbRevert) << QList<int>{k(K::Changed)} << true << changed
        << QStringList{"recheck(stored:shown)", "tell(why)"};
    // The item vanished between the two checks, so the second check reports NotStored and the
    // decision goes back to Save.
    QTest::newRow("revert of an item removed while asked: told")
        << "stored" << int(DbRevert) << QList<int>{k(K::Ok), k(K::NotStored)} << true << changed
        << QStringList{"recheck(stored:shown)", "askRestore", "recheck(stored:shown)", "tell(why)"};
    // An unavailable library is told and the dialog stays open, not handed back as
    // kLibraryChanged.
    QTest::newRow("revert with the library unreadable: told, stays open")
        << "stored" << int(DbRevert) << QList<int>{k(K::Unavailable)} << true << open
        << QStringList{"recheck(stored:shown)", "tell(why)"};
    QTest::newRow("discard: asked, the first item shown")
        << "stored" << int(DbDiscard) << QList<int>{} << true << ok
        << QStringList{"askRestore", "refill", "select(First)"};
    QTest::newRow("discard, question cancelled: stays open")
        << "stored" << int(DbDiscard) << QList<int>{} << false << open << QStringList{"askRestore"};
    // Operation 0 means nothing is pending: no call is made and the dialog stays open.
    QTest::newRow("no pending operation: nothing") << "stored" << 0 << QList<int>{} << true << open << QStringList{};
}

// Runs RunConfirmOK once per row and checks its return, the trace, and that the operation is
// unchanged.
void tst_LibraryProtocol::confirmOK()
{
    QFETCH(QString, premise);
    QFETCH(int, operation);
    QFETCH(QList<int>, outcomes);
    QFETCH(bool, answer);
    QFETCH(int, closesWith);
    QFETCH(QStringList, calls);
    FakeConfirm d;
    // Any other premise text keeps the default stored "shown".
    if (premise == QLatin1String("new"))
        d.given = Premise::unstored();
    else if (premise == QLatin1String("typed"))
        d.given = Premise::typedNewName();
    // The outcomes come as ints and are turned back into kinds, in order.
    for (int o : outcomes)
        d.outcomes.push_back(LibraryOutcome::Kind(o));
    d.answer = answer;
    state_.Edit.DbOperation = operation;
    QCOMPARE(RunConfirmOK(d, state_), closesWith);
    QCOMPARE(d.calls, calls);
    // No row expects RunConfirmOK to change the pending operation.
    QCOMPARE(state_.Edit.DbOperation, operation);
}

// Add, change and revert point at the item just written or read back; delete and discard fall back
// to the first listed name.
void tst_LibraryProtocol::nameAfterConfirm_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<QString>("expected");
    QTest::newRow("add shows the new item") << int(DbAdd) << "shown";
    QTest::newRow("change shows the changed item") << int(DbChange) << "shown";
    QTest::newRow("revert shows the stored item") << int(DbRevert) << "shown";
    QTest::newRow("delete shows the first item") << int(DbDelete) << "first";
    QTest::newRow("discard shows the first item") << int(DbDiscard) << "first";
}

void tst_LibraryProtocol::nameAfterConfirm()
{
    QFETCH(int, op);
    QFETCH(QString, expected);
    // Passing distinct names, "shown" and "first", lets each row see which of the two was picked.
    QCOMPARE(QString::fromStdString(NameAfterConfirm(op, "shown", "first")), expected);
}

// Only a revert or a discard of boxes Delete stored describes the box's text. Other operations,
// and text that reads as a number, give an empty result.
void tst_LibraryProtocol::droppedBoxWords_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");  // empty: the simulation's number is shown
    QTest::newRow("revert, a text") << int(DbRevert) << "abc" << "\"abc\"";
    QTest::newRow("revert, an empty box") << int(DbRevert) << "" << "an empty text";
    // A comma decimal does not count as a number, so it is quoted like any other text.
    QTest::newRow("revert, a comma decimal") << int(DbRevert) << "1,5" << "\"1,5\"";
    // Blanks around a number do not stop it from counting as one.
    QTest::newRow("revert, a number in blanks") << int(DbRevert) << " 2.5 " << "";
    QTest::newRow("discard, a text") << int(DbDiscard) << "abc" << "\"abc\"";
    // A control character is written as its code point in brackets inside the quotes, not passed
    // through as raw text.
    QTest::newRow("discard, a control character")
        << int(DbDiscard) << QStringLiteral("a\u0001b") << "\"a[U+0001]b\"";
    // Exponent form counts as a number, so nothing is shown for it.
    QTest::newRow("discard, an exponent") << int(DbDiscard) << "1E+11" << "";
    QTest::newRow("delete: the stored item's own numbers") << int(DbDelete) << "abc" << "";
    QTest::newRow("add: what the check passed") << int(DbAdd) << "" << "";
    QTest::newRow("change: what the check passed") << int(DbChange) << "1,5" << "";
}

// A revert or a discard drops boxes that Delete stored unchecked: a box
// that holds no number is shown as it holds it.
void tst_LibraryProtocol::droppedBoxWords()
{
    QFETCH(int, op);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // The message table must be filled before use, since words such as "an empty text" come from
    // it.
    MessageTable m;
    InitMessages(m);
    QCOMPARE(QString::fromStdString(DroppedBoxWords(op, text.toStdString(), m)), expected);
}

// Runs the tests under a QCoreApplication only, with no widgets.
QTEST_GUILESS_MAIN(tst_LibraryProtocol)
#include "tst_libraryprotocol.moc"
