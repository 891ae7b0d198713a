#pragma once

#include "platform/Canvas.h"

#include <functional>

namespace platform {

class Picture;

// A drawn control that shows a picture as its backdrop, drawn unscaled at
// its top-left corner over the window's background, and tells its owner when
// the mouse enters and leaves it. It takes no presses and no focus: a press
// on it goes to the window beneath.
class BackdropCanvas : public Canvas {
    Q_OBJECT
public:
    using MouseHandler = std::function<void(BackdropCanvas& control)>;

    explicit BackdropCanvas(QWidget* parent = nullptr);

    // The picture is not owned; nullptr shows the background alone.
    void SetBackdrop(Picture* picture);
    Picture* Backdrop() const { return ItsBackdrop; }

    void SetMouseEnterHandler(MouseHandler handler) { ItsEnterHandler = std::move(handler); }
    void SetMouseExitHandler(MouseHandler handler) { ItsExitHandler = std::move(handler); }

    void Event_Paint(Graphics& g) override;
    void Event_MouseEnter() override;
    void Event_MouseExit() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    Picture* ItsBackdrop = nullptr;
    MouseHandler ItsEnterHandler;
    MouseHandler ItsExitHandler;
};

} // namespace platform
