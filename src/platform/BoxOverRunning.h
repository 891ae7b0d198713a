#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>
#include <QRect>

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

class QWidget;
struct _XDisplay;

namespace platform {

// A refused start's box stands over the window of the program that runs, and
// has the keyboard, however the two starts raced: a double-clicked launcher
// often shows the box before the other start's window, which then maps over
// it and takes the keys. Each time a window of the running program maps or
// stands over the box, the box is made transient for the running program's
// window, so that a manager keeps it above, and is raised and given the
// keyboard again: by the manager where one runs, by itself where none does.
// Several starts at once show several boxes: wherever the keys go, to any
// window (a manager, or X with none, gives them somewhere as a box closes),
// each box hands them to the top one, and the box that goes hands them on.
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
        QRect area; // its frame's, on the screen
        bool takesKeys = true; // not a dock nor the desktop
    };

    // The windows of our program's class on this machine that the running
    // program shows, bottom first: those of its process where the lock
    // tells which it is (running > 0), else those of a process of one of
    // users, not this one, that shows a window other than a dialog. Another
    // refused start shows only its box; another program's window, or
    // another user's, is never one.
    static std::vector<unsigned long> RunningWindows(const std::vector<Shown>& bottomFirst,
        const std::string& programClass, long ownPid, long running, const std::vector<uid_t>& users);

    // Where the keys belong while refused starts' boxes wait: on the top
    // box, the one a player sees whole; once none waits, on the window on
    // top where the box stood (`area`), `leaving` aside as it goes. A box is
    // a dialog of our program's class on this machine whose process shows
    // nothing else and is not the `running` one (0 when unknown). A window
    // of another program's that was put over the boxes keeps them (the
    // answer is that window). 0 when none is known.
    static unsigned long KeysBelong(const std::vector<Shown>& bottomFirst, const std::string& programClass,
        long running, unsigned long leaving, const QRect& area);
    // Whether a waiting box takes the keys on `holder` (0: on none) for
    // `target`, the top box: only from a window standing below it, and
    // never from one not on the screen (a menu); from another box, from the
    // running program's windows (its window may map over the box) or from
    // none, and from any other window only as the boxes come (until they
    // `hadKeys`). A window the player then gave the keys to keeps them.
    static bool MovesKeys(const std::vector<Shown>& bottomFirst, const std::string& programClass,
        long running, unsigned long holder, unsigned long target, bool hadKeys);
    // Where the answered box `leaving` hands the keys: to the top waiting
    // box, even where another window covers part of it (it is raised with
    // them); once none waits, back to `before`, the window that had them
    // when the boxes came, where it still shows; else to the window on top
    // where the box stood. 0 when none is known.
    static unsigned long KeysHandedTo(const std::vector<Shown>& bottomFirst, const std::string& programClass,
        long running, unsigned long leaving, unsigned long before, const QRect& area);
    // Whether the box is made transient for the running program's `main`
    // window, which a manager keeps it above: only while no other program's
    // window stands over that one. A manager raises a transient's owner
    // with it (openbox does), and the game would come up over a window the
    // player put over it.
    static bool OverMain(
        const std::vector<Shown>& bottomFirst, unsigned long main, const std::string& programClass);

    // `running` answers the running program's process, 0 when unknown;
    // `before` is the window that had the keys as the box came.
    BoxOverRunning(QWidget* box, std::function<pid_t()> running, unsigned long before);
    ~BoxOverRunning() override;
    BoxOverRunning(const BoxOverRunning&) = delete;
    BoxOverRunning& operator=(const BoxOverRunning&) = delete;

    // Once the box has gone, the keys go where they are handed, whatever a
    // manager or X does with them as it goes; with no manager and none
    // known, to the running program's window. Returns once they have rested
    // there a moment.
    void PassKeysOn();

protected:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void StandOverLater();
    void StandOver();
    // Raised over the running program's windows that cover it, and made
    // transient for its main window or not; whether it was raised.
    bool RaiseOverRunning(
        _XDisplay* display, const std::vector<Shown>& shown, const std::vector<unsigned long>& running);
    // Told when the keyboard comes to any of these.
    void Watch(const std::vector<unsigned long>& rootChildren);
    long RunningProcess(const std::vector<Shown>& shown) const;

    QPointer<QWidget> ItsBox;
    // The box's window, and what it told of itself; its frame's on the
    // screen where a manager draws one.
    unsigned long ItsBoxId = 0;
    unsigned long ItsFrame = 0;
    std::string ItsProgramClass;
    std::string ItsMachine;
    QRect ItsArea;
    std::function<pid_t()> ItsRunningProcess;
    // The window that had the keys before the boxes came, whichever box
    // came first: the client, as listed.
    unsigned long ItsBefore = 0;
    // Seen on a waiting box, this one or another's.
    bool HadKeys = false;
    pid_t ItsProcess = 0;
    unsigned long ItsRunning = 0;
    // What the box was transient for before it stood over the running program.
    unsigned long ItsOwnOwner = 0;
    // The windows on the screen whose keyboard comings are heard.
    std::vector<unsigned long> ItsWatched;
    bool IsPending = false;
    long ItsRootMask = 0;
};

} // namespace platform
