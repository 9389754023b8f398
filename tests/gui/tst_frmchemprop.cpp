// What only the chemical dialog is tested for, with its new-chemical,
// confirmation and name-conflict dialogs, driven headless against a
// temporary database: its name box and keys, the renames, and the faults of
// the database file (missing, damaged, read-only, locked, changed under
// it). What it shares with the environment dialog is in tst_frmchemenv.
#include <QtTest>

#include <QComboBox>
#include <QCompleter>
#include <QPushButton>
#include <memory>

#include "chemenv/frmChemProp.h"
#include "core/NumberText.h"
#include "platform/FieldReject.h"
#include "platform/MessageBox.h"
#include "platform/TestSeams.h"
#include "tests/common/OtherUser.h"
#include "tests/common/Skip.h"
#include "tst_frmchemenv_fixture.h"

using namespace testing;
using trophnet::FillPrompt;
using trophnet::frmChemProp;
using trophnet::TheState;

namespace {

// Shorthand for the shared state's message table. The tests take their expected titles and prompts
// from here, so an expected box follows whatever wording the table holds.
const trophnet::MessageTable& Msg() { return TheState().Msg; }

// This is the fixture's Open for the chemical editor only, but it returns the concrete frmChemProp
// so the tests can reach its members (cmbChemName, cmdSave, nameText). In the fault tests the
// database warning comes up within this call.
std::unique_ptr<frmChemProp> OpenChem(trophnet::StepHost& host)
{
    // The dialog has no parent. The returned unique_ptr owns it and closes it when the test
    // function returns.
    auto d = std::make_unique<frmChemProp>(host, nullptr);
    d->load();
    d->show();
    return d;
}

// Opened with a name typed into the name box.
std::unique_ptr<frmChemProp> OpenChemOn(trophnet::StepHost& host, const QString& name)
{
    // Unlike the fixture's OpenOn, this sends no focus-out to the name box. Typing alone already
    // runs the lookup: the name box tests see the values change right after a Type.
    auto d = OpenChem(host);
    Type(d.get(), "cmbChemName", name);
    return d;
}

// Fills the three value boxes in stored column order. txtChemProp2 holds MolMass, txtChemProp3
// holds HenLaw and txtChemProp4 holds LogKow, as the seed rows and the shown texts line up in the
// tests below.
void SetValues(QWidget* d, const QString& m, const QString& h, const QString& k)
{
    Type(d, "txtChemProp2", m);
    Type(d, "txtChemProp3", h);
    Type(d, "txtChemProp4", k);
}

// The three value texts in the same order as SetValues, for comparison with text lists such as
// {"202.3", "0.92", "5.18"}.
QStringList Values(QWidget* d)
{
    return {Text(d, "txtChemProp2"), Text(d, "txtChemProp3"), Text(d, "txtChemProp4")};
}

// Save, then OK in the confirmation dialog, which the database refuses:
// the dialog stays open after the warning and is cancelled.
void SaveRefusedAtConfirmation(QWidget* d, platform::ScriptedMessages& boxes, platform::ModalScript& windows)
{
    // The handler is registered before the Save click because the confirmation dialog opens
    // modally inside that click. The box expectation is set inside the handler, so it only matches
    // a warning raised after the confirmation's OK.
    windows.expect("frmConfirmChem", [&boxes](QDialog* c) {
        boxes.expect(Msg().TitleDbWriteFailed, platform::MsgOK);
        Click(c, "cmdOK");
        // The dialog still showing after the write warning is what is checked. The Cancel that
        // follows closes it, so the modal run and the Save click return.
        QVERIFY(c->isVisible());
        Click(c, "cmdCancel");
    });
    // The callers type a name that is not stored (Benzene), so Save goes straight to the
    // confirmation with no name-conflict dialog in between.
    Click(d, "cmdSave");
}

// Mirrors ProgramFolder's three Chem inserts. ReadRows returns rows in rowid order, so comparing
// the table with this list shows that no record was added, removed, reordered or changed.
const std::vector<Row> kSeedChem = {
    {QStringLiteral("Hexachlorobenzene"), {284.8, 131, 5.5}},
    {QStringLiteral("Naphthalene"), {128.2, 43, 3.37}},
    {QStringLiteral("Pyrene"), {202.3, 0.92, 5.18}},
};

// The confirmation dialog's OK, checking what it says first.
platform::ModalScript::Handler ConfirmWith(const QString& title, const QString& okCaption,
                                           const QString& name, QString* firstLine = nullptr)
{
    // Captured by value, including the firstLine pointer. The handler runs during the test's Save
    // click, while the caller's string is still alive. None of the calls below pass firstLine.
    return [=](QDialog* d) {
        // Title and OK caption tell an add from a change. A new name gives "Add Chemical" with
        // "&Add", and a rename onto a stored name gives "Change Chemical" with "C&hange".
        QCOMPARE(Text(d, "lblTitle"), title);
        QCOMPARE(Child<QAbstractButton>(d, "cmdOK")->text(), okCaption);
        QCOMPARE(Text(d, "lblChemProp1"), name);
        if (firstLine)
            *firstLine = Text(d, "Label7");
        // The grab is named after the title, for example "frmConfirmChem-Add Chemical", so the add
        // and change dialogs get separate names.
        Grab(d, QStringLiteral("frmConfirmChem-") + title);
        Click(d, "cmdOK");
    };
}

}  // namespace

