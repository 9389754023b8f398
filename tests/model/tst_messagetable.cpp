#include <QtTest>

#include "core/SimulationState.h"

using namespace trophnet;

class tst_MessageTable : public QObject {
    Q_OBJECT
private slots:
    void irregularBytes_data();
    void irregularBytes();
    void sameTextsWhenFilledAgain();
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

QTEST_GUILESS_MAIN(tst_MessageTable)
#include "tst_messagetable.moc"
