#include "Clock.h"

#include <QLocale>

namespace platform {

namespace {
QDateTime g_fixed;
}

QDateTime Now() { return g_fixed.isValid() ? g_fixed : QDateTime::currentDateTime(); }

FixedClock::FixedClock(const QDateTime& moment) : SeamGuard(g_fixed, moment) {}

QString DateText(const QDateTime& moment)
{
    return QLocale::system().toString(moment.date(), QLocale::ShortFormat);
}

QString TimeText(const QDateTime& moment)
{
    const QLocale locale = QLocale::system();
    QString format = locale.timeFormat(QLocale::LongFormat);
    // The time zone is no part of the time, nor are the brackets some
    // locales put it in.
    format.remove(QLatin1Char('t'));
    format.remove(QStringLiteral("()"));
    format.remove(QStringLiteral("[]"));
    return locale.toString(moment.time(), format.trimmed());
}

}  // namespace platform
