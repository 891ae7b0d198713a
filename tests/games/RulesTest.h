#pragma once

#include "GamesFixture.h"
#include "SolverSearch.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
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
    // A numbered deal played to its first wait, then a position that writes
    // out every card put on the field; the moves counted from here on are the
    // position's.
    void StartNearTheEnd(int deal, const std::map<int, std::string>& piles)
    {
        game.Deal(deal);
        dealMoves = game.owner.moveCount;
        ASSERT_TRUE(game.Load(GamesFixture::State(Rules::PileCount, piles, -1)));
    }
    // The deal shows as cleared after `moves` moves from the position, and
    // the win is committed once, after the deal's first position.
    void ExpectWonAfter(int moves, const char* how = "")
    {
        EXPECT_TRUE(game.ShowsCleared());
        EXPECT_EQ(game.owner.moveCount, dealMoves + moves) << how;
        EXPECT_EQ(game.owner.commits, (std::vector<bool> { false, true }));
    }
    // Starts the case's position and plays its two clicks: an accepted move
    // flies with its weight and no beep, and as it lands the cards selected
    // have left the source for the top of the destination; a refused one
    // beeps and changes nothing, the selection included.
    void PlayMoveCase(const GamesFixture::MoveCase& c)
    {
        SCOPED_TRACE(c.rule);
        Start(c.piles);
        const std::string before = game.State();
        std::vector<int> source = GamesFixture::CardCodes(game, c.source);
        std::vector<int> dest = GamesFixture::CardCodes(game, c.dest);
        game.Click(c.source, c.depth);
        const int selected = game.Selection(c.source);
        game.Click(c.dest);
        // Looked at when the player's move lands, before any automatic move.
        std::vector<int> sourceLanded;
        std::vector<int> destLanded;
        game.owner.watch = [&](std::string_view call) {
            if (call == "moved" && game.owner.moves.size() == 1) {
                sourceLanded = GamesFixture::CardCodes(game, c.source);
                destLanded = GamesFixture::CardCodes(game, c.dest);
            }
        };
        game.Settle();
        game.owner.watch = nullptr;
        if (c.accepted) {
            ASSERT_FALSE(game.owner.moves.empty());
            EXPECT_EQ(game.owner.moves.front(), c.weight);
            EXPECT_EQ(Beeps(), 0);
            ASSERT_GE(selected, 1);
            ASSERT_LE(static_cast<size_t>(selected), source.size());
            const auto lifted = source.end() - selected;
            dest.insert(dest.end(), lifted, source.end());
            source.erase(lifted, source.end());
            using SolverSearch::FaceUpText;
            EXPECT_EQ(FaceUpText(sourceLanded), FaceUpText(source)) << "the source keeps what lay under them";
            EXPECT_EQ(FaceUpText(destLanded), FaceUpText(dest)) << "the cards moved lie on the destination";
        } else {
            EXPECT_EQ(game.State(), before);
            EXPECT_EQ(Beeps(), 1);
            EXPECT_EQ(game.Selection(c.source), selected) << "a refusal keeps the selection";
            EXPECT_TRUE(game.owner.moves.empty());
        }
    }
    // Starts the position, makes the case's selection and its contextual
    // click: a card sent home is one move with the click sound, and
    // `expectSent` looks where it went; a refusal changes nothing, the
    // selection included.
    template <class ExpectSent>
    void PlayHomeClickCase(
        const GamesFixture::HomeClickCase& c, const std::map<int, std::string>& piles, ExpectSent expectSent)
    {
        SCOPED_TRACE(c.rule);
        Start(piles);
        if (c.selected >= 0) {
            game.Click(c.selected, c.selectDepth);
            game.sounds.Clear();
        }
        const std::string before = game.State();
        const int selection = c.selected >= 0 ? game.Selection(c.selected) : 0;
        if (c.pile >= 0) {
            game.CtrlClick(c.pile, c.depth);
        } else {
            ClickBeside(GameView::ContextualClick);
        }
        game.Settle();
        EXPECT_EQ(Beeps(), c.beeps);
        if (c.sent) {
            EXPECT_EQ(game.owner.moves, std::vector<int> { 1 });
            EXPECT_EQ(Clicks(), 1);
            EXPECT_NE(game.State(), before);
            expectSent();
        } else {
            EXPECT_EQ(game.State(), before);
            EXPECT_TRUE(game.owner.moves.empty());
            if (c.selected >= 0) {
                EXPECT_EQ(game.Selection(c.selected), selection) << "a refusal keeps the selection";
            } else {
                EXPECT_EQ(game->ItsSelectStackIndex, -1);
                for (int p = 0; p < Rules::PileCount; ++p) {
                    EXPECT_EQ(game.Selection(p), 0) << "pile " << p;
                }
            }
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
    // A click beside every pile on every field.
    bool ClickBeside(int kind = GameView::PlainClick) { return game.ClickAt(MissX, MissY, kind); }
    int Clicks() const { return game.sounds.PlayedCount(ClickSnd()); }
    int Beeps() const { return game.sounds.PlayedCount(BeepSnd()); }

    static constexpr int MissX = 595;
    static constexpr int MissY = 395;

    GameHarness<Rules> game;
    // Where Start lays the cards not written, and the option value it gives.
    int restPile = RestPile;
    int optionValue = 0;
    // The moves counted by the deal StartNearTheEnd played.
    int dealMoves = 0;
};
