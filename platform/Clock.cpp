#include "Clock.h"

#include <QDateTime>
#include <QLocale>

namespace platform {

namespace {

QString g_date;
QString g_time;

// The system's long time format less its time zone ("t" outside quoted
// text): the time of day is all a stamp needs.
QString TimeFormatWithoutZone(const QString& format)
{
    QString out;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (!quoted && c == QLatin1Char('t'))
            continue;
        out += c;
    }
    return out.trimmed();
}

}  // namespace

QString CurrentDateText()
{
    if (!g_date.isEmpty())
        return g_date;
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
}

QString CurrentTimeText()
{
    if (!g_date.isEmpty())
        return g_time;
    const QLocale system = QLocale::system();
    return system.toString(QTime::currentTime(), TimeFormatWithoutZone(system.timeFormat(QLocale::LongFormat)));
}

void SetClockTextsForTesting(const QString& date, const QString& time)
{
    g_date = date;
    g_time = time;
}

}  // namespace platform
