#pragma once

#include <functional>

namespace engine {

// Whether Shift is held right now, read from the keyboard itself rather than
// from an event; tests may put a source of their own in its place.
bool ShiftKeyHeld();
// An empty source restores the keyboard.
void SetShiftKeyForTest(std::function<bool()> source);

} // namespace engine
