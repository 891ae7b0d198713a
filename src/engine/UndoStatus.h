#pragma once

// The undo status that the game reports: BackAvail when a step back is
// possible, plus ForwardAvail when a step forward is.
namespace UndoStatus {

constexpr int BackAvail = 2;
constexpr int ForwardAvail = 1;

constexpr bool CanGoBack(int status)
{
    return status / 2 == 1;
}

constexpr bool CanGoForward(int status)
{
    return status % 2 == 1;
}

} // namespace UndoStatus
