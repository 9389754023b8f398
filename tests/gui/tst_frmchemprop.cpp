// The chemical dialog with its new-chemical, confirmation and name-conflict
// dialogs, driven headless against a temporary database.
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

const trophnet::MessageTable& Msg() { return TheState().Msg; }

std::unique_ptr<frmChemProp> OpenChem(FakeHost& host)
{
    auto d = std::make_unique<frmChemProp>(host, nullptr);
    d->load();
    d->show();
    return d;
}

// Opened with a name typed into the name box.
std::unique_ptr<frmChemProp> OpenChemOn(FakeHost& host, const QString& name)
{
    auto d = OpenChem(host);
    Type(d.get(), "cmbChemName", name);
    return d;
}

void SetValues(QWidget* d, const QString& m, const QString& h, const QString& k)
{
    Type(d, "txtChemProp2", m);
    Type(d, "txtChemProp3", h);
    Type(d, "txtChemProp4", k);
}

QStringList Values(QWidget* d)
{
    return {Text(d, "txtChemProp2"), Text(d, "txtChemProp3"), Text(d, "txtChemProp4")};
}

// Save, then OK in the confirmation dialog, which the database refuses:
// the dialog stays open after the warning and is cancelled.
void SaveRefusedAtConfirmation(QWidget* d, platform::ScriptedMessages& boxes)
{
    platform::ModalScript windows;
    windows.expect("frmConfirmChem", [&boxes](QDialog* c) {
        boxes.expect(Msg().TitleDbWriteFailed, platform::MsgOK);
        Click(c, "cmdOK");
        QVERIFY(c->isVisible());
        Click(c, "cmdCancel");
    });
    Click(d, "cmdSave");
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
}

const std::vector<Row> kSeedChem = {
    {QStringLiteral("Hexachlorobenzene"), {284.8, 131, 5.5}},
    {QStringLiteral("Naphthalene"), {128.2, 43, 3.37}},
    {QStringLiteral("Pyrene"), {202.3, 0.92, 5.18}},
};

// The confirmation dialog's OK, checking what it says first.
platform::ModalScript::Handler ConfirmWith(const QString& title, const QString& okCaption,
                                           const QString& name, QString* firstLine = nullptr)
{
    return [=](QDialog* d) {
        QCOMPARE(Text(d, "lblTitle"), title);
        QCOMPARE(Child<QAbstractButton>(d, "cmdOK")->text(), okCaption);
        QCOMPARE(Text(d, "lblChemProp1"), name);
        if (firstLine)
            *firstLine = Text(d, "Label7");
        Grab(d, QStringLiteral("frmConfirmChem-") + title);
        Click(d, "cmdOK");
    };
}

}  // namespace

class tst_frmChemProp : public QObject {
    Q_OBJECT
private slots:
    void loadBeforeStepShowsFirstStoredChemical();
    void loadAfterStepShowsStateChemical();
    void nameBoxLookupIgnoresCaseAndKeepsUnknownValues();
    void nameBoxAddsNothingOnEnter();
    void enterOnFocusedButtonPressesIt();
    void leavingNameBoxKeepsShownValues();

    void okAsksAccordingToLibrary_data();
    void okAsksAccordingToLibrary();

    void saveAddsNewChemical();
    void saveOfStoredSameChemicalOnlyWarns();
    void namesShowAsTyped();
    void saveChangesStoredChemical();
    void saveRenameNeedsNewName();
    void saveRenameToStoredNameAddsSecondRecord();
    void saveRenameCancelledAtConfirmationStoresNothing();

    void confirmationTexts_data();
    void confirmationTexts();
    void deleteStoredChemical();
    void deleteEditedChemicalRevertsAfterQuestion();
    void deleteUnstoredChemicalDiscards_data();
    void deleteUnstoredChemicalDiscards();
    void deleteDoesNothingAfterRejectedCheck();
    void deleteKeepsUncheckedValuesOutOfSimulation_data();
    void deleteKeepsUncheckedValuesOutOfSimulation();

    void validation_data();
    void validation();
    void rejectedFieldColourComesBackOnTyping();

    void newChemicalArrivesInEditor();
    void newChemicalKeepsTypedNameOfStoredChemical();
    void newChemicalAfterQuestionCancelOpensNothing();

    void unusableDatabaseStillCompletesStep_data();
    void unusableDatabaseStillCompletesStep();
    void databaseWarningShowsNormalPointer_data();
    void databaseWarningShowsNormalPointer();
    void readOnlyDatabaseIsToldOnceAndListed_data();
    void readOnlyDatabaseIsToldOnceAndListed();
    void emptyTableOpensAndLastDeleteLeavesItEmpty();
    void failedWriteLeavesDatabaseAndDialog();
    void lockedDatabaseKeepsTypingFreeAndSaysInUse();
    void conflictWhileLockedWritesNothing_data();
    void conflictWhileLockedWritesNothing();
    void addIntoReadOnlyFolderNamesFolder();
    void deleteOfVanishedRecordIsReported();
    void storedValueThatIsNoNumberIsToldAndNotUsed();

    void pictures();
};

void tst_frmChemProp::loadBeforeStepShowsFirstStoredChemical()
{
    ProgramFolder folder;
    QVERIFY(folder.ok());
    FakeHost host;
    platform::ScriptedMessages boxes;
    auto d = OpenChem(host);
    QCOMPARE(d->cmbChemName->count(), 3);
    QCOMPARE(d->cmbChemName->itemText(2), QStringLiteral("Pyrene"));
    QCOMPARE(d->nameText(), QStringLiteral("Hexachlorobenzene"));
    QCOMPARE(Values(d.get()), (QStringList{"284.8", "131", "5.5"}));
    QCOMPARE(d->lblTitle->text(), QStringLiteral("Chemical Properties"));
    QCOMPARE(d->Label8->text(), QStringLiteral("Pa m\u00B3/mol"));
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
}

void tst_frmChemProp::loadAfterStepShowsStateChemical()
{
    ProgramFolder folder;
    FakeHost host;
    platform::ScriptedMessages boxes;
    // A stored name with other values: the state's values win.
    TheState().Chem = {"Naphthalene", 123456789.0f, 0.1f, 4.2f};
    TheState().Flow.ChemPropDone = trophnet::kTrue;
    auto d = OpenChem(host);
    QCOMPARE(d->nameText(), QStringLiteral("Naphthalene"));
    QCOMPARE(Values(d.get()), (QStringList{"1.234568E+08", "0.1", "4.2"}));
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
}

