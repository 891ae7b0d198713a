/*
 * Turns Qt's widget events into the Event_ hooks of a drawn control. Each paint hands a Graphics
 * over a QPainter on the widget to Event_Paint. Presses and double clicks both go through
 * DeliverPress, which records whether the press was contextual and whether Event_MouseDown took
 * it. A taken press later gets its release as Event_MouseUp; a contextual press not taken gets a
 * menu from Event_ConstructContextualMenu instead. Event_Open runs once, on the first show, unless
 * Open was called earlier.
 */
#include "platform/Canvas.h"

#include "platform/Graphics.h"
#include "platform/PointerTracker.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace platform {

Canvas::Canvas(QWidget* parent)
    : QWidget(parent)
{
    // The owner draws every pixel; Qt need not erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt sends moves only while a button is held; with it, Event_MouseMove sees
    // every move.
    setMouseTracking(true);
    PointerTracker::Install();
}

void Canvas::Open()
{
    // Later calls and later shows do nothing, so Event_Open never runs twice.
    if (IsOpened) {
        return;
    }
    IsOpened = true;
    Event_Open();
}

int Canvas::MouseX() const
{
    return mapFromGlobal(PointerTracker::Position()).x();
}

int Canvas::MouseY() const
{
    return mapFromGlobal(PointerTracker::Position()).y();
}

void Canvas::Invalidate(bool now)
{
    if (now) {
        repaint();
    } else {
        update();
    }
}

void Canvas::Invalidate(int x, int y, int width, int height, bool now)
{
    if (now) {
        repaint(x, y, width, height);
    } else {
        update(x, y, width, height);
    }
}

void Canvas::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Open();
}

void Canvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Graphics g(&painter, width(), height());
    Event_Paint(g);
}

void Canvas::NotePress(const QMouseEvent* event)
{
    // Ctrl with the left button counts as contextual too, so it reaches the same menu as the right
    // button.
    IsContextual = event->button() == Qt::RightButton
        || (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier));
}

bool Canvas::Event_ConstructContextualMenu(QMenu& menu, int x, int y)
{
    // With no handler bound, the answer is false and no menu is shown.
    return ItsContextualMenuHandler && ItsContextualMenuHandler(menu, x, y);
}

void Canvas::DeliverPress(const QMouseEvent* event)
{
    NotePress(event);
    const QPoint at = event->position().toPoint();
    IsPressTaken = Event_MouseDown(at.x(), at.y());
    // A taken press never brings up the menu, even a right press.
    if (IsPressTaken || !IsContextual) {
        return;
    }
    QMenu menu(this);
    // A handler that answers true but adds nothing still shows no menu.
    if (Event_ConstructContextualMenu(menu, at.x(), at.y()) && !menu.isEmpty()) {
        menu.exec(event->globalPosition().toPoint());
    }
}

void Canvas::mousePressEvent(QMouseEvent* event)
{
    DeliverPress(event);
}

void Canvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (!IsPressTaken) {
        return;
    }
    // Cleared here, so a second release with no press in between is not reported.
    IsPressTaken = false;
    const QPoint at = event->position().toPoint();
    Event_MouseUp(at.x(), at.y());
}

void Canvas::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt hands over the second press only as a double click: it is a press
    // as well.
    IsSecondPressFlag = true;
    DeliverPress(event);
    // The flag is true only while the press is delivered, not during Event_DoubleClick.
    IsSecondPressFlag = false;
    const QPoint at = event->position().toPoint();
    Event_DoubleClick(at.x(), at.y());
}

void Canvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    Event_MouseMove(at.x(), at.y());
}

void Canvas::enterEvent(QEnterEvent*)
{
    Event_MouseEnter();
}

void Canvas::leaveEvent(QEvent*)
{
    Event_MouseExit();
}

} // namespace platform
