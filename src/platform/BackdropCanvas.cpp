/*
 * Draws an unowned picture at the control's origin and passes mouse enter and exit on to optional
 * handlers. It ignores every press, so the widget beneath gets it.
 */
#include "platform/BackdropCanvas.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"

#include <QMouseEvent>

namespace platform {

BackdropCanvas::BackdropCanvas(QWidget* parent)
    : Canvas(parent)
{
    // The picture may not cover the control, or be missing: the background
    // is erased first.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setFocusPolicy(Qt::NoFocus);
}

void BackdropCanvas::SetBackdrop(Picture* picture)
{
    // The same picture again causes no repaint.
    if (picture == ItsBackdrop) {
        return;
    }
    ItsBackdrop = picture;
    Invalidate(false);
}

void BackdropCanvas::Event_Paint(Graphics& g)
{
    if (ItsBackdrop) {
        g.DrawPicture(*ItsBackdrop, 0, 0);
    }
}

void BackdropCanvas::Event_MouseEnter()
{
    if (ItsEnterHandler) {
        ItsEnterHandler(*this);
    }
}

void BackdropCanvas::Event_MouseExit()
{
    if (ItsExitHandler) {
        ItsExitHandler(*this);
    }
}

void BackdropCanvas::mousePressEvent(QMouseEvent* event)
{
    // An ignored mouse event goes on to the parent widget.
    event->ignore();
}

void BackdropCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    event->ignore();
}

void BackdropCanvas::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->ignore();
}

} // namespace platform