void tst_frmChemProp::nameBoxLookupIgnoresCaseAndKeepsUnknownValues()
{
    ProgramFolder folder;
    FakeHost host;
    auto d = OpenChem(host);
    QVERIFY(d->cmbChemName->completer() == nullptr);
    Type(d.get(), "cmbChemName", QStringLiteral("pyRENE"));
    QCOMPARE(Values(d.get()), (QStringList{"202.3", "0.92", "5.18"}));
    Type(d.get(), "cmbChemName", QStringLiteral("pyrene "));  // blanks count
    QCOMPARE(Values(d.get()), (QStringList{"202.3", "0.92", "5.18"}));
    Type(d.get(), "cmbChemName", QStringLiteral("naphthalene"));
    QCOMPARE(Values(d.get()), (QStringList{"128.2", "43", "3.37"}));
    // Picking from the list shows that record.
    d->cmbChemName->setCurrentIndex(0);
    emit d->cmbChemName->activated(0);
    QCOMPARE(d->nameText(), QStringLiteral("Hexachlorobenzene"));
    QCOMPARE(Values(d.get()), (QStringList{"284.8", "131", "5.5"}));
}

void tst_frmChemProp::nameBoxAddsNothingOnEnter()
{
    ProgramFolder folder;
    FakeHost host;
    auto d = OpenChem(host);
    QCOMPARE(d->cmbChemName->insertPolicy(), QComboBox::NoInsert);
    platform::ScriptedMessages boxes;
    // Enter is the dialog's OK; the question for a name not stored comes up.
    boxes.expect(Msg().TitleChemNotInDb, platform::MsgCancel);
    d->cmbChemName->setFocus();
    Type(d.get(), "cmbChemName", QStringLiteral("Benzene"));
    QTest::keyClick(d->cmbChemName->lineEdit(), Qt::Key_Return);
    QCOMPARE(d->cmbChemName->count(), 3);
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
}

void tst_frmChemProp::enterOnFocusedButtonPressesIt()
{
    ProgramFolder folder;
    FakeHost host;
    auto d = OpenChem(host);
    d->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(d.get()));
    platform::ScriptedMessages boxes;
    // Enter goes to the button that has the focus: Save of the stored,
    // unchanged first chemical only warns, Cancel closes without a step.
    boxes.expect(Msg().TitleCannotSaveChem, Msg().MsgChemExists, platform::MsgOK);
    d->cmdSave->setFocus();
    QTest::keyClick(d->cmdSave, Qt::Key_Return);
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QVERIFY(d->isVisible());
    d->cmdCancel->setFocus();
    QTest::keyClick(d->cmdCancel, Qt::Key_Return);
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QVERIFY(!d->isVisible());
    QCOMPARE(TheState().Flow.ChemPropDone, trophnet::kFalse);
    QVERIFY(host.calls.isEmpty());
}

void tst_frmChemProp::leavingNameBoxKeepsShownValues()
{
    ProgramFolder folder;
    FakeHost host;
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
    platform::ScriptedMessages boxes;
    boxes.expect(Msg().TitleChemNotSaved, Msg().MsgCurChemDiffers, platform::MsgCancel);
    QTest::keyClick(d->cmbChemName->lineEdit(), Qt::Key_Return);
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QCOMPARE(Values(d.get()), shown);
    QCOMPARE(TheState().Chem.MolMass, 130.0f);
}

void tst_frmChemProp::okAsksAccordingToLibrary_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("molMass");
    QTest::addColumn<QString>("question");  // "" none, "differs", "notStored"
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");

    QTest::newRow("stored, same values") << "Naphthalene" << "" << "" << 0 << true;
    QTest::newRow("stored in other case, same values") << "NAPHTHALENE" << "" << "" << 0 << true;
    QTest::newRow("stored, other values, OK") << "Naphthalene" << "130" << "differs" << 1 << true;
    QTest::newRow("stored, other values, Cancel") << "Naphthalene" << "130" << "differs" << 2 << false;
    QTest::newRow("not stored, OK") << "Benzene" << "78.11" << "notStored" << 1 << true;
    QTest::newRow("not stored, Cancel") << "Benzene" << "78.11" << "notStored" << 2 << false;
}

void tst_frmChemProp::okAsksAccordingToLibrary()
{
    QFETCH(QString, name);
    QFETCH(QString, molMass);
    QFETCH(QString, question);
    QFETCH(int, answer);
    QFETCH(bool, closes);

    ProgramFolder folder;
    FakeHost host;
    auto d = OpenChemOn(host, name);
    if (!molMass.isEmpty())
        Type(d.get(), "txtChemProp2", molMass);
    const QStringList shown = Values(d.get());

    platform::ScriptedMessages boxes;
    if (question == QLatin1String("differs"))
        boxes.expect(Msg().TitleChemNotSaved, Msg().MsgCurChemDiffers, answer);
    else if (question == QLatin1String("notStored"))
        boxes.expect(Msg().TitleChemNotInDb, Msg().MsgChemNotInDb, answer);
    Click(d.get(), "cmdOK");
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));

    // The chemical and the flag are written whatever the answer.
    QCOMPARE(TheState().Flow.ChemPropDone, trophnet::kTrue);
    QCOMPARE(QString::fromStdString(TheState().Chem.ChemName), name);
    QCOMPARE(trophnet::NumberText(TheState().Chem.MolMass), shown[0].toStdString());
    QCOMPARE(d->isVisible(), !closes);
    const QStringList mainWindow = closes ? QStringList{"enable3", "mark2", "focus3"} : QStringList{};
    QCOMPARE(host.calls, mainWindow);
    QCOMPARE(folder.rows(true), kSeedChem);
}

void tst_frmChemProp::saveAddsNewChemical()
{
    ProgramFolder folder;
    FakeHost host;
    auto d = OpenChemOn(host, QStringLiteral("O'Brien; DROP TABLE Chem"));
    SetValues(d.get(), "78.11", "557", "2.13");
    platform::ScriptedMessages boxes;
    platform::ModalScript windows;
    QString firstLine;
    windows.expect("frmConfirmChem", ConfirmWith("Add Chemical", "&Add", "O'Brien; DROP TABLE Chem", &firstLine));
    Click(d.get(), "cmdSave");
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QCOMPARE(firstLine, QStringLiteral("The following addition will be made to your chemical database\n"));

    std::vector<Row> expected = kSeedChem;
    expected.push_back({"O'Brien; DROP TABLE Chem", {78.11, 557, 2.13}});
    QCOMPARE(folder.rows(true), expected);
    QCOMPARE(TheState().Edit.DbOperation, trophnet::DbAdd);
    QCOMPARE(TheState().Flow.ChemPropDone, trophnet::kFalse);
    QCOMPARE(d->cmbChemName->count(), 4);
    QCOMPARE(d->cmbChemName->itemText(3), QStringLiteral("O'Brien; DROP TABLE Chem"));
    QCOMPARE(d->nameText(), QStringLiteral("O'Brien; DROP TABLE Chem"));
    QCOMPARE(Values(d.get()), (QStringList{"78.11", "557", "2.13"}));
    QVERIFY(d->isVisible());
}

