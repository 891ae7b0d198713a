/*
 * Checks the Eight Off rules of GameViewEO through the RulesTest fixture: the layout, the deal
 * into eight columns and the four middle reserve cells, same-mark moves limited by free piles,
 * same-mark selection, the side-dependent cell search on double click, contextual clicks,
 * automatic moves home and a played win. Positions are built from card texts with Start, and each
 * case is judged by sounds, selections and the owner's moves and commits. The Crowded helper fills
 * most cells and some columns so that a case controls exactly how many piles are free.
 */
#include "games/GameViewEO.h"

#include "RulesTest.h"

#include <gtest/gtest.h>

using namespace GamesFixture;

namespace {

// Pile indices as GameViewEO numbers them; loops up to Rest cover every pile after the homes.
constexpr int H0 = GameViewEO::Home0;
constexpr int C0 = GameViewEO::Cell0;
constexpr int K0 = GameViewEO::Column0;
constexpr int Rest = GameViewEO::LastPile;

class EightOffTest : public RulesTest<GameViewEO> {
protected:
    // Every reserve cell full and columns 15..18 holding a card, unless a
    // case says otherwise.
    static std::map<int, std::string> Crowded(std::map<int, std::string> piles)
    {
        const std::map<int, std::string> full { { C0, "Q0" }, { C0 + 1, "Q1" }, { C0 + 2, "Q2" },
            { C0 + 3, "Q3" }, { C0 + 4, "J0" }, { C0 + 5, "J1" }, { C0 + 6, "J2" }, { C0 + 7, "J3" },
            { K0 + 3, "T0" }, { K0 + 4, "T1" }, { K0 + 5, "T2" }, { K0 + 6, "T3" } };
        // try_emplace leaves any index the case already names untouched, so a case empties a
        // crowded cell by giving it "" or puts its own cards on a crowded column.
        for (const auto& [index, cards] : full) {
            piles.try_emplace(index, cards);
        }
        return piles;
    }
};

TEST_F(EightOffTest, PilesStandWhereTheFieldShowsThem)
{
    // Each reserve cell straight above the column eight piles on.
    ExpectLayout(game,
        { { H0, { 182, 245, 308, 371 }, 16, 63 }, { C0, { 56, 119, 182, 245, 308, 371, 434, 497 }, 95, 63 },
            { K0, { 56, 119, 182, 245, 308, 371, 434, 497 }, 174, 63 + 160 } });
}

TEST_F(EightOffTest, DealsSixToEachColumnAndFourToTheMiddleCells)
{
    for (int deal : { 1, 2, 32000 }) {
        GameHarness<GameViewEO> fresh;
        EXPECT_EQ(DealWithoutAutoMoves(fresh, deal), 8) << "seven steps that deal and one that ends";
        for (int i = 0; i < 8; ++i) {
            std::string expected;
            // Column i takes deal positions i, i + 8, and so on below 48, six cards each;
            // positions 48 to 51 go to cells 2 to 5 as 46 + c.
            for (int position = i; position < 48; position += 8) {
                CardText::AddCard(expected, DealtCard(deal, position));
            }
            EXPECT_EQ(fresh.Cards(K0 + i), expected) << "deal " << deal << " column " << i;
        }
        for (int c = 0; c < 8; ++c) {
            const bool middle = c >= 2 && c < 6;
            EXPECT_EQ(fresh.Cards(C0 + c), middle ? DealtCard(deal, 46 + c) : "")
                << "deal " << deal << " cell " << c;
        }
        fresh.Settle();
        EXPECT_EQ(fresh.owner.commits, std::vector<bool> { false });
        // After Settle every automatic move has weight 1, so the move count equals the cards lying
        // on the homes.
        EXPECT_EQ(fresh.owner.moveCount, HomeCardCount(fresh));
        for (int p = C0; p <= Rest; ++p) {
            if (fresh.Count(p) == 0) {
                continue;
            }
            const GameCard& top = *fresh.Pile(p).GetCard(-1);
            // A top card whose number equals its home's card count is that home's next card, for
            // example an Ace, number 0, over an empty home; Settle must already have sent every
            // such card.
            const int homeCount = fresh.Count(H0 + top.RefMark());
            EXPECT_NE(top.RefNumber(), homeCount)
                << "pile " << p << " of deal " << deal << " holds a card for home";
        }
    }
}

TEST_F(EightOffTest, MovesFollowSuitAndTheFreePileLimit)
{
    // Moves build down in the same mark. A group may hold one more card than the free cells and
    // empty columns, an empty destination column not counting: two free cells allow three cards
    // but not four, one free cell and one free column allow three onto a card but not onto that
    // column, and no cell takes a group.
    const MoveCase cases[] = {
        { "5 of mark 0 on 6 of mark 0", Crowded({ { K0, "60" }, { K0 + 1, "50" }, { K0 + 2, "K2" } }), K0 + 1,
            1, K0, true, 1 },
        { "5 of mark 1 on 6 of mark 0", Crowded({ { K0, "60" }, { K0 + 1, "51" }, { K0 + 2, "K2" } }), K0 + 1,
            1, K0, false, 0 },
        { "group of 3, two free cells, no free column",
            Crowded(
                { { C0, "" }, { C0 + 1, "" }, { K0, "90" }, { K0 + 1, "K1 80 70 60" }, { K0 + 2, "K2" } }),
            K0 + 1, 3, K0, true, 5 },
        { "group of 4, two free cells, no free column",
            Crowded(
                { { C0, "" }, { C0 + 1, "" }, { K0, "K0" }, { K0 + 1, "K1 90 80 70 60" }, { K0 + 2, "K2" } }),
            K0 + 1, 4, K0 + 3, false, 0 },
        { "group of 3, one free cell and one free column",
            Crowded({ { C0, "" }, { K0, "90" }, { K0 + 1, "K1 80 70 60" } }), K0 + 1, 3, K0, true, 5 },
        { "the same group onto the free column",
            Crowded({ { C0, "" }, { K0, "90" }, { K0 + 1, "K1 80 70 60" } }), K0 + 1, 3, K0 + 2, false, 0 },
        { "group of 2 onto an empty column, one other free cell",
            Crowded({ { C0, "" }, { K0, "90" }, { K0 + 1, "K1 70 60" } }), K0 + 1, 2, K0 + 2, true, 1 },
        { "group onto a free reserve cell", Crowded({ { C0, "" }, { K0, "90" }, { K0 + 1, "K1 70 60" } }),
            K0 + 1, 2, C0, false, 0 },
    };
    for (const MoveCase& c : cases) {
        PlayMoveCase(c);
    }
}

TEST_F(EightOffTest, DoubleClickSearchesCellsFromTheColumnsSide)
{
    // cells names the filled piles; any cell it does not name is empty.
    struct Case {
        const char* rule;
        int column;
        std::map<int, std::string> cells;
        int expectedCell; // -1: a beep, nothing moves
    };
    // Columns 0 to 3 search the cells from the left edge and columns 4 to 7 from the right: with
    // cells 0 and 5 empty, column 1 sends its card to cell 0 and column 6 to cell 5; with cells 0
    // and 7 empty, columns 3 and 4 reach opposite ends.
    const Case cases[] = {
        { "left half, from the left edge", K0 + 1,
            { { C0 + 1, "Q1" }, { C0 + 2, "Q2" }, { C0 + 3, "Q3" }, { C0 + 4, "J0" }, { C0 + 6, "J2" },
                { C0 + 7, "J3" } },
            C0 },
        { "right half, from the right edge", K0 + 6,
            { { C0 + 1, "Q1" }, { C0 + 2, "Q2" }, { C0 + 3, "Q3" }, { C0 + 4, "J0" }, { C0 + 6, "J2" },
                { C0 + 7, "J3" } },
            C0 + 5 },
        { "last column of the left half", K0 + 3,
            { { C0 + 1, "Q1" }, { C0 + 2, "Q2" }, { C0 + 3, "Q3" }, { C0 + 4, "J0" }, { C0 + 5, "J1" },
                { C0 + 6, "J2" } },
            C0 },
        { "first column of the right half", K0 + 4,
            { { C0 + 1, "Q1" }, { C0 + 2, "Q2" }, { C0 + 3, "Q3" }, { C0 + 4, "J0" }, { C0 + 5, "J1" },
                { C0 + 6, "J2" } },
            C0 + 7 },
        { "every cell full", K0 + 1, Crowded({}), -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        std::map<int, std::string> piles = c.cells;
        // A 5 of mark 0 over a 9 of mark 1: different marks, so the run is the 5 alone.
        piles[c.column] = "81 50";
        Start(piles);
        game.Click(c.column, 4); // the same-mark run is one card
        EXPECT_EQ(game.Selection(c.column), 1);
        game.DoubleClick(c.column);
        game.Settle();
        if (c.expectedCell >= 0) {
            EXPECT_EQ(game.Cards(c.expectedCell), "50");
            EXPECT_EQ(Beeps(), 0);
        } else {
            // With every cell full the double click beeps and the card stays selected.
            EXPECT_EQ(Beeps(), 1);
            EXPECT_EQ(game.Selection(c.column), 1);
        }
    }
}

TEST_F(EightOffTest, ClicksSelectTheSameMarkRunOnly)
{
    // 6, 7 and 8 of mark 0 from the top over a 9 of mark 1, which an
    // alternating-colour run would take in.
    Start({ { C0 + 2, "K2" }, { K0, "91 80 70 60" } });
    // Clicking four cards down selects only the three-card same-mark run; clicking the top card
    // then shrinks the selection to one, and Click returns false.
    game.Click(K0, 4);
    EXPECT_EQ(game.Selection(K0), 3);
    EXPECT_FALSE(game.Click(K0, 1));
    EXPECT_EQ(game.Selection(K0), 1);
    EXPECT_EQ(Clicks(), 2);
    ClickBeside();
    EXPECT_EQ(game.Selection(K0), 0);
    EXPECT_EQ(Clicks(), 3);

    // Selecting a cell card and clicking it again keeps it selected and adds only the first
    // click's sound.
    game.Click(C0 + 2);
    EXPECT_FALSE(game.Click(C0 + 2)) << "the selected cell again allows no double click";
    EXPECT_EQ(game.Selection(C0 + 2), 1);
    EXPECT_EQ(Clicks(), 4) << "and plays nothing";
}

TEST_F(EightOffTest, ContextualClickBeepsOnEveryCardOnceSettled)
{
    // Deal 2 settles with no home move left, so every contextual click on an occupied pile beeps
    // once.
    game.Deal(2);
    game.sounds.Clear();
    for (int p = H0; p <= Rest; ++p) {
        game.CtrlClick(p, 1);
    }
    int occupied = 0;
    for (int p = H0; p <= Rest; ++p) {
        occupied += game.Count(p) > 0 ? 1 : 0;
    }
    EXPECT_EQ(Beeps(), occupied) << "a beep on every pile holding a card, nothing on an empty one";
    // A contextual click beside every pile adds no beep.
    ClickBeside(GameView::ContextualClick);
    EXPECT_EQ(Beeps(), occupied);
    game.Click(H0);
    EXPECT_EQ(Beeps(), occupied + (game.Count(H0) > 0 ? 1 : 0)) << "a home cannot be selected";
    EXPECT_EQ(game->ItsSelectStackIndex, -1);
}

TEST_F(EightOffTest, EveryCardItsHomeTakesGoesHome)
{
    // Home tops 6, A and 5, one home empty: a 7 goes although FreeCell would wait.
    Start({ { H0, HomeUpTo(0, 5) }, { H0 + 1, "A1" }, { H0 + 2, HomeUpTo(2, 4) }, { C0, "K3" },
        { K0, "Q2 70" }, { K0 + 1, "21" } });
    // Moving the King from cell 0 to cell 1 is the player's move; it sets off the automatic moves
    // of the 7 of mark 0 onto its six and the 2 of mark 1 onto its Ace.
    game.Click(C0);
    game.Click(C0 + 1);
    EXPECT_EQ(SettleNamingAutoSources(), (std::vector<int> { K0, K0 + 1 })) << "in pile order";
    EXPECT_EQ(game.owner.moves, (std::vector<int> { 1, 1, 1 }));
    EXPECT_EQ(game.Cards(H0), HomeUpTo(0, 6));
    EXPECT_EQ(game.Cards(H0 + 1), "A1 21");
}

TEST_F(EightOffTest, DealPlaysToAWin)
{
    StartNearTheEnd(3,
        { { H0, HomeUpTo(0, 8) }, { H0 + 1, HomeUpTo(1, 8) }, { H0 + 2, HomeUpTo(2, 12) },
            { H0 + 3, HomeUpTo(3, 12) }, { C0, "J0" }, { C0 + 1, "Q0" }, { C0 + 2, "J1" }, { C0 + 3, "Q1" },
            { K0, "T0 K1" }, { K0 + 1, "T1 K0" } });
    // Moving the King of mark 1 to empty column 2 uncovers the ten of mark 0 that home 0, at nine,
    // takes next; the automatic moves then carry the rest home.
    game.Move(K0, 1, K0 + 2);
    ExpectWonAfter(9, "the player's move and eight automatic ones");
}

} // namespace
