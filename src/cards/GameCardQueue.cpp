#include "cards/GameCardQueue.h"

void GameCardQueue::QueueIn(GameCard* card)
{
    if (card == nullptr || ItsInCount >= Capacity) {
        return;
    }
    ItsQueue[ItsInCount++] = card;
}

GameCard* GameCardQueue::QueueOut()
{
    // An exhausted queue keeps its out count, so a card put in later still
    // comes out.
    if (!IsOutAvail()) {
        return nullptr;
    }
    return ItsQueue[ItsOutCount++];
}

void GameCardQueue::QueueReset()
{
    ItsInCount = 0;
    ItsOutCount = 0;
}