void tst_frmChemProp::namesShowAsTyped()
{
    ProgramFolder folder;
    QVERIFY(ExecSql(folder.db(), QStringLiteral("INSERT INTO Chem VALUES ('<b>PCB</b>', 1, 2, 3, NULL);")));
    FakeHost host;
    auto d = OpenChemOn(host, QStringLiteral("<b>PCB</b>"));
    Type(d.get(), "txtChemProp2", QStringLiteral("5"));
    platform::ModalScript windows;
    // A name that looks like markup is shown as its characters.
    windows.expect("frmDBMessChem", [](QDialog* m) {
        auto* label = Child<QLabel>(m, "lblOptSave");
        QCOMPARE(label->text(), QStringLiteral("<b>PCB</b> in the database."));
        QCOMPARE(label->textFormat(), Qt::PlainText);
        Child<QAbstractButton>(m, "optSave(0)")->click();
        Click(m, "cmdOK");
    });
    windows.expect("frmConfirmChem", [](QDialog* c) {
        QCOMPARE(Child<QLabel>(c, "lblChemProp1")->textFormat(), Qt::PlainText);
        Click(c, "cmdCancel");
    });
    Click(d.get(), "cmdSave");
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
}

void tst_frmChemProp::saveOfStoredSameChemicalOnlyWarns()
{
    ProgramFolder folder;
    FakeHost host;
    auto d = OpenChemOn(host, QStringLiteral("pyrene"));
    platform::ScriptedMessages boxes;
    boxes.expect(Msg().TitleCannotSaveChem, Msg().MsgChemExists, platform::MsgOK);
    Click(d.get(), "cmdSave");
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QCOMPARE(folder.rows(true), kSeedChem);
    // The dialog's chemical became the simulation's.
    QCOMPARE(TheState().Chem.ChemName, std::string("pyrene"));
    QCOMPARE(TheState().Chem.MolMass, 202.3f);
}

void tst_frmChemProp::saveChangesStoredChemical()
{
    ProgramFolder folder;
    FakeHost host;
    auto d = OpenChemOn(host, QStringLiteral("pyrene"));
    Type(d.get(), "txtChemProp2", QStringLiteral("0.3333333333"));
    platform::ScriptedMessages boxes;
    platform::ModalScript windows;
    windows.expect("frmDBMessChem", [](QDialog* m) {
        QCOMPARE(Text(m, "lblOptSave"), QStringLiteral("pyrene in the database."));
        QCOMPARE(Text(m, "Label2"),
                 QStringLiteral("The Chemical you have selected to save is in the\n"
                                "Chemical Database, however one or more of the \n"
                                "Chemical properties differ from those in the Database."));
        QCOMPARE(Child<QAbstractButton>(m, "optSave(0)")->text(), QStringLiteral("CHANGE the properties of "));
        QVERIFY(Child<QAbstractButton>(m, "optSave(1)")->isChecked());
        Child<QAbstractButton>(m, "optSave(0)")->click();
        Click(m, "cmdOK");
        QVERIFY(!m->isVisible());
    });
    windows.expect("frmConfirmChem", [](QDialog* c) {
        QCOMPARE(Text(c, "lblChemProp2"), QStringLiteral("0.3333333"));
        ConfirmWith("Change Chemical", "C&hange", "pyrene")(c);
    });
    Click(d.get(), "cmdSave");
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    std::vector<Row> expected = kSeedChem;
    // The name is rewritten in the typed case; the value is the label's text.
    expected[2] = {"pyrene", {0.3333333, 0.92, 5.18}};
    QCOMPARE(folder.rows(true), expected);
    QCOMPARE(TheState().Edit.DbOperation, trophnet::DbChange);
    QCOMPARE(d->nameText(), QStringLiteral("pyrene"));
    QCOMPARE(Values(d.get()), (QStringList{"0.3333333", "0.92", "5.18"}));
}

void tst_frmChemProp::saveRenameNeedsNewName()
{
    ProgramFolder folder;
    FakeHost host;
    auto d = OpenChemOn(host, QStringLiteral("Pyrene"));
    Type(d.get(), "txtChemProp4", QStringLiteral("5.2"));
    platform::ScriptedMessages boxes;
    platform::ModalScript windows;
    windows.expect("frmDBMessChem", [&boxes](QDialog* m) {
        boxes.expect(Msg().TitleIncomplete, Msg().MsgIncomplete, platform::MsgOK);
        Click(m, "cmdOK");
        QVERIFY(m->isVisible());
        QLineEdit* box = Child<QLineEdit>(m, "txtNewNm");
        QVERIFY(platform::FieldHighlighted(box));
        QCOMPARE(TheState().Edit.DbOperation, trophnet::DbAdd);
        Type(m, "txtNewNm", QStringLiteral("Pyrene (new value)"));
        QVERIFY(!platform::FieldHighlighted(box));
        Click(m, "cmdOK");
    });
    windows.expect("frmConfirmChem", ConfirmWith("Add Chemical", "&Add", "Pyrene (new value)"));
    Click(d.get(), "cmdSave");
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    std::vector<Row> expected = kSeedChem;
    expected.push_back({"Pyrene (new value)", {202.3, 0.92, 5.2}});
    QCOMPARE(folder.rows(true), expected);
    QCOMPARE(TheState().Chem.ChemName, std::string("Pyrene (new value)"));
    QCOMPARE(d->nameText(), QStringLiteral("Pyrene (new value)"));
}

void tst_frmChemProp::saveRenameToStoredNameAddsSecondRecord()
{
    ProgramFolder folder;
    FakeHost host;
    auto d = OpenChemOn(host, QStringLiteral("Pyrene"));
    Type(d.get(), "txtChemProp2", QStringLiteral("200"));
    platform::ScriptedMessages boxes;
    platform::ModalScript windows;
    windows.expect("frmDBMessChem", [&boxes](QDialog* m) {
        Type(m, "txtNewNm", QStringLiteral("NAPHTHALENE"));
        // Declining the question keeps the dialog open on the new name.
        boxes.expect(Msg().TitleNewValues, Msg().MsgCurChemDiffers, platform::MsgCancel);
        Click(m, "cmdOK");
        QVERIFY(m->isVisible());
        QVERIFY(platform::FieldHighlighted(Child<QLineEdit>(m, "txtNewNm")));
        boxes.expect(Msg().TitleNewValues, Msg().MsgCurChemDiffers, platform::MsgOK);
        Click(m, "cmdOK");
    });
    windows.expect("frmConfirmChem", ConfirmWith("Add Chemical", "&Add", "NAPHTHALENE"));
    Click(d.get(), "cmdSave");
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    std::vector<Row> expected = kSeedChem;
    expected.push_back({"NAPHTHALENE", {200, 0.92, 5.18}});
    QCOMPARE(folder.rows(true), expected);
    QCOMPARE(d->cmbChemName->count(), 4);
    // Lookups resolve to the first record of the name.
    QCOMPARE(d->nameText(), QStringLiteral("NAPHTHALENE"));
    QCOMPARE(Values(d.get()), (QStringList{"128.2", "43", "3.37"}));
}

