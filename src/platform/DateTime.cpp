/*
 * Gives the present time from a test's source when one is set, else from
 * QDateTime::currentDateTime. Date and time texts always use the Japanese locale's short formats,
 * whatever the system locale is.
 */
#include "platform/DateTime.h"

#include <QLocale>

namespace platform {

namespace {
std::function<QDateTime()>& InjectedDateTime()
{
    static std::function<QDateTime()> source;
    return source;
}

const QLocale& Japanese()
{
    // Built once, on first use, and shared by both text functions.
    static const QLocale locale(QLocale::Japanese, QLocale::Japan);
    return locale;
}
} // namespace

QDateTime CurrentDateTime()
{
    // An empty function tests false, so clearing the source restores the system time.
    if (const auto& source = InjectedDateTime()) {
        return source();
    }
    return QDateTime::currentDateTime();
}

void SetDateTimeForTest(std::function<QDateTime()> source)
{
    InjectedDateTime() = std::move(source);
}

QString ShortDateText(const QDateTime& when)
{
    return Japanese().toString(when.date(), QLocale::ShortFormat);
}

QString ShortTimeText(const QDateTime& when)
{
    return Japanese().toString(when.time(), QLocale::ShortFormat);
}

} // namespace platform
