#pragma once

#include <QObject>
#include <QTimer>

namespace platform {

// The platform's periodic timer: fires on the user-interface thread every
// period while its mode is Multiple. Subclasses handle each firing in Event_Action.
class PlatformTimer : public QObject {
    Q_OBJECT
public:
    enum class Mode { Off, Multiple };

    explicit PlatformTimer(QObject* parent = nullptr);
    ~PlatformTimer() override;

    // Period in milliseconds; values below 1 count as 1.
    void SetPeriod(int milliseconds);
    int Period() const { return ItsPeriod; }
    void SetMode(Mode mode);
    Mode RefMode() const { return ItsMode; }
    // Fires repeatedly as Multiple does, but the first firing comes after
    // firstDelay milliseconds (0: as soon as the event being handled is
    // done), and the period is counted from it.
    void StartAfter(int firstDelay);
    // The first delay of the last StartAfter while it is still pending, else -1.
    int RefFirstDelay() const;

    // One firing, as the timer would deliver it; tests drive timers this way.
    void Fire() { Event_Action(); }

protected:
    virtual void Event_Action() { }

private:
    QTimer ItsTimer;
    QTimer ItsFirstTimer;
    int ItsPeriod = 1;
    Mode ItsMode = Mode::Off;
};

} // namespace platform
