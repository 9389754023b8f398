// What the chemical and the environment editors share, run once for each:
// loading, OK's questions, Save, Delete and New through the confirmation,
// name-conflict and new-item dialogs, the field checks and a locked
// database, driven headless against a temporary database. What only one
// editor does is tested in its own file.
#include <QtTest>

#include <QComboBox>
#include <QCompleter>
#include <QPushButton>
#include <memory>

#include "chemenv/LibraryDialogs.h"
#include "chemenv/LibraryEditor.h"
#include "core/NumberText.h"
#include "platform/FieldReject.h"
#include "platform/MessageBox.h"
#include "platform/Platform.h"
#include "platform/TestSeams.h"
#include "tests/common/DialogTesting.h"
#include "tst_frmchemenv_fixture.h"

using namespace testing;
using trophnet::FillPrompt;
using trophnet::TheState;

namespace {

// The message table held in the program's global state, the source of every expected title and
// prompt.
const trophnet::MessageTable& Msg() { return TheState().Msg; }

// QFETCH reads the current row's chem column, so this works only inside a test function whose rows
// have that column. True picks the chemical editor and false the environment editor.
const EditorKind& FetchedKind()
{
    QFETCH(bool, chem);
    return Kind(chem);
}

// For tests that need nothing but the editor: one chemical row and one environment row, each
// tagged "editor".
void AddBothKinds()
{
    AddKindColumn();
    NewKindRow(true, "editor");
    NewKindRow(false, "editor");
}

// The editor's name combo box, found by the object name the kind gives.
QComboBox* NameBox(const EditorKind& k, QWidget* d) { return Child<QComboBox>(d, k.nameBox); }

// Takes the rows by value and returns them without the one at index, which must lie inside the
// list.
std::vector<Row> Without(std::vector<Row> rows, int index)
{
    rows.erase(rows.begin() + index);
    return rows;
}

}  // namespace

// Each test runs once per editor kind, chosen by the chem column of its rows.
class tst_frmChemEnv : public QObject {
    Q_OBJECT
private slots:
    // init and cleanup run around every row, starting and finishing the scripted user's session.
    void init() { StartEditorTest(user_); }
    void cleanup() { FinishEditorTest(user_); }

    void loadShowsFirstStoredItem_data() { AddBothKinds(); }
    void loadShowsFirstStoredItem();
    void loadAfterStepShowsStateItem_data();
    void loadAfterStepShowsStateItem();
    void okAsksAccordingToLibrary_data();
    void okAsksAccordingToLibrary();

    void saveAddsItem_data();
    void saveAddsItem();
    void saveChangesStoredItem_data();
    void saveChangesStoredItem();

    void confirmationTexts_data();
    void confirmationTexts();
    void deleteStoredItem_data();
    void deleteStoredItem();
    void deleteEditedItemRevertsAfterQuestion_data();
    void deleteEditedItemRevertsAfterQuestion();
    void deleteKeepsUncheckedValuesOutOfSimulation_data() { AddDeleteRows(); }
    void deleteKeepsUncheckedValuesOutOfSimulation();

    void validation_data();
    void validation();

    void newItemArrivesInEditor_data();
    void newItemArrivesInEditor();
    void newItemAfterQuestionCancelOpensNothing_data() { AddBothKinds(); }
    void newItemAfterQuestionCancelOpensNothing();

    void lockedDatabaseKeepsTypingFreeAndSaysInUse_data();
    void lockedDatabaseKeepsTypingFreeAndSaysInUse();

    void pictures_data() { AddBothKinds(); }
    void pictures();

private:
    // Constructed with the test object and kept for the whole run.
    const EditorBusyWait busyWait_;
    // The scripted user through which each test sets up the message boxes and modal windows it
    // expects. It is shared by init, cleanup and the tests.
    dialogtesting::ScriptedUser user_;
};

// An editor opened with no item in the state lists the stored names in seed order and shows the
// first stored item with its values.
void tst_frmChemEnv::loadShowsFirstStoredItem()
{
    const EditorKind& k = FetchedKind();
    ProgramFolder folder;
    // Stops at once unless the program folder reports ok.
    QVERIFY(folder.ok());
    StepHostStub host(kOpenSteps);
    auto d = Open(k, host);
    QComboBox* names = NameBox(k, d.get());
    QCOMPARE(ListedNames(names), Names(k.seed));
    QCOMPARE(d->nameText(), k.seed[0].name);
    QCOMPARE(Values(k, d.get()), k.seedTexts[0]);
    QCOMPARE(Text(d.get(), "lblTitle"), QString::fromUtf8(k.title));
    QCOMPARE(Text(d.get(), k.unitLabel), QString::fromUtf8(k.unitText));
    // The name box completes nothing and adds nothing to its list.
    QVERIFY(names->completer() == nullptr);
    // NoInsert keeps a typed name from being added to the list.
    QCOMPARE(names->insertPolicy(), QComboBox::NoInsert);
}

// Each row gives the values in the state and the text each box must show. For example, 123456789
// shows as 1.234568E+08 and one third as 0.3333333.
void tst_frmChemEnv::loadAfterStepShowsStateItem_data()
{
    AddKindColumn();
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<float>>("values");
    QTest::addColumn<QStringList>("shown");
    // A stored name with other values: the state's values win.
    NewKindRow(true, "stored name, other values")
        << "Naphthalene" << QList<float>{123456789.0f, 0.1f, 4.2f} << QStringList{"1.234568E+08", "0.1", "4.2"};
    NewKindRow(false, "stored name, other values")
        << "Turbid river" << QList<float>{1.0f / 3.0f, 0.5f, 0.1f, 0.01f, 1234.5f, 2600.0f}
        << QStringList{"0.3333333", "0.5", "0.1", "0.01", "1234.5", "2600"};
}

// When the step is already done, the editor opens on the state's item even though a stored item of
// that name has other values.
void tst_frmChemEnv::loadAfterStepShowsStateItem()
{
    const EditorKind& k = FetchedKind();
    QFETCH(QString, name);
    QFETCH(QList<float>, values);
    QFETCH(QStringList, shown);
    ProgramFolder folder;
    StepHostStub host(kOpenSteps);
    SetItem(k, {name.toStdString(), std::vector<float>(values.begin(), values.end())});
    // done is a member pointer into the state's flow flags, so this one line sets either the
    // chemical flag or the environment flag.
    TheState().Flow.*k.done = trophnet::kTrue;
    auto d = Open(k, host);
    QCOMPARE(d->nameText(), name);
    QCOMPARE(Values(k, d.get()), shown);
    // An item with a stored name leaves Save and Delete enabled.
    QCOMPARE(SaveAndDelete(d.get()), BothEnabled(true));
}

