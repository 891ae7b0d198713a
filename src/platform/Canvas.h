#pragma once

#include <QWidget>

#include <functional>

class QMenu;

namespace platform {

class Graphics;

// A drawn control: a widget whose owner code draws it and takes its mouse
// events through the Event_ hooks. Coordinates are relative to the control.
class Canvas : public QWidget {
    Q_OBJECT
public:
    explicit Canvas(QWidget* parent = nullptr);

    // Runs Event_Open once; the first show does it when nobody did before.
    void Open();
    bool IsOpen() const { return IsOpened; }

    // The mouse position relative to the control at the moment of the call;
    // it may lie outside the control. It comes from the mouse events, not
    // from a round trip to the window system (PointerTracker).
    int MouseX() const;
    int MouseY() const;

    // Whether the last press was contextual: the right button, or the left
    // button with Ctrl held.
    bool IsContextualClick() const { return IsContextual; }
    // Whether the press being delivered is the second one of a double click.
    bool IsSecondPress() const { return IsSecondPressFlag; }

    using ContextualMenuHandler = std::function<bool(QMenu& menu, int x, int y)>;
    void SetContextualMenuHandler(ContextualMenuHandler handler)
    {
        ItsContextualMenuHandler = std::move(handler);
    }

    // Asks for a repaint of the whole control without erasing it first; with
    // now, the repaint happens before the call returns.
    void Invalidate(bool now);
    // The same for one rectangle of the control only.
    void Invalidate(int x, int y, int width, int height, bool now);

    virtual void Event_Open() { }
    virtual void Event_Paint(Graphics& g) { }
    // Answers whether the control takes the press: only a taken press is
    // followed by Event_MouseUp, and a contextual press that is not taken
    // asks for a contextual menu instead.
    virtual bool Event_MouseDown(int x, int y) { return false; }
    virtual void Event_MouseUp(int x, int y) { }
    // The second press of a double click arrives first as Event_MouseDown,
    // with IsSecondPress() true while it is delivered.
    virtual void Event_DoubleClick(int x, int y) { }
    // Fills the offered empty menu for a contextual click at (x, y); true
    // shows it. The default asks the handler that the owner window bound.
    virtual bool Event_ConstructContextualMenu(QMenu& menu, int x, int y);
    virtual void Event_MouseMove(int x, int y) { }
    virtual void Event_MouseEnter() { }
    virtual void Event_MouseExit() { }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void NotePress(const QMouseEvent* event);
    void DeliverPress(const QMouseEvent* event);

    bool IsOpened = false;
    bool IsContextual = false;
    bool IsSecondPressFlag = false;
    bool IsPressTaken = false;
    ContextualMenuHandler ItsContextualMenuHandler;
};

} // namespace platform
