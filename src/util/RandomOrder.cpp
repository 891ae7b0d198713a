#include "util/RandomOrder.h"

#include "platform/Random.h"

#include <utility>

RandomOrder::RandomOrder(int size)
    : ItsSize(size < 0 ? 0 : size)
    , ItsArreyBound(ItsSize - 1)
{
    ItsOredeArrey.resize(ItsSize);
    for (int i = 0; i < ItsSize; ++i) {
        ItsOredeArrey[i] = i;
    }
    Shuffle();
}

int RandomOrder::GetOrder(int index) const
{
    if (index < 0 || index > ItsArreyBound) {
        return -1;
    }
    return ItsOredeArrey[index];
}

void RandomOrder::Shuffle()
{
    // Each partner is drawn from the entries not yet placed, so every order
    // is equally likely.
    for (int i = 0; i < ItsSize; ++i) {
        const int remaining = ItsSize - i;
        int j = i + static_cast<int>(platform::RandomNumber() * remaining);
        if (j > ItsArreyBound) {
            j = ItsArreyBound;
        }
        std::swap(ItsOredeArrey[i], ItsOredeArrey[j]);
    }
}