// Each row gives the name typed, an optional edit to one value, the question OK should ask with
// its scripted answer, whether the editor closes, and whether the next step was already open.
void tst_frmChemEnv::okAsksAccordingToLibrary_data()
{
    AddKindColumn();
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("box");  // the value box edited, -1 none
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("question");  // "" none, "differs", "notStored"
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("nextStepOpen");  // the next step was enabled before: only the focus moves

    // Answer 0 goes unused when no question is asked. A name typed in another case still counts as
    // the stored item.
    NewKindRow(true, "stored, same values") << "Naphthalene" << -1 << "" << "" << 0 << true << false;
    NewKindRow(true, "stored in other case, same values") << "NAPHTHALENE" << -1 << "" << "" << 0 << true << false;
    NewKindRow(true, "stored, other values, OK") << "Naphthalene" << 0 << "130" << "differs" << 1 << true << false;
    NewKindRow(true, "stored, other values, Cancel")
        << "Naphthalene" << 0 << "130" << "differs" << 2 << false << false;
    NewKindRow(true, "not stored, OK") << "Benzene" << 0 << "78.11" << "notStored" << 1 << true << false;
    NewKindRow(true, "not stored, Cancel") << "Benzene" << 0 << "78.11" << "notStored" << 2 << false << false;

    // The environment rows run with the next step already open.
    NewKindRow(false, "stored, same values") << "Turbid river" << -1 << "" << "" << 0 << true << true;
    NewKindRow(false, "stored in other case, same values") << "TURBID RIVER" << -1 << "" << "" << 0 << true << true;
    NewKindRow(false, "stored, other values, OK") << "Turbid river" << 4 << "2100" << "differs" << 1 << true << true;
    NewKindRow(false, "stored, other values, Cancel")
        << "Turbid river" << 4 << "2100" << "differs" << 2 << false << true;
    NewKindRow(false, "not stored, OK") << "Clear lake" << 4 << "2100" << "notStored" << 1 << true << true;
    NewKindRow(false, "not stored, Cancel") << "Clear lake" << 4 << "2100" << "notStored" << 2 << false << true;
}

// Types the name and possibly one value, presses OK, and checks the question, the state and what
// the main window is told.
void tst_frmChemEnv::okAsksAccordingToLibrary()
{
    const EditorKind& k = FetchedKind();
    QFETCH(QString, name);
    QFETCH(int, box);
    QFETCH(QString, value);
    QFETCH(QString, question);
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QFETCH(bool, nextStepOpen);

    ProgramFolder folder;
    StepHostStub host(kOpenSteps);
    // Index 3 is the chemical's next step and index 4 the environment's.
    if (nextStepOpen)
        host.enabled[k.chem ? 3 : 4] = true;
    auto d = Open(k, host);
    Type(d.get(), k.nameBox, name);
    if (box >= 0)
        Type(d.get(), k.valueBoxes[size_t(box)], value);
    // The texts read back after typing are what the stored value is checked against.
    const QStringList shown = Values(k, d.get());

    platform::ScriptedMessages& boxes = user_.boxes();
    // In the rows above, answer 1 goes on and answer 2 cancels.
    if (question == QLatin1String("differs"))
        boxes.expect(Msg().*k.titleNotSaved, Msg().*k.msgDiffers, answer);
    else if (question == QLatin1String("notStored"))
        boxes.expect(Msg().*k.titleNotInDb, Msg().*k.msgNotInDb, answer);
    Click(d.get(), "cmdOK");

    // The item and the flag are written whatever the answer.
    QCOMPARE(TheState().Flow.*k.done, trophnet::kTrue);
    const StateItem now = ItemOf(k);
    QCOMPARE(QString::fromStdString(now.name), name);
    // When no box was edited, the first value is checked instead.
    const int checked = box >= 0 ? box : 0;
    // The state must hold the value whose shortest text is what the box showed.
    QCOMPARE(trophnet::NumberText(now.values[size_t(checked)]), shown[checked].toStdString());
    QCOMPARE(d->isVisible(), !closes);
    const QString focus = k.completed.last();
    // Expected calls to the main window: none while the editor stays open, only the focus move
    // when the next step was already open, and the whole k.completed list otherwise.
    const QStringList mainWindow = !closes ? QStringList{} : nextStepOpen ? QStringList{focus} : k.completed;
    QCOMPARE(host.calls, mainWindow);
    // OK leaves the database rows as seeded, whatever the answer.
    QCOMPARE(folder.rows(k.chem), k.seed);
}

// A chemical name with an apostrophe and a semicolon must be stored as ordinary text.
void tst_frmChemEnv::saveAddsItem_data()
{
    AddKindColumn();
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("ok");
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<QList<double>>("stored");
    NewKindRow(true, "a name that looks like SQL")
        << "O'Brien; DROP TABLE Chem" << QStringList{"78.11", "557", "2.13"} << "Add Chemical" << "&Add"
        << "The following addition will be made to your chemical database\n" << QList<double>{78.11, 557, 2.13};
    NewKindRow(false, "a name of its own")
        << "Clear lake" << QStringList{"1", "0.15", "0.25", "0.03", "1400", "2300"} << "Add Environment" << "Add"
        << "The following addition will be made to your environmental database"
        << QList<double>{1, 0.15, 0.25, 0.03, 1400, 2300};
}

