#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

class QWidget;

namespace platform {

// A refused start's box stands over the window of the program that runs, and
// has the keyboard, however the two starts raced: a double-clicked launcher
// often shows the box before the other start's window, which then maps over
// it and takes the keys. Each time a window of the running program maps,
// stands over the box or takes the keyboard from it, the box is made
// transient for the running program's window, so that a manager keeps it
// above, and is raised and given the keyboard again: by the manager where
// one runs, by itself where none does.
class BoxOverRunning : public QObject, public QAbstractNativeEventFilter {
public:
    // A top-level window on the screen, as its client set it up.
    struct Shown {
        unsigned long id = 0;
        std::string programClass; // WM_CLASS's class
        long pid = 0; // _NET_WM_PID, 0 when not set
        bool onThisMachine = false; // WM_CLIENT_MACHINE names this one
        uid_t user = 0; // the user of that process
        bool dialog = false;
    };

    // The windows of our program's class on this machine that the running
    // program shows, bottom first: those of its process where the lock
    // tells which it is (running > 0), else those of a process of one of
    // users, not this one, that shows a window other than a dialog. Another
    // refused start shows only its box; another program's window, or
    // another user's, is never one.
    static std::vector<unsigned long> RunningWindows(const std::vector<Shown>& bottomFirst,
        const std::string& programClass, long ownPid, long running, const std::vector<uid_t>& users);

    // `running` answers the running program's process, 0 when unknown.
    BoxOverRunning(QWidget* box, std::function<pid_t()> running);
    ~BoxOverRunning() override;
    BoxOverRunning(const BoxOverRunning&) = delete;
    BoxOverRunning& operator=(const BoxOverRunning&) = delete;

    // The running program's window the box stands over; 0 while none has shown.
    unsigned long RunningWindow() const { return ItsRunning; }

protected:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void StandOverLater();
    void StandOver();

    QPointer<QWidget> ItsBox;
    std::function<pid_t()> ItsRunningProcess;
    pid_t ItsProcess = 0;
    unsigned long ItsRunning = 0;
    // What the box was transient for before it stood over the running program.
    unsigned long ItsOwnOwner = 0;
    // The running program's windows whose keyboard comings are heard.
    std::vector<unsigned long> ItsWatched;
    bool IsPending = false;
    long ItsRootMask = 0;
};

} // namespace platform