// Each private slot is one test. Every test makes its own ProgramFolder, so each starts from the
// three seed chemicals in a fresh file.
class tst_frmChemProp : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init before and cleanup after every test function, once per data row, so each
    // row starts and finishes the scripted user on its own.
    void init() { StartEditorTest(user_); }
    void cleanup() { FinishEditorTest(user_); }

    void nameBoxLookupIgnoresCaseAndKeepsUnknownValues();
    void nameBoxAddsNothingOnEnter();
    void enterOnFocusedButtonPressesIt();
    void leavingNameBoxKeepsShownValues();

    void saveOfStoredSameChemicalOnlyWarns();
    void namesShowAsTyped();
    void saveRenameNeedsNewName();
    void saveRenameToStoredNameChangesThatRecord();
    void saveRenameToNameStoredTwiceChangesTheFirst();
    void saveRenameCancelledAtConfirmationStoresNothing();

    // QtTest calls each _data slot first to build the table for the slot of the same name, then
    // runs that slot once per row.
    void deleteUnstoredChemicalDiscards_data();
    void deleteUnstoredChemicalDiscards();
    void deleteDoesNothingAfterRejectedCheck();

    void rejectedFieldColourComesBackOnTyping();

    void newChemicalKeepsTypedNameOfStoredChemical();

    void unusableDatabaseStillCompletesStep_data();
    void unusableDatabaseStillCompletesStep();
    void databaseWarningShowsNormalPointer_data();
    void databaseWarningShowsNormalPointer();
    void readOnlyDatabaseIsToldOnceAndListed_data();
    void readOnlyDatabaseIsToldOnceAndListed();
    void emptyTableOpensAndLastDeleteLeavesItEmpty();
    void failedWriteLeavesDatabaseAndDialog();
    void conflictWhileLockedWritesNothing_data();
    void conflictWhileLockedWritesNothing();
    void addIntoReadOnlyFolderNamesFolder();
    void deleteOfVanishedRecordIsReported();
    void storedValueThatIsNoNumberIsToldAndNotUsed();

private:
    // Declared before user_, so it is built first and destroyed last. The 100 ms lock wait
    // therefore covers every test in the run.
    const EditorBusyWait busyWait_;
    dialogtesting::ScriptedUser user_;
};

void tst_frmChemProp::nameBoxLookupIgnoresCaseAndKeepsUnknownValues()
{
    ProgramFolder folder;
    StepHostStub host(kOpenSteps);
    auto d = OpenChem(host);
    // No completer is set on the name box, so a typed name is not completed towards a stored one.
    QVERIFY(d->cmbChemName->completer() == nullptr);
    // Mixed case still finds Pyrene: the lookup compares names without regard to case.
    Type(d.get(), "cmbChemName", QStringLiteral("pyRENE"));
    QCOMPARE(Values(d.get()), (QStringList{"202.3", "0.92", "5.18"}));
    // With the trailing blank no stored name matches, so the boxes keep the values left by the
    // previous lookup. That is why Pyrene's values are expected again.
    Type(d.get(), "cmbChemName", QStringLiteral("pyrene "));  // blanks count
    QCOMPARE(Values(d.get()), (QStringList{"202.3", "0.92", "5.18"}));
    Type(d.get(), "cmbChemName", QStringLiteral("naphthalene"));
    QCOMPARE(Values(d.get()), (QStringList{"128.2", "43", "3.37"}));
    // Picking from the list shows that record.
    d->cmbChemName->setCurrentIndex(0);
    // A QComboBox emits activated only for a user action, not for setCurrentIndex, so the signal
    // is emitted here as a pick from the list would. Index 0 is Hexachlorobenzene, the first
    // record by rowid.
    emit d->cmbChemName->activated(0);
    QCOMPARE(d->nameText(), QStringLiteral("Hexachlorobenzene"));
    QCOMPARE(Values(d.get()), (QStringList{"284.8", "131", "5.5"}));
}

void tst_frmChemProp::nameBoxAddsNothingOnEnter()
{
    ProgramFolder folder;
    StepHostStub host(kOpenSteps);
    auto d = OpenChem(host);
    // NoInsert means Enter in the line edit never adds the typed text to the list. The count check
    // after the key press confirms this.
    QCOMPARE(d->cmbChemName->insertPolicy(), QComboBox::NoInsert);
    platform::ScriptedMessages& boxes = user_.boxes();
    // Enter is the dialog's OK; the question for a name not stored comes up.
    boxes.expect(Msg().TitleChemNotInDb, platform::MsgCancel);
    // The focus goes to the name box before typing, so the Return below reaches its line edit.
    d->cmbChemName->setFocus();
    Type(d.get(), "cmbChemName", QStringLiteral("Benzene"));
    QTest::keyClick(d->cmbChemName->lineEdit(), Qt::Key_Return);
    // The count is still the three seed names after the Cancel answer, so Benzene was not added to
    // the list.
    QCOMPARE(d->cmbChemName->count(), 3);
}

void tst_frmChemProp::enterOnFocusedButtonPressesIt()
{
    ProgramFolder folder;
    StepHostStub host(kOpenSteps);
    auto d = OpenChem(host);
    // The window is activated and the test waits for it, so the focus set on Save and Cancel below
    // is where the Return key goes.
    d->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(d.get()));
    platform::ScriptedMessages& boxes = user_.boxes();
    // Enter goes to the button that has the focus: Save of the stored,
    // unchanged first chemical only warns, Cancel closes without a step.
    boxes.expect(Msg().TitleCannotSaveChem, Msg().MsgChemExists, platform::MsgOK);
    d->cmdSave->setFocus();
    QTest::keyClick(d->cmdSave, Qt::Key_Return);
    QVERIFY(user_.settled());
    QVERIFY(d->isVisible());
    d->cmdCancel->setFocus();
    QTest::keyClick(d->cmdCancel, Qt::Key_Return);
    QVERIFY(!d->isVisible());
    // Cancel leaves the step undone and makes no call to the main window. The calls an OK would
    // make are in Kind(true).completed.
    QCOMPARE(TheState().Flow.ChemPropDone, trophnet::kFalse);
    QVERIFY(host.calls.isEmpty());
}