// Save on a name that is not stored opens the confirmation as an addition and appends the new row
// to the database.
void tst_frmChemEnv::saveAddsItem()
{
    const EditorKind& k = FetchedKind();
    QFETCH(QString, name);
    QFETCH(QStringList, values);
    QFETCH(QString, title);
    QFETCH(QString, ok);
    QFETCH(QString, firstLine);
    QFETCH(QList<double>, stored);
    ProgramFolder folder;
    StepHostStub host(kOpenSteps);
    auto d = OpenOn(k, host, name);
    SetValues(k, d.get(), values);
    // The handler checks each label of the confirmation against the typed name and values before
    // clicking its OK.
    user_.windows().expect(k.confirm, [&](QDialog* c) {
        QCOMPARE(Text(c, "lblTitle"), title);
        QCOMPARE(Child<QAbstractButton>(c, "cmdOK")->text(), ok);
        QCOMPARE(Text(c, k.confirmFirst), firstLine);
        QCOMPARE(Text(c, k.confirmLabels[0]), name);
        for (size_t i = 0; i < k.valueBoxes.size(); ++i)
            QCOMPARE(Text(c, k.confirmLabels[i + 1]), values[int(i)]);
        QCOMPARE(Text(c, k.confirmUnitLabel), QString::fromUtf8(k.confirmUnitText));
        Grab(c, QString::fromLatin1(k.confirm) + QStringLiteral("-add"));
        Click(c, "cmdOK");
    });
    Click(d.get(), "cmdSave");

    std::vector<Row> expected = k.seed;
    // The new row goes after the seed rows, with its values stored as numbers.
    expected.push_back({name, std::vector<double>(stored.begin(), stored.end())});
    QCOMPARE(folder.rows(k.chem), expected);
    QCOMPARE(TheState().Edit.DbOperation, trophnet::DbAdd);
    // After Save, the step's flag is false.
    QCOMPARE(TheState().Flow.*k.done, trophnet::kFalse);
    // The name list now includes the new item, and the editor keeps showing it.
    QCOMPARE(ListedNames(NameBox(k, d.get())), Names(expected));
    QCOMPARE(d->nameText(), name);
    QCOMPARE(Values(k, d.get()), values);
    QVERIFY(d->isVisible());
    QCOMPARE(SaveAndDelete(d.get()), BothEnabled(true));
}

// Changing a stored item: the chemical row types the name in another case and types more digits
// than the confirmation shows.
void tst_frmChemEnv::saveChangesStoredItem_data()
{
    AddKindColumn();
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("stored");  // the seed row of the name
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");  // the label's text, which is what is stored
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("ok");
    // The name is rewritten in the typed case.
    NewKindRow(true, "name in other case, more digits than a label shows")
        << "pyrene" << 2 << 0 << "0.3333333333" << "0.3333333" << 0.3333333 << "Change Chemical" << "C&hange";
    NewKindRow(false, "one value") << "Turbid river" << 1 << 3 << "0.025" << "0.025" << 0.025
                                   << "Change Environment" << "Change";
}

// Save on a stored name whose values differ opens the name-conflict window first and then the
// confirmation, as a change.
void tst_frmChemEnv::saveChangesStoredItem()
{
    const EditorKind& k = FetchedKind();
    QFETCH(QString, name);
    QFETCH(int, stored);
    QFETCH(int, box);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(double, value);
    QFETCH(QString, title);
    QFETCH(QString, ok);
    ProgramFolder folder;
    StepHostStub host(kOpenSteps);
    auto d = OpenOn(k, host, name);
    Type(d.get(), k.valueBoxes[size_t(box)], typed);
    platform::ModalScript& windows = user_.windows();
    windows.expect(k.conflict, [&](QDialog* m) {
        QCOMPARE(Text(m, "lblTitle"), QString::fromLatin1(k.conflictTitle));
        QCOMPARE(Text(m, "lblOptSave"), name + QStringLiteral(" in the database."));
        QCOMPARE(Text(m, "Label2"), QString::fromLatin1(k.conflictText));
        QCOMPARE(Child<QAbstractButton>(m, "optSave(0)")->text(), QStringLiteral("CHANGE the properties of "));
        QCOMPARE(Child<QAbstractButton>(m, "optSave(1)")->text(), QString::fromLatin1(k.renameCaption));
        // The rename option is selected when the window opens, and the test picks the change
        // option instead.
        QVERIFY(Child<QAbstractButton>(m, "optSave(1)")->isChecked());
        Child<QAbstractButton>(m, "optSave(0)")->click();
        Click(m, "cmdOK");
        // OK closes the conflict window before the confirmation opens.
        QVERIFY(!m->isVisible());
    });
    windows.expect(k.confirm, [&](QDialog* c) {
        QCOMPARE(Text(c, "lblTitle"), title);
        QCOMPARE(Child<QAbstractButton>(c, "cmdOK")->text(), ok);
        QCOMPARE(Text(c, k.confirmLabels[0]), name);
        QCOMPARE(Text(c, k.confirmLabels[size_t(box) + 1]), shown);
        Grab(c, QString::fromLatin1(k.confirm) + QStringLiteral("-change"));
        Click(c, "cmdOK");
    });
    Click(d.get(), "cmdSave");

    std::vector<Row> expected = k.seed;
    // The stored row takes the name in its typed case and the value as the label showed it, so a
    // typed 0.3333333333 is stored as 0.3333333.
    expected[size_t(stored)].name = name;
    expected[size_t(stored)].values[size_t(box)] = value;
    QCOMPARE(folder.rows(k.chem), expected);
    QCOMPARE(TheState().Edit.DbOperation, trophnet::DbChange);
    QCOMPARE(d->nameText(), name);
    QStringList values = k.seedTexts[size_t(stored)];
    // Only the edited box differs from the stored item's texts.
    values[box] = shown;
    QCOMPARE(Values(k, d.get()), values);
}

// The title, OK caption and both lines of the confirmation for each operation, character for
// character as each editor shows them.
void tst_frmChemEnv::confirmationTexts_data()
{
    AddKindColumn();
    QTest::addColumn<int>("op");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("ok");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    NewKindRow(true, "add") << int(trophnet::DbAdd) << "Add Chemical" << "&Add"
                            << "The following addition will be made to your chemical database\n"
                            << "Please check your entries then select \"Add\" to continue of \"Cancel\".\n";
    NewKindRow(true, "delete") << int(trophnet::DbDelete) << "Delete Chemical" << "&Delete"
                               << "The Following Deletion will be made from you chemical database\n"
                               << "Please check your entries and then select \"Delete\" to continue or \"Cancel\".\n";
    NewKindRow(true, "change") << int(trophnet::DbChange) << "Change Chemical" << "C&hange"
                               << "The following change will be made to your chemical database\n"
                               << "Please check your entries and then select \"Change\" to continue or \"Cancel\".\n";
    // Revert and discard share the delete title and button, but their first line speaks of the
    // current simulation rather than the database.
    for (int op : {trophnet::DbRevert, trophnet::DbDiscard})
        NewKindRow(true, op == trophnet::DbRevert ? "revert" : "discard")
            << op << "Delete Chemical" << "&Delete"
            << "The following deletion will be made from the current simulation\n"
            << "Please check your entries and then select \"Delete\" to continue or \"Cancel\".\n";

    NewKindRow(false, "add") << int(trophnet::DbAdd) << "Add Environment" << "Add"
                             << "The following addition will be made to your environmental database"
                             << "Please check your entries and then select \"Add\" to continue or \"Cancel\".  ";
    NewKindRow(false, "delete") << int(trophnet::DbDelete) << "Delete Environment" << "Delete"
                                << "The following deletion will be made from your environmental database"
                                << "Please check your entries and then select \"Delete\" to continue or \"Cancel\".";
    NewKindRow(false, "change") << int(trophnet::DbChange) << "Change Environment" << "Change"
                                << "The following change will be made to your environmental database"
                                << "Please check your entries and then select \"Change\" to continue or \"Cancel\".";
    for (int op : {trophnet::DbRevert, trophnet::DbDiscard})
        NewKindRow(false, op == trophnet::DbRevert ? "revert" : "discard")
            << op << "Delete Environment" << "Delete"
            << "The following deletion will be made from the current simulation"
            << "Please check your entries and then select \"Delete\" to continue of \"Cancel\".";
}

