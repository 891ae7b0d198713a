#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class PeriodicTimer;

// The worker of the heartbeat's thread mode. Everything here runs on the
// user-interface thread, so the worker is cooperative: each pass of its loop
// is one 1 ms tick of a timer, and it triggers its owner's clock test when
// 1 ms has passed since the last trigger (15 ms for the first) or the clock
// went back.
class PeriodicThread : public QObject {
    Q_OBJECT
public:
    PeriodicThread();

    // Starts the loop; it ends at once when no owner is set.
    void Event_Run();
    static QString VersionInfo() { return QStringLiteral("2012-05-25,1"); }
    void SetOwner(PeriodicTimer* owner) { ItsOwner = owner; }
    void StopThread() { ItsEndFlag = true; }
    bool IsRunning() const { return ItsPass.isActive(); }
    void SetPriority(int priority) { ItsPriority = priority; }

    // One pass of the loop, as the tick delivers it; tests drive it this way.
    void Pass();

protected:
    PeriodicTimer* ItsOwner = nullptr;
    double ItsLastTime = 0;
    double ItsNextTime = 0;
    bool ItsEndFlag = false;
    int ItsPriority = 0;

private:
    QTimer ItsPass;
};
