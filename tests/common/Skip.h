// The one way a test says it cannot run on this machine. It names the
// condition that is missing, and skips as QSKIP does; but a run with
// TROPHNET_NO_SKIP set (the CI run) fails instead, since Qt Test exits 0
// on a skip and a fault test could otherwise stop running unseen. A skip
// without a reason is a fault of the test and always fails.
//
//     if (!disk.mounted())
//         TROPHNET_SKIP(QStringLiteral("no tmpfs can be mounted here: ") + disk.why());
#pragma once

#include <QByteArray>
#include <QString>
#include <QtTest>

namespace skips {

inline bool Forbidden() { return qEnvironmentVariableIsSet("TROPHNET_NO_SKIP"); }

inline QByteArray Reason(const QString& why) { return why.trimmed().toLocal8Bit(); }

// What QProcess::execute's result says of a tool a test needed (chattr and
// the like), for the reason of the skip that follows its failure.
inline QString ExecuteResult(int code)
{
    if (code == -2)
        return QStringLiteral("it could not be started (not installed?)");
    if (code == -1)
        return QStringLiteral("it crashed");
    return QStringLiteral("it exited with code %1").arg(code);
}

}  // namespace skips

#define TROPHNET_SKIP(why)                                                                          \
    do {                                                                                            \
        const QByteArray skipReason_ = ::skips::Reason(why);                                        \
        if (skipReason_.isEmpty())                                                                  \
            QFAIL("a test skipped without saying which condition is missing");                      \
        if (::skips::Forbidden())                                                                   \
            QFAIL(("cannot run here, and this run allows no skip (TROPHNET_NO_SKIP): " + skipReason_) \
                      .constData());                                                                \
        QSKIP(skipReason_.constData());                                                             \
    } while (false)