// Builds the confirmation straight from the editor, without clicking, after putting an item and an
// operation into the state.
void tst_frmChemEnv::confirmationTexts()
{
    const EditorKind& k = FetchedKind();
    QFETCH(int, op);
    QFETCH(QString, title);
    QFETCH(QString, ok);
    QFETCH(QString, first);
    QFETCH(QString, second);
    ProgramFolder folder;
    StepHostStub host(kOpenSteps);
    auto d = Open(k, host);
    // The environment has six values and the chemical three, and both start with the same three
    // numbers.
    const std::vector<float> values = k.chem ? std::vector<float>{1.0f / 3.0f, 1E-08f, -2.5f}
                                             : std::vector<float>{1.0f / 3.0f, 1E-08f, -2.5f, 0.5f, 1234.5f, 2600.0f};
    // 1E-08 and -2.5 show as written, and one third shows with seven significant digits.
    const QStringList shown = {"0.3333333", "1E-08", "-2.5", "0.5", "1234.5", "2600"};
    SetItem(k, {"O'Brien; DROP TABLE Chem", values});
    // The operation is put into the state before makeConfirm runs.
    TheState().Edit.DbOperation = op;
    std::unique_ptr<platform::VbDialog> c = d->makeConfirm();
    c->load();
    QCOMPARE(c->objectName(), QString::fromLatin1(k.confirm));
    QCOMPARE(Text(c.get(), "lblTitle"), title);
    QCOMPARE(Child<QAbstractButton>(c.get(), "cmdOK")->text(), ok);
    QCOMPARE(Text(c.get(), k.confirmFirst), first);
    QCOMPARE(Text(c.get(), k.confirmSecond), second);
    QCOMPARE(Text(c.get(), k.confirmLabels[0]), QStringLiteral("O'Brien; DROP TABLE Chem"));
    for (size_t i = 0; i < values.size(); ++i)
        QCOMPARE(Text(c.get(), k.confirmLabels[i + 1]), shown[int(i)]);
    QCOMPARE(Text(c.get(), k.confirmUnitLabel), QString::fromUtf8(k.confirmUnitText));
    // The confirmation must carry a picture in Image1.
    QVERIFY(!Child<QLabel>(c.get(), "Image1")->pixmap().isNull());
}

// The chemical row deletes by a name in another case, and the environment row deletes the last
// seed row.
void tst_frmChemEnv::deleteStoredItem_data()
{
    AddKindColumn();
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("ok");
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<bool>("saveDeleteAfter");  // the first item is the environment's protected default
    NewKindRow(true, "name in other case") << "naphthalene" << 1 << "Delete Chemical" << "&Delete"
                                           << "The Following Deletion will be made from you chemical database\n"
                                           << true;
    NewKindRow(false, "the last item") << "Eutrophic pond" << 2 << "Delete Environment" << "Delete"
                                       << "The following deletion will be made from your environmental database"
                                       << false;
}

// Delete on a stored item confirms, removes its row and returns the editor to the first stored
// item.
void tst_frmChemEnv::deleteStoredItem()
{
    const EditorKind& k = FetchedKind();
    QFETCH(QString, name);
    QFETCH(int, stored);
    QFETCH(QString, title);
    QFETCH(QString, ok);
    QFETCH(QString, firstLine);
    QFETCH(bool, saveDeleteAfter);
    ProgramFolder folder;
    StepHostStub host(kOpenSteps);
    auto d = OpenOn(k, host, name);
    user_.windows().expect(k.confirm, [&](QDialog* c) {
        QCOMPARE(Text(c, "lblTitle"), title);
        QCOMPARE(Child<QAbstractButton>(c, "cmdOK")->text(), ok);
        QCOMPARE(Text(c, k.confirmFirst), firstLine);
        QCOMPARE(Text(c, k.confirmLabels[0]), name);
        Click(c, "cmdOK");
    });
    Click(d.get(), "cmdDelete");
    // The expected rows are the seed rows without the deleted index.
    const std::vector<Row> left = Without(k.seed, stored);
    QCOMPARE(folder.rows(k.chem), left);
    QCOMPARE(TheState().Edit.DbOperation, trophnet::DbDelete);
    QCOMPARE(ListedNames(NameBox(k, d.get())), Names(left));
    QCOMPARE(d->nameText(), k.seed[0].name);
    QCOMPARE(Values(k, d.get()), k.seedTexts[0]);
    // Save and Delete end up enabled or disabled as the row says.
    QCOMPARE(SaveAndDelete(d.get()), BothEnabled(saveDeleteAfter));
}

// A stored item with one value changed, then Delete: the confirmation speaks of the current
// simulation.
void tst_frmChemEnv::deleteEditedItemRevertsAfterQuestion_data()
{
    AddKindColumn();
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<QString>("secondLine");
    NewKindRow(true, "one value") << 2 << 1 << "999" << "Delete Chemical"
                                  << "The following deletion will be made from the current simulation\n"
                                  << "Please check your entries and then select \"Delete\" to continue or \"Cancel\".\n";
    NewKindRow(false, "one value") << 2 << 0 << "11" << "Delete Environment"
                                   << "The following deletion will be made from the current simulation"
                                   << "Please check your entries and then select \"Delete\" to continue of \"Cancel\".";
}

