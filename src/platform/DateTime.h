#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

namespace platform {

// The present local date and time; tests may fix it.
QDateTime CurrentDateTime();
void SetDateTimeForTest(std::function<QDateTime()> source);

// The short date and time texts of the Japanese locale ("2026/12/14", "9:05").
QString ShortDateText(const QDateTime& when);
QString ShortTimeText(const QDateTime& when);

} // namespace platform
