#include "platform/Window.h"

#include "platform/MenuBar.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QMoveEvent>
#include <QPalette>
#include <QResizeEvent>
#include <QScreen>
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
    adjustSize();
    setFixedSize(sizeHint());
}

void Window::SetFilledContent(const QColor& colour, int width, int height)
{
    auto* content = new QWidget(this);
    content->setAutoFillBackground(true);
    QPalette palette = content->palette();
    palette.setColor(QPalette::Window, colour);
    content->setPalette(palette);
    setCentralWidget(content);
    SetContentSize(width, height);
}

void Window::KeepOnScreen()
{
    ItsWantedPlace = frameGeometry().topLeft();
    ItsPlacementMoves = 0;
    IsPlacementPending = true;
    PlaceOnScreen();
}

QPoint Window::PlacedWithin(const QRect& frame, const QRect& room)
{
    const int left = frame.width() <= room.width()
        ? std::clamp(frame.left(), room.left(), room.right() + 1 - frame.width())
        : frame.left();
    const int top = frame.height() <= room.height()
        ? std::clamp(frame.top(), room.top(), room.bottom() + 1 - frame.height())
        : room.bottom() + 1 - frame.height();
    return { left, top };
}

void Window::PlaceOnScreen()
{
    QScreen* screen = this->screen();
    if (!screen) {
        return;
    }
    // Without a frame from the window manager the frame is the window itself:
    // either there is no window manager, or it has not framed the window yet.
    // A window manager may also place a window shown again by its own rules.
    const QRect frame = frameGeometry();
    const bool framed = isVisible() && frame != geometry();
    const QPoint placed = PlacedWithin(QRect(ItsWantedPlace, frame.size()), screen->availableGeometry());
    if (placed == frame.topLeft()) {
        IsPlacementPending = !framed;
        return;
    }
    // A window manager that insists on its own place keeps it.
    if (framed && ++ItsPlacementMoves > MaxPlacementMoves) {
        IsPlacementPending = false;
        return;
    }
    move(placed);
}

void Window::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    if (IsPlacementPending) {
        PlaceOnScreen();
    }
}

void Window::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (IsPlacementPending) {
        PlaceOnScreen();
    }
}

void Window::wheelEvent(QWheelEvent* event)
{
    // Notches are counted toward zero, so that a small step back and forth
    // never makes one.
    ItsWheelX += event->angleDelta().x();
    ItsWheelY += event->angleDelta().y();
    const int notchesX = ItsWheelX / WheelNotch;
    const int notchesY = ItsWheelY / WheelNotch;
    ItsWheelX -= notchesX * WheelNotch;
    ItsWheelY -= notchesY * WheelNotch;
    if (notchesX == 0 && notchesY == 0) {
        event->accept();
        return;
    }
    const QPoint at = event->position().toPoint();
    if (Event_MouseWheel(at.x(), at.y(), notchesX, notchesY)) {
        event->accept();
    } else {
        event->ignore();
    }
}

void Window::closeEvent(QCloseEvent* event)
{
    HandleCloseEvent(event);
}

void Window::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange) {
        HandleActivation();
    }
    QMainWindow::changeEvent(event);
}

} // namespace platform
