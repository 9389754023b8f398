/*
 * Checks what platform::RejectField and platform::CheckBoxes do when a field fails one of the
 * FieldTest checks. A warning box titled for the failed test is shown, and the field ends with the
 * expected text, highlighted and focused, with TheState().Edit.InputError set to kTrue.
 * platform::RestoreFieldColour removes the highlight again. CheckBoxes must stop at the first
 * failing field, and a pass must reset InputError to kFalse. Each test function gets a fresh
 * ScriptedUser session and fresh global state from init, and cleanup ends that session.
 */
#include <QtTest>

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>

#include "chemenv/ChemEnvChecks.h"
#include "core/SimulationState.h"
#include "platform/FieldReject.h"
#include "platform/MessageBox.h"
#include "platform/TestSeams.h"
#include "tests/common/DialogTesting.h"

using namespace trophnet;

class tst_FieldReject : public QObject {
    Q_OBJECT
private slots:
    void init();
    // Pairs with user_.start() in init, so scripted message boxes never carry over from one test
    // function to the next.
    void cleanup() { user_.finish(); }
    void rejection_data();
    void rejection();
    void checkBoxesRejectsOnlyTheFirstFailure();
    void passingCheckClearsInputError();

private:
    dialogtesting::ScriptedUser user_;
};

// Runs before every test function, so TheState() read in the checks below holds only what that
// function did.
void tst_FieldReject::init()
{
    user_.start();
    ResetState();
    InitGlobals();
}

// combo picks an editable QComboBox over a QLineEdit, test is a FieldTest passed as int, text is
// the starting text, after is the text expected once the field is rejected, and title is the
// expected box title.
void tst_FieldReject::rejection_data()
{
    QTest::addColumn<bool>("combo");
    QTest::addColumn<int>("test");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("title");

    // For example, "12g" fails the Numeric test, so a "Non-numeric" box appears and the line edit
    // is left empty.
    QTest::newRow("numeric empties a text box") << false << int(FieldTest::Numeric) << "12g" << ""
                                                << "Non-numeric";
    QTest::newRow("empty test keeps the text") << false << int(FieldTest::Empty) << "" << "" << "Incomplete Field";
    QTest::newRow("log Kow range empties") << false << int(FieldTest::LogKowRange) << "13" << ""
                                           << "Outside Reasonable Bounds";
    QTest::newRow("editable combo box, empty test") << true << int(FieldTest::Empty) << "" << ""
                                                    << "Incomplete Field";
    QTest::newRow("editable combo box, cleared") << true << int(FieldTest::Zero) << "0" << ""
                                                 << "Zero Not Permitted";
}

void tst_FieldReject::rejection()
{
    QFETCH(bool, combo);
    QFETCH(int, test);
    QFETCH(QString, text);
    QFETCH(QString, after);
    QFETCH(QString, title);

    QDialog window;
    // A second widget takes the focus before the rejection, so the focus check afterwards proves
    // that RejectField moved the focus to the field.
    QLineEdit other(&window);
    QWidget* box;
    if (combo) {
        auto* c = new QComboBox(&window);
        c->setEditable(true);
        c->setEditText(text);
        // The dialogs restore the colour on every change of the text.
        connect(c, &QComboBox::editTextChanged, c, [c] { platform::RestoreFieldColour(c); });
        box = c;
    } else {
        auto* e = new QLineEdit(text, &window);
        connect(e, &QLineEdit::textChanged, e, [e] { platform::RestoreFieldColour(e); });
        box = e;
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other.setFocus();

    platform::ScriptedMessages& boxes = user_.boxes();
    // The expectation is registered before RejectField, because the box is shown during that call.
    boxes.expect(title.toStdString(), platform::MsgOK);
    platform::RejectField(box, static_cast<FieldTest>(test));
    // The prompt is taken from MessageFor with the same test and message state, so the wording is
    // not written out twice.
    const FieldMessage m = MessageFor(static_cast<FieldTest>(test), TheState().Msg);
    QCOMPARE(boxes.shown().at(0).prompt, m.prompt);
    QCOMPARE(boxes.shown().at(0).style, platform::StyleWarn);
    QCOMPARE(QString::fromStdString(platform::FieldText(box)), after);
    QVERIFY(platform::FieldHighlighted(box));
    // An editable combo box may hand the focus to its inner line edit, so a focused child also
    // counts.
    QVERIFY(box->hasFocus() || box->isAncestorOf(QApplication::focusWidget()));
    QCOMPARE(TheState().Edit.InputError, kTrue);

    // This mirrors what the connected editTextChanged and textChanged handlers do on the next
    // edit.
    platform::RestoreFieldColour(box);
    QVERIFY(!platform::FieldHighlighted(box));
}

// name, mass and kow start empty and only henry holds text. Only one box is expected, only name is
// highlighted and henry is left as it was, so nothing after the first failure is touched.
void tst_FieldReject::checkBoxesRejectsOnlyTheFirstFailure()
{
    QDialog window;
    QLineEdit name(&window), mass(&window), henry(&window), kow(&window);
    henry.setText(QStringLiteral("x"));
    platform::ScriptedMessages& boxes = user_.boxes();
    boxes.expect("Incomplete Field", platform::MsgOK);
    QVERIFY(!platform::CheckBoxes({&name, &mass, &henry, &kow}, &CheckChemTexts));
    QVERIFY(platform::FieldHighlighted(&name));
    QVERIFY(!platform::FieldHighlighted(&mass));
    QCOMPARE(henry.text(), QStringLiteral("x"));
    QVERIFY(!platform::FieldHighlighted(&henry));
}

void tst_FieldReject::passingCheckClearsInputError()
{
    // The flag is preset to kTrue so that the kFalse check afterwards shows the passing CheckBoxes
    // call reset it.
    TheState().Edit.InputError = kTrue;
    QLineEdit water(QStringLiteral("1")), sed(QStringLiteral("0"));
    QVERIFY(platform::CheckBoxes({&water, &sed}, &CheckConcTexts));
    QCOMPARE(TheState().Edit.InputError, kFalse);
}

QTEST_MAIN(tst_FieldReject)
#include "tst_fieldreject.moc"
