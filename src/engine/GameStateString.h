#pragma once

#include "cards/GameCardSet.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A settled position as bytes: the tag, one byte of the game's option value,
// a blank, then for each pile its cards from the bottom up, each pile closed by
// a blank (also an empty one). The option byte may be 0, so a state is a byte
// string with its own length, never a C string.
class GameStateString {
public:
    struct CardCode {
        int mark = 0; // 0..3
        int number = 0; // 0 ace .. 12 king
        int side = 0; // 0 face down, 1 face up
        bool operator==(const CardCode&) const = default;
    };
    struct Position {
        int optionValue = 0;
        std::vector<std::vector<CardCode>> piles;
        bool operator==(const Position&) const = default;
    };

    static constexpr std::string_view Tag = "Kvtn:";
    static constexpr char PileEnd = ' ';
    static constexpr int HeaderLength = 7; // tag, option byte, blank
    static constexpr int MarkCount = GameCardSet::MarkCount;
    static constexpr int NumberCount = GameCardSet::NumberCount;
    static constexpr int DeckSize = GameCardSet::CardCount;

    // 64 + 128 x side + 16 x mark + number; never the blank.
    static unsigned char CardByte(const CardCode& card);
    static std::optional<CardCode> DecodeCardByte(unsigned char byte);

    // The option value is kept to its low byte.
    static std::string Encode(const Position& position);

    // Reads a whole state for a game of pileCount piles. Nothing is returned
    // unless the tag and the blank after the option byte are there, every pile
    // is closed by a blank, every other byte is a card and, when the game has
    // piles, each of the 52 cards lies on them exactly once. Bytes after the
    // blank that closes the last pile are not read.
    static std::optional<Position> Decode(std::string_view state, int pileCount);
};