void tst_frmChemProp::saveRenameCancelledAtConfirmationStoresNothing()
{
    ProgramFolder folder;
    FakeHost host;
    auto d = OpenChemOn(host, QStringLiteral("Pyrene"));
    Type(d.get(), "txtChemProp2", QStringLiteral("200"));
    platform::ScriptedMessages boxes;
    platform::ModalScript windows;
    windows.expect("frmDBMessChem", [](QDialog* m) {
        Type(m, "txtNewNm", QStringLiteral("Pyrene B"));
        Click(m, "cmdOK");
        QVERIFY(!m->isVisible());
    });
    windows.expect("frmConfirmChem", [](QDialog* c) { Click(c, "cmdCancel"); });
    Click(d.get(), "cmdSave");
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QCOMPARE(folder.rows(true), kSeedChem);
    QCOMPARE(TheState().Chem.ChemName, std::string("Pyrene B"));
    QCOMPARE(d->nameText(), QStringLiteral("Pyrene"));
    QCOMPARE(d->cmbChemName->count(), 3);

    // Escape is Cancel: the dialog closes and writes nothing.
    QTest::keyClick(d.get(), Qt::Key_Escape);
    QVERIFY(!d->isVisible());
    QCOMPARE(TheState().Flow.ChemPropDone, trophnet::kFalse);
    QVERIFY(host.calls.isEmpty());
}

void tst_frmChemProp::confirmationTexts_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("ok");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("add") << int(trophnet::DbAdd) << "Add Chemical" << "&Add"
                         << "The following addition will be made to your chemical database\n"
                         << "Please check your entries then select \"Add\" to continue of \"Cancel\".\n";
    QTest::newRow("delete") << int(trophnet::DbDelete) << "Delete Chemical" << "&Delete"
                            << "The Following Deletion will be made from you chemical database\n"
                            << "Please check your entries and then select \"Delete\" to continue or \"Cancel\".\n";
    QTest::newRow("change") << int(trophnet::DbChange) << "Change Chemical" << "C&hange"
                            << "The following change will be made to your chemical database\n"
                            << "Please check your entries and then select \"Change\" to continue or \"Cancel\".\n";
    for (int op : {trophnet::DbRevert, trophnet::DbDiscard})
        QTest::newRow(op == trophnet::DbRevert ? "revert" : "discard")
            << op << "Delete Chemical" << "&Delete"
            << "The following deletion will be made from the current simulation\n"
            << "Please check your entries and then select \"Delete\" to continue or \"Cancel\".\n";
}

void tst_frmChemProp::confirmationTexts()
{
    QFETCH(int, op);
    QFETCH(QString, title);
    QFETCH(QString, ok);
    QFETCH(QString, first);
    QFETCH(QString, second);
    ProgramFolder folder;
    FakeHost host;
    auto d = OpenChem(host);
    TheState().Chem = {"O'Brien; DROP TABLE Chem", 1.0f / 3.0f, 1E-08f, -2.5f};
    TheState().Edit.DbOperation = op;
    std::unique_ptr<platform::VbDialog> c = d->makeConfirm();
    c->load();
    QCOMPARE(Text(c.get(), "lblTitle"), title);
    QCOMPARE(Child<QAbstractButton>(c.get(), "cmdOK")->text(), ok);
    QCOMPARE(Text(c.get(), "Label7"), first);
    QCOMPARE(Text(c.get(), "Label8"), second);
    QCOMPARE(Text(c.get(), "lblChemProp1"), QStringLiteral("O'Brien; DROP TABLE Chem"));
    QCOMPARE(Text(c.get(), "lblChemProp2"), QStringLiteral("0.3333333"));
    QCOMPARE(Text(c.get(), "lblChemProp3"), QStringLiteral("1E-08"));
    QCOMPARE(Text(c.get(), "lblChemProp4"), QStringLiteral("-2.5"));
    QCOMPARE(Text(c.get(), "Label3(1)"), QStringLiteral("Pa m\u00B3/mol"));
    QVERIFY(!Child<QLabel>(c.get(), "Image1")->pixmap().isNull());
}

void tst_frmChemProp::deleteStoredChemical()
{
    ProgramFolder folder;
    FakeHost host;
    auto d = OpenChemOn(host, QStringLiteral("naphthalene"));
    platform::ScriptedMessages boxes;
    platform::ModalScript windows;
    QString firstLine;
    windows.expect("frmConfirmChem", ConfirmWith("Delete Chemical", "&Delete", "naphthalene", &firstLine));
    Click(d.get(), "cmdDelete");
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QCOMPARE(firstLine, QStringLiteral("The Following Deletion will be made from you chemical database\n"));
    QCOMPARE(folder.rows(true), (std::vector<Row>{kSeedChem[0], kSeedChem[2]}));
    QCOMPARE(TheState().Edit.DbOperation, trophnet::DbDelete);
    QCOMPARE(d->cmbChemName->count(), 2);
    QCOMPARE(d->nameText(), QStringLiteral("Hexachlorobenzene"));
    QCOMPARE(Values(d.get()), (QStringList{"284.8", "131", "5.5"}));
}

