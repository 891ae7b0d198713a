/*
 * Answers whether any mouse button is down, from Qt's button state unless a test has fixed the
 * answer.
 */
#include "platform/MouseButton.h"

#include <QGuiApplication>

namespace platform {

namespace {

std::optional<bool> TestState;

} // namespace

bool MouseButtonDown()
{
    if (TestState) {
        return *TestState;
    }
    return QGuiApplication::mouseButtons() != Qt::NoButton;
}

void SetMouseButtonDownForTest(std::optional<bool> down)
{
    TestState = down;
}

} // namespace platform
