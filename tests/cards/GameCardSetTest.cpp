/*
 * Tests the deals and cards of GameCardSet. ShuffleCard(key) sets the order: keys from 1 to
 * LastDealNumber give fixed deals built by NumberedDealOrder, key 0 a random deal carried on from
 * the previous random order, and other keys the sorted deck with key -1. GetShuffledCard reads by
 * position and GetCard by mark and number, and both give the same card objects. Painting is
 * checked against the fixture's colours.
 */
#include "CardFixture.h"

#include "cards/GameCard.h"
#include "cards/GameCardSet.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/Random.h"
#include "util/RandomOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using Card = std::pair<int, int>; // (mark, number)

Card Of(const GameCard* card)
{
    return { card->RefMark(), card->RefNumber() };
}

// Maps each position to mark * 13 + number and fails on the first repeat; 52 positions with no
// repeat among 52 ids means each card appears once.
bool IsPermutation(GameCardSet& deck)
{
    std::vector<bool> seen(52, false);
    for (int k = 0; k < 52; ++k) {
        GameCard* card = deck.GetShuffledCard(k, -1);
        int id = card->RefMark() * 13 + card->RefNumber();
        if (seen[id]) {
            return false;
        }
        seen[id] = true;
    }
    return true;
}

// Loads the fixture's resources before each test so painted colours match the cardfixture helpers.
class GameCardSetTest : public ::testing::Test {
protected:
    void SetUp() override { cardfixture::UseFixtureResources(); }
};

// A plain TEST, since NumberedDealOrder is static and paints nothing. Sorting each order and
// matching 0..51 proves a permutation, and the fewest and most tries with their deals pin the
// generator.
TEST(NumberedDeal, EveryDealNumberIsAPermutationWithinItsTryBounds)
{
    int fewest = 1000, fewestDeal = 0, most = 0, mostDeal = 0;
    for (int deal = 1; deal <= GameCardSet::LastDealNumber; ++deal) {
        std::array<int, 52> order {};
        int tries = GameCardSet::NumberedDealOrder(deal, order);
        std::array<int, 52> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        for (int k = 0; k < 52; ++k) {
            ASSERT_EQ(sorted[k], k) << "deal " << deal << " deals a card twice";
        }
        // Strict < and > keep the first deal that reaches a value when later deals tie it.
        if (tries < fewest) {
            fewest = tries;
            fewestDeal = deal;
        }
        if (tries > most) {
            most = tries;
            mostDeal = deal;
        }
    }
    EXPECT_EQ(fewest, 98);
    EXPECT_EQ(fewestDeal, 8415);
    EXPECT_EQ(most, 625);
    EXPECT_EQ(mostDeal, 22922);

    std::array<int, 52> order {};
    EXPECT_EQ(GameCardSet::NumberedDealOrder(1, order), 230);
}

TEST_F(GameCardSetTest, KnownDealsComeOutInTheirOrder)
{
    struct Case {
        int deal;
        std::vector<Card> first;
        Card last;
    };
    // A last card of {-1, -1} leaves position 51 unchecked for that deal.
    const std::vector<Case> cases = {
        { 1,
            { { 2, 4 }, { 2, 3 }, { 2, 12 }, { 1, 6 }, { 1, 12 }, { 3, 12 }, { 2, 7 }, { 3, 3 }, { 3, 0 },
                { 2, 10 }, { 2, 9 }, { 3, 1 }, { 0, 7 } },
            { 0, 3 } },
        { 2,
            { { 1, 7 }, { 3, 0 }, { 2, 6 }, { 2, 10 }, { 0, 10 }, { 0, 9 }, { 1, 11 }, { 3, 4 }, { 3, 12 },
                { 0, 3 } },
            { -1, -1 } },
        { 32000,
            { { 2, 1 }, { 0, 4 }, { 3, 5 }, { 1, 1 }, { 2, 11 }, { 0, 12 }, { 1, 8 }, { 2, 3 }, { 0, 11 },
                { 1, 10 }, { 1, 2 }, { 3, 1 }, { 3, 8 } },
            { 0, 1 } },
    };
    GameCardSet deck(0);
    for (const Case& c : cases) {
        // One deck serves every case, so each expected order must follow from its key alone.
        deck.ShuffleCard(c.deal);
        EXPECT_EQ(deck.RefShuffleKey(), c.deal);
        for (size_t k = 0; k < c.first.size(); ++k) {
            EXPECT_EQ(Of(deck.GetShuffledCard(static_cast<int>(k), -1)), c.first[k])
                << "deal " << c.deal << " position " << k;
        }
        if (c.last.first >= 0) {
            EXPECT_EQ(Of(deck.GetShuffledCard(51, -1)), c.last) << "deal " << c.deal;
        }
    }
}

