/*
 * Places and sizes a document window on the screen and turns mouse wheel movement into whole
 * notches. Place() moves the frame to its rule's place. Each move or resize event then restarts a
 * short settle timer and a longer quiet timer. Settled() compares the frame's corner with the
 * wanted place and either ends placement or moves again, at most MaxPlacementMoves times; the
 * quiet timer ends placement when nothing has moved for a while. Frame margins come from Qt's own
 * frame geometry once it knows the frame, otherwise from the manager's answer (asked only once),
 * otherwise from an estimate. Close and activation events go on to WindowBase.
 */
#include "platform/Window.h"

#include "platform/MenuBar.h"
#include "platform/WindowManager.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QMoveEvent>
#include <QPalette>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>

namespace platform {

Window::Window(QWidget* parent)
    : QMainWindow(parent)
    , WindowBase(this)
{
}

void Window::SetMenuBar(const MenuBar& bar)
{
    // The bar is a child of the window, and setMenuBar hands it to the QMainWindow, so it goes
    // when the window goes.
    auto* qtBar = new QMenuBar(this);
    // The bar stays inside the window on every desktop, so that the window's
    // content keeps its size below it.
    qtBar->setNativeMenuBar(false);
    bar.AttachTo(qtBar);
    setMenuBar(qtBar);
}

void Window::SetContentSize(int width, int height)
{
    QWidget* content = centralWidget();
    if (content) {
        content->setFixedSize(width, height);
    }
    // adjustSize fits the window around the fixed content and the menu bar; fixing the window at
    // that size hint keeps it from being resized.
    adjustSize();
    setFixedSize(sizeHint());
}

void Window::SetFilledContent(const QColor& colour, int width, int height)
{
    auto* content = new QWidget(this);
    // Without auto-fill, the palette's Window colour would never be painted behind the empty
    // widget.
    content->setAutoFillBackground(true);
    QPalette palette = content->palette();
    palette.setColor(QPalette::Window, colour);
    content->setPalette(palette);
    setCentralWidget(content);
    SetContentSize(width, height);
}

namespace {

QRect& TestWorkArea()
{
    // One area shared by every Window; an empty rect means none is set, and WorkArea falls back to
    // the screen.
    static QRect area;
    return area;
}

} // namespace

void Window::SetWorkAreaForTest(const QRect& area)
{
    TestWorkArea() = area;
}

QRect Window::WorkArea() const
{
    if (!TestWorkArea().isEmpty()) {
        return TestWorkArea();
    }
    QScreen* shown = screen();
    // A window not yet on any screen has an empty work area.
    return shown ? shown->availableGeometry() : QRect();
}

QMargins Window::FrameMargins() const
{
    // Once Qt knows the frame, the margins are exact: a frame at (100,60) around an inner rect at
    // (108,100) gives left 8 and top 40.
    if (isVisible() && IsFramed()) {
        const QRect frame = frameGeometry();
        const QRect inner = geometry();
        return { inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom() };
    }
    // FrameOf may block while it waits for the manager, so it is asked once per window; its
    // answer, or the lack of one, stays in the mutable fields.
    if (!IsFrameAsked) {
        IsFrameAsked = true;
        IsManaged = WindowManager::IsRunning();
        if (IsManaged) {
            ItsKnownFrame = WindowManager::FrameOf(const_cast<Window*>(this));
        }
    }
    if (ItsKnownFrame) {
        return *ItsKnownFrame;
    }
    // A manager that did not answer gets EstimatedFrame; with no manager there is no frame at all.
    return IsManaged ? EstimatedFrame : QMargins();
}

QSize Window::FramedSize(QSize content) const
{
    const QWidget* inner = centralWidget();
    // The menu bar's share is the window's size less the content's. For example, a 640x505 window
    // with 640x480 content gives 0x25; with frame 8,40,8,8, content of 640x480 becomes 656x553.
    const QSize bars = inner ? size() - inner->size() : QSize(0, 0);
    const QMargins frame = FrameMargins();
    return content + bars + QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
}

bool Window::IsFramed() const
{
    // Until the manager's frame is known, Qt reports the frame geometry equal to the window's own.
    return frameGeometry() != geometry();
}

QPoint Window::FrameCorner() const
{
    // Until Qt knows the frame, a move places the window itself, and the
    // manager then draws the frame around it where it stands.
    if (IsFramed()) {
        return frameGeometry().topLeft();
    }
    const QMargins frame = FrameMargins();
    return geometry().topLeft() - QPoint(frame.left(), frame.top());
}

QSize Window::FrameSize() const
{
    return size().grownBy(FrameMargins());
}

QRect Window::FrameRect() const
{
    return { FrameCorner(), FrameSize() };
}

QPoint Window::WithinWorkArea(QPoint corner) const
{
    const QRect work = WorkArea();
    const QSize frame = FrameSize();
    auto within = [](int at, int length, int start, int room) {
        // The frame is clamped so it lies wholly inside the area: corner 1900 with length 300 in
        // an area of 1920 from 0 gives 1620. A frame longer than the area starts at the area's
        // edge.
        return length <= room ? std::clamp(at, start, start + room - length) : start;
    };
    return { within(corner.x(), frame.width(), work.left(), work.width()),
        within(corner.y(), frame.height(), work.top(), work.height()) };
}

QPoint Window::WantedPlace() const
{
    const QRect work = WorkArea();
    const int width = FrameSize().width();
    // For example, in a 1920x1040 work area at the origin, a frame 656 wide and 553 high gives a
    // corner of (632, 243).
    if (ItsRule == Rule::Centred) {
        const int height = FramedSize(ItsCentredContent).height();
        return WithinWorkArea(
            { work.left() + (work.width() - width) / 2, work.top() + (work.height() - height) / 2 });
    }
    // Twice the centre keeps odd widths exact. A frame at 100 that is 300 wide holds 500; if the
    // width grows to 310, the corner becomes 95.
    return WithinWorkArea({ (ItsCentreX2 - width) / 2, ItsTop });
}

void Window::PlaceCentred(QSize content)
{
    ItsRule = Rule::Centred;
    ItsCentredContent = content;
    Place();
}

void Window::HoldPlace()
{
    // During a centred placement the frame may still be moving, so its current place is not taken;
    // the centred rule is kept.
    if (IsPlacementOn && ItsRule == Rule::Centred) {
        return;
    }
    const QRect frame = FrameRect();
    ItsRule = Rule::Held;
    ItsCentreX2 = 2 * frame.left() + frame.width();
    ItsTop = frame.top();
}

void Window::Place()
{
    // The timers are made on the first placement and belong to the window.
    if (!ItsSettleTimer) {
        ItsSettleTimer = new QTimer(this);
        ItsSettleTimer->setSingleShot(true);
        connect(ItsSettleTimer, &QTimer::timeout, this, [this] { Settled(); });
        ItsQuietTimer = new QTimer(this);
        ItsQuietTimer->setSingleShot(true);
        connect(ItsQuietTimer, &QTimer::timeout, this, [this] { EndPlacement(); });
    }
    IsPlacementOn = true;
    ItsPlacementMoves = 0;
    MoveTo(WantedPlace());
    // The quiet timer also ends the watch when no move or resize follows at all, for example when
    // the window already stood at its place.
    ItsQuietTimer->start(PlacementQuietMs);
}

void Window::MoveTo(QPoint corner)
{
    // The asked place is recorded even when no move is needed, so that Settled can tell the
    // program's own request from a place the manager chose.
    ItsAskedPlace = corner;
    if (FrameCorner() == corner) {
        return;
    }
    // Once Qt knows the frame, move() places the frame's corner; before that, it places the window
    // itself, so the margins are added here.
    if (IsFramed()) {
        move(corner);
    } else {
        const QMargins frame = FrameMargins();
        move(corner + QPoint(frame.left(), frame.top()));
    }
}

void Window::Settled()
{
    if (!IsPlacementOn) {
        return;
    }
    const bool framed = IsFramed();
    if (framed) {
        const QMargins frame = FrameMargins();
        if (ItsKnownFrame != frame) {
            // A new or changed frame is stored and reported. The handler may end placement, so
            // that is checked before going on.
            ItsKnownFrame = frame;
            Event_FrameKnown();
            if (!IsPlacementOn) {
                return;
            }
        }
    }
    const QPoint at = FrameCorner();
    if (at == WantedPlace()) {
        // At the wanted place but not yet framed, the watch goes on until the frame comes or the
        // quiet timer ends it.
        if (framed) {
            EndPlacement();
        }
        return;
    }
    // Not our own request standing: the manager (or the player) chose this
    // place, and it stands while the frame is whole in the work area.
    const bool ours = at == ItsAskedPlace;
    if (!ours && WithinWorkArea(at) == at) {
        EndPlacement();
        return;
    }
    // After three corrections the fourth disagreement ends placement, and the manager's place
    // stands.
    if (++ItsPlacementMoves > MaxPlacementMoves) {
        EndPlacement();
        return;
    }
    // When the program's own request stands, the rule's place is asked again, since it may have
    // changed with the known frame. A place the manager chose is pulled just inside the work area.
    MoveTo(ours ? WantedPlace() : WithinWorkArea(at));
}

void Window::EndPlacement()
{
    IsPlacementOn = false;
    // The timers exist only once Place has run.
    if (ItsSettleTimer) {
        ItsSettleTimer->stop();
        ItsQuietTimer->stop();
    }
}

void Window::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    if (IsPlacementOn) {
        // Each event of a burst pushes the settle timer back, so Settled runs SettleMs after the
        // last one.
        ItsSettleTimer->start(SettleMs);
        ItsQuietTimer->start(PlacementQuietMs);
    }
}

