#include "util/HeartbeatPolicy.h"

#include "platform/InputWatch.h"
#include "platform/MenuRegistry.h"
#include "util/PeriodicTimer.h"
#include "util/SoundPlayer.h"

namespace {
bool neverStop = false;
}

HeartbeatPolicy::HeartbeatPolicy(PeriodicTimer& timer, QObject* parent)
    : QObject(parent)
    , ItsTimer(&timer)
{
    new platform::InputWatch([this] { Wake(); }, this);
}

HeartbeatPolicy::~HeartbeatPolicy() = default;

bool HeartbeatPolicy::IsDue(const Findings& found)
{
    if (found.soundQueued) {
        return true;
    }
    // Behind another window of the program the field does not step.
    if (!found.front) {
        return found.shown && found.fillerDue;
    }
    // Out of sight only what changes the position or sounds goes on, so
    // that a move under way still reaches its end and its records.
    if (!found.shown) {
        return !found.settled;
    }
    return !found.still || found.fillerDue;
}

void HeartbeatPolicy::ActionDone(const Findings& found)
{
    if (ItsTimer && !neverStop && !IsDue(found)) {
        ItsTimer->TimerStop();
    }
}

void HeartbeatPolicy::Wake()
{
    if (ItsTimer) {
        ItsTimer->TimerResume();
    }
}

std::function<void()> HeartbeatPolicy::Waker()
{
    return [self = QPointer<HeartbeatPolicy>(this)] {
        if (self) {
            self->Wake();
        }
    };
}

void HeartbeatPolicy::WakeOnSounds(SoundPlayer& player)
{
    player.SetActivityListener(Waker());
}

void HeartbeatPolicy::WakeOnMenus(platform::MenuRegistry& menus)
{
    menus.SetChosenListener(Waker());
}

void HeartbeatPolicy::SetNeverStop(bool flag)
{
    neverStop = flag;
}
