#include "games/InstallGames.h"

#include "engine/GameFactory.h"
#include "games/GameViewCD.h"
#include "games/GameViewCL.h"
#include "games/GameViewEO.h"
#include "games/GameViewFC.h"
#include "games/GameViewGF.h"
#include "games/GameViewPY.h"
#include "games/GameViewYK.h"

namespace {

// Game type codes.
constexpr int FreeCell = 0;
constexpr int Calculation = 1;
constexpr int Klondike = 2;
constexpr int Golf = 3;
constexpr int EightOff = 4;
constexpr int Yukon = 5;
constexpr int Pyramid = 6;

std::unique_ptr<GameView> MakeGame(int gameType, platform::Graphics* graphics)
{
    switch (gameType) {
    case FreeCell:
        return GameView::Create<GameViewFC>(graphics);
    case Calculation:
        return GameView::Create<GameViewCL>(graphics);
    case Klondike:
        return GameView::Create<GameViewCD>(graphics);
    case Golf:
        return GameView::Create<GameViewGF>(graphics);
    case EightOff:
        return GameView::Create<GameViewEO>(graphics);
    case Yukon:
        return GameView::Create<GameViewYK>(graphics);
    case Pyramid:
        return GameView::Create<GameViewPY>(graphics);
    default:
        return nullptr;
    }
}

} // namespace

void InstallGames()
{
    GameFactory::Install(MakeGame);
}
