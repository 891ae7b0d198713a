/*
 * Checks the Yukon rules of GameViewYK: where the four homes and seven columns stand, the deal of
 * one column per step, moving face-up groups by their bottom card, sending single cards home,
 * selecting and narrowing groups, contextual clicks, automatic moves to the homes, and a win.
 * Tests build positions with Start or StartNearTheEnd, then drive clicks or Move, Settle, and
 * check pile texts, sound counts, move weights and commits. Marks 0 and 2 share a colour, as do 1
 * and 3, as the group cases show.
 */
#include "games/GameViewYK.h"

#include "RulesTest.h"

#include <gtest/gtest.h>

using namespace GamesFixture;

namespace {

constexpr int H0 = GameViewYK::Home0;
constexpr int K0 = GameViewYK::Column0;
constexpr int Rest = GameViewYK::LastPile;

using YukonTest = RulesTest<GameViewYK>;

TEST_F(YukonTest, PilesStandWhereTheFieldShowsThem)
{
    // Homes step 63 from 182 and columns 63 from 87; a column is 240 taller than a card.
    ExpectLayout(game,
        { { H0, { 182, 245, 308, 371 }, 16, 63 },
            { K0, { 87, 150, 213, 276, 339, 402, 465 }, 95, 63 + 240 } });
}

TEST_F(YukonTest, DealsOneWholeColumnPerStep)
{
    for (int deal : { 1, 32000 }) {
        GameHarness<GameViewYK> fresh;
        EXPECT_EQ(DealWithoutAutoMoves(fresh, deal), 8) << "seven steps that deal and one that ends";
        int position = 0;
        for (int s = 0; s < 7; ++s) {
            const int faceDown = s;
            // Column s takes s face-down cards and then 5 face-up ones, except column 0, which
            // takes a single card. That is 1 + 21 + 30 = 52 cards in all.
            const int faceUp = s == 0 ? 1 : 5;
            std::string expected;
            for (int k = 0; k < faceDown + faceUp; ++k, ++position) {
                CardText::AddCard(expected, DealtCard(deal, position, k < faceDown ? 0 : 1));
            }
            EXPECT_EQ(fresh.Cards(K0 + s), expected) << "deal " << deal << " column " << s;
        }
        fresh.Settle();
        EXPECT_EQ(fresh.owner.commits, std::vector<bool> { false });
        // After Settle no column may still hold a card that could safely go home.
        EXPECT_EQ(PileWithSafeCardLeft(fresh, K0, Rest), -1) << "deal " << deal << ": a card left for home";
        EXPECT_EQ(fresh.owner.moveCount, HomeCardCount(fresh)) << "every automatic move counts 1";
    }
}

TEST_F(YukonTest, GroupsMoveByTheirBottomCard)
{
    struct Case {
        const char* rule;
        std::string target;
        int depth;
        bool accepted;
    };
    // Column 5 holds, from the top: 22, Q3, 60 face up over a face-down K2.
    const Case cases[] = {
        { "bottom 6 of mark 0 onto 7 of mark 1", "71", 3, true },
        { "onto 7 of mark 3", "73", 3, true },
        { "onto 7 of mark 2: same colour", "72", 3, false },
        { "onto 8 of mark 1", "81", 3, false },
        { "a click on the face-down card takes every face-up card", "71", 4, true },
        { "a single non-King onto an empty column", "", 1, false },
        { "a group under a non-King onto an empty column", "", 3, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        Start({ { K0, c.target }, { K0 + 1, "~K2 60 Q3 22" }, { K0 + 2, "K1" } });
        const std::string before = game.State();
        game.Click(K0 + 1, c.depth);
        game.Click(K0);
        game.Settle();
        if (c.accepted) {
            // The group keeps its order on its new column.
            EXPECT_EQ(game.Cards(K0), c.target + " 60 Q3 22");
            EXPECT_EQ(game.Cards(K0 + 1), "K2") << "the uncovered card turns face up";
            EXPECT_EQ(game.owner.moves, std::vector<int> { 1 }) << "any group counts 1";
            EXPECT_EQ(Clicks(), 1);
        } else {
            EXPECT_EQ(game.State(), before);
            EXPECT_EQ(Beeps(), 1);
        }
    }
    Start({ { K0 + 1, "~52 K3 Q2" }, { K0 + 2, "K1" }, { K0 + 3, "Q0" } });
    game.Move(K0 + 3, 1, K0 + 2); // a first move commits the position to come back to
    game.Move(K0 + 1, 2, K0);
    EXPECT_EQ(game.Cards(K0), "K3 Q2") << "a King's group onto an empty column";
    game.Undo(GameView::UndoOne);
    // The turn of the uncovered 5 belongs to the move, so one undo takes back both.
    EXPECT_EQ(game.Cards(K0 + 1), "~52 K3 Q2") << "the card turned after the move is committed with it";
    game.Undo(GameView::RedoOne);
    EXPECT_EQ(game.Cards(K0 + 1), "52");
}

TEST_F(YukonTest, OnlyASingleCardOneAboveItsHomeGoesThere)
{
    // Home 0 ends with the 2 of mark 0, and home 1 with the 2 of mark 1; homes 2 and 3 are empty.
    const std::map<int, std::string> piles { { H0, "A0 20" }, { H0 + 1, "A1 21" }, { K0, "~K2 30" },
        { K0 + 1, "~K3 40" } };
    const MoveCase cases[] = {
        { "3 of mark 0 onto home 0 showing 2", piles, K0, 1, H0, true, 1 },
        { "3 of mark 0 onto the home of mark 1", piles, K0, 1, H0 + 1, false, 0 },
        { "3 of mark 0 onto an empty home", piles, K0, 1, H0 + 2, false, 0 },
        { "4 of mark 0 onto home 0 showing 2", piles, K0 + 1, 1, H0, false, 0 },
    };
    for (const MoveCase& c : cases) {
        PlayMoveCase(c);
    }
}

TEST_F(YukonTest, ClicksSelectShrinkAndCancel)
{
    Start({ { H0, "A0" }, { K0, "~Q2 ~J2 90 81 70 61 52" }, { K0 + 1, "K1" } });
    game.Click(K0, 4);
    // Depth counts from the top card, so depth 4 selects 52, 61, 70 and 81.
    EXPECT_EQ(game.Selection(K0), 4);
    game.Click(K0, 4);
    EXPECT_EQ(Clicks(), 1) << "the same count again changes nothing";
    game.Click(K0, 6);
    EXPECT_EQ(game.Selection(K0), 5) << "a face-down card selects every face-up card";
    game.Click(H0);
    EXPECT_EQ(Beeps(), 1) << "a group never goes home";
    EXPECT_FALSE(game.DoubleClick(K0, 1));
    game.Settle();
    // The double click's first click narrows the selection to the top card, and the double click
    // itself moves nothing.
    EXPECT_EQ(game.Selection(K0), 1);
    EXPECT_EQ(game.Count(K0), 7) << "a double click moves nothing";
    ClickBeside();
    EXPECT_EQ(game.Selection(K0), 0);
    // The four clicks are two selections, the narrowing and the cancel.
    EXPECT_EQ(Clicks(), 4);
    game.Click(H0);
    EXPECT_EQ(Beeps(), 2) << "a home cannot be selected";
}

TEST_F(YukonTest, ContextualClickSendsATopCardHome)
{
    const HomeClickCase cases[] = {
        { "top card whose home shows one lower", -1, 0, K0, 1, true, 0 },
        { "a selected group narrows to its top card", K0, 3, K0, 1, true, 0 },
        { "card below the top", -1, 0, K0, 2, false, 1 },
        { "a home", -1, 0, H0, 1, false, 1 },
        { "another pile than the selected one", K0, 3, K0 + 1, 1, false, 1 },
        { "a card whose home is empty", -1, 0, K0 + 1, 1, false, 1 },
        { "an empty pile", -1, 0, K0 + 2, 0, false, 0 },
        { "an empty pile while a group is selected", K0, 3, K0 + 2, 0, false, 0 },
        { "beside every pile while a group is selected", K0, 3, -1, 0, false, 0 },
    };
    for (const HomeClickCase& c : cases) {
        // Column 0's top 30 fits home 0, which shows 2, and column 1's top 53 would need its empty
        // home.
        PlayHomeClickCase(c, { { H0, "A0 20" }, { K0, "~K2 61 50 40 30" }, { K0 + 1, "Q3 53" } },
            [&] { EXPECT_EQ(game.Cards(H0), "A0 20 30"); });
    }
}

TEST_F(YukonTest, AutomaticMovesTurnCardsAndFollowTheLowestHome)
{
    // Home tops 3, 3, 4, 5: the 4 of mark 0 goes as soon as it is turned; the
    // 5 of mark 2 waits although its home would take it.
    Start({ { H0, HomeUpTo(0, 2) }, { H0 + 1, HomeUpTo(1, 2) }, { H0 + 2, HomeUpTo(2, 3) },
        { H0 + 3, HomeUpTo(3, 4) }, { K0, "~Q0 K1" }, { K0 + 1, "52" }, { K0 + 2, "~40 K2 Q1" },
        { K0 + 3, "K0" } });
    game.Move(K0 + 2, 1, K0); // Q1 on K1: same colour
    EXPECT_EQ(Beeps(), 1);
    ClickBeside();
    // Once the King's group leaves column 2, the face-down 4 beneath it is turned and goes home,
    // the second move of weight 1.
    game.Move(K0 + 2, 2, K0 + 4); // the King's group to an empty column uncovers the face-down 4
    EXPECT_EQ(game.Cards(K0 + 2), "");
    EXPECT_EQ(game.owner.moves, (std::vector<int> { 1, 1 }));
    EXPECT_EQ(game.Cards(H0), HomeUpTo(0, 3));
    EXPECT_EQ(game.Cards(K0 + 1), "52");
    EXPECT_EQ(game.Cards(K0), "~Q0 K1") << "only a column's top card is turned";
    EXPECT_EQ(game.owner.commits, std::vector<bool> { false });
}

TEST_F(YukonTest, DealPlaysToAWin)
{
    // Homes 0 and 1 reach the Jack and homes 2 and 3 the King, leaving the two Queens and two
    // Kings to go home.
    StartNearTheEnd(5,
        { { H0, HomeUpTo(0, 10) }, { H0 + 1, HomeUpTo(1, 10) }, { H0 + 2, HomeUpTo(2, 12) },
            { H0 + 3, HomeUpTo(3, 12) }, { K0, "~Q0 Q1" }, { K0 + 1, "K0" }, { K0 + 2, "K1" } });
    game.CtrlClick(K0, 1); // the Queen of mark 1 home, then the rest by itself
    game.Settle();
    ExpectWonAfter(4);
    EXPECT_EQ(Clicks(), 1);
}

} // namespace
