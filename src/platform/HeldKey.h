#pragma once

#include <QList>
#include <QObject>

#include <optional>

class QKeyEvent;

namespace platform {

// A key that closes a window goes on repeating while the hand still holds
// it, and the window below would take each repeat for a press of its own: a
// chord that closed the about box would then quit the program or deal anew.
// From the press that closed the window until the key is up, every event of
// that key, its shortcuts included, is kept from every window of the program.
class HeldKey : public QObject {
public:
    // Keeps the key of this press from the program until it is released.
    static void KeepUntilUp(const QKeyEvent& press);
    // The scan codes of the keys the X server has down now; none off X.
    static QList<quint32> KeysDown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    explicit HeldKey(const QKeyEvent& press);
    bool IsTheKey(const QKeyEvent& event) const;
    // Whether the X server has the key down; nothing off X.
    std::optional<bool> IsDown() const;
    void LetGo();

    int ItsKey;
    quint32 ItsScanCode;
    int ItsUpLooks = 0;
};

} // namespace platform
