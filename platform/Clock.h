// The clock: the current date and time, and their texts in the system's
// formats. Tests set a fixed moment so printed and shown texts are known.
#pragma once

#include <QDateTime>
#include <QString>

#include "core/TestSeam.h"

namespace platform {

QDateTime Now();

// Tests only: Now() is `moment` for as long as this lives (an invalid
// moment: the real clock).
class FixedClock : private trophnet::SeamGuard<QDateTime> {
public:
    explicit FixedClock(const QDateTime& moment);
};

// The system's short date ("16/12/2026") and its time with seconds
// ("10:15:30"), without a time zone.
QString DateText(const QDateTime& moment);
QString TimeText(const QDateTime& moment);

}  // namespace platform
