#pragma once

#include "platform/PlatformTimer.h"

#include <QString>

#include <memory>

class PeriodicThread;

// The program's heartbeat. The platform timer fires every period; an action
// (PeriodicAction) is raised on the first firing more than one interval after
// the previous action was due. Late actions are caught up one per firing,
// unless an action ends more than five intervals after its due time: then
// the schedule restarts from that moment and the next action reports the
// negated load. The load is the share of the interval, in percent, that the
// previous action's handler took.
class PeriodicTimer : public platform::PlatformTimer {
    Q_OBJECT
public:
    enum Status { Stopped = 0, OnTimer = 1, OnThread = 2, Switching = 9 };

    explicit PeriodicTimer(QObject* parent = nullptr);
    ~PeriodicTimer() override;

    void TimerStart(int suspendCount);
    void TimerStop();
    // Starts a stopped timer again on the schedule it left, without catching
    // up the actions passed while it stood. The next action runs as soon as
    // the event being handled is done, so that the input that woke the timer
    // is answered at once; the actions after it follow the old schedule. A
    // timer never started stays stopped.
    void TimerResume();
    static QString VersionInfo() { return QStringLiteral("2012-05-27,1"); }
    void Setup(int period, int interval);
    void SetLowLoadMode(bool flag);
    void TimerSync();
    void ExternalTrigger();
    void SetThreadMode(bool flag);
    int RefStatus() const { return ItsStatus; }
    bool RefThreadMode() const { return ItsThreadMode; }

signals:
    void PeriodicStart();
    void PeriodicAction(int load);
    void PeriodicStop();

protected:
    void Event_Action() override { TimingTest(); }
    virtual void TimingTest();

    int ItsInterval = 0;
    double LastTime = 0;
    int ActionCounter = 0;
    int ItsPeriod = 0;
    bool LowLoadMode = false;
    int ItsLoadRate = 0;
    bool ItsLoadStatus = false;
    bool ForceSyncFlag = false;
    std::unique_ptr<PeriodicThread> ItsPeriodicThread;
    bool ItsThreadMode = false;
    int ItsStatus = Stopped;
    int ItsSuspendCounter = 0;
    bool HasStarted = false;

private:
    // Raises or passes over the due action; returns the clock read after it.
    double DueAction(double now);
};
