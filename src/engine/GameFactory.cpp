/*
 * Holds one maker in a function-local static. Make calls it, or answers nullptr while no maker is
 * installed.
 */
#include "engine/GameFactory.h"

#include "engine/GameView.h"

namespace GameFactory {

namespace {
Maker& Installed()
{
    static Maker maker;
    return maker;
}
} // namespace

void Install(Maker maker)
{
    Installed() = std::move(maker);
}

std::unique_ptr<GameView> Make(int gameType, platform::Graphics* graphics)
{
    return Installed() ? Installed()(gameType, graphics) : nullptr;
}

} // namespace GameFactory
