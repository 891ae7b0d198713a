/*
 * These tests drive a Canvas control with hand-built Qt mouse, enter and leave events and check
 * what reaches its overridable hooks. RecordingCanvas writes each hook call into one string, so a
 * test compares a whole sequence in a single expectation. The tests cover four things: whether a
 * release follows a refused press, how contextual and second presses are marked, that opening
 * happens once, and where MouseX and MouseY come from as events arrive or stop arriving.
 */
#include "platform/Canvas.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QWindow>

#include <functional>
#include <string>

namespace {

class RecordingCanvas : public platform::Canvas {
public:
    // Each hook appends a word and a space, so a press then release reads "down7,9 up ".
    std::string Calls;
    bool TakesPress = true;
    void Event_Open() override { Calls += "open "; }
    bool Event_MouseDown(int x, int y) override
    {
        // "c" marks a press the canvas reports as contextual, and "2" the second press of a double
        // click. A plain press at (7,9) records "down7,9 ".
        Calls += "down" + std::to_string(x) + "," + std::to_string(y) + (IsContextualClick() ? "c" : "")
            + (IsSecondPress() ? "2 " : " ");
        // The return value decides whether the matching release reaches Event_MouseUp and whether
        // a contextual press falls through to the menu handler.
        return TakesPress;
    }
    void Event_MouseUp(int x, int y) override { Calls += "up "; }
    void Event_DoubleClick(int x, int y) override { Calls += "double "; }
};

void Send(QWidget& widget, QEvent::Type type, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = {});

} // namespace

// For a refused press, the release is dropped. When that press was contextual, the menu handler is
// called at the press's spot instead.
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
            // Returning false keeps the test from stopping in a modal menu loop.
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
    // Every sent event lands at (7,9) in the canvas, which is why each expected string names that
    // point.
    const QPointF at(7, 9);
    // The same button is passed as the button and as the held buttons. The global point comes from
    // the widget, so the event agrees with where the canvas stands.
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

// Open is called before and after show, yet Event_Open runs only once.
TEST(Canvas, OpensOnceWhetherAskedOrShown)
{
    RecordingCanvas canvas;
    canvas.Open();
    canvas.show();
    canvas.Open();
    EXPECT_EQ(canvas.Calls, "open ");
}

// The pointer as the mouse events tell it: a heartbeat that reads it on every
// action must not ask the window system each time.
TEST(Canvas, MousePositionFollowsTheEventsAndAsksTheWindowSystemOnlyWhereNoneTells)
{
    QWidget window;
    window.setGeometry(100, 100, 300, 200);
    platform::Canvas canvas(&window);
    // The canvas sits at (10,20) inside a window at (100,100).
    canvas.setGeometry(10, 20, 200, 100);
    window.show();
    QCoreApplication::processEvents();
    const QPoint away(2000, 1500); // the window system's pointer, off every window
    // The real pointer is moved far off, so any position read from the window system would differ
    // from every position the events report.
    QCursor::setPos(away);

    auto send = [&canvas](QEvent::Type type, QPoint at) {
        QMouseEvent event(type, QPointF(at), canvas.mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(&canvas, &event);
    };
    struct Case {
        const char* what;
        std::function<void()> act;
        QPoint expected;
    } cases[] = {
        { "a move over the control",
            [&] {
                send(QEvent::MouseMove, { 30, 40 });
            },
            { 30, 40 } },
        { "the control moved under a still pointer", [&] { canvas.move(20, 20); }, { 20, 40 } },
        { "a press",
            [&] {
                send(QEvent::MouseButtonPress, { 5, 6 });
            },
            { 5, 6 } },
        { "the pointer entering",
            [&] {
                QEnterEvent enter(QPointF(7, 8), QPointF(7, 8), canvas.mapToGlobal(QPointF(7, 8)));
                QApplication::sendEvent(&canvas, &enter);
            },
            { 7, 8 } },
        { "a leave between the program's own controls: the next event tells",
            [&] {
                QEvent leave(QEvent::Leave);
                QApplication::sendEvent(&canvas, &leave);
            },
            { 7, 8 } },
    };
    for (const Case& c : cases) {
        c.act();
        EXPECT_EQ(QPoint(canvas.MouseX(), canvas.MouseY()), c.expected) << c.what;
    }
    QEvent leave(QEvent::Leave);
    // Only a leave sent to the top-level window makes the canvas fall back to asking the window
    // system for the pointer.
    QApplication::sendEvent(window.windowHandle(), &leave);
    EXPECT_EQ(QPoint(canvas.MouseX(), canvas.MouseY()), canvas.mapFromGlobal(away))
        << "the pointer gone out of the window: only the window system knows";
}