// After an edit, OK in the confirmation of a Delete asks whether to restore the original. Cancel
// leaves the confirmation open; OK lets it close.
void tst_frmChemEnv::deleteEditedItemRevertsAfterQuestion()
{
    const EditorKind& k = FetchedKind();
    QFETCH(int, stored);
    QFETCH(int, box);
    QFETCH(QString, typed);
    QFETCH(QString, title);
    QFETCH(QString, firstLine);
    QFETCH(QString, secondLine);
    ProgramFolder folder;
    StepHostStub host(kOpenSteps);
    auto d = OpenOn(k, host, k.seed[size_t(stored)].name);
    // The typed value makes the shown item differ from its stored row.
    Type(d.get(), k.valueBoxes[size_t(box)], typed);
    platform::ScriptedMessages& boxes = user_.boxes();
    user_.windows().expect(k.confirm, [&](QDialog* c) {
        QCOMPARE(Text(c, "lblTitle"), title);
        QCOMPARE(Text(c, k.confirmFirst), firstLine);
        QCOMPARE(Text(c, k.confirmSecond), secondLine);
        QCOMPARE(Text(c, k.confirmLabels[size_t(box) + 1]), typed);
        // Cancel on the question keeps the confirmation open, nothing done.
        boxes.expect(Msg().TitleRestoreOriginal, Msg().MsgRestoreOriginal, platform::MsgCancel);
        Click(c, "cmdOK");
        QVERIFY(c->isVisible());
        // The second answer is OK, and the confirmation closes.
        boxes.expect(Msg().TitleRestoreOriginal, Msg().MsgRestoreOriginal, platform::MsgOK);
        Click(c, "cmdOK");
        QVERIFY(!c->isVisible());
    });
    Click(d.get(), "cmdDelete");
    QVERIFY(user_.settled());
    // OK and Cancel without an icon.
    QCOMPARE(boxes.shown().back().style, platform::StyleOkCancel);
    // The operation recorded is a revert, the database stays as seeded, and the editor shows the
    // stored item again.
    QCOMPARE(TheState().Edit.DbOperation, trophnet::DbRevert);
    QCOMPARE(folder.rows(k.chem), k.seed);
    QCOMPARE(d->nameText(), k.seed[size_t(stored)].name);
    QCOMPARE(Values(k, d.get()), k.seedTexts[size_t(stored)]);
    // The dropped edits are not the simulation's.
    QCOMPARE(ItemOf(k).values[size_t(box)], 0.0f);
}

// After the step was done, Delete of an item whose values never passed a
// check: the simulation keeps its item and the step stays done, except
// when a stored item was really deleted. The chemical editor opens on the
// simulation's chemical (stored) and reverts that; the environment editor
// opens on the default and reverts another stored environment.
void tst_frmChemEnv::deleteKeepsUncheckedValuesOutOfSimulation()
{
    const EditorKind& k = FetchedKind();
    QFETCH(int, op);
    QFETCH(int, end);
    const size_t current = k.chem ? 2 : 0;  // the simulation's item
    const size_t deleted = k.chem ? 1 : 2;  // the one Delete removes
    const QString unstored = k.chem ? QStringLiteral("Benzene") : QStringLiteral("Clear lake");
    ProgramFolder folder;
    StepHostStub host(kOpenSteps);
    // The simulation's item is set to the stored row's values, and the step is marked done before
    // the editor opens.
    const StateItem before = ItemFrom(k.seed[current]);
    SetItem(k, before);
    TheState().Flow.*k.done = trophnet::kTrue;
    auto d = Open(k, host);
    QCOMPARE(d->nameText(), k.seed[current].name);
    // The box typed as it holds it, never the number read from it (0).
    QString shownFirst = QStringLiteral("\"abc\"");
    // A real deletion: another stored name is typed and left, so its stored values show and
    // nothing is typed into a value box.
    if (op == trophnet::DbDelete) {
        Type(d.get(), k.nameBox, k.seed[deleted].name);
        LeaveNameBox(k, d.get());
        shownFirst = k.seedTexts[deleted][0];
    } else {
        // Otherwise "abc" goes into the first value box. That follows an unstored name for
        // discard, another stored environment for the environment's revert, or the simulation's
        // own item for the chemical's revert.
        if (op == trophnet::DbDiscard) {
            Type(d.get(), k.nameBox, unstored);
            LeaveNameBox(k, d.get());
        } else if (!k.chem) {
            Type(d.get(), k.nameBox, k.seed[deleted].name);
            LeaveNameBox(k, d.get());
        }
        Type(d.get(), k.valueBoxes[0], QStringLiteral("abc"));
    }
    // EndDelete scripts how the confirmation ends in this row and what its first value label must
    // show.
    user_.windows().expect(k.confirm,
                           EndDelete(user_.boxes(), op, DeleteEnd(end), k.confirmLabels[1], shownFirst));
    Click(d.get(), "cmdDelete");
    QVERIFY(user_.settled());

    // Only a deletion carried through changes the simulation's item, and then to that of the
    // deleted row.
    const bool gone = op == trophnet::DbDelete && DeleteEnd(end) == DeleteEnd::Through;
    const StateItem expected = gone ? ItemFrom(k.seed[deleted]) : before;
    const StateItem now = ItemOf(k);
    QVERIFY2(now == expected, qPrintable(Shown(now) + QStringLiteral(" instead of ") + Shown(expected)));
    // The step stays done in every row.
    QCOMPARE(TheState().Flow.*k.done, trophnet::kTrue);
    QCOMPARE(folder.rows(k.chem), gone ? Without(k.seed, int(deleted)) : k.seed);
}