void tst_frmChemProp::deleteEditedChemicalRevertsAfterQuestion()
{
    ProgramFolder folder;
    FakeHost host;
    auto d = OpenChemOn(host, QStringLiteral("Pyrene"));
    Type(d.get(), "txtChemProp3", QStringLiteral("999"));
    platform::ScriptedMessages boxes;
    platform::ModalScript windows;
    windows.expect("frmConfirmChem", [&boxes](QDialog* c) {
        QCOMPARE(Text(c, "lblTitle"), QStringLiteral("Delete Chemical"));
        QCOMPARE(Text(c, "Label7"), QStringLiteral("The following deletion will be made from the current simulation\n"));
        QCOMPARE(Text(c, "lblChemProp3"), QStringLiteral("999"));
        // Cancel on the question keeps the confirmation open, nothing done.
        boxes.expect(Msg().TitleRestoreOriginal, Msg().MsgRestoreOriginal, platform::MsgCancel);
        Click(c, "cmdOK");
        QVERIFY(c->isVisible());
        boxes.expect(Msg().TitleRestoreOriginal, Msg().MsgRestoreOriginal, platform::MsgOK);
        Click(c, "cmdOK");
        QVERIFY(!c->isVisible());
    });
    Click(d.get(), "cmdDelete");
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    // OK and Cancel without an icon.
    QCOMPARE(boxes.shown().back().style, platform::StyleOkCancel);
    QCOMPARE(TheState().Edit.DbOperation, trophnet::DbRevert);
    QCOMPARE(folder.rows(true), kSeedChem);
    QCOMPARE(d->nameText(), QStringLiteral("Pyrene"));
    QCOMPARE(Values(d.get()), (QStringList{"202.3", "0.92", "5.18"}));
    // The dropped edits are not the simulation's.
    QCOMPARE(TheState().Chem.HenLaw, 0.0f);
}

void tst_frmChemProp::deleteUnstoredChemicalDiscards_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("restore question OK") << int(platform::MsgOK);
    QTest::newRow("restore question Cancel, then Cancel") << int(platform::MsgCancel);
}

void tst_frmChemProp::deleteUnstoredChemicalDiscards()
{
    QFETCH(int, answer);
    ProgramFolder folder;
    FakeHost host;
    auto d = OpenChemOn(host, QStringLiteral("Benzene"));
    SetValues(d.get(), "78.11", "557", "2.13");
    platform::ScriptedMessages boxes;
    platform::ModalScript windows;
    windows.expect("frmConfirmChem", [&boxes, answer](QDialog* c) {
        boxes.expect(Msg().TitleRestoreOriginal, Msg().MsgRestoreOriginal, answer);
        Click(c, "cmdOK");
        if (c->isVisible())
            Click(c, "cmdCancel");
    });
    Click(d.get(), "cmdDelete");
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QCOMPARE(TheState().Edit.DbOperation, trophnet::DbDiscard);
    QCOMPARE(folder.rows(true), kSeedChem);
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
    QVERIFY(ExecSql(folder.db(), QStringLiteral("UPDATE Chem SET MolMass = '202.3xyz' WHERE ChemName = 'Pyrene'")));
    FakeHost host;
    auto d = OpenChem(host);
    platform::ScriptedMessages boxes;
    boxes.expect(Msg().TitleDbBadValue, platform::MsgOK);
    Type(d.get(), "cmbChemName", QStringLiteral("Pyrene"));
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    const QString prompt = QString::fromStdString(boxes.shown().front().prompt);
    for (const QString& part : {QStringLiteral("\"Pyrene\""), folder.db(), QStringLiteral("MolMass"),
                                QStringLiteral("\"202.3xyz\"")})
        QVERIFY2(prompt.contains(part), qPrintable(prompt));
    // The box shows what is stored, and OK does not take it for 202.3.
    QCOMPARE(Values(d.get()), (QStringList{"202.3xyz", "0.92", "5.18"}));
    const trophnet::ChemicalInput before = trophnet::TheState().Chem;
    boxes.expect(Msg().TitleNonNumeric, platform::MsgOK);
    Click(d.get(), "cmdOK");
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QCOMPARE(trophnet::TheState().Chem.ChemName, before.ChemName);
    QCOMPARE(trophnet::TheState().Chem.MolMass, before.MolMass);
    QCOMPARE(host.calls.contains(QStringLiteral("mark1")), false);
}

void tst_frmChemProp::deleteDoesNothingAfterRejectedCheck()
{
    ProgramFolder folder;
    FakeHost host;
    auto d = OpenChem(host);
    Type(d.get(), "txtChemProp2", QStringLiteral("abc"));
    platform::ScriptedMessages boxes;
    platform::ModalScript windows;
    boxes.expect(Msg().TitleNonNumeric, platform::MsgOK);
    Click(d.get(), "cmdOK");
    Type(d.get(), "txtChemProp2", QStringLiteral("284.8"));
    Click(d.get(), "cmdDelete");  // no window, no box
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    // Once a check passes, Delete works again.
    boxes.expect(Msg().TitleCannotSaveChem, platform::MsgOK);
    Click(d.get(), "cmdSave");
    windows.expect("frmConfirmChem", [](QDialog* c) { Click(c, "cmdCancel"); });
    Click(d.get(), "cmdDelete");
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
}

// After step 2 was done, Delete of a chemical whose values never passed a
// check: the simulation keeps its chemical and the step stays done, except
// when a stored chemical was really deleted.
void tst_frmChemProp::deleteKeepsUncheckedValuesOutOfSimulation_data() { AddDeleteRows(); }

void tst_frmChemProp::deleteKeepsUncheckedValuesOutOfSimulation()
{
    QFETCH(int, op);
    QFETCH(int, end);
    ProgramFolder folder;
    FakeHost host;
    const trophnet::ChemicalInput before{"Pyrene", 202.3f, 0.92f, 5.18f};
    TheState().Chem = before;
    TheState().Flow.ChemPropDone = trophnet::kTrue;
    auto d = OpenChem(host);
    QString shownMass = QStringLiteral("0");
    if (op == trophnet::DbDelete) {
        Type(d.get(), "cmbChemName", QStringLiteral("Naphthalene"));
        shownMass = QStringLiteral("128.2");
    } else {
        if (op == trophnet::DbDiscard)
            Type(d.get(), "cmbChemName", QStringLiteral("Benzene"));
        Type(d.get(), "txtChemProp2", QStringLiteral("abc"));
    }
    platform::ScriptedMessages boxes;
    platform::ModalScript windows;
    windows.expect("frmConfirmChem", EndDelete(boxes, op, DeleteEnd(end), "lblChemProp2", shownMass));
    Click(d.get(), "cmdDelete");
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));

    const bool deleted = op == trophnet::DbDelete && DeleteEnd(end) == DeleteEnd::Through;
    const trophnet::ChemicalInput expected =
        deleted ? trophnet::ChemicalInput{"Naphthalene", 128.2f, 43.0f, 3.37f} : before;
    const trophnet::ChemicalInput& now = TheState().Chem;
    QCOMPARE(now.ChemName, expected.ChemName);
    QCOMPARE(now.MolMass, expected.MolMass);
    QCOMPARE(now.HenLaw, expected.HenLaw);
    QCOMPARE(now.LogKow, expected.LogKow);
    QCOMPARE(TheState().Flow.ChemPropDone, trophnet::kTrue);
    const std::vector<Row> rows = deleted ? std::vector<Row>{kSeedChem[0], kSeedChem[2]} : kSeedChem;
    QCOMPARE(folder.rows(true), rows);
}

