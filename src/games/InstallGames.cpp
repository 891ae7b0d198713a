#include "games/InstallGames.h"

#include "engine/GameFactory.h"
#include "games/GameViewEO.h"
#include "games/GameViewFC.h"
#include "games/GameViewYK.h"

namespace {

// Game type codes.
constexpr int FreeCell = 0;
constexpr int EightOff = 4;
constexpr int Yukon = 5;

std::unique_ptr<GameView> MakeGame(int gameType, platform::Graphics* graphics)
{
    switch (gameType) {
    case FreeCell:
        return GameView::Create<GameViewFC>(graphics);
    case EightOff:
        return GameView::Create<GameViewEO>(graphics);
    case Yukon:
        return GameView::Create<GameViewYK>(graphics);
    default:
        return nullptr;
    }
}

} // namespace

void InstallGames()
{
    GameFactory::Install(MakeGame);
}