void tst_frmChemEnv::validation_data()
{
    // Data functions run before init, so the globals are set up here to give the message table its
    // texts.
    trophnet::InitGlobals();
    const trophnet::MessageTable m = TheState().Msg;
    AddValidationColumns();
    // The boundaries sit side by side: 3E+38 and 3E-38 pass while 1E+39 and 1E-40 are refused, and
    // log kow -3 and 12 pass while -3.5 and 12.5 are refused.
    const ValidationCase chem[] = {
        {"name empty", "cmbChemName", "", m.TitleIncomplete, m.MsgIncomplete, true, false},
        {"name of blanks passes", "cmbChemName", "   ", m.TitleChemNotInDb, m.MsgChemNotInDb, false, false},
        {"molar mass empty", "txtChemProp2", "", m.TitleIncomplete, m.MsgIncomplete, true, false},
        {"molar mass of blanks", "txtChemProp2", "   ", m.TitleNonNumeric, m.MsgNonNumeric, true, true},
        {"molar mass 12g", "txtChemProp2", "12g", m.TitleNonNumeric, m.MsgNonNumeric, true, true},
        {"molar mass decimal comma", "txtChemProp2", "2,5", m.TitleNonNumeric, m.MsgNonNumeric, true, true},
        {"molar mass thousands comma", "txtChemProp2", "1,000", m.TitleNonNumeric, m.MsgNonNumeric, true, true},
        {"molar mass 1.2.3", "txtChemProp2", "1.2.3", m.TitleNonNumeric, m.MsgNonNumeric, true, true},
        {"molar mass negative", "txtChemProp2", "-5", m.TitleNegative, m.MsgNegative, true, true},
        {"molar mass zero", "txtChemProp2", "0", m.TitleZero, m.MsgZero, true, true},
        {"molar mass too small", "txtChemProp2", "1E-40", m.TitleOutOfBounds, m.MsgExponent, true, true},
        {"molar mass too large", "txtChemProp2", "1E+39", m.TitleOutOfBounds, m.MsgExponent, true, true},
        {"molar mass beyond double", "txtChemProp2", "1E400", m.TitleOutOfBounds, m.MsgExponent, true, true},
        {"molar mass 3E+38 passes", "txtChemProp2", "3E+38", m.TitleChemNotSaved, m.MsgCurChemDiffers, false, false},
        {"molar mass 3E-38 passes", "txtChemProp2", "3E-38", m.TitleChemNotSaved, m.MsgCurChemDiffers, false, false},
        {"molar mass with blanks passes", "txtChemProp2", " 12 ", m.TitleChemNotSaved, m.MsgCurChemDiffers, false, false},
        {"henry zero", "txtChemProp3", "0", m.TitleZero, m.MsgZero, true, true},
        {"henry too small", "txtChemProp3", "1E-40", m.TitleOutOfBounds, m.MsgExponent, true, true},
        {"henry negative", "txtChemProp3", "-1", m.TitleNegative, m.MsgNegative, true, true},
        {"log kow -3 passes", "txtChemProp4", "-3", m.TitleChemNotSaved, m.MsgCurChemDiffers, false, false},
        {"log kow 0 passes", "txtChemProp4", "0", m.TitleChemNotSaved, m.MsgCurChemDiffers, false, false},
        {"log kow 12 passes", "txtChemProp4", "12", m.TitleChemNotSaved, m.MsgCurChemDiffers, false, false},
        {"log kow below range", "txtChemProp4", "-3.5", m.TitleLogKowBounds, m.MsgLogKowRange, true, true},
        {"log kow above range", "txtChemProp4", "12.5", m.TitleLogKowBounds, m.MsgLogKowRange, true, true},
        {"log kow too small", "txtChemProp4", "1E-40", m.TitleOutOfBounds, m.MsgExponent, true, true},
    };
    AddValidationRows(true, chem);
    // The environment's volume fraction accepts 1 and refuses 1.0001, and sediment carbon accepts
    // 0 but refuses -1E-40.
    const ValidationCase env[] = {
        {"name empty", "cmbEnvName", "", m.TitleIncomplete, m.MsgIncomplete, true, false},
        {"solids concentration 0 passes", "txtEnviroProp1", "0", m.TitleEnvNotSaved, m.MsgCurEnvDiffers, false, false},
        {"solids concentration negative", "txtEnviroProp1", "-1", m.TitleNegative, m.MsgNegative, true, true},
        {"solids concentration decimal comma", "txtEnviroProp1", "2,5", m.TitleNonNumeric, m.MsgNonNumeric, true, true},
        {"solids concentration 1E400", "txtEnviroProp1", "1E400", m.TitleOutOfBounds, m.MsgExponent, true, true},
        {"particle density zero", "txtEnviroProp5", "0", m.TitleZero, m.MsgZero, true, true},
        {"particle density empty", "txtEnviroProp5", "", m.TitleIncomplete, m.MsgIncomplete, true, false},
        {"suspended carbon zero", "txtEnviroProp3", "0", m.TitleZero, m.MsgZero, true, true},
        {"suspended carbon above 1", "txtEnviroProp3", "1.5", m.TitleInvalidEntry, m.MsgFraction, true, true},
        {"suspended carbon tiny negative", "txtEnviroProp3", "-1E-40", m.TitleOutOfBounds, m.MsgExponent, true, true},
        {"volume fraction 1 passes", "txtEnviroProp2", "1", m.TitleEnvNotSaved, m.MsgCurEnvDiffers, false, false},
        {"volume fraction above 1", "txtEnviroProp2", "1.0001", m.TitleInvalidEntry, m.MsgFraction, true, true},
        {"volume fraction zero", "txtEnviroProp2", "0", m.TitleZero, m.MsgZero, true, true},
        {"sediment density text", "txtEnviroProp6", "dense", m.TitleNonNumeric, m.MsgNonNumeric, true, true},
        {"sediment carbon 0 passes", "txtEnviroProp4", "0", m.TitleEnvNotSaved, m.MsgCurEnvDiffers, false, false},
        {"sediment carbon tiny negative", "txtEnviroProp4", "-1E-40", m.TitleNegative, m.MsgNegative, true, true},
        {"sediment carbon above 1", "txtEnviroProp4", "2", m.TitleInvalidEntry, m.MsgFraction, true, true},
    };
    AddValidationRows(false, env);
}

// Types the row's text into its field on the second stored item, presses OK, and checks the
// message, the field and the step flag.
void tst_frmChemEnv::validation()
{
    const ValidationRow row = ValidationRow::Fetch();
    const EditorKind& k = Kind(row.chem);
    // The row's locale holds only while typing and pressing OK, and is restored before the checks.
    RowLocale rowLocale(row.locale);
    ProgramFolder folder;
    StepHostStub host(kOpenSteps);
    auto d = OpenOn(k, host, k.seed[1].name);
    row.typeAndPressOk(d.get(), user_.boxes());
    rowLocale.restore();

    QVERIFY(user_.settled());
    // A refused entry is reported in a warning-style box.
    if (row.rejected)
        QCOMPARE(user_.boxes().shown().back().style, platform::StyleWarn);
    row.checkField(d.get());
    // Further checks would only repeat a failed field check, so the test stops here.
    if (QTest::currentTestFailed())
        return;
    // A refused entry leaves the step not done. An accepted one marks it done, yet the editor
    // stays open and the main window hears nothing.
    QCOMPARE(TheState().Flow.*k.done, row.rejected ? trophnet::kFalse : trophnet::kTrue);
    QVERIFY(d->isVisible());
    QVERIFY(host.calls.isEmpty());
    QWidget* box = Child<QWidget>(d.get(), row.field);
    // The focus must be on the refused box, inside it, or on no widget at all.
    if (row.rejected)
        QVERIFY(QApplication::focusWidget() == box || box->isAncestorOf(QApplication::focusWidget()) ||
                !QApplication::focusWidget());
}

