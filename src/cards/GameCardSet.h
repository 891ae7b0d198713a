#pragma once

#include "cards/GameCard.h"

#include <array>
#include <memory>

namespace platform {
class Picture;
} // namespace platform
class RandomOrder;

// The deck of one game: the 52 cards, the pictures of the card design they
// share, and the order in which a deal number deals them.
class GameCardSet {
public:
    static constexpr int CardCount = 52;
    static constexpr int MarkCount = 4;
    static constexpr int NumberCount = 13;
    static constexpr int SortedKey = -1;
    static constexpr int RandomKey = 0;
    static constexpr int FirstDealNumber = 1;
    static constexpr int LastDealNumber = 32000;
    static constexpr int CardTypeCount = 3; // the card designs 0 to 2
    static constexpr int SheetWidth = 624; // 13 columns of 48
    static constexpr int SheetHeight = 256; // 4 rows of 64

    explicit GameCardSet(int cardType);
    ~GameCardSet();
    GameCardSet(const GameCardSet&) = delete;
    GameCardSet& operator=(const GameCardSet&) = delete;

    // 1..32000 a numbered deal, 0 a random one, anything else the sorted deck.
    void ShuffleCard(int key);
    // A side of 0 or more turns the card first. Positions outside 0..51 give none.
    GameCard* GetShuffledCard(int position, int side);
    void SetCardType(int cardType);
    // A side of 0 or more turns the card first. Marks outside 0..3 or numbers
    // outside 0..12 give none.
    GameCard* GetCard(int mark, int number, int side);

    int RefShuffleKey() const { return ItsShuffleKey; }

    // The order of a numbered deal as mark x 13 + number per position; returns
    // how many tries the generator needed. Depends on nothing but the key.
    static int NumberedDealOrder(int key, std::array<int, CardCount>& order);

protected:
    void SetCardPicture(int cardType);

    std::array<std::array<std::unique_ptr<GameCard>, NumberCount>, MarkCount> ItsCard; // [mark][number]
    int ItsShuffleKey = SortedKey;
    std::array<GameCard*, CardCount> ItsShuffledCard {};
    std::unique_ptr<RandomOrder> ItsRandomOrder;
    std::unique_ptr<platform::Picture> ItsCardPicture;
    std::unique_ptr<platform::Picture> ItsBackPicture;
};
