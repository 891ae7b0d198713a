#pragma once

#include <QObject>

#include <functional>
#include <initializer_list>

class QSocketNotifier;

namespace platform {

// Turns termination signals into a call on the event loop: the handler only
// writes the signal's number into a pipe, and the loop reads it and calls back.
class SignalBridge : public QObject {
public:
    SignalBridge(std::initializer_list<int> numbers, std::function<void(int)> callback);
    ~SignalBridge() override;

    bool IsActive() const { return ItsNotifier != nullptr; }

private:
    void Readable();

    std::function<void(int)> ItsCallback;
    QSocketNotifier* ItsNotifier = nullptr;
    std::vector<int> ItsSignals;
};

} // namespace platform