void tst_frmChemEnv::newItemArrivesInEditor_data()
{
    AddKindColumn();
    QTest::addColumn<QStringList>("partial");  // typed before the first OK, name box first
    QTest::addColumn<QString>("incomplete");   // the box that first OK marks
    QTest::addColumn<QStringList>("typed");    // name and values
    QTest::addColumn<QStringList>("shown");    // the values as the editor shows them
    QTest::addColumn<bool>("saveDeleteEnabled");
    // The chemical row presses OK on an empty dialog, and its 123456789 shows as 1.234568E+08.
    NewKindRow(true, "nothing typed first") << QStringList{} << "txtChemProp1"
                                            << QStringList{"Benzene", "123456789", "0.1", "2.13"}
                                            << QStringList{"1.234568E+08", "0.1", "2.13"} << true;
    // The check of the new environment dialog runs in the environment
    // order: the particle density (box 5) before the suspended carbon (box 3).
    const QStringList env = {"1", "0.15", "0.25", "0.03", "1234.56789", "2300"};
    // 1234.56789 shows as 1234.568, with seven significant digits.
    const QStringList envShown = {"1", "0.15", "0.25", "0.03", "1234.568", "2300"};
    NewKindRow(false, "a name of its own") << QStringList{"Clear lake", "1"} << "txtEnviroProp5"
                                           << QStringList{"Clear lake"} + env << envShown << true;
    // The default's name is refused at OK: Save and Delete would be
    // disabled for it. Another name typed over it goes through.
    NewKindRow(false, "the default name, then another") << QStringList{"Lake Merrowin", "1"} << "txtEnviroProp5"
                                                        << QStringList{"Lake Merrowin"} + env << envShown << true;
}

// New opens the new-item dialog, which refuses an incomplete entry, takes a complete one and hands
// it to the editor without storing it.
void tst_frmChemEnv::newItemArrivesInEditor()
{
    const EditorKind& k = FetchedKind();
    QFETCH(QStringList, partial);
    QFETCH(QString, incomplete);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, shown);
    QFETCH(bool, saveDeleteEnabled);
    ProgramFolder folder;
    StepHostStub host(kOpenSteps);
    auto d = Open(k, host);
    platform::ScriptedMessages& boxes = user_.boxes();
    user_.windows().expect(k.newItem, [&](QDialog* n) {
        QCOMPARE(Text(n, "lblTitle"), QString::fromLatin1(k.newTitle));
        QCOMPARE(Text(n, k.newBoxes[0]), QString());
        Grab(n, QString::fromLatin1(k.newItem));
        // The new dialog runs the same check on its own boxes.
        for (int i = 0; i < partial.size(); ++i)
            Type(n, k.newBoxes[size_t(i)], partial[i]);
        // The first OK finds a box empty, so the dialog stays open and highlights the box the row
        // names.
        boxes.expect(Msg().TitleIncomplete, platform::MsgOK);
        Click(n, "cmdOK");
        QVERIFY(n->isVisible());
        QVERIFY(platform::FieldHighlighted(Child<QWidget>(n, qPrintable(incomplete))));
        for (int i = 0; i < typed.size(); ++i)
            Type(n, k.newBoxes[size_t(i)], typed[i]);
        // The default environment's name is refused with its own message, and Clear lake is then
        // typed over it.
        if (typed[0] == QLatin1String("Lake Merrowin")) {
            boxes.expect("Cannot Save Current Environment",
                         "The name \"Lake Merrowin\" is that of the default environment \"Lake Merrowin\", which "
                         "cannot be saved over.\r\nPlease enter another name.",
                         platform::MsgOK);
            Click(n, "cmdOK");
            QVERIFY(n->isVisible());
            QVERIFY(platform::FieldHighlighted(Child<QWidget>(n, k.newBoxes[0])));
            Type(n, k.newBoxes[0], QStringLiteral("Clear lake"));
        }
        // The last OK shows how to store the item and then closes the dialog.
        boxes.expect(Msg().TitleSaveToDb, Msg().*k.msgSaveHint, platform::MsgOK);
        Click(n, "cmdOK");
        QVERIFY(!n->isVisible());
    });
    Click(d.get(), "cmdNew");
    QVERIFY(user_.settled());
    // The editor shows the name that was accepted: Clear lake where the default's name was tried.
    QCOMPARE(d->nameText(), typed[0] == QLatin1String("Lake Merrowin") ? QStringLiteral("Clear lake") : typed[0]);
    QCOMPARE(Values(k, d.get()), shown);
    QCOMPARE(SaveAndDelete(d.get()), BothEnabled(saveDeleteEnabled));
    // New stores nothing, and the state's item is left without a name.
    QCOMPARE(folder.rows(k.chem), k.seed);
    QCOMPARE(ItemOf(k).name, std::string());
}

// Cancel on the question that New asks about edited values keeps the editor as it was.
void tst_frmChemEnv::newItemAfterQuestionCancelOpensNothing()
{
    const EditorKind& k = FetchedKind();
    ProgramFolder folder;
    StepHostStub host(kOpenSteps);
    auto d = Open(k, host);
    // The typed value makes the shown item differ from its stored row.
    Type(d.get(), k.valueBoxes[0], QStringLiteral("300"));
    // No window is scripted: none may open.
    user_.boxes().expect(Msg().*k.titleNotSaved, Msg().*k.msgDiffers, platform::MsgCancel);
    Click(d.get(), "cmdNew");
    // The typed value survives the cancelled New.
    QCOMPARE(Text(d.get(), k.valueBoxes[0]), QStringLiteral("300"));
}

// Each row gives the answer to the question OK asks while the database is locked.
void tst_frmChemEnv::lockedDatabaseKeepsTypingFreeAndSaysInUse_data()
{
    AddKindColumn();
    QTest::addColumn<int>("answer");  // to the question whether OK goes on
    for (bool chem : {true, false}) {
        NewKindRow(chem, "OK goes on") << int(platform::MsgOK);
        NewKindRow(chem, "OK cancelled, then the lock ends") << int(platform::MsgCancel);
    }
}

