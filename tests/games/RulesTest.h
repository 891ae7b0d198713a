#pragma once

#include "GamesFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

// One game of a rules class, waiting for input, with a position of the test's
// own put on the field and the records of calls and sounds emptied. The cards
// a position leaves out lie on the rest pile, the last one unless told.
template <class Rules, int RestPile = Rules::LastPile> class RulesTest : public ::testing::Test {
protected:
    // A numbered deal first, so the game has settled into waiting for input;
    // the cards not written lie on the rest pile, face up.
    void Start(const std::map<int, std::string>& piles)
    {
        game.Deal(1);
        ASSERT_TRUE(game.Load(GamesFixture::State(Rules::PileCount, piles, restPile, optionValue)));
        game.owner.moves.clear();
        game.owner.commits.clear();
        game.sounds.Clear();
    }
    // Starts the case's position and plays its two clicks: an accepted move
    // flies with its weight and no beep, a refused one beeps and changes
    // nothing, the selection included.
    void PlayMoveCase(const GamesFixture::MoveCase& c)
    {
        SCOPED_TRACE(c.rule);
        Start(c.piles);
        const std::string before = game.State();
        game.Click(c.source, c.depth);
        const int selected = game.Selection(c.source);
        game.Click(c.dest);
        game.Settle();
        if (c.accepted) {
            ASSERT_FALSE(game.owner.moves.empty());
            EXPECT_EQ(game.owner.moves.front(), c.weight);
            EXPECT_EQ(Beeps(), 0);
        } else {
            EXPECT_EQ(game.State(), before);
            EXPECT_EQ(Beeps(), 1);
            EXPECT_EQ(game.Selection(c.source), selected) << "a refusal keeps the selection";
            EXPECT_TRUE(game.owner.moves.empty());
        }
    }
    // Settles the game after a move was named, giving the source piles of the
    // automatic moves in the order they fly.
    std::vector<int> SettleNamingAutoSources()
    {
        std::vector<int> sources;
        for (int i = 0; i < GameHarness<Rules>::StepCap && (i == 0 || !game.Waiting()); ++i) {
            const bool fromAuto = game.Phase() == GameView::PhaseAuto;
            game.Step();
            if (fromAuto && game.Phase() == GameView::PhaseMoving) {
                sources.push_back(game->ItsSelectStackIndex);
            }
        }
        return sources;
    }
    int Clicks() const { return game.sounds.PlayedCount(ClickSnd()); }
    int Beeps() const { return game.sounds.PlayedCount(BeepSnd()); }

    GameHarness<Rules> game;
    // Where Start lays the cards not written, and the option value it gives.
    int restPile = RestPile;
    int optionValue = 0;
};
