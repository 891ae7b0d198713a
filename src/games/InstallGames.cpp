/*
 * Maps each game type to its concrete view and registers that mapping with GameFactory. The rules
 * of each type therefore live only in the classes created here.
 */
#include "games/InstallGames.h"

#include "app/GameType.h"
#include "engine/GameFactory.h"
#include "games/GameViewCD.h"
#include "games/GameViewCL.h"
#include "games/GameViewEO.h"
#include "games/GameViewFC.h"
#include "games/GameViewGF.h"
#include "games/GameViewPY.h"
#include "games/GameViewYK.h"

namespace {

std::unique_ptr<GameView> MakeGame(int gameType, platform::Graphics* graphics)
{
    switch (gameType) {
    case GameType::FreeCell:
        return GameView::Create<GameViewFC>(graphics);
    case GameType::Calculation:
        return GameView::Create<GameViewCL>(graphics);
    case GameType::Klondike:
        return GameView::Create<GameViewCD>(graphics);
    case GameType::Golf:
        return GameView::Create<GameViewGF>(graphics);
    case GameType::EightOff:
        return GameView::Create<GameViewEO>(graphics);
    case GameType::Yukon:
        return GameView::Create<GameViewYK>(graphics);
    case GameType::Pyramid:
        return GameView::Create<GameViewPY>(graphics);
    // A type with no rules here yields nullptr.
    default:
        return nullptr;
    }
}

} // namespace

void InstallGames()
{
    GameFactory::Install(MakeGame);
}