// Holds a lock on the database and checks three things: the editor keeps taking input, it waits
// for the lock only on opening and on its buttons, and it writes nothing.
void tst_frmChemEnv::lockedDatabaseKeepsTypingFreeAndSaysInUse()
{
    const EditorKind& k = FetchedKind();
    QFETCH(int, answer);
    ProgramFolder folder;
    QVERIFY(folder.ok());
    // The database's bytes before the lock, compared after release to show that nothing was
    // written.
    const QByteArray before = FileBytes(folder.db());
    heldlock::HeldLock lock(folder.db());
    if (!lock.held())
        QFAIL(qPrintable(lock.why()));
    StepHostStub host(kOpenSteps);
    platform::ScriptedMessages& boxes = user_.boxes();
    // No confirmation, name-conflict or new-item window opens: none is scripted.
    const std::string inUse = Msg().MsgDbLocked;
    // Opening meets the lock once and reports it in a single box.
    boxes.expect(Msg().TitleDbUnavailable, platform::MsgOK);
    auto d = Open(k, host);
    QVERIFY(user_.settled());
    const QString told = QString::fromStdString(boxes.shown().back().prompt);
    QVERIFY2(told.contains(QString::fromStdString(inUse)), qPrintable(told));
    // One wait so far, the one made on opening.
    QCOMPARE(d->db().lockWaits(), 1);

    // Keystrokes, each a lookup, and leaving the box (the environment's
    // Save-and-Delete rule looks the name up too): none waits for the lock,
    // none tells anything more.
    const QString name = k.seed[2].name;
    QLineEdit* line = NameBox(k, d.get())->lineEdit();
    // Five characters, then leaving the box, then the rest of the name: the wait count stays at 1
    // throughout.
    QTest::keyClicks(line, name.left(5));
    QCOMPARE(d->nameText(), name.left(5));
    LeaveNameBox(k, d.get());
    QCOMPARE(d->db().lockWaits(), 1);
    QTest::keyClicks(line, name.mid(5));
    QCOMPARE(d->nameText(), name);
    // The user's own values, as stored.
    KeyInValues(k, d.get(), k.seedTexts[2]);
    QCOMPARE(d->db().lockWaits(), 1);
    // Still only the single box from opening.
    QCOMPARE(boxes.shown().size(), size_t(1));

    // The chemical editor's Save and Delete wait once each, change nothing
    // and say why.
    int waits = 1;
    if (k.chem) {
        // The write-failure prompt carries the database path and the lock message.
        const std::string notChanged = FillPrompt(Msg().MsgDbWriteFailed, {folder.db().toStdString(), inUse});
        for (const char* button : {"cmdSave", "cmdDelete"}) {
            boxes.expect(Msg().TitleDbWriteFailed, notChanged, platform::MsgOK);
            Click(d.get(), button);
        }
        // Save and Delete waited once each.
        waits += 2;
    }
    // New and OK cannot tell whether the item is stored, and say so, never
    // that it does not exist; Cancel returns to the editor.
    const std::string notChecked = FillPrompt(Msg().MsgDbNotChecked, {folder.db().toStdString(), inUse, k.word});
    // New is answered Cancel and stays in the editor, while OK takes the row's answer.
    boxes.expect(Msg().TitleDbNotChecked, notChecked, platform::MsgCancel);
    Click(d.get(), "cmdNew");
    boxes.expect(Msg().TitleDbNotChecked, notChecked, answer);
    Click(d.get(), "cmdOK");
    QVERIFY(user_.settled());
    // New and OK add one wait each.
    QCOMPARE(d->db().lockWaits(), waits + 2);
    // OK writes the state whatever the answer: the step is done and the item is the one typed.
    QCOMPARE(TheState().Flow.*k.done, trophnet::kTrue);
    QVERIFY2(ItemOf(k) == ItemFrom(k.seed[2]), qPrintable(Shown(ItemOf(k))));
    // Going on closes the editor and passes every completed step to the main window.
    if (answer == platform::MsgOK) {
        QVERIFY(!d->isVisible());
        QCOMPARE(host.calls, k.completed);
        lock.release();
        QCOMPARE(FileBytes(folder.db()), before);
        return;
    }
    QVERIFY(d->isVisible());
    QVERIFY(host.calls.isEmpty());

    // Nothing was written; once the other program lets go, typing reads
    // again and the list comes in.
    lock.release();
    QCOMPARE(FileBytes(folder.db()), before);
    // The name typed in lower case still brings up the stored values.
    Type(d.get(), k.nameBox, k.seed[1].name.toLower());
    QCOMPARE(Values(k, d.get()), k.seedTexts[1]);
    // With the lock gone, the list holds every stored name again.
    QCOMPARE(ListedNames(NameBox(k, d.get())), Names(k.seed));
    QCOMPARE(d->nameText(), k.seed[1].name.toLower());
    QCOMPARE(folder.rows(k.chem), k.seed);
}

// Saves pictures of the editor and its name-conflict window, opening and closing the help on the
// way.
void tst_frmChemEnv::pictures()
{
    const EditorKind& k = FetchedKind();
    ProgramFolder folder;
    StepHostStub host(kOpenSteps);
    auto d = OpenOn(k, host, k.seed[1].name);
    Grab(d.get(), QString::fromLatin1(k.chem ? "frmChemProp" : "frmEnviroProp"));
    // A changed value makes Save raise the name-conflict window.
    Type(d.get(), k.valueBoxes[0], QStringLiteral("1"));
    platform::ModalScript& windows = user_.windows();
    windows.expect(k.conflict, [&](QDialog* m) {
        Grab(m, QString::fromLatin1(k.conflict));
        // The help window opens from within the conflict window, so it is scripted inside that
        // window's handler.
        windows.expect("frmHelp", [](QDialog* h) {
            QCOMPARE(Text(h, "lblTitle"), QStringLiteral("Help - Database Message (Save)"));
            Click(h, "cmdClose");
        });
        Click(m, "cmdHelp");
        // The strip turns grey and stays so; the focus goes to OK.
        QCOMPARE(Child<QLabel>(m, "lblTitle")->palette().color(QPalette::Window),
                 platform::VbColor(platform::HelpStripColor));
        // Cancel leaves the database as seeded.
        Click(m, "cmdCancel");
    });
    Click(d.get(), "cmdSave");
    QCOMPARE(folder.rows(k.chem), k.seed);
    // The editor still paints after the other windows have closed.
    QVERIFY(!d->grab().isNull());
}

// QTEST_MAIN supplies main and runs the test slots of tst_frmChemEnv.
QTEST_MAIN(tst_frmChemEnv)
#include "tst_frmchemenv.moc"
