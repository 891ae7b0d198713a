#pragma once

#include "platform/WindowBase.h"

#include <QMainWindow>
#include <QMargins>

#include <optional>

class QTimer;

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
    // The area of the window's screen that windows may take (without panels
    // and task bars).
    QRect WorkArea() const;
    // Tests stand every window on a work area of their choosing (an empty
    // one: the screen's again).
    static void SetWorkAreaForTest(const QRect& area);
    // The frame's size around a content of the given size: the menu bar
    // and the window manager's frame added, that frame as the manager draws
    // it once it has told, a safe estimate before.
    QSize FramedSize(QSize content) const;

    // Where the window stands is decided by a rule and carried out until the
    // window manager's own answer has come: the frame whole in the work
    // area, as near the rule's place as the area allows. The manager's answer
    // is judged by the frame it made, never by the program's own move;
    // a place the manager or the player chose within the area stands.
    //
    // Centred on the work area: the frame across, and its top where the
    // frame of a window with this content would stand centred.
    void PlaceCentred(QSize content);
    // The frame's horizontal centre and top as they stand now, kept by the
    // next Place() (a window that has not settled keeps its rule).
    void HoldPlace();
    void Place();
    // Until the manager's answer has come (or a moment without one).
    bool IsPlacing() const { return IsPlacementOn; }
    // The frame as the manager drew it has just become known, or has changed.
    virtual void Event_FrameKnown() { }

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
    // The rule's place for the frame, within the work area; a frame larger
    // than the area has its top left at the area's.
    QPoint WantedPlace() const;
    QPoint WithinWorkArea(QPoint corner) const;
    QMargins FrameMargins() const;
    // Whether Qt knows the frame the manager drew.
    bool IsFramed() const;
    QPoint FrameCorner() const;
    QSize FrameSize() const;
    QRect FrameRect() const;
    void MoveTo(QPoint corner);
    void Settled();
    void EndPlacement();

    // A frame no wider than the usual managers' and taller than the usual
    // title bar, for the moment before the manager has told its own.
    static constexpr QMargins EstimatedFrame { 8, 40, 8, 8 };
    // Events of one answer come close together; the place is judged once
    // they have stopped, and the watch ends once nothing has moved for a while.
    static constexpr int SettleMs = 60;
    static constexpr int PlacementQuietMs = 1500;
    // A manager that insists on its own place keeps it.
    static constexpr int MaxPlacementMoves = 3;

    enum class Rule { Centred, Held };
    Rule ItsRule = Rule::Centred;
    QSize ItsCentredContent;
    int ItsCentreX2 = 0; // twice the frame's horizontal centre, exact
    int ItsTop = 0;
    bool IsPlacementOn = false;
    QPoint ItsAskedPlace;
    int ItsPlacementMoves = 0;
    mutable std::optional<QMargins> ItsKnownFrame;
    mutable bool IsFrameAsked = false;
    mutable bool IsManaged = false;
    QTimer* ItsSettleTimer = nullptr;
    QTimer* ItsQuietTimer = nullptr;
    int ItsWheelX = 0; // angle delta not yet making a whole notch
    int ItsWheelY = 0;
};

} // namespace platform
