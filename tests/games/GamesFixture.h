#pragma once

#include "cards/GameCardSet.h"
#include "engine/CardText.h"
#include "engine/GameHarness.h"

#include <algorithm>
#include <array>
#include <map>
#include <numeric>
#include <string>
#include <vector>

// Positions for the rules tests: piles written out by index, every card not
// written lying sorted on a rest pile (its top the highest card left).
namespace GamesFixture {

// The cards of one mark from the Ace up to `number`, as a home holds them.
inline std::string HomeUpTo(int mark, int number)
{
    std::string text;
    for (int n = 0; n <= number; ++n) {
        CardText::AddCard(text, CardText::Name(mark, n, 1));
    }
    return text;
}

inline std::string State(
    int pileCount, const std::map<int, std::string>& piles, int restPile, int optionValue = 0)
{
    std::vector<std::string> all(static_cast<size_t>(pileCount));
    for (const auto& [index, cards] : piles) {
        all[static_cast<size_t>(index)] = cards;
    }
    return CardText::State(all, restPile, optionValue);
}

// A plain click on a source pile at a depth, then one on a destination: the
// move the rules accept, with its weight, or refuse.
struct MoveCase {
    const char* rule;
    std::map<int, std::string> piles;
    int source, depth, dest;
    bool accepted;
    int weight;
};

// A contextual click that sends a top card home, after a plain click that
// selected cards first or with nothing selected.
struct HomeClickCase {
    const char* rule;
    int selected, selectDepth; // the pile clicked first and the depth there; -1: none
    int pile, depth; // pile -1: beside every pile
    bool sent;
    int beeps;
};

// The name of the card at a position of a numbered deal, face up or down.
inline std::string DealtCard(int dealNumber, int position, int side = 1)
{
    std::array<int, GameCardSet::CardCount> order {};
    GameCardSet::NumberedDealOrder(dealNumber, order);
    const int code = order[static_cast<size_t>(position)];
    return CardText::Name(code / GameCardSet::NumberCount, code % GameCardSet::NumberCount, side);
}

// Steps a fresh deal until the rules report it complete, before any
// automatic move; returns the actions spent dealing, the last one included.
template <class Rules> int DealWithoutAutoMoves(GameHarness<Rules>& game, int dealNumber)
{
    game->GameReset(dealNumber);
    int dealSteps = 0;
    for (int i = 0; i < 100 && game.Phase() != GameView::PhaseAuto; ++i) {
        dealSteps += game.Phase() == GameView::PhaseDealing ? 1 : 0;
        game.Step();
    }
    return dealSteps;
}

// A row of piles on the field: their indices from `first`, the left edge of
// each, their common top edge and height (one card high unless spread down).
struct PileRow {
    int first;
    std::vector<int> lefts;
    int top, height;
};

template <class Rules> void ExpectLayout(GameHarness<Rules>& game, const std::vector<PileRow>& rows)
{
    size_t piles = 0;
    for (const PileRow& row : rows) {
        for (size_t i = 0; i < row.lefts.size(); ++i, ++piles) {
            const GameCardStack& pile = game.Pile(row.first + static_cast<int>(i));
            SCOPED_TRACE(testing::Message() << "pile " << row.first + static_cast<int>(i));
            EXPECT_EQ(pile.RefLeft(), row.lefts[i]);
            EXPECT_EQ(pile.RefTop(), row.top);
            EXPECT_EQ(pile.RefWidth(), GameCard::Width);
            EXPECT_EQ(pile.RefHeight(), row.height);
        }
    }
    EXPECT_EQ(game->ItsCardStack.size(), piles);
}

// Cards on the four homes (piles 0 to 3 in every game).
template <class Rules> int HomeCardCount(GameHarness<Rules>& game)
{
    int count = 0;
    for (int h = 0; h < 4; ++h) {
        count += game.Count(h);
    }
    return count;
}

// The first pile from `first` to `last` whose top card the lowest-home rule
// would still send home (its number is the fewest cards on any home, and its
// own home holds that many), or -1 when the position has settled.
template <class Rules> int PileWithSafeCardLeft(GameHarness<Rules>& game, int first, int last)
{
    int fewest = 13;
    for (int h = 0; h < 4; ++h) {
        fewest = std::min(fewest, game.Count(h));
    }
    for (int p = first; p <= last; ++p) {
        if (game.Count(p) == 0) {
            continue;
        }
        const GameCard& top = *game.Pile(p).GetCard(-1);
        if (top.RefNumber() == fewest && top.RefNumber() == game.Count(top.RefMark())) {
            return p;
        }
    }
    return -1;
}

// The cards of a pile, bottom first, as the tests' solvers write them:
// mark x 13 + number.
template <class Rules> std::vector<int> CardCodes(GameHarness<Rules>& game, int pile)
{
    std::vector<int> cards;
    for (int i = 1; i <= game.Count(pile); ++i) {
        const GameCard& card = *game.Pile(pile).GetCard(i);
        cards.push_back(card.RefMark() * GameCardSet::NumberCount + card.RefNumber());
    }
    return cards;
}

// The top numbers of the four homes (piles 0 to 3), -1 for an empty one.
template <class Rules> std::array<int, 4> HomeTopNumbers(GameHarness<Rules>& game)
{
    std::array<int, 4> tops {};
    for (int h = 0; h < 4; ++h) {
        tops[static_cast<size_t>(h)] = game.Count(h) > 0 ? game.Pile(h).GetCard(-1)->RefNumber() : -1;
    }
    return tops;
}

// Plays a win that a solver found, from the first position of a deal, with
// plain clicks only: each step's clicks, the first picking up as many cards
// as its depth when a second names where they go; then every pile must show
// what the step leaves (`text` of the step's position and a pile), `check`
// looks at what else the game keeps, and the move weights and commits on the
// way must be what the rules make of them.
template <class Rules, class Step, class Text, class Check>
void PlayStepsToWin(GameHarness<Rules>& play, const std::vector<Step>& steps, Text text, Check check)
{
    std::vector<int> weights = play.owner.moves;
    std::vector<bool> commits { false };
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        SCOPED_TRACE(testing::Message() << "move " << i << " from pile " << step.clicks.front().pile
                                        << " at depth " << step.clicks.front().depth);
        ASSERT_TRUE(play.Waiting());
        for (size_t c = 0; c < step.clicks.size(); ++c) {
            play.Click(step.clicks[c].pile, step.clicks[c].depth);
            if (c == 0 && step.clicks.size() > 1) {
                ASSERT_EQ(play.Selection(step.clicks[0].pile), step.clicks[0].depth);
            }
        }
        play.Settle();
        for (int p = 0; p < static_cast<int>(play->ItsCardStack.size()); ++p) {
            ASSERT_EQ(play.Cards(p), text(step.after, p)) << "pile " << p;
        }
        check(i, step);
        weights.insert(weights.end(), step.weights.begin(), step.weights.end());
        commits.push_back(i + 1 == steps.size());
    }
    EXPECT_TRUE(play.ShowsCleared());
    EXPECT_EQ(play.owner.moves, weights);
    EXPECT_EQ(play.owner.moveCount, std::accumulate(weights.begin(), weights.end(), 0));
    EXPECT_EQ(play.owner.commits, commits);
    EXPECT_EQ(play.sounds.PlayedCount(BeepSnd()), 0);
}

} // namespace GamesFixture
