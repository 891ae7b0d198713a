#pragma once

#include <array>

class GameCard;

// First in, first out, up to 52 cards between resets; used to turn a run of
// cards over. A place taken out is not reused until QueueReset.
class GameCardQueue {
public:
    static constexpr int Capacity = 52;

    GameCardQueue() = default;

    // Does nothing once 52 cards have gone in since the last reset.
    void QueueIn(GameCard* card);
    // The oldest card not yet taken out, or none.
    GameCard* QueueOut();
    bool IsOutAvail() const { return ItsOutCount < ItsInCount; }
    void QueueReset();

protected:
    std::array<GameCard*, Capacity> ItsQueue {};
    int ItsInCount = 0;
    int ItsOutCount = 0;
};
