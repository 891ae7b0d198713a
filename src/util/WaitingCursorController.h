#pragma once

#include <QString>

class QCursor;

// Shows a cursor over the whole application once a long loop, which never
// gives way to the event loop, has run longer than a delay, and takes it
// away when the loop ends. The loop calls ProcessContinue now and then; once
// the cursor is set, the pending paint events are let through so that it
// shows, but no input.
class WaitingCursorController {
public:
    explicit WaitingCursorController(int delayMilliseconds);

    // cursor nullptr stands for the system's wait cursor.
    void ProcessStart(const QCursor* cursor);
    void ProcessEnd();
    void ProcessContinue();
    QString VersionInfo() const { return QStringLiteral("2011-11-21,1"); }

    int RefStatus() const { return ItsStatus; }

protected:
    static constexpr int Idle = 0, Running = 1, Shown = 2;

    double ItsStartTime = 0;
    int ItsStatus = Idle;
    int ItsDelayTime;
    const QCursor* ItsMouseCursor = nullptr;
};
