#include "util/WaitingCursorController.h"

#include "platform/Application.h"
#include "platform/Clock.h"

#include <QCursor>

WaitingCursorController::WaitingCursorController(int delayMilliseconds)
    : ItsDelayTime(delayMilliseconds)
{
}

void WaitingCursorController::ProcessStart(const QCursor* cursor)
{
    ItsStartTime = platform::MicrosecondClock();
    ItsMouseCursor = cursor;
    ItsStatus = Running;
}

void WaitingCursorController::ProcessContinue()
{
    if (ItsStatus != Running) {
        return;
    }
    // The product is taken in 32 bits, which bounds the delay at 2,147,483 ms.
    const double delay = static_cast<double>(static_cast<int>(static_cast<unsigned>(ItsDelayTime) * 1000u));
    if (!(ItsStartTime + delay < platform::MicrosecondClock())) {
        return;
    }
    if (platform::Application* app = platform::Application::Instance()) {
        static const QCursor waitCursor(Qt::WaitCursor);
        app->SetMouseCursor(ItsMouseCursor ? ItsMouseCursor : &waitCursor);
    }
    ItsStatus = Shown;
    // The loop does not return to the event loop: let the new cursor reach
    // the screen without taking any input.
    platform::Application::FlushDisplay();
}

void WaitingCursorController::ProcessEnd()
{
    if (ItsStatus == Shown) {
        if (platform::Application* app = platform::Application::Instance()) {
            app->SetMouseCursor(nullptr);
        }
    }
    ItsStatus = Idle;
}
