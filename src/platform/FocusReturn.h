#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace platform {

// With no window manager, X leaves the keyboard on the root window once a
// window of ours closes, and no shortcut of the program is heard until the
// player clicks. It is given back where a manager would give it: to a modal
// dialog still up, else to the closed window's owner, else to the front
// window. Where a manager runs, it alone decides.
class FocusReturn : public QObject {
public:
    // `front` answers the program's front window, the last choice.
    explicit FocusReturn(std::function<QWidget*()> front);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void GiveBack(const QPointer<QWidget>& owner) const;

    std::function<QWidget*()> ItsFront;
};

} // namespace platform