void tst_frmChemProp::validation_data()
{
    trophnet::InitGlobals();
    const trophnet::MessageTable m = TheState().Msg;
    const ValidationCase cases[] = {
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
    AddValidationRows(cases);
}

void tst_frmChemProp::validation()
{
    const ValidationRow row = ValidationRow::Fetch();
    RowLocale rowLocale(row.locale);
    ProgramFolder folder;
    FakeHost host;
    auto d = OpenChemOn(host, QStringLiteral("Naphthalene"));
    platform::ScriptedMessages boxes;
    row.typeAndPressOk(d.get(), boxes);
    rowLocale.restore();

    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    if (row.rejected)
        QCOMPARE(boxes.shown().back().style, platform::StyleWarn);
    row.checkField(d.get());
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(TheState().Flow.ChemPropDone, row.rejected ? trophnet::kFalse : trophnet::kTrue);
    QVERIFY(d->isVisible());
    QVERIFY(host.calls.isEmpty());
    QWidget* box = Child<QWidget>(d.get(), row.field);
    if (row.rejected)
        QVERIFY(QApplication::focusWidget() == box || box->isAncestorOf(QApplication::focusWidget()) ||
                !QApplication::focusWidget());
}

void tst_frmChemProp::rejectedFieldColourComesBackOnTyping()
{
    ProgramFolder folder;
    FakeHost host;
    auto d = OpenChemOn(host, QString());
    Type(d.get(), "txtChemProp2", QString());
    platform::ScriptedMessages boxes;
    boxes.expect(Msg().TitleIncomplete, platform::MsgOK);
    Click(d.get(), "cmdOK");
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    // Only the first failing field is reported.
    QVERIFY(platform::FieldHighlighted(d->cmbChemName));
    QVERIFY(!platform::FieldHighlighted(d->txtChemProp2));
    Type(d.get(), "cmbChemName", QStringLiteral("B"));
    QVERIFY(!platform::FieldHighlighted(d->cmbChemName));
    QCOMPARE(TheState().Edit.InputError, trophnet::kTrue);
}

void tst_frmChemProp::newChemicalArrivesInEditor()
{
    ProgramFolder folder;
    FakeHost host;
    auto d = OpenChem(host);
    platform::ScriptedMessages boxes;
    platform::ModalScript windows;
    windows.expect("frmNewChem", [&boxes](QDialog* n) {
        QCOMPARE(Text(n, "lblTitle"), QStringLiteral("New Chemical"));
        QCOMPARE(Text(n, "txtChemProp1"), QString());
        Grab(n, QStringLiteral("frmNewChem"));
        // The new dialog runs the same check on its own boxes.
        boxes.expect(Msg().TitleIncomplete, platform::MsgOK);
        Click(n, "cmdOK");
        QVERIFY(n->isVisible());
        QVERIFY(platform::FieldHighlighted(Child<QWidget>(n, "txtChemProp1")));
        Type(n, "txtChemProp1", QStringLiteral("Benzene"));
        Type(n, "txtChemProp2", QStringLiteral("123456789"));
        Type(n, "txtChemProp3", QStringLiteral("0.1"));
        Type(n, "txtChemProp4", QStringLiteral("2.13"));
        boxes.expect(Msg().TitleSaveToDb, Msg().MsgSaveChemHint, platform::MsgOK);
        Click(n, "cmdOK");
        QVERIFY(!n->isVisible());
    });
    Click(d.get(), "cmdNew");
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QCOMPARE(d->nameText(), QStringLiteral("Benzene"));
    QCOMPARE(Values(d.get()), (QStringList{"1.234568E+08", "0.1", "2.13"}));
    QCOMPARE(folder.rows(true), kSeedChem);
    QCOMPARE(TheState().Chem.ChemName, std::string());
}

void tst_frmChemProp::newChemicalKeepsTypedNameOfStoredChemical()
{
    ProgramFolder folder;
    FakeHost host;
    auto d = OpenChem(host);
    platform::ScriptedMessages boxes;
    platform::ModalScript windows;
    windows.expect("frmNewChem", [&boxes](QDialog* n) {
        Type(n, "txtChemProp1", QStringLiteral("PYRENE"));
        Type(n, "txtChemProp2", QStringLiteral("1"));
        Type(n, "txtChemProp3", QStringLiteral("2"));
        Type(n, "txtChemProp4", QStringLiteral("3"));
        boxes.expect(Msg().TitleSaveToDb, platform::MsgOK);
        Click(n, "cmdOK");
    });
    Click(d.get(), "cmdNew");
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QCOMPARE(d->nameText(), QStringLiteral("PYRENE"));
    QCOMPARE(Values(d.get()), (QStringList{"1", "2", "3"}));
    // A later Save with other values reaches the name-conflict dialog.
    windows.expect("frmDBMessChem", [](QDialog* m) { Click(m, "cmdCancel"); });
    Click(d.get(), "cmdSave");
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QCOMPARE(folder.rows(true), kSeedChem);
}

void tst_frmChemProp::newChemicalAfterQuestionCancelOpensNothing()
{
    ProgramFolder folder;
    FakeHost host;
    auto d = OpenChem(host);
    Type(d.get(), "txtChemProp2", QStringLiteral("300"));
    platform::ScriptedMessages boxes;
    platform::ModalScript windows;
    boxes.expect(Msg().TitleChemNotSaved, Msg().MsgCurChemDiffers, platform::MsgCancel);
    Click(d.get(), "cmdNew");
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QCOMPARE(Text(d.get(), "txtChemProp2"), QStringLiteral("300"));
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
        QVERIFY(QFile::remove(folder.db()));
    } else if (damage == QLatin1String("garbage")) {
        QFile f(folder.db());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(4096, 'x'));
    } else {
        QVERIFY(ExecSql(folder.db(), QStringLiteral("DROP TABLE Chem;")));
    }
    FakeHost host;
    platform::ScriptedMessages boxes;
    // One warning naming the file, however often the name box looks up.
    boxes.expect(Msg().TitleDbUnavailable, platform::MsgOK);
    auto d = OpenChem(host);
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QVERIFY(QString::fromStdString(boxes.shown().at(0).prompt).contains(folder.db()));
    QCOMPARE(d->cmbChemName->count(), 0);
    QCOMPARE(d->nameText(), QString());
    Type(d.get(), "cmbChemName", QStringLiteral("Benzene"));
    SetValues(d.get(), "78.11", "557", "2.13");
    // Whether it is stored cannot be told; OK goes on all the same.
    boxes.expect(Msg().TitleDbNotChecked, platform::MsgOK);
    Click(d.get(), "cmdOK");
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QCOMPARE(TheState().Flow.ChemPropDone, trophnet::kTrue);
    QCOMPARE(TheState().Chem.ChemName, std::string("Benzene"));
    QVERIFY(!d->isVisible());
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
    FakeHost host;
    if (atLoad)
        QVERIFY(QFile::remove(folder.db()));
    int warnings = 0;
    bool hourglassAtBox = false;
    platform::SetMessageAnswerer([&](const std::string&, int, const std::string& title) {
        warnings += title == Msg().TitleDbUnavailable;
        hourglassAtBox = hourglassAtBox || platform::HourglassShown();
        return platform::MsgOK;
    });
    auto d = OpenChem(host);
    if (!atLoad) {
        QVERIFY(QFile::remove(folder.db()));
        Type(d.get(), "cmbChemName", QStringLiteral("Benzene"));
    }
    platform::SetMessageAnswerer({});
    QCOMPARE(warnings, 1);
    // The warning waits for the user; the hourglass is for the lookup.
    QVERIFY(!hourglassAtBox);
    QVERIFY(!platform::HourglassShown());
}

