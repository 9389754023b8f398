// The clock: the current date and time, and their texts in the system's
// formats. Tests set a fixed moment so printed and shown texts are known.
#pragma once

#include <QDateTime>
#include <QString>

namespace platform {

QDateTime Now();
// An invalid moment restores the real clock.
void SetClockForTesting(const QDateTime& moment);

// The system's short date ("16/12/2026") and its time with seconds
// ("10:15:30"), without a time zone.
QString DateText(const QDateTime& moment);
QString TimeText(const QDateTime& moment);

}  // namespace platform