void tst_frmChemProp::leavingNameBoxKeepsShownValues()
{
    ProgramFolder folder;
    StepHostStub host(kOpenSteps);
    // The simulation's chemical: a stored name with values of its own.
    TheState().Chem = {"Naphthalene", 130.0f, 0.1f, 4.2f};
    TheState().Flow.ChemPropDone = trophnet::kTrue;
    auto d = OpenChem(host);
    d->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(d.get()));
    const QStringList shown = {"130", "0.1", "4.2"};
    // Passing through the name box is no pick from its list.
    d->cmbChemName->setFocus();
    d->txtChemProp2->setFocus();
    QCOMPARE(Values(d.get()), shown);
    // Nor is Enter in it: OK runs on the values shown, which differ from
    // the stored ones.
    d->cmbChemName->setFocus();
    platform::ScriptedMessages& boxes = user_.boxes();
    // Cancel to the not-saved question leaves both the shown values and the state's MolMass of 130
    // as they were.
    boxes.expect(Msg().TitleChemNotSaved, Msg().MsgCurChemDiffers, platform::MsgCancel);
    QTest::keyClick(d->cmbChemName->lineEdit(), Qt::Key_Return);
    QCOMPARE(Values(d.get()), shown);
    QCOMPARE(TheState().Chem.MolMass, 130.0f);
}

void tst_frmChemProp::namesShowAsTyped()
{
    ProgramFolder folder;
    // The name contains markup characters. The label checks below expect the same characters back
    // in plain-text format.
    QVERIFY(ExecSql(folder.db(), QStringLiteral("INSERT INTO Chem VALUES ('<b>PCB</b>', 1, 2, 3, NULL);")));
    StepHostStub host(kOpenSteps);
    auto d = OpenChemOn(host, QStringLiteral("<b>PCB</b>"));
    // The stored MolMass is 1, so typing 5 makes the values differ and Save opens the
    // name-conflict dialog.
    Type(d.get(), "txtChemProp2", QStringLiteral("5"));
    platform::ModalScript& windows = user_.windows();
    // A name that looks like markup is shown as its characters.
    windows.expect("frmDBMessChem", [](QDialog* m) {
        auto* label = Child<QLabel>(m, "lblOptSave");
        QCOMPARE(label->text(), QStringLiteral("<b>PCB</b> in the database."));
        QCOMPARE(label->textFormat(), Qt::PlainText);
        // optSave(0) is the choice the change row of conflictWhileLockedWritesNothing also makes.
        // With it, OK goes on to the confirmation without a new name.
        Child<QAbstractButton>(m, "optSave(0)")->click();
        Click(m, "cmdOK");
    });
    windows.expect("frmConfirmChem", [](QDialog* c) {
        QCOMPARE(Child<QLabel>(c, "lblChemProp1")->textFormat(), Qt::PlainText);
        Click(c, "cmdCancel");
    });
    Click(d.get(), "cmdSave");
}

void tst_frmChemProp::saveOfStoredSameChemicalOnlyWarns()
{
    ProgramFolder folder;
    StepHostStub host(kOpenSteps);
    // The lowercase name finds the stored Pyrene and its values are unchanged, so Save only warns
    // and writes nothing.
    auto d = OpenChemOn(host, QStringLiteral("pyrene"));
    platform::ScriptedMessages& boxes = user_.boxes();
    boxes.expect(Msg().TitleCannotSaveChem, Msg().MsgChemExists, platform::MsgOK);
    Click(d.get(), "cmdSave");
    QCOMPARE(folder.rows(true), kSeedChem);
    // The dialog's chemical became the simulation's.
    QCOMPARE(TheState().Chem.ChemName, std::string("pyrene"));
    QCOMPARE(TheState().Chem.MolMass, 202.3f);
}

void tst_frmChemProp::saveRenameNeedsNewName()
{
    ProgramFolder folder;
    StepHostStub host(kOpenSteps);
    auto d = OpenChemOn(host, QStringLiteral("Pyrene"));
    // Only LogKow changes, from 5.18 to 5.2, which is enough for the name-conflict dialog to
    // appear.
    Type(d.get(), "txtChemProp4", QStringLiteral("5.2"));
    platform::ScriptedMessages& boxes = user_.boxes();
    platform::ModalScript& windows = user_.windows();
    windows.expect("frmDBMessChem", [&boxes](QDialog* m) {
        // OK with the new-name box still empty is refused with the incomplete box. The dialog
        // stays open with txtNewNm highlighted and DbAdd already pending.
        boxes.expect(Msg().TitleIncomplete, Msg().MsgIncomplete, platform::MsgOK);
        Click(m, "cmdOK");
        QVERIFY(m->isVisible());
        QLineEdit* box = Child<QLineEdit>(m, "txtNewNm");
        QVERIFY(platform::FieldHighlighted(box));
        QCOMPARE(TheState().Edit.DbOperation, trophnet::DbAdd);
        Type(m, "txtNewNm", QStringLiteral("Pyrene (new value)"));
        // Typing into the marked box clears the highlight before the second OK.
        QVERIFY(!platform::FieldHighlighted(box));
        Click(m, "cmdOK");
    });
    windows.expect("frmConfirmChem", ConfirmWith("Add Chemical", "&Add", "Pyrene (new value)"));
    Click(d.get(), "cmdSave");
    std::vector<Row> expected = kSeedChem;
    // The added record gets the next rowid, so it comes last. It keeps Pyrene's other stored
    // values (202.3 and 0.92) and the new LogKow of 5.2.
    expected.push_back({"Pyrene (new value)", {202.3, 0.92, 5.2}});
    QCOMPARE(folder.rows(true), expected);
    QCOMPARE(TheState().Chem.ChemName, std::string("Pyrene (new value)"));
    QCOMPARE(d->nameText(), QStringLiteral("Pyrene (new value)"));
}

