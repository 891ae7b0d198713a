/*
 * Tests the codec that turns a position into a state string and back: Encode writes a 7-byte
 * header, with the option byte at index 5 and a blank at index 6, then each pile's card bytes
 * followed by one blank. Decode takes the string and the number of piles the game expects, returns
 * the position when it reads back whole, and refuses anything damaged or short. Each card is a
 * three-value code, each combination with its own byte, and the blank is never a card byte.
 */
#include "engine/GameStateString.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Card = GameStateString::CardCode;
using Position = GameStateString::Position;

// The sorted deck over five piles, the middle one empty, alternating sides.
Position FullDeckPosition(int optionValue)
{
    Position position;
    position.optionValue = optionValue;
    position.piles.resize(5);
    for (int i = 0; i < GameStateString::DeckSize; ++i) {
        // Piles 0, 1, 3 and 4 take 20, 10, 15 and 7 cards; pile 2 stays empty, and i % 2
        // alternates the third value.
        const int pile = i < 20 ? 0 : i < 30 ? 1 : i < 45 ? 3 : 4;
        position.piles[pile].push_back(Card { i / 13, i % 13, i % 2 });
    }
    return position;
}

TEST(GameStateString, EveryCardByteRoundTripsAndNoOtherByteIsACard)
{
    std::set<int> cardBytes;
    for (int byte = 0; byte < 256; ++byte) {
        const auto card = GameStateString::DecodeCardByte(static_cast<unsigned char>(byte));
        if (card) {
            EXPECT_EQ(GameStateString::CardByte(*card), byte);
            cardBytes.insert(byte);
        }
    }
    // 52 cards with two values of the third field give 104 card bytes; the blank is not among
    // them, so it can end a pile.
    EXPECT_EQ(cardBytes.size(), 104u);
    EXPECT_FALSE(cardBytes.contains(' '));

    struct Named {
        Card card;
        int byte;
    };
    for (const auto& [card, byte] : { Named { { 0, 0, 1 }, 192 }, Named { { 3, 12, 0 }, 124 },
             Named { { 3, 12, 1 }, 252 }, Named { { 0, 0, 0 }, 64 } }) {
        EXPECT_EQ(GameStateString::CardByte(card), byte);
    }
}

TEST(GameStateString, PositionRoundTripsWithEveryOptionByte)
{
    for (int option : { 0, 1, 2, 255 }) {
        const Position position = FullDeckPosition(option);
        const std::string state = GameStateString::Encode(position);
        // 7 header bytes, one blank for each of the 5 piles and 52 cards: 64 bytes.
        ASSERT_EQ(state.size(), 7u + 5u + 52u);
        EXPECT_EQ(static_cast<unsigned char>(state[5]), option);
        EXPECT_EQ(GameStateString::Decode(state, 5), position) << "option " << option;
    }
}

TEST(GameStateString, EmptyPilesAreBlanksInARow)
{
    Position position = FullDeckPosition(0);
    // Eight empty piles in front and one at the end make 14 piles.
    position.piles.insert(position.piles.begin(), 8, {});
    position.piles.push_back({});
    const std::string state = GameStateString::Encode(position);
    EXPECT_EQ(state.substr(7, 8), std::string(8, ' '));
    // The last full pile's blank, then the empty last pile's own blank.
    EXPECT_EQ(state.substr(state.size() - 2), "  ");
    EXPECT_EQ(GameStateString::Decode(state, 14), position);
}

TEST(GameStateString, BytesAfterTheLastPileAreNotRead)
{
    const Position position = FullDeckPosition(0);
    // Decode stops after the fifth pile's blank, so the bytes after it do not matter.
    EXPECT_EQ(GameStateString::Decode(GameStateString::Encode(position) + "\x01garbage", 5), position);
}

TEST(GameStateString, DamagedStatesAreRefusedWhole)
{
    const std::string good = GameStateString::Encode(FullDeckPosition(1));
    const size_t firstCard = 7;
    auto replaced = [&](size_t at, char byte) {
        std::string s = good;
        s[at] = byte;
        return s;
    };
    auto erased = [&](size_t at) {
        std::string s = good;
        s.erase(at, 1);
        return s;
    };
    struct Case {
        const char* name;
        std::string state;
        int piles;
    };
    const Case cases[] = {
        { "empty", "", 5 },
        { "header only", good.substr(0, 7), 5 },
        { "cut inside a pile", good.substr(0, 30), 5 },
        { "cut before the last blank", good.substr(0, good.size() - 1), 5 },
        { "wrong tag", replaced(0, 'k'), 5 },
        { "no blank after the option byte", replaced(6, 'x'), 5 },
        { "byte below the cards", replaced(firstCard, 63), 5 },
        { "number 13", replaced(firstCard, 64 + 13), 5 },
        { "number 15 face up", replaced(firstCard, char(192 + 15)), 5 },
        { "control byte", replaced(firstCard, 0), 5 },
        { "card missing", erased(firstCard), 5 },
        { "card twice", replaced(firstCard, good[firstCard + 1]), 5 },
        { "same card other side twice", replaced(firstCard, char(good[firstCard + 1] ^ 0x80)), 5 },
        { "a blank missing", erased(firstCard + 20), 5 },
        { "more piles than blanks", good, 6 },
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(GameStateString::Decode(c.state, c.piles)) << c.name;
    }
}

TEST(GameStateString, GameWithoutPilesReadsOnlyTheHeader)
{
    const std::string state = GameStateString::Encode(Position { 3, {} });
    // With no piles the string is the header alone, its option byte followed by the blank.
    EXPECT_EQ(state, std::string("Kvtn:\x03 ", 7));
    const auto decoded = GameStateString::Decode(state, 0);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->optionValue, 3);
}

} // namespace
