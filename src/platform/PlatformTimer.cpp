#include "platform/PlatformTimer.h"

namespace platform {

PlatformTimer::PlatformTimer(QObject* parent)
    : QObject(parent)
{
    ItsTimer.setTimerType(Qt::PreciseTimer);
    ItsTimer.setInterval(ItsPeriod);
    connect(&ItsTimer, &QTimer::timeout, this, [this] { Event_Action(); });
}

PlatformTimer::~PlatformTimer() = default;

void PlatformTimer::SetPeriod(int milliseconds)
{
    ItsPeriod = milliseconds < 1 ? 1 : milliseconds;
    ItsTimer.setInterval(ItsPeriod);
}

void PlatformTimer::SetMode(Mode mode)
{
    ItsMode = mode;
    if (mode == Mode::Multiple) {
        ItsTimer.start();
    } else {
        ItsTimer.stop();
    }
}

} // namespace platform