void tst_frmChemProp::saveRenameToStoredNameChangesThatRecord()
{
    ProgramFolder folder;
    StepHostStub host(kOpenSteps);
    auto d = OpenChemOn(host, QStringLiteral("Pyrene"));
    Type(d.get(), "txtChemProp2", QStringLiteral("200"));
    platform::ScriptedMessages& boxes = user_.boxes();
    platform::ModalScript& windows = user_.windows();
    windows.expect("frmDBMessChem", [&boxes](QDialog* m) {
        // NAPHTHALENE matches the stored Naphthalene despite the case, so OK asks whether to give
        // that record new values instead of adding one.
        Type(m, "txtNewNm", QStringLiteral("NAPHTHALENE"));
        // Declining the question keeps the dialog open on the new name.
        boxes.expect(Msg().TitleNewValues, Msg().MsgCurChemDiffers, platform::MsgCancel);
        Click(m, "cmdOK");
        QVERIFY(m->isVisible());
        QVERIFY(platform::FieldHighlighted(Child<QLineEdit>(m, "txtNewNm")));
        boxes.expect(Msg().TitleNewValues, Msg().MsgCurChemDiffers, platform::MsgOK);
        Click(m, "cmdOK");
    });
    // The stored Naphthalene takes the new name as typed and the values.
    windows.expect("frmConfirmChem", ConfirmWith("Change Chemical", "C&hange", "NAPHTHALENE"));
    Click(d.get(), "cmdSave");
    std::vector<Row> expected = kSeedChem;
    // Record two, Naphthalene, takes the name as typed and the edited values: MolMass 200 with
    // Pyrene's 0.92 and 5.18. Pyrene's own record is left unchanged and the list stays at three.
    expected[1] = {"NAPHTHALENE", {200, 0.92, 5.18}};
    QCOMPARE(folder.rows(true), expected);
    QCOMPARE(d->cmbChemName->count(), 3);
    QCOMPARE(d->nameText(), QStringLiteral("NAPHTHALENE"));
    QCOMPARE(Values(d.get()), (QStringList{"200", "0.92", "5.18"}));
}

// A database that holds two records of one name (written by an earlier
// version) still works: the rename changes the record the lookups find,
// the first, and leaves the other as it was.
void tst_frmChemProp::saveRenameToNameStoredTwiceChangesTheFirst()
{
    ProgramFolder folder;
    // The duplicate gets rowid 4, after the three seed rows, so the seed Naphthalene is the first
    // of the two.
    QVERIFY(ExecSql(folder.db(), QStringLiteral("INSERT INTO Chem VALUES ('Naphthalene', 1, 2, 3, NULL);")));
    StepHostStub host(kOpenSteps);
    auto d = OpenChemOn(host, QStringLiteral("Pyrene"));
    Type(d.get(), "txtChemProp2", QStringLiteral("200"));
    platform::ScriptedMessages& boxes = user_.boxes();
    platform::ModalScript& windows = user_.windows();
    windows.expect("frmDBMessChem", [&boxes](QDialog* m) {
        Type(m, "txtNewNm", QStringLiteral("naphthalene"));
        boxes.expect(Msg().TitleNewValues, Msg().MsgCurChemDiffers, platform::MsgOK);
        Click(m, "cmdOK");
    });
    windows.expect("frmConfirmChem", ConfirmWith("Change Chemical", "C&hange", "naphthalene"));
    Click(d.get(), "cmdSave");
    std::vector<Row> expected = kSeedChem;
    expected[1] = {"naphthalene", {200, 0.92, 5.18}};
    expected.push_back({"Naphthalene", {1, 2, 3}});
    QCOMPARE(folder.rows(true), expected);
    // Four names are listed because both records named Naphthalene (now naphthalene and
    // Naphthalene) appear in the list.
    QCOMPARE(d->cmbChemName->count(), 4);
    QCOMPARE(d->nameText(), QStringLiteral("naphthalene"));
    QCOMPARE(Values(d.get()), (QStringList{"200", "0.92", "5.18"}));
}

void tst_frmChemProp::saveRenameCancelledAtConfirmationStoresNothing()
{
    ProgramFolder folder;
    StepHostStub host(kOpenSteps);
    auto d = OpenChemOn(host, QStringLiteral("Pyrene"));
    Type(d.get(), "txtChemProp2", QStringLiteral("200"));
    platform::ModalScript& windows = user_.windows();
    windows.expect("frmDBMessChem", [](QDialog* m) {
        Type(m, "txtNewNm", QStringLiteral("Pyrene B"));
        // A new name that is not stored needs no question, so this OK closes the name-conflict
        // dialog at once.
        Click(m, "cmdOK");
        QVERIFY(!m->isVisible());
    });
    windows.expect("frmConfirmChem", [](QDialog* c) { Click(c, "cmdCancel"); });
    Click(d.get(), "cmdSave");
    QVERIFY(user_.settled());
    QCOMPARE(folder.rows(true), kSeedChem);
    // The state already holds the new name even though the confirmation was cancelled. The name
    // box still shows Pyrene and no record was written.
    QCOMPARE(TheState().Chem.ChemName, std::string("Pyrene B"));
    QCOMPARE(d->nameText(), QStringLiteral("Pyrene"));
    QCOMPARE(d->cmbChemName->count(), 3);

    // Escape is Cancel: the dialog closes and writes nothing.
    QTest::keyClick(d.get(), Qt::Key_Escape);
    QVERIFY(!d->isVisible());
    QCOMPARE(TheState().Flow.ChemPropDone, trophnet::kFalse);
    QVERIFY(host.calls.isEmpty());
}

void tst_frmChemProp::deleteUnstoredChemicalDiscards_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("restore question OK") << int(platform::MsgOK);
    // The answer given to the restore question that follows OK in the confirmation dialog.
    QTest::newRow("restore question Cancel, then Cancel") << int(platform::MsgCancel);
}

