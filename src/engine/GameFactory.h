#pragma once

#include <functional>
#include <memory>

class GameView;
namespace platform {
class Graphics;
}

// Which rules class plays a game type. The games sit above the engine, so the
// program installs their maker at start (as it installs its windows), and
// tests can install stand-ins. The maker answers nullptr for a game type that
// has no rules class of its own.
namespace GameFactory {

using Maker = std::function<std::unique_ptr<GameView>(int gameType, platform::Graphics* graphics)>;

void Install(Maker maker);
std::unique_ptr<GameView> Make(int gameType, platform::Graphics* graphics);

} // namespace GameFactory
