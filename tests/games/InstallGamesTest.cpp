/*
 * Checks that, once InstallGames has run, the factory makes each type number from 0 to 6 as its
 * own rules class, and that each class deals deal 1 so the view check passes with a single commit.
 * Every game is made against one picture's graphics; numbers outside the list give null.
 */
#include "games/InstallGames.h"
#include "engine/GameFactory.h"
#include "engine/GameHarness.h"
#include "games/GameViewCD.h"
#include "games/GameViewCL.h"
#include "games/GameViewEO.h"
#include "games/GameViewFC.h"
#include "games/GameViewGF.h"
#include "games/GameViewPY.h"
#include "games/GameViewYK.h"

#include <gtest/gtest.h>

namespace {

// The dynamic_cast yields null when the view was made as some other class.
template <class Rules> bool IsMadeAs(const GameView* game)
{
    return dynamic_cast<const Rules*>(game) != nullptr;
}

// Deal 1 of the game, played to its first wait: every card on the piles once.
template <class Rules> void DealsEveryCardOnce()
{
    GameHarness<Rules> game;
    game.Deal(1);
    EXPECT_TRUE(game->CheckView());
    // Dealing to the first wait should commit once, for the dealt position.
    EXPECT_EQ(game.owner.commits.size(), 1u);
}

} // namespace

TEST(InstallGames, EveryGameTypeIsMadeWithItsOwnRulesAndDealsAllFiftyTwoCards)
{
    // Function pointers let one table hold each rules class's template instances.
    struct Case {
        int type;
        bool (*isMadeAs)(const GameView*);
        void (*deals)();
    };
    const Case cases[] = {
        { 0, IsMadeAs<GameViewFC>, DealsEveryCardOnce<GameViewFC> },
        { 1, IsMadeAs<GameViewCL>, DealsEveryCardOnce<GameViewCL> },
        { 2, IsMadeAs<GameViewCD>, DealsEveryCardOnce<GameViewCD> },
        { 3, IsMadeAs<GameViewGF>, DealsEveryCardOnce<GameViewGF> },
        { 4, IsMadeAs<GameViewEO>, DealsEveryCardOnce<GameViewEO> },
        { 5, IsMadeAs<GameViewYK>, DealsEveryCardOnce<GameViewYK> },
        { 6, IsMadeAs<GameViewPY>, DealsEveryCardOnce<GameViewPY> },
    };
    InstallGames();
    platform::Picture picture(GameView::FieldWidth, GameView::FieldHeight);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const std::unique_ptr<GameView> game = GameFactory::Make(c.type, picture.GetGraphics());
        ASSERT_NE(game, nullptr);
        EXPECT_TRUE(c.isMadeAs(game.get()));
        c.deals();
    }
    // These lie below and above the listed types 0 to 6.
    for (const int unknown : { -1, 7, 99 }) {
        EXPECT_EQ(GameFactory::Make(unknown, picture.GetGraphics()), nullptr) << unknown;
    }
    GameFactory::Install({});
}
