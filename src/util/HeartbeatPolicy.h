#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class PeriodicTimer;
class SoundPlayer;

namespace platform {
class MenuRegistry;
}

// When the heartbeat may stop, and what starts it again. The heartbeat runs
// while the game has something under way, something to show or a sound to
// play; an action that finds none of these stops it, and input, a command,
// a sound or news from the game starts it again, its first action as soon as
// the event that woke it is handled. The window that owns the heartbeat only
// feeds it: what each action found, and the events that may set play going.
class HeartbeatPolicy : public QObject {
public:
    // What one action found.
    struct Findings {
        // The window is on the screen: neither minimised, hidden nor unmapped.
        bool shown = true;
        // No other window of the program stands in front of it.
        bool front = true;
        // The field and the strip have nothing under way and nothing to draw.
        bool still = false;
        // Nothing under way that changes the position or sounds; a blink or
        // a fade, which only the eye needs, may still be showing.
        bool settled = false;
        // A sound waits in the queue.
        bool soundQueued = false;
        // The silence filler may still follow the last sound.
        bool fillerDue = false;
    };

    // Watches every input of the application from now on.
    HeartbeatPolicy(PeriodicTimer& timer, QObject* parent);
    ~HeartbeatPolicy() override;

    // Whether an action with these findings leaves anything for the next.
    static bool IsDue(const Findings& found);
    // Stops the heartbeat when the action left nothing for the next.
    void ActionDone(const Findings& found);
    // Starts a stopped heartbeat again.
    void Wake();
    // Sounds queued or started, and menu commands, wake it too.
    void WakeOnSounds(SoundPlayer& player);
    void WakeOnMenus(platform::MenuRegistry& menus);
    // Wakes it while it exists; for listeners that may outlive it.
    std::function<void()> Waker();

    // The bench's yardstick: a heartbeat that never stops (set before the
    // first window opens; the program itself never sets it).
    static void SetNeverStop(bool flag);

private:
    QPointer<PeriodicTimer> ItsTimer;
};
