#pragma once

#include <optional>

namespace platform {

// Whether a mouse button is held down at this moment.
bool MouseButtonDown();

// Fixes the answer for tests; nullopt restores the real state.
void SetMouseButtonDownForTest(std::optional<bool> down);

} // namespace platform