TEST_F(GameCardSetTest, TheOrderDependsOnNothingButTheKey)
{
    GameCardSet deck(0);
    deck.ShuffleCard(7);
    std::vector<Card> first;
    for (int k = 0; k < 52; ++k) {
        first.push_back(Of(deck.GetShuffledCard(k, -1)));
    }
    // Deals with other keys in between must leave no trace on deal 7.
    deck.ShuffleCard(0);
    deck.ShuffleCard(123);
    deck.ShuffleCard(7);
    EXPECT_EQ(deck.RefShuffleKey(), 7);
    for (int k = 0; k < 52; ++k) {
        EXPECT_EQ(Of(deck.GetShuffledCard(k, -1)), first[k]);
    }
}

TEST_F(GameCardSetTest, KeysOutsideTheDealNumbersGiveTheSortedDeck)
{
    GameCardSet deck(0);
    EXPECT_EQ(deck.RefShuffleKey(), -1) << "a new deck stands sorted";
    for (int key : { -5, -1, 32001 }) {
        // Shuffling to deal 9 first shows the sorted order comes from the key, not from the new
        // deck.
        deck.ShuffleCard(9);
        deck.ShuffleCard(key);
        EXPECT_EQ(deck.RefShuffleKey(), -1) << key;
        for (int k = 0; k < 52; ++k) {
            // Sorted means position k holds mark k / 13, number k % 13; position 14 is mark 1,
            // number 1.
            EXPECT_EQ(Of(deck.GetShuffledCard(k, -1)), Card(k / 13, k % 13)) << key;
        }
    }
}

TEST_F(GameCardSetTest, RandomDealsArePermutationsAndKeepKeyZero)
{
    platform::SeedRandomForTest(42);
    GameCardSet deck(0);
    for (int round = 0; round < 5; ++round) {
        deck.ShuffleCard(0);
        EXPECT_EQ(deck.RefShuffleKey(), 0);
        EXPECT_TRUE(IsPermutation(deck));
    }

    // Each random deal shuffles on from the order the one before left, and
    // entry o of the order stands for mark o / 13, number o % 13.
    platform::SeedRandomForTest(7);
    GameCardSet fresh(0);
    fresh.ShuffleCard(0);
    // The numbered deal between the two random ones must neither draw random numbers nor disturb
    // the order the random deals carry on from, since the result must equal two shuffles from the
    // start.
    fresh.ShuffleCard(5);
    fresh.ShuffleCard(0);
    // Reseeding replays the same random stream for a bare RandomOrder, whose order after two
    // shuffles the deck must show.
    platform::SeedRandomForTest(7);
    RandomOrder order(52);
    order.Shuffle();
    order.Shuffle();
    for (int k = 0; k < 52; ++k) {
        EXPECT_EQ(Of(fresh.GetShuffledCard(k, -1)), Card(order.GetOrder(k) / 13, order.GetOrder(k) % 13))
            << k;
    }
}