void tst_frmChemProp::deleteUnstoredChemicalDiscards()
{
    QFETCH(int, answer);
    ProgramFolder folder;
    StepHostStub host(kOpenSteps);
    // Benzene is not stored, so Delete is a discard, and its confirmation is followed by the
    // restore question.
    auto d = OpenChemOn(host, QStringLiteral("Benzene"));
    SetValues(d.get(), "78.11", "557", "2.13");
    platform::ScriptedMessages& boxes = user_.boxes();
    platform::ModalScript& windows = user_.windows();
    windows.expect("frmConfirmChem", [&boxes, answer](QDialog* c) {
        boxes.expect(Msg().TitleRestoreOriginal, Msg().MsgRestoreOriginal, answer);
        Click(c, "cmdOK");
        // After Cancel to the restore question the confirmation stays open and is cancelled here.
        // After OK it has already closed.
        if (c->isVisible())
            Click(c, "cmdCancel");
    });
    Click(d.get(), "cmdDelete");
    QCOMPARE(TheState().Edit.DbOperation, trophnet::DbDiscard);
    QCOMPARE(folder.rows(true), kSeedChem);
    // OK to the restore question brings back the first stored record. Cancel keeps Benzene and its
    // typed values.
    if (answer == platform::MsgOK) {
        QCOMPARE(d->nameText(), QStringLiteral("Hexachlorobenzene"));
        QCOMPARE(Values(d.get()), (QStringList{"284.8", "131", "5.5"}));
    } else {
        QCOMPARE(d->nameText(), QStringLiteral("Benzene"));
        QCOMPARE(Values(d.get()), (QStringList{"78.11", "557", "2.13"}));
    }
}

void tst_frmChemProp::storedValueThatIsNoNumberIsToldAndNotUsed()
{
    ProgramFolder folder;
    // The column has REAL affinity, but '202.3xyz' is not a well-formed number, so SQLite stores
    // it as text.
    QVERIFY(ExecSql(folder.db(), QStringLiteral("UPDATE Chem SET MolMass = '202.3xyz' WHERE ChemName = 'Pyrene'")));
    StepHostStub host(kOpenSteps);
    auto d = OpenChem(host);
    platform::ScriptedMessages& boxes = user_.boxes();
    boxes.expect(Msg().TitleDbBadValue, platform::MsgOK);
    Type(d.get(), "cmbChemName", QStringLiteral("Pyrene"));
    QVERIFY(user_.settled());
    // The bad-value prompt must name the chemical and the stored text in quotes, the database path
    // and the column.
    const QString prompt = QString::fromStdString(boxes.shown().front().prompt);
    for (const QString& part : {QStringLiteral("\"Pyrene\""), folder.db(), QStringLiteral("MolMass"),
                                QStringLiteral("\"202.3xyz\"")})
        QVERIFY2(prompt.contains(part), qPrintable(prompt));
    // The box shows what is stored, and OK does not take it for 202.3.
    QCOMPARE(Values(d.get()), (QStringList{"202.3xyz", "0.92", "5.18"}));
    // The state is copied before OK so the check below can show that the non-numeric text reached
    // neither name nor MolMass.
    const trophnet::ChemicalInput before = trophnet::TheState().Chem;
    boxes.expect(Msg().TitleNonNumeric, platform::MsgOK);
    Click(d.get(), "cmdOK");
    QCOMPARE(trophnet::TheState().Chem.ChemName, before.ChemName);
    QCOMPARE(trophnet::TheState().Chem.MolMass, before.MolMass);
    QCOMPARE(host.calls.contains(QStringLiteral("mark1")), false);
}

void tst_frmChemProp::deleteDoesNothingAfterRejectedCheck()
{
    ProgramFolder folder;
    StepHostStub host(kOpenSteps);
    auto d = OpenChem(host);
    // A non-numeric MolMass makes the check at OK fail and sets the input error.
    Type(d.get(), "txtChemProp2", QStringLiteral("abc"));
    platform::ScriptedMessages& boxes = user_.boxes();
    platform::ModalScript& windows = user_.windows();
    boxes.expect(Msg().TitleNonNumeric, platform::MsgOK);
    Click(d.get(), "cmdOK");
    // 284.8 is the stored value again, but Delete still does nothing while the error from the
    // rejected check stands.
    Type(d.get(), "txtChemProp2", QStringLiteral("284.8"));
    Click(d.get(), "cmdDelete");  // no window, no box
    QVERIFY(user_.settled());
    // Once a check passes, Delete works again.
    boxes.expect(Msg().TitleCannotSaveChem, platform::MsgOK);
    // Save runs the check again, which passes. The stored and unchanged chemical only gets the
    // cannot-save warning, and after that Delete opens its confirmation.
    Click(d.get(), "cmdSave");
    windows.expect("frmConfirmChem", [](QDialog* c) { Click(c, "cmdCancel"); });
    Click(d.get(), "cmdDelete");
}

void tst_frmChemProp::rejectedFieldColourComesBackOnTyping()
{
    ProgramFolder folder;
    StepHostStub host(kOpenSteps);
    // An empty name and an empty MolMass box make two failing fields for the check at OK.
    auto d = OpenChemOn(host, QString());
    Type(d.get(), "txtChemProp2", QString());
    platform::ScriptedMessages& boxes = user_.boxes();
    boxes.expect(Msg().TitleIncomplete, platform::MsgOK);
    Click(d.get(), "cmdOK");
    QVERIFY(user_.settled());
    // Only the first failing field is reported.
    QVERIFY(platform::FieldHighlighted(d->cmbChemName));
    QVERIFY(!platform::FieldHighlighted(d->txtChemProp2));
    // Typing into the marked name box clears its highlight, yet the input error stays set until a
    // later check.
    Type(d.get(), "cmbChemName", QStringLiteral("B"));
    QVERIFY(!platform::FieldHighlighted(d->cmbChemName));
    QCOMPARE(TheState().Edit.InputError, trophnet::kTrue);
}

