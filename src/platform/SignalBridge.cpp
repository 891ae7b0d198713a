/*
 * Carries signals through one process-wide nonblocking pipe: the handler writes each signal's
 * number as one byte, and a socket notifier on the read end wakes the event loop, which drains the
 * pipe and hands each byte to the callback. Every bridge shares that pipe, made by the first.
 */
#include "platform/SignalBridge.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

int pipeEnds[2] = { -1, -1 };

void WriteSignal(int number)
{
    // write can change errno, and the interrupted code may be reading it.
    int saved = errno;
    unsigned char byte = static_cast<unsigned char>(number);
    ssize_t written = write(pipeEnds[1], &byte, 1);
    (void)written;
    errno = saved;
}

} // namespace

SignalBridge::SignalBridge(std::initializer_list<int> numbers, std::function<void(int)> callback)
    : ItsCallback(std::move(callback))
{
    if (pipeEnds[0] < 0) {
        if (pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) {
            // On failure the bridge stays inactive, with no notifier and no handlers.
            pipeEnds[0] = pipeEnds[1] = -1;
            return;
        }
    }
    ItsNotifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(ItsNotifier, &QSocketNotifier::activated, this, [this] { Readable(); });
    for (int number : numbers) {
        struct sigaction action = {};
        action.sa_handler = WriteSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        if (sigaction(number, &action, nullptr) == 0) {
            ItsSignals.push_back(number);
        }
    }
}

SignalBridge::~SignalBridge()
{
    for (int number : ItsSignals) {
        signal(number, SIG_DFL);
    }
}

void SignalBridge::Readable()
{
    unsigned char byte = 0;
    while (read(pipeEnds[0], &byte, 1) == 1) {
        if (ItsCallback) {
            ItsCallback(byte);
        }
    }
}

} // namespace platform
