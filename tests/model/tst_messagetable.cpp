#include <QtTest>

#include "core/MessageTable.h"
#include "core/SimulationState.h"

using namespace trophnet;

class tst_MessageTable : public QObject {
    Q_OBJECT
private slots:
    void irregularBytes_data();
    void irregularBytes();
    void sameTextsWhenFilledAgain();
    void fillSubstitutesInOneStep_data();
    void fillSubstitutesInOneStep();
};

void tst_MessageTable::irregularBytes_data()
{
    MessageTable t;
    InitMessages(t);
    QTest::addColumn<QByteArray>("actual");
    QTest::addColumn<QByteArray>("expected");
    auto row = [](const char* name, const std::string& actual, const QByteArray& expected) {
        QTest::newRow(name) << QByteArray::fromStdString(actual) << expected;
    };
    row("warn style", t.MsgStyleWarn, "48");
    row("ask style", t.MsgStyleAsk, "33");
    row("incomplete breaks CR LF", t.MsgIncomplete, "The highlighted field has not\r\nbeen completed.");
    row("non-numeric keeps two spaces", t.MsgNonNumeric,
        "The highlighted field contains a non-numeric\r\ncharacter.  Please enter a number.");
    row("exponent lines start with blanks", t.MsgExponent,
        "The absolute value of the exponent\r\n  of the entered value is too large.\r\n Please enter a reasonable value.");
    row("zero breaks with lone LF", t.MsgZero, "The highlighted field may not have\na zero value.");
    row("name too long breaks LF CR", t.MsgNameLong,
        "The organism name is too long. Please use an\n\rabbreviation with no more than 16 characters.");
    row("log Kow keeps its missing word", t.MsgLogKowRange,
        "The you have entered for the Log Kow is outside the acceptable range\r\nPlease enter a value between -3 and 12");
    row("chemical save hint", t.MsgSaveChemHint,
        "If you wish to add this chemical permanently\r\nto the Chemical database, you must click on\n\r"
        "the \"Save\" button under \"Database Operations\" ");
    row("environment save hint", t.MsgSaveEnvHint,
        "If you wish to add this environment permanently\r\nto the Environmental database, you must click on\n\r"
        "the \"Save\" button under \"Database Operations\" ");
    row("food web save hint", t.MsgSaveWebHint,
        "If you wish to add this trophnet permanently\r\nto the Trophnet database, you must click on\n\r"
        "the \"Save\" button under \"Database Operations\" ");
    row("new simulation breaks LF CR", t.MsgNewSim,
        "Are you sure you want to clear the current simulation\n\rand start a new one?");
    row("exit keeps edge blanks", t.MsgExit, " Do you wish to exit the Trophnet Program? ");
    row("organism count has two spaces and no full stop", t.MsgOrgCountRange,
        "The number of organisms must be between 2 and 9.  Please enter a value within this range");
    row("log Kow title repeats out-of-bounds title", t.TitleLogKowBounds, "Outside Reasonable Bounds");
    row("new values title keeps its case", t.TitleNewValues, "New values for Existing Name");
}

void tst_MessageTable::irregularBytes()
{
    QFETCH(QByteArray, actual);
    QFETCH(QByteArray, expected);
    QCOMPARE(actual, expected);
}

void tst_MessageTable::sameTextsWhenFilledAgain()
{
    MessageTable first;
    InitMessages(first);
    MessageTable second = first;
    second.MsgExit = "changed";
    InitMessages(second);
    QCOMPARE(QByteArray::fromStdString(second.MsgExit), QByteArray::fromStdString(first.MsgExit));
    QCOMPARE(QByteArray::fromStdString(second.TitleExit), QByteArray("Program Exit"));
}

void tst_MessageTable::fillSubstitutesInOneStep_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("filled");
    QTest::newRow("both marks") << "file %1: %2." << QStringList{"a.txt", "gone"} << "file a.txt: gone.";
    QTest::newRow("a name holding %2 stays as typed")
        << "file %1: %2." << QStringList{"x%2y.txt", "gone"} << "file x%2y.txt: gone.";
    QTest::newRow("a name holding %1 stays as typed")
        << "%1 and %2" << QStringList{"Pond %1", "%1"} << "Pond %1 and %1";
    QTest::newRow("%L1 is no mark") << "%1" << QStringList{"%L1 lake"} << "%L1 lake";
    QTest::newRow("marks in any order") << "%2 before %1" << QStringList{"one", "two"} << "two before one";
    QTest::newRow("a mark without its argument stays") << "%1 %3" << QStringList{"x"} << "x %3";
    QTest::newRow("a mark twice") << "%1/%1" << QStringList{"a"} << "a/a";
    QTest::newRow("a lone percent sign") << "100% %1" << QStringList{"sure"} << "100% sure";
}

void tst_MessageTable::fillSubstitutesInOneStep()
{
    QFETCH(QString, text);
    QFETCH(QStringList, args);
    QFETCH(QString, filled);
    std::vector<std::string> a;
    for (const QString& s : args)
        a.push_back(s.toStdString());
    std::string out;
    switch (a.size()) {
    case 1:
        out = FillPrompt(text.toStdString(), {a[0]});
        break;
    default:
        out = FillPrompt(text.toStdString(), {a[0], a[1]});
        break;
    }
    QCOMPARE(QString::fromStdString(out), filled);
}

QTEST_GUILESS_MAIN(tst_MessageTable)
#include "tst_messagetable.moc"
