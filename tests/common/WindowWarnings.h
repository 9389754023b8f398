// A warning is no check: every window test fails on a warning it does not
// expect. Each test class calls FailOnUnexpectedWarnings() at the start of
// every test function, in its init() (Qt Test forgets the rule when a
// function or row ends, so initTestCase() would not do); ScriptedUser::start()
// (tests/common/DialogTesting.h) calls it for the dialog tests. A warning a
// test expects is announced with QTest::ignoreMessage just before the step
// that gives it.
#pragma once

#include <QRegularExpression>
#include <QtTest>

namespace windowtests {

// From here to the end of the test function, a warning the function does
// not announce fails it. The offscreen platform's notes on what it lacks
// ("This plugin does not support raise()") are not the program's.
inline void FailOnUnexpectedWarnings()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!This plugin does not support )")));
}

}  // namespace windowtests