void tst_frmChemProp::newChemicalKeepsTypedNameOfStoredChemical()
{
    ProgramFolder folder;
    StepHostStub host(kOpenSteps);
    auto d = OpenChem(host);
    platform::ScriptedMessages& boxes = user_.boxes();
    platform::ModalScript& windows = user_.windows();
    windows.expect("frmNewChem", [&boxes](QDialog* n) {
        // PYRENE is a stored name in other case, and the values 1, 2 and 3 differ from Pyrene's.
        Type(n, "txtChemProp1", QStringLiteral("PYRENE"));
        Type(n, "txtChemProp2", QStringLiteral("1"));
        Type(n, "txtChemProp3", QStringLiteral("2"));
        Type(n, "txtChemProp4", QStringLiteral("3"));
        boxes.expect(Msg().TitleSaveToDb, platform::MsgOK);
        Click(n, "cmdOK");
    });
    Click(d.get(), "cmdNew");
    QVERIFY(user_.settled());
    // The dialog keeps the name as typed and the new values, rather than showing the stored
    // Pyrene.
    QCOMPARE(d->nameText(), QStringLiteral("PYRENE"));
    QCOMPARE(Values(d.get()), (QStringList{"1", "2", "3"}));
    // A later Save with other values reaches the name-conflict dialog.
    windows.expect("frmDBMessChem", [](QDialog* m) { Click(m, "cmdCancel"); });
    Click(d.get(), "cmdSave");
    // No step of this test changed the file, including the OK answer to the save question in the
    // new-chemical dialog.
    QCOMPARE(folder.rows(true), kSeedChem);
}

void tst_frmChemProp::unusableDatabaseStillCompletesStep_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("missing file") << "missing";
    QTest::newRow("not a database") << "garbage";
    QTest::newRow("no Chem table") << "shape";
}

void tst_frmChemProp::unusableDatabaseStillCompletesStep()
{
    QFETCH(QString, damage);
    ProgramFolder folder;
    if (damage == QLatin1String("missing")) {
        // Missing: the file is deleted outright.
        QVERIFY(QFile::remove(folder.db()));
    } else if (damage == QLatin1String("garbage")) {
        QFile f(folder.db());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Garbage: 4096 'x' bytes replace the whole file, so SQLite cannot read it as a database.
        f.write(QByteArray(4096, 'x'));
    } else {
        // Shape: the file stays a valid database but has no Chem table.
        QVERIFY(ExecSql(folder.db(), QStringLiteral("DROP TABLE Chem;")));
    }
    StepHostStub host(kOpenSteps);
    platform::ScriptedMessages& boxes = user_.boxes();
    // One warning naming the file, however often the name box looks up.
    boxes.expect(Msg().TitleDbUnavailable, platform::MsgOK);
    auto d = OpenChem(host);
    QVERIFY(user_.settled());
    QVERIFY(QString::fromStdString(boxes.shown().at(0).prompt).contains(folder.db()));
    // Nothing could be read, so the list and the name are empty.
    QCOMPARE(d->cmbChemName->count(), 0);
    QCOMPARE(d->nameText(), QString());
    Type(d.get(), "cmbChemName", QStringLiteral("Benzene"));
    SetValues(d.get(), "78.11", "557", "2.13");
    // Whether it is stored cannot be told; OK goes on all the same.
    boxes.expect(Msg().TitleDbNotChecked, platform::MsgOK);
    // OK still completes the step after the not-checked box, and the state takes Benzene.
    Click(d.get(), "cmdOK");
    QCOMPARE(TheState().Flow.ChemPropDone, trophnet::kTrue);
    QCOMPARE(TheState().Chem.ChemName, std::string("Benzene"));
    QVERIFY(!d->isVisible());
    // For the missing case the dialog must not have created a new file at the path.
    if (damage == QLatin1String("missing"))
        QVERIFY(!QFile::exists(folder.db()));  // never created
}

void tst_frmChemProp::databaseWarningShowsNormalPointer_data()
{
    QTest::addColumn<bool>("atLoad");
    QTest::newRow("file missing when the dialog loads") << true;
    QTest::newRow("file gone when a name is typed") << false;
}

void tst_frmChemProp::databaseWarningShowsNormalPointer()
{
    QFETCH(bool, atLoad);
    ProgramFolder folder;
    StepHostStub host(kOpenSteps);
    if (atLoad)
        QVERIFY(QFile::remove(folder.db()));
    // A local script rather than user_.boxes(), checked here with ok() and failures().
    platform::ScriptedMessages boxes;
    boxes.expect(Msg().TitleDbUnavailable, platform::MsgOK);
    auto d = OpenChem(host);
    if (!atLoad) {
        // The file disappears after loading, so the warning comes from the lookup run by typing
        // rather than from load.
        QVERIFY(QFile::remove(folder.db()));
        Type(d.get(), "cmbChemName", QStringLiteral("Benzene"));
    }
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    // Exactly one warning in either row.
    QCOMPARE(boxes.shown().size(), size_t(1));
    // The warning waits for the user; the hourglass is for the lookup.
    QVERIFY(!boxes.shown()[0].hourglass);
    QVERIFY(!platform::HourglassShown());
}

void tst_frmChemProp::readOnlyDatabaseIsToldOnceAndListed_data()
{
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("reason");
    // Each row carries the reason the prompt must give: the file's own read-only message or the
    // folder's.
    QTest::newRow("read-only file") << false << QString::fromStdString(Msg().MsgDbReadOnly);
    QTest::newRow("read-only folder") << true << QString::fromStdString(Msg().MsgDbFolderReadOnly);
}