void tst_frmChemProp::readOnlyDatabaseIsToldOnceAndListed_data()
{
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("reason");
    QTest::newRow("read-only file") << false << QString::fromStdString(Msg().MsgDbReadOnly);
    QTest::newRow("read-only folder") << true << QString::fromStdString(Msg().MsgDbFolderReadOnly);
}

void tst_frmChemProp::readOnlyDatabaseIsToldOnceAndListed()
{
    QFETCH(bool, folder);
    QFETCH(QString, reason);
    ProgramFolder program;
    QString cannot;
    if (!program.makeReadOnly(folder, &cannot))
        TROPHNET_SKIP(QStringLiteral("cannot make the database read-only for this user: ") + cannot);
    FakeHost host;
    platform::ScriptedMessages boxes;
    boxes.expect(Msg().TitleDbReadOnly, platform::MsgOK);
    auto d = OpenChem(host);
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QCOMPARE(boxes.shown().size(), size_t(1));
    const QString prompt = QString::fromStdString(boxes.shown().at(0).prompt);
    const QString named = QString::fromStdString(
        FillPrompt(reason.toStdString(), {"", "", QFileInfo(program.db()).absolutePath().toStdString()}));
    QVERIFY2(prompt.contains(program.db()), qPrintable(prompt));
    QVERIFY2(prompt.contains(named), qPrintable(prompt));

    // The stored items stay usable, and the lookups say nothing more.
    QStringList listed;
    for (int i = 0; i < d->cmbChemName->count(); ++i)
        listed << d->cmbChemName->itemText(i);
    QCOMPARE(listed, Names(kSeedChem));
    QCOMPARE(d->nameText(), QStringLiteral("Hexachlorobenzene"));
    QCOMPARE(Values(d.get()), (QStringList{"284.8", "131", "5.5"}));
    Type(d.get(), "cmbChemName", QStringLiteral("pyrene"));
    QCOMPARE(Values(d.get()), (QStringList{"202.3", "0.92", "5.18"}));
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));

    // A write is still refused with its own warning.
    Type(d.get(), "cmbChemName", QStringLiteral("Benzene"));
    SetValues(d.get(), "78.11", "557", "2.13");
    SaveRefusedAtConfirmation(d.get(), boxes);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QCOMPARE(boxes.shown().size(), size_t(2));
    const QString refused = QString::fromStdString(boxes.shown().at(1).prompt);
    QVERIFY2(refused.contains(named), qPrintable(refused));
    QCOMPARE(program.rows(true), kSeedChem);
}

void tst_frmChemProp::emptyTableOpensAndLastDeleteLeavesItEmpty()
{
    ProgramFolder folder;
    QVERIFY(ExecSql(folder.db(), QStringLiteral("DELETE FROM Chem WHERE ChemName <> 'Pyrene'")));
    FakeHost host;
    platform::ScriptedMessages boxes;
    platform::ModalScript windows;
    auto d = OpenChem(host);
    QCOMPARE(d->nameText(), QStringLiteral("Pyrene"));
    windows.expect("frmConfirmChem", [](QDialog* c) { Click(c, "cmdOK"); });
    Click(d.get(), "cmdDelete");
    QVERIFY(folder.rows(true).empty());
    QCOMPARE(d->cmbChemName->count(), 0);
    QCOMPARE(d->nameText(), QString());
    QCOMPARE(TheState().Edit.FirstRecordName, std::string());

    // Opened afresh on the empty table: no record to show, no warning.
    auto again = OpenChem(host);
    QCOMPARE(again->nameText(), QString());
    QCOMPARE(Values(again.get()), (QStringList{"", "", ""}));
    boxes.expect(Msg().TitleIncomplete, platform::MsgOK);
    Click(again.get(), "cmdOK");
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
}

void tst_frmChemProp::failedWriteLeavesDatabaseAndDialog()
{
    ProgramFolder folder;
    FakeHost host;
    auto d = OpenChemOn(host, QStringLiteral("Benzene"));
    SetValues(d.get(), "78.11", "557", "2.13");

    // Another program holds the write lock.
    sqlite3* other = nullptr;
    QCOMPARE(sqlite3_open(folder.db().toUtf8().constData(), &other), SQLITE_OK);
    QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    platform::ScriptedMessages boxes;
    platform::ModalScript windows;
    windows.expect("frmConfirmChem", [&boxes](QDialog* c) {
        boxes.expect(Msg().TitleDbWriteFailed, platform::MsgOK);
        Click(c, "cmdOK");
        // No refill and no close after a failed write.
        QVERIFY(c->isVisible());
        Click(c, "cmdCancel");
    });
    Click(d.get(), "cmdSave");
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QCOMPARE(folder.rows(true), kSeedChem);
    QCOMPARE(d->cmbChemName->count(), 3);
    QCOMPARE(d->nameText(), QStringLiteral("Benzene"));
    QCOMPARE(Values(d.get()), (QStringList{"78.11", "557", "2.13"}));
}

