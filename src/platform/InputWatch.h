#pragma once

#include <QObject>

#include <functional>

namespace platform {

// Tells of every event by which the user, or the window system on the user's
// behalf, may set the program going: the mouse, the keyboard, and windows
// shown, uncovered, hidden, closed, minimised, restored or brought to the
// front. It watches the whole application from its creation until it is
// destroyed.
class InputWatch : public QObject {
public:
    InputWatch(std::function<void()> onInput, QObject* parent);
    ~InputWatch() override;

    // Whether an event of this type counts as input.
    static bool IsInput(int eventType);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> ItsOnInput;
};

} // namespace platform
