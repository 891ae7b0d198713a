#pragma once

#include "platform/WindowBase.h"

#include <QMainWindow>

namespace platform {

class MenuBar;

// A document window (the main window, the help window).
class Window : public QMainWindow, public WindowBase {
public:
    explicit Window(QWidget* parent = nullptr);

    // Shows the shared bar in this window.
    void SetMenuBar(const MenuBar& bar);
    // The size of the content below the menu bar.
    void SetContentSize(int width, int height);
    // An empty content area of one colour and the given size.
    void SetFilledContent(const QColor& colour, int width, int height);
    // Keeps the window where it stands, moved as far as needed to bring its
    // frame into its screen's available area; a window taller than that area
    // keeps its lower edge on the screen. A window manager frames a window
    // only after it is mapped, and may place a window shown again by its own
    // rules, so until the window stands framed in that place it is placed
    // again as it moves or resizes.
    void KeepOnScreen();

    // A turn of the mouse wheel, in notches (one per 120 units of Qt's
    // angle delta, summed over the small steps of fine-grained wheels and
    // touchpads); positive away from the user. Answers whether it was handled.
    virtual bool Event_MouseWheel(int x, int y, int deltaX, int deltaY) { return false; }

    static constexpr int WheelNotch = 120;

protected:
    void wheelEvent(QWheelEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Where a frame goes to lie within the room: unmoved when it does; with
    // its lower edge on the room's when taller, and across unmoved when wider.
    static QPoint PlacedWithin(const QRect& frame, const QRect& room);
    void PlaceOnScreen();

    static constexpr int MaxPlacementMoves = 3;
    bool IsPlacementPending = false;
    QPoint ItsWantedPlace;
    int ItsPlacementMoves = 0;
    int ItsWheelX = 0; // angle delta not yet making a whole notch
    int ItsWheelY = 0;
};

} // namespace platform