void tst_frmChemProp::readOnlyDatabaseIsToldOnceAndListed()
{
    QFETCH(bool, folder);
    QFETCH(QString, reason);
    ProgramFolder program;
    QString cannot;
    // Where makeReadOnly cannot bind this user, the row is skipped with the reason rather than
    // failed.
    if (!program.makeReadOnly(folder, &cannot))
        TROPHNET_SKIP(QStringLiteral("cannot make the database read-only for this user: ") + cannot);
    StepHostStub host(kOpenSteps);
    platform::ScriptedMessages& boxes = user_.boxes();
    boxes.expect(Msg().TitleDbReadOnly, platform::MsgOK);
    auto d = OpenChem(host);
    QVERIFY(user_.settled());
    QCOMPARE(boxes.shown().size(), size_t(1));
    const QString prompt = QString::fromStdString(boxes.shown().at(0).prompt);
    // Only the third slot of the reason is filled, with the Data folder's path. The prompt must
    // contain that text as well as the file path.
    const QString named = QString::fromStdString(
        FillPrompt(reason.toStdString(), {"", "", QFileInfo(program.db()).absolutePath().toStdString()}));
    QVERIFY2(prompt.contains(program.db()), qPrintable(prompt));
    QVERIFY2(prompt.contains(named), qPrintable(prompt));

    // The stored items stay usable, and the lookups say nothing more.
    QStringList listed;
    for (int i = 0; i < d->cmbChemName->count(); ++i)
        listed << d->cmbChemName->itemText(i);
    // A read-only file still lists the three seed names and opens on the first of them.
    QCOMPARE(listed, Names(kSeedChem));
    QCOMPARE(d->nameText(), QStringLiteral("Hexachlorobenzene"));
    QCOMPARE(Values(d.get()), (QStringList{"284.8", "131", "5.5"}));
    Type(d.get(), "cmbChemName", QStringLiteral("pyrene"));
    QCOMPARE(Values(d.get()), (QStringList{"202.3", "0.92", "5.18"}));
    QVERIFY(user_.settled());

    // A write is still refused with its own warning.
    Type(d.get(), "cmbChemName", QStringLiteral("Benzene"));
    SetValues(d.get(), "78.11", "557", "2.13");
    SaveRefusedAtConfirmation(d.get(), boxes, user_.windows());
    // QVERIFY and QCOMPARE inside the handler return only from the handler, so a failure there is
    // caught here before more is checked.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(boxes.shown().size(), size_t(2));
    // The second box is the refused write, and it gives the same reason.
    const QString refused = QString::fromStdString(boxes.shown().at(1).prompt);
    QVERIFY2(refused.contains(named), qPrintable(refused));
    QCOMPARE(program.rows(true), kSeedChem);
}

void tst_frmChemProp::emptyTableOpensAndLastDeleteLeavesItEmpty()
{
    ProgramFolder folder;
    // Only Pyrene is left, so it is both the first and the last record.
    QVERIFY(ExecSql(folder.db(), QStringLiteral("DELETE FROM Chem WHERE ChemName <> 'Pyrene'")));
    StepHostStub host(kOpenSteps);
    platform::ScriptedMessages& boxes = user_.boxes();
    platform::ModalScript& windows = user_.windows();
    auto d = OpenChem(host);
    QCOMPARE(d->nameText(), QStringLiteral("Pyrene"));
    windows.expect("frmConfirmChem", [](QDialog* c) { Click(c, "cmdOK"); });
    Click(d.get(), "cmdDelete");
    QVERIFY(folder.rows(true).empty());
    QCOMPARE(d->cmbChemName->count(), 0);
    QCOMPARE(d->nameText(), QString());
    // Once the last record is deleted the first-record name is empty, so nothing remains to
    // restore.
    QCOMPARE(TheState().Edit.FirstRecordName, std::string());

    // Opened afresh on the empty table: no record to show, no warning.
    auto again = OpenChem(host);
    QCOMPARE(again->nameText(), QString());
    QCOMPARE(Values(again.get()), (QStringList{"", "", ""}));
    boxes.expect(Msg().TitleIncomplete, platform::MsgOK);
    // With nothing filled in, OK gets only the incomplete box.
    Click(again.get(), "cmdOK");
}

