// How a checked-in golden file is rewritten after a deliberate change:
// with TROPHNET_UPDATE_GOLDEN set, a test writes the bytes it made over
// its golden and ends as skipped, naming the file, so that the diff shows
// what the change moved. It never compares against what it has just
// written: such a run proves nothing and must not pass, and under
// TROPHNET_NO_SKIP (the CI run) it fails. Run once more without the
// variable to check.
//
//     TROPHNET_REWRITE_GOLDEN_IF_ASKED(path, bytes);
//     ... compare bytes against the file at path ...
#pragma once

#include <QByteArray>
#include <QString>
#include <QtTest>

#include <string>

#include "core/AtomicFile.h"
#include "tests/common/Skip.h"

namespace golden {

inline bool Updating() { return qEnvironmentVariableIsSet("TROPHNET_UPDATE_GOLDEN"); }

// Empty when `bytes` became the file at `path`, else why not.
inline QString Write(const QString& path, const QByteArray& bytes)
{
    const trophnet::WriteResult r =
        trophnet::WriteFileAtomically(path.toStdString(), std::string(bytes.constData(), size_t(bytes.size())));
    return r.ok ? QString() : QString::fromStdString(r.error);
}

inline QString Rewritten(const QString& path)
{
    return QStringLiteral("rewrote %1 (TROPHNET_UPDATE_GOLDEN is set): review its diff, then run without the "
                          "variable to compare against it")
        .arg(path);
}

}  // namespace golden

// On a rewrite run, writes `bytes` over the golden at `path` and ends the
// test as skipped; otherwise does nothing.
#define TROPHNET_REWRITE_GOLDEN_IF_ASKED(path, bytes)                                                   \
    do {                                                                                               \
        if (::golden::Updating()) {                                                                    \
            const QString goldenPath_ = (path);                                                        \
            const QString goldenFault_ = ::golden::Write(goldenPath_, (bytes));                        \
            QVERIFY2(goldenFault_.isEmpty(), qPrintable(goldenPath_ + QStringLiteral(": ") + goldenFault_)); \
            TROPHNET_SKIP(::golden::Rewritten(goldenPath_));                                           \
        }                                                                                              \
    } while (false)
