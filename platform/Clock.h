// The clock as the program stamps it on what it writes: the current date
// in the system's short date format and the current time in the system's
// time format (hours, minutes and seconds, no time zone). Tests fix both
// texts, so that a written file can be compared byte for byte.
#pragma once

#include <QString>

namespace platform {

QString CurrentDateText();
QString CurrentTimeText();

// Both texts from now on are these; an empty date restores the clock.
void SetClockTextsForTesting(const QString& date, const QString& time);

}  // namespace platform
