// Not a test of the program: the check that TROPHNET_SKIP does what the
// CI run relies on. Each function skips on purpose; expect.cmake runs one
// of them with and without TROPHNET_NO_SKIP and reads what it printed and
// how it exited.
#include <QtTest>

#include "tests/common/OtherUser.h"
#include "tests/common/Skip.h"

class SkipSwitch : public QObject {
    Q_OBJECT

private slots:
    void skipNamesItsCondition()
    {
        TROPHNET_SKIP(QStringLiteral("the condition this check lacks on purpose"));
        QFAIL("went on past the skip");
    }

    void skipWithoutAReason()
    {
        TROPHNET_SKIP(QStringLiteral("  "));
        QFAIL("went on past the skip");
    }

    // Run as the superuser, the skip happens in the run as nobody and
    // reaches this run with its reason.
    void skipAsNobodyKeepsItsReason_data()
    {
        QTest::addColumn<int>("unused");
        QTest::newRow("a row (with parentheses)") << 0;
    }
    void skipAsNobodyKeepsItsReason()
    {
        TROPHNET_RUN_AS_ORDINARY_USER();
        TROPHNET_SKIP(QStringLiteral("the condition an ordinary user lacks on purpose"));
        QFAIL("went on past the skip");
    }
};

QTEST_GUILESS_MAIN(SkipSwitch)
#include "skipswitch.moc"