void tst_frmChemProp::failedWriteLeavesDatabaseAndDialog()
{
    ProgramFolder folder;
    StepHostStub host(kOpenSteps);
    auto d = OpenChemOn(host, QStringLiteral("Benzene"));
    SetValues(d.get(), "78.11", "557", "2.13");

    // Another program holds the write lock.
    sqlite3* other = nullptr;
    QCOMPARE(sqlite3_open(folder.db().toUtf8().constData(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock in the other connection, so the dialog's write fails
    // after the 100 ms busy wait.
    QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    platform::ScriptedMessages& boxes = user_.boxes();
    platform::ModalScript& windows = user_.windows();
    windows.expect("frmConfirmChem", [&boxes](QDialog* c) {
        boxes.expect(Msg().TitleDbWriteFailed, platform::MsgOK);
        Click(c, "cmdOK");
        // No refill and no close after a failed write.
        QVERIFY(c->isVisible());
        Click(c, "cmdCancel");
    });
    Click(d.get(), "cmdSave");
    // The lock is released before the file is read back and before the folder is removed.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    QCOMPARE(folder.rows(true), kSeedChem);
    // The failed write leaves the list, the name and the typed values as they were.
    QCOMPARE(d->cmbChemName->count(), 3);
    QCOMPARE(d->nameText(), QStringLiteral("Benzene"));
    QCOMPARE(Values(d.get()), (QStringList{"78.11", "557", "2.13"}));
}

void tst_frmChemProp::conflictWhileLockedWritesNothing_data()
{
    QTest::addColumn<bool>("rename");
    QTest::newRow("rename: the new name cannot be looked up") << true;
    QTest::newRow("change: the record cannot be found") << false;
}

void tst_frmChemProp::conflictWhileLockedWritesNothing()
{
    QFETCH(bool, rename);
    ProgramFolder folder;
    // The file's bytes before anything is done. After the test the file must match them exactly.
    const QByteArray before = FileBytes(folder.db());
    StepHostStub host(kOpenSteps);
    auto d = OpenChemOn(host, QStringLiteral("Pyrene"));
    Type(d.get(), "txtChemProp2", QStringLiteral("200"));
    platform::ScriptedMessages& boxes = user_.boxes();
    platform::ModalScript& windows = user_.windows();
    // The other program takes the file while the name-conflict dialog is open.
    std::unique_ptr<heldlock::HeldLock> lock;
    const std::string notChanged = FillPrompt(Msg().MsgDbWriteFailed, {folder.db().toStdString(), Msg().MsgDbLocked});
    windows.expect("frmDBMessChem", [&](QDialog* m) {
        // The lock is taken only once the name-conflict dialog is open, so the dialog's earlier
        // reads succeed and only what follows meets the lock.
        lock = std::make_unique<heldlock::HeldLock>(folder.db());
        // QFAIL inside the handler ends only the handler. The checks after the Save click still
        // run.
        if (!lock->held())
            QFAIL(qPrintable(lock->why()));
        if (rename) {
            Type(m, "txtNewNm", QStringLiteral("Pyrene 2"));
        } else {
            // Change row: the stored Pyrene is the target, so the failure comes at the
            // confirmation's OK, which stays open and is cancelled.
            Child<QAbstractButton>(m, "optSave(0)")->click();
            windows.expect("frmConfirmChem", [&](QDialog* c) {
                boxes.expect(Msg().TitleDbWriteFailed, notChanged, platform::MsgOK);
                Click(c, "cmdOK");
                QVERIFY(c->isVisible());
                Click(c, "cmdCancel");
            });
        }
        if (rename)
            boxes.expect(Msg().TitleDbWriteFailed, notChanged, platform::MsgOK);
        Click(m, "cmdOK");
        // If the name-conflict dialog is still open after the failure it is cancelled, so the Save
        // click returns.
        if (m->isVisible())
            Click(m, "cmdCancel");
    });
    Click(d.get(), "cmdSave");
    // The lock exists only if the handler ran, so this also shows the name-conflict dialog
    // appeared.
    QVERIFY(lock);
    lock->release();
    QCOMPARE(FileBytes(folder.db()), before);
}

void tst_frmChemProp::addIntoReadOnlyFolderNamesFolder()
{
    // Permissions bind an ordinary user only.
    TROPHNET_RUN_AS_ORDINARY_USER_OR_FAIL();
    ProgramFolder program;
    QVERIFY(program.ok());
    // Only the Data folder loses its write permission; the file itself keeps it.
    QVERIFY(program.makeReadOnly(true));
    // The file itself can be written; its folder takes no journal.
    QVERIFY(QFile(program.db()).open(QIODevice::WriteOnly | QIODevice::Append));
    const QString dataFolder = QFileInfo(program.db()).absolutePath();
    // The folder reason with the folder's path filled into the third slot.
    const QString folderReason =
        QString::fromStdString(FillPrompt(Msg().MsgDbFolderReadOnly, {"", "", dataFolder.toStdString()}));
    StepHostStub host(kOpenSteps);
    platform::ScriptedMessages& boxes = user_.boxes();
    boxes.expect(Msg().TitleDbReadOnly, platform::MsgOK);
    auto d = OpenChemOn(host, QStringLiteral("Benzene"));
    SetValues(d.get(), "78.11", "557", "2.13");
    SaveRefusedAtConfirmation(d.get(), boxes, user_.windows());
    if (QTest::currentTestFailed())
        return;
    for (const platform::ScriptedMessages::Shown& b : boxes.shown()) {
        const QString prompt = QString::fromStdString(b.prompt);
        QVERIFY2(prompt.contains(folderReason), qPrintable(prompt));
        // Not blamed on the file.
        QVERIFY2(!prompt.contains(QStringLiteral(": ") + QString::fromStdString(Msg().MsgDbReadOnly)),
                 qPrintable(prompt));
    }
    QCOMPARE(program.rows(true), kSeedChem);
}

void tst_frmChemProp::deleteOfVanishedRecordIsReported()
{
    ProgramFolder folder;
    StepHostStub host(kOpenSteps);
    auto d = OpenChemOn(host, QStringLiteral("Pyrene"));
    platform::ScriptedMessages& boxes = user_.boxes();
    platform::ModalScript& windows = user_.windows();
    const QString db = folder.db();
    windows.expect("frmConfirmChem", [&boxes, db](QDialog* c) {
        // The record is deleted by another connection while the confirmation is open, so the
        // dialog's delete finds nothing to remove.
        QVERIFY(ExecSql(db, QStringLiteral("DELETE FROM Chem WHERE ChemName = 'Pyrene'")));
        boxes.expect(Msg().TitleDbRemovedMeanwhile,
                     FillPrompt(Msg().MsgDbRemovedMeanwhile, {db.toStdString(), "chemical", "Pyrene"}), platform::MsgOK);
        Click(c, "cmdOK");
    });
    // Delete decides again: the chemical is no longer stored.
    windows.expect("frmConfirmChem", [](QDialog* c) {
        QCOMPARE(TheState().Edit.DbOperation, trophnet::DbDiscard);
        Click(c, "cmdCancel");
    });
    Click(d.get(), "cmdDelete");
    // Pyrene is gone because of the other connection's delete. The dialog's second confirmation
    // was cancelled, and the other two records remain.
    QCOMPARE(folder.rows(true), (std::vector<Row>{kSeedChem[0], kSeedChem[1]}));
}

// QTEST_MAIN supplies main, creating the application object the dialogs need, and runs the private
// slots in the order they are declared.
QTEST_MAIN(tst_frmChemProp)
#include "tst_frmchemprop.moc"
