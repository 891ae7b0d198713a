#include "platform/Canvas.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>

#include <string>

namespace {

class RecordingCanvas : public platform::Canvas {
public:
    std::string Calls;
    bool TakesPress = true;
    void Event_Open() override { Calls += "open "; }
    bool Event_MouseDown(int x, int y) override
    {
        Calls += "down" + std::to_string(x) + "," + std::to_string(y) + (IsContextualClick() ? "c" : "")
            + (IsSecondPress() ? "2 " : " ");
        return TakesPress;
    }
    void Event_MouseUp(int x, int y) override { Calls += "up "; }
    void Event_DoubleClick(int x, int y) override { Calls += "double "; }
};

void Send(QWidget& widget, QEvent::Type type, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = {});

} // namespace

TEST(Canvas, OnlyATakenPressIsReleasedAndAnUntakenContextualPressAsksForAMenu)
{
    struct Case {
        const char* what;
        bool takes;
        Qt::MouseButton button;
        std::string calls;
    };
    const Case cases[] = {
        { "taken click", true, Qt::LeftButton, "down7,9 up " },
        { "refused click", false, Qt::LeftButton, "down7,9 " },
        { "taken contextual press", true, Qt::RightButton, "down7,9c up " },
        { "refused contextual press", false, Qt::RightButton, "down7,9c menu7,9 " },
    };
    for (const Case& c : cases) {
        RecordingCanvas canvas;
        canvas.resize(20, 20);
        canvas.TakesPress = c.takes;
        canvas.SetContextualMenuHandler([&canvas](QMenu& menu, int x, int y) {
            canvas.Calls += "menu" + std::to_string(x) + "," + std::to_string(y) + " ";
            return false; // a shown menu would wait for the user
        });
        Send(canvas, QEvent::MouseButtonPress, c.button);
        Send(canvas, QEvent::MouseButtonRelease, c.button);
        EXPECT_EQ(canvas.Calls, c.calls) << c.what;
    }
}

namespace {

void Send(QWidget& widget, QEvent::Type type, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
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
            "down7,92 double " },
        { "release without a press", QEvent::MouseButtonRelease, Qt::LeftButton, {}, "" },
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
