#include "platform/Canvas.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include <string>

namespace {

class RecordingCanvas : public platform::Canvas {
public:
    std::string Calls;
    void Event_Open() override { Calls += "open "; }
    void Event_MouseDown(int x, int y) override
    {
        Calls += "down" + std::to_string(x) + "," + std::to_string(y) + (IsContextualClick() ? "c " : " ");
    }
    void Event_MouseUp(int x, int y) override { Calls += "up "; }
    void Event_DoubleClick(int x, int y) override { Calls += "double "; }
};

void Send(QWidget& widget, QEvent::Type type, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = {})
{
    const QPointF at(7, 9);
    QMouseEvent event(type, at, widget.mapToGlobal(at), button, button, modifiers);
    QApplication::sendEvent(&widget, &event);
}

} // namespace

TEST(Canvas, PressesAndDoubleClicksReachTheHooksWithTheirKind)
{
    struct Case {
        const char* what;
        QEvent::Type type;
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        std::string calls;
    };
    const Case cases[] = {
        { "click", QEvent::MouseButtonPress, Qt::LeftButton, {}, "down7,9 " },
        { "right button", QEvent::MouseButtonPress, Qt::RightButton, {}, "down7,9c " },
        { "ctrl-click", QEvent::MouseButtonPress, Qt::LeftButton, Qt::ControlModifier, "down7,9c " },
        { "second press of a double click", QEvent::MouseButtonDblClick, Qt::LeftButton, {},
            "down7,9 double " },
        { "release", QEvent::MouseButtonRelease, Qt::LeftButton, {}, "up " },
    };
    for (const Case& c : cases) {
        RecordingCanvas canvas;
        canvas.resize(20, 20);
        Send(canvas, c.type, c.button, c.modifiers);
        EXPECT_EQ(canvas.Calls, c.calls) << c.what;
    }
}

TEST(Canvas, OpensOnceWhetherAskedOrShown)
{
    RecordingCanvas canvas;
    canvas.Open();
    canvas.show();
    canvas.Open();
    EXPECT_EQ(canvas.Calls, "open ");
}
