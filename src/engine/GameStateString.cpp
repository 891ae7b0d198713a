/*
 * Turns a position into the byte string described with the class and back again. Encode writes the
 * tag, the option byte and a blank, then each pile's card bytes followed by a closing blank.
 * Decode checks the header, splits the rest at blanks into the given number of piles, and accepts
 * the result only when every card of the deck appears exactly once. CardByte and DecodeCardByte
 * are the per-card mapping that both directions use.
 */
#include "engine/GameStateString.h"

#include <array>

namespace {

constexpr int CardByteBase = 64;
constexpr int FaceUpBit = 128;
constexpr int MarkStride = 16;

} // namespace

unsigned char GameStateString::CardByte(const CardCode& card)
{
    // Any side of 1 or more counts as face up; 0 or a negative side is face down.
    const int side = card.side >= 1 ? 1 : 0;
    // Worked example: mark 2, number 11, face up gives 64 + 128 + 32 + 11 = 235. The face-down
    // card of mark 0, number 0 gives 64.
    return static_cast<unsigned char>(CardByteBase + FaceUpBit * side + MarkStride * card.mark + card.number);
}

std::optional<GameStateString::CardCode> GameStateString::DecodeCardByte(unsigned char byte)
{
    int value = byte;
    int side = 0;
    // The face-up bit is taken off first. For example, 235 becomes 107 with side 1, then 43, which
    // is mark 2, number 11.
    if (value >= FaceUpBit) {
        side = 1;
        value -= FaceUpBit;
    }
    value -= CardByteBase;
    // Bytes below 64 are not cards; the blank, 32, is one of them.
    if (value < 0) {
        return std::nullopt;
    }
    const int mark = value / MarkStride;
    const int number = value % MarkStride;
    // Values 13 to 15 within a stride of 16 are not used by any card and are refused.
    if (mark >= MarkCount || number >= NumberCount) {
        return std::nullopt;
    }
    return CardCode { mark, number, side };
}

std::string GameStateString::Encode(const Position& position)
{
    std::string state(Tag);
    state.push_back(static_cast<char>(static_cast<unsigned char>(position.optionValue)));
    state.push_back(PileEnd);
    for (const auto& pile : position.piles) {
        for (const auto& card : pile) {
            state.push_back(static_cast<char>(CardByte(card)));
        }
        // An empty pile still gets its blank, so the pile count can be read back.
        state.push_back(PileEnd);
    }
    return state;
}

std::optional<GameStateString::Position> GameStateString::Decode(std::string_view state, int pileCount)
{
    // The byte at HeaderLength - 1 is the blank after the option byte.
    if (pileCount < 0 || state.size() < static_cast<size_t>(HeaderLength)
        || state.substr(0, Tag.size()) != Tag || state[HeaderLength - 1] != PileEnd) {
        return std::nullopt;
    }
    Position position;
    position.optionValue = static_cast<unsigned char>(state[Tag.size()]);
    if (pileCount == 0) {
        return position;
    }

    position.piles.resize(pileCount);
    std::array<int, DeckSize> seen {};
    int pile = 0;
    // Reading stops at the blank that closes pile pileCount - 1.
    for (size_t i = HeaderLength; i < state.size() && pile < pileCount; ++i) {
        const auto byte = static_cast<unsigned char>(state[i]);
        if (byte == PileEnd) {
            ++pile;
            continue;
        }
        const auto card = DecodeCardByte(byte);
        // Each card is counted at mark x NumberCount + number, so a second copy fails at once.
        if (!card || ++seen[card->mark * NumberCount + card->number] > 1) {
            return std::nullopt;
        }
        position.piles[pile].push_back(*card);
    }
    // The string ended before every pile was closed.
    if (pile < pileCount) {
        return std::nullopt;
    }
    // A count left at 0 means a card is missing from all piles.
    for (int count : seen) {
        if (count != 1) {
            return std::nullopt;
        }
    }
    return position;
}