void Window::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (IsPlacementOn) {
        ItsSettleTimer->start(SettleMs);
        ItsQuietTimer->start(PlacementQuietMs);
    }
}

void Window::wheelEvent(QWheelEvent* event)
{
    // Notches are counted toward zero, so that a small step back and forth
    // never makes one.
    ItsWheelX += event->angleDelta().x();
    ItsWheelY += event->angleDelta().y();
    // Integer division truncates toward zero: 150 makes one notch and leaves 30, while -150 makes
    // minus one and leaves -30.
    const int notchesX = ItsWheelX / WheelNotch;
    const int notchesY = ItsWheelY / WheelNotch;
    ItsWheelX -= notchesX * WheelNotch;
    ItsWheelY -= notchesY * WheelNotch;
    // A partial turn is taken without telling the subclass; its remainder waits for the next
    // event.
    if (notchesX == 0 && notchesY == 0) {
        event->accept();
        return;
    }
    const QPoint at = event->position().toPoint();
    // The subclass's answer decides whether Qt takes the event as handled.
    if (Event_MouseWheel(at.x(), at.y(), notchesX, notchesY)) {
        event->accept();
    } else {
        event->ignore();
    }
}

void Window::closeEvent(QCloseEvent* event)
{
    // Closing goes through WindowBase, so the cancel-close and close steps run.
    HandleCloseEvent(event);
}

void Window::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange) {
        // Activation changes also come when the window loses activation; HandleActivation reports
        // only the window that is active.
        HandleActivation();
    }
    QMainWindow::changeEvent(event);
}

} // namespace platform
