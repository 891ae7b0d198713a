#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;
class QWindow;

namespace platform {

// With no window manager, X leaves the keyboard on the root window once a
// window of ours closes, and no shortcut of the program is heard until the
// player clicks; nor does anyone but the program give a notice or dialog that
// opens the keyboard. Each time one of ours opens or closes, the keyboard
// that is nowhere, or on a window of ours that a modal one blocks, goes
// where a manager would give it: to the modal window in front, else to the
// closed window's owner, else to the front window. X is asked where the
// keyboard is, since Qt's active window may be one that has just gone. Where
// a manager runs, it alone decides. Where none does, the first window of
// ours shown takes the keyboard; and once a manager ends, the keyboard it
// leaves nowhere goes to the front window. The keyboard belongs to the window
// on top: one of ours that another program's window stands over (another
// start's box) takes it in none of these cases. The keys that X gives a
// window of ours by the pointer, while the keyboard is on the root, are
// heard as if it had the keyboard.
class FocusReturn : public QObject, public QAbstractNativeEventFilter {
public:
    // `front` answers the program's front window, the last choice.
    explicit FocusReturn(std::function<QWidget*()> front);

    // Whether a modal window of ours in front keeps the player from this one.
    static bool IsBlocked(const QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void Settle(const QPointer<QWidget>& owner) const;
    void SettleLater(QWidget* owner);
    void TakeAtFirstShow(QWindow* window);
    void FollowPointer(QWidget* window, bool in);
    void HearByPointer();

    std::function<QWidget*()> ItsFront;
    bool IsFirstShown = false;
    unsigned long ItsManagerCheck = 0;
    // Our window that X gives the keys to by the pointer, if any.
    QPointer<QWidget> ItsPointerWindow;
};

} // namespace platform