void tst_frmChemProp::lockedDatabaseKeepsTypingFreeAndSaysInUse()
{
    ProgramFolder folder;
    QVERIFY(folder.ok());
    const QByteArray before = FileBytes(folder.db());
    heldlock::HeldLock lock(folder.db());
    if (!lock.held())
        QFAIL(qPrintable(lock.why()));
    FakeHost host;
    platform::ScriptedMessages boxes;
    // No confirmation, name-conflict or new-chemical window opens.
    platform::ModalScript windows;
    const std::string inUse = Msg().MsgDbLocked;
    const auto lastPrompt = [&boxes] { return QString::fromStdString(boxes.shown().back().prompt); };

    boxes.expect(Msg().TitleDbUnavailable, platform::MsgOK);
    auto d = OpenWaitingBriefly<frmChemProp>(host);
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QVERIFY2(lastPrompt().contains(QString::fromStdString(inUse)), qPrintable(lastPrompt()));
    QCOMPARE(d->db().lockWaits(), 1);

    // Five keystrokes, each a lookup: none waits for the lock, none tells
    // anything more.
    QTest::keyClicks(d->cmbChemName->lineEdit(), QStringLiteral("Pyren"));
    QCOMPARE(d->nameText(), QStringLiteral("Pyren"));
    QCOMPARE(d->db().lockWaits(), 1);
    QTest::keyClick(d->cmbChemName->lineEdit(), Qt::Key_E);
    SetValues(d.get(), "202.3", "0.92", "5.18");  // Pyrene as stored
    QCOMPARE(d->db().lockWaits(), 1);
    QCOMPARE(boxes.shown().size(), size_t(1));

    // Save and Delete wait once each, change nothing and say why.
    const std::string notChanged = FillPrompt(Msg().MsgDbWriteFailed, {folder.db().toStdString(), inUse});
    for (const char* button : {"cmdSave", "cmdDelete"}) {
        boxes.expect(Msg().TitleDbWriteFailed, notChanged, platform::MsgOK);
        Click(d.get(), button);
    }
    // New and OK cannot tell whether Pyrene is stored, and say so, never
    // that it does not exist; Cancel returns to the dialog.
    const std::string notChecked =
        FillPrompt(Msg().MsgDbNotChecked, {folder.db().toStdString(), inUse, "chemical"});
    boxes.expect(Msg().TitleDbNotChecked, notChecked, platform::MsgCancel);
    Click(d.get(), "cmdNew");
    boxes.expect(Msg().TitleDbNotChecked, notChecked, platform::MsgCancel);
    Click(d.get(), "cmdOK");
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QVERIFY(d->isVisible());
    QCOMPARE(TheState().Flow.ChemPropDone, trophnet::kTrue);
    QVERIFY(host.calls.isEmpty());
    QCOMPARE(d->db().lockWaits(), 5);

    // Nothing was written; once the other program lets go, typing reads
    // again and the list comes in.
    lock.release();
    QCOMPARE(FileBytes(folder.db()), before);
    Type(d.get(), "cmbChemName", QStringLiteral("naphthalene"));
    QCOMPARE(Values(d.get()), (QStringList{"128.2", "43", "3.37"}));
    QCOMPARE(d->cmbChemName->count(), 3);
    QCOMPARE(d->nameText(), QStringLiteral("naphthalene"));
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QCOMPARE(folder.rows(true), kSeedChem);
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
    const QByteArray before = FileBytes(folder.db());
    FakeHost host;
    auto d = OpenChemOn(host, QStringLiteral("Pyrene"));
    Type(d.get(), "txtChemProp2", QStringLiteral("200"));
    platform::ScriptedMessages boxes;
    platform::ModalScript windows;
    // The other program takes the file while the name-conflict dialog is open.
    std::unique_ptr<heldlock::HeldLock> lock;
    const std::string notChanged = FillPrompt(Msg().MsgDbWriteFailed, {folder.db().toStdString(), Msg().MsgDbLocked});
    windows.expect("frmDBMessChem", [&](QDialog* m) {
        lock = std::make_unique<heldlock::HeldLock>(folder.db());
        if (!lock->held())
            QFAIL(qPrintable(lock->why()));
        if (rename) {
            Type(m, "txtNewNm", QStringLiteral("Pyrene 2"));
        } else {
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
        if (m->isVisible())
            Click(m, "cmdCancel");
    });
    Click(d.get(), "cmdSave");
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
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
    QVERIFY(program.makeReadOnly(true));
    // The file itself can be written; its folder takes no journal.
    QVERIFY(QFile(program.db()).open(QIODevice::WriteOnly | QIODevice::Append));
    const QString dataFolder = QFileInfo(program.db()).absolutePath();
    const QString folderReason =
        QString::fromStdString(FillPrompt(Msg().MsgDbFolderReadOnly, {"", "", dataFolder.toStdString()}));
    FakeHost host;
    platform::ScriptedMessages boxes;
    boxes.expect(Msg().TitleDbReadOnly, platform::MsgOK);
    auto d = OpenChemOn(host, QStringLiteral("Benzene"));
    SetValues(d.get(), "78.11", "557", "2.13");
    SaveRefusedAtConfirmation(d.get(), boxes);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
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
    FakeHost host;
    auto d = OpenChemOn(host, QStringLiteral("Pyrene"));
    platform::ScriptedMessages boxes;
    platform::ModalScript windows;
    const QString db = folder.db();
    windows.expect("frmConfirmChem", [&boxes, db](QDialog* c) {
        QVERIFY(ExecSql(db, QStringLiteral("DELETE FROM Chem WHERE ChemName = 'Pyrene'")));
        boxes.expect(Msg().TitleDbWriteFailed, platform::MsgOK);
        Click(c, "cmdOK");
        QVERIFY(c->isVisible());
        Click(c, "cmdCancel");
    });
    Click(d.get(), "cmdDelete");
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QCOMPARE(folder.rows(true), (std::vector<Row>{kSeedChem[0], kSeedChem[1]}));
}

void tst_frmChemProp::pictures()
{
    ProgramFolder folder;
    FakeHost host;
    auto d = OpenChem(host);
    Grab(d.get(), QStringLiteral("frmChemProp"));
    Type(d.get(), "txtChemProp2", QStringLiteral("1"));
    platform::ModalScript windows;
    windows.expect("frmDBMessChem", [&windows](QDialog* m) {
        Grab(m, QStringLiteral("frmDBMessChem"));
        windows.expect("frmHelp", [](QDialog* h) {
            QCOMPARE(Text(h, "lblTitle"), QStringLiteral("Help - Database Message (Save)"));
            Click(h, "cmdClose");
        });
        Click(m, "cmdHelp");
        // The strip turns grey and stays so; the focus goes to OK.
        QCOMPARE(Child<QLabel>(m, "lblTitle")->palette().color(QPalette::Window),
                 platform::VbColor(platform::HelpStripColor));
        Click(m, "cmdCancel");
    });
    Click(d.get(), "cmdSave");
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QVERIFY(!d->grab().isNull());
}

QTEST_MAIN(tst_frmChemProp)
#include "tst_frmchemprop.moc"
