/*
 * Reports whether Shift is held, asking a test source when one is installed and otherwise Qt's
 * live keyboard modifiers.
 */
#include "engine/ShiftKey.h"

#include <QGuiApplication>

namespace {

std::function<bool()>& ShiftSource()
{
    // Empty until a test installs a source.
    static std::function<bool()> source;
    return source;
}

} // namespace

namespace engine {

bool ShiftKeyHeld()
{
    if (ShiftSource()) {
        return ShiftSource()();
    }
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

void SetShiftKeyForTest(std::function<bool()> source)
{
    ShiftSource() = std::move(source);
}

} // namespace engine
