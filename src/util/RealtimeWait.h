#pragma once

#include <QString>

// Remembers a moment on the microsecond clock and tells whether a time has
// passed since. A clock reading before the start counts as passed, so a wait never hangs.
class RealtimeWait {
public:
    RealtimeWait() { SetStartTime(); }

    // True when strictly more than the given microseconds have passed.
    bool TestTime(double microseconds) const;
    void SetStartTime();
    static QString VersionInfo() { return QStringLiteral("2011-11-21,1"); }

private:
    double ItsStartTime = 0;
};
