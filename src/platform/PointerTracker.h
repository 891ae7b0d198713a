#pragma once

#include <QObject>
#include <QPoint>

namespace platform {

// Where the pointer is on the screen, as the mouse events the program
// receives tell it, so that asking costs no round trip to the window system.
// The window system is asked only where no event can tell: before the first
// event, after the pointer left the program's windows and after a modal
// dialog held events back; its answer then stands until the next event.
class PointerTracker : public QObject {
public:
    // Starts watching the application's events, once per application.
    static void Install();
    // The pointer's position in screen coordinates.
    static QPoint Position();
    // Whether the events have told the position since it was last unknown.
    static bool IsKnown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit PointerTracker(QObject* parent);
    static PointerTracker* Instance();

    QPoint ItsPosition;
    bool IsPositionKnown = false;
};

} // namespace platform