TEST_F(GameCardSetTest, SideArgumentsTurnCardsOnlyWhenNotNegative)
{
    GameCardSet deck(0);
    deck.ShuffleCard(1);
    for (int k = 0; k < 52; ++k) {
        EXPECT_EQ(deck.GetShuffledCard(k, -1)->RefSide(), 0) << "a new deck lies face down";
    }
    struct Case {
        int side;
        int expected;
    };
    // The cases run in order on card 3: 5 turns it to 1, -1 leaves the 1, 0 turns it to 0 and -7
    // leaves the 0.
    for (Case c : std::vector<Case> { { 5, 1 }, { -1, 1 }, { 0, 0 }, { -7, 0 }, { 1, 1 } }) {
        EXPECT_EQ(deck.GetShuffledCard(3, c.side)->RefSide(), c.expected) << c.side;
    }
    EXPECT_EQ(deck.GetCard(1, 12, 1)->RefSide(), 1);
    EXPECT_EQ(deck.GetCard(1, 12, 0)->RefSide(), 0);
    // Cards keep their identity between the order and the table.
    EXPECT_EQ(deck.GetCard(2, 4, -1), deck.GetShuffledCard(0, -1));
}

// Positions outside 0..51, marks outside 0..3 and numbers outside 0..12 give null even when a side
// is passed.
TEST_F(GameCardSetTest, AddressesOutsideTheDeckGiveNoCard)
{
    GameCardSet deck(0);
    for (int position : { -1, 52, 1000 }) {
        EXPECT_EQ(deck.GetShuffledCard(position, 1), nullptr) << position;
    }
    for (Card c : std::vector<Card> { { -1, 0 }, { 4, 0 }, { 0, -1 }, { 0, 13 } }) {
        EXPECT_EQ(deck.GetCard(c.first, c.second, 1), nullptr) << c.first << "," << c.second;
    }
}

// Paints one card into a small picture and reads the colours it left.
struct Painted {
    // The card's first pixel, at the paint position (5, 4).
    QRgb topLeft;
    // The card's last pixel, 46 right of and 62 below its corner.
    QRgb bottomRight;
    // One pixel diagonally past the card, where the grey fill must survive.
    QRgb outside;
};

// Fills a 60 x 70 picture with grey 7, 7, 7, paints the card at (5, 4) and masks off alpha so
// colours compare as plain 0xRRGGBB.
Painted PaintOne(const GameCard& card)
{
    platform::Picture picture(60, 70);
    picture.Image().fill(qRgb(7, 7, 7));
    picture.Changed();
    card.PaintCard(*picture.GetGraphics(), 5, 4);
    return { picture.Pixel(5, 4) & 0xFFFFFF, picture.Pixel(5 + 46, 4 + 62) & 0xFFFFFF,
        picture.Pixel(5 + 47, 4 + 63) & 0xFFFFFF };
}

TEST_F(GameCardSetTest, CardsPaintTheirCellOfTheCurrentDesign)
{
    struct Case {
        int design; // as given to SetCardType
        int shown; // the design whose sheet is drawn
    };
    GameCardSet deck(1);
    // Designs 1 and 2 draw their own sheets, while 7 and -3 fall back to design 0.
    for (Case c : std::vector<Case> { { 1, 1 }, { 2, 2 }, { 0, 0 }, { 7, 0 }, { -3, 0 } }) {
        deck.SetCardType(c.design);
        Painted face = PaintOne(*deck.GetCard(1, 12, 1));
        EXPECT_EQ(face.topLeft, cardfixture::FaceColor(c.shown, 1, 12)) << "design " << c.design;
        EXPECT_EQ(face.bottomRight, cardfixture::FaceColor(c.shown, 1, 12)) << "design " << c.design;
        EXPECT_EQ(face.outside, 0x070707u) << "a card covers only 47 x 63";

        Painted back = PaintOne(*deck.GetCard(1, 12, 0));
        EXPECT_EQ(back.topLeft, cardfixture::BackLeftColor(c.shown)) << "design " << c.design;
        EXPECT_EQ(back.bottomRight, cardfixture::BackRightColor(c.shown)) << "design " << c.design;
        EXPECT_EQ(back.outside, 0x070707u);
    }
}

} // namespace
