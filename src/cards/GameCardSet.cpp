/*
 * Builds the 52 cards of a deck and the two pictures they all draw from: the face sheet copied
 * whole from the design's sheet, and the back cut from that sheet. ShuffleCard fills the deal
 * order, either from a fixed generator for numbered deals, from RandomOrder for random ones, or
 * sorted, and GetShuffledCard hands those cards out by position. SetCardType redraws both pictures
 * in place, so every card keeps the same picture objects. Numbered deals depend only on their key,
 * and NumberedDealOrder can be called without a deck.
 */
#include "cards/GameCardSet.h"

#include "app/ResourceCatalogue.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "util/RandomOrder.h"

namespace {

constexpr int BackWidth = 48;
constexpr int BackHeight = 64;
// Where the back lies on a sheet file: 46 x 64 at (624, 192), stretched to 48 x 64.
constexpr int SheetBackX = 624;
constexpr int SheetBackY = 192;
constexpr int SheetBackWidth = 46;

// The numbered deal's generator: a linear congruence whose step fits a
// signed 32-bit integer (1664500 x 1229 + 351750 < 2^31).
constexpr int Multiplier = 1229;
constexpr int Increment = 351750;
constexpr int Modulus = 1664501;
constexpr int SuitMap[4] = { 1, 3, 0, 2 };

// Example: a seed of 1 gives (1 x 1229 + 351750) % 1664501 = 352979.
int NextSeed(int seed)
{
    return (seed * Multiplier + Increment) % Modulus;
}

std::unique_ptr<platform::Picture> MakeCardPicture(int width, int height)
{
    auto picture = std::make_unique<platform::Picture>(width, height, 32);
    picture->SetTransparent(true);
    picture->GetGraphics()->SetOldRenderer(true);
    return picture;
}

// Any design other than 1 or 2, including negative ones, uses the sheet of design 0.
platform::Picture* SheetOfDesign(int cardType)
{
    switch (cardType) {
    case 1:
        return CardsPict1();
    case 2:
        return CardsPict2();
    default:
        return CardsPict0();
    }
}

} // namespace

// The pictures are made in the initializer list, before any card, so each card can be given them
// right away. The final sorted shuffle fills ItsShuffledCard, so GetShuffledCard never returns an
// empty slot.
GameCardSet::GameCardSet(int cardType)
    : ItsRandomOrder(std::make_unique<RandomOrder>(CardCount))
    , ItsCardPicture(MakeCardPicture(SheetWidth, SheetHeight))
    , ItsBackPicture(MakeCardPicture(BackWidth, BackHeight))
{
    SetCardPicture(cardType);
    for (int mark = 0; mark < MarkCount; ++mark) {
        for (int number = 0; number < NumberCount; ++number) {
            auto& card = ItsCard[mark][number];
            card = std::make_unique<GameCard>(mark, number);
            card->SetPicture(ItsCardPicture.get(), ItsBackPicture.get());
        }
    }
    ShuffleCard(SortedKey);
}

GameCardSet::~GameCardSet() = default;

// Each card is drawn by two generator steps: the first picks the mark through SuitMap, and the
// second picks the number. A card already dealt is drawn again, so tries is at least 52. Example:
// key 1 first gives seed 352979, whose value mod 4 of 3 picks mark 2. The next seed, 1392681, mod
// 13 gives number 4, so position 0 gets card 2 x 13 + 4 = 30.
int GameCardSet::NumberedDealOrder(int key, std::array<int, CardCount>& order)
{
    bool dealt[CardCount] {};
    int seed = key;
    int tries = 0;
    for (int i = 0; i < CardCount; ++i) {
        int card = 0;
        do {
            ++tries;
            seed = NextSeed(seed);
            int mark = SuitMap[seed % 4];
            seed = NextSeed(seed);
            int number = seed % NumberCount;
            card = mark * NumberCount + number;
        } while (dealt[card]);
        dealt[card] = true;
        order[i] = card;
    }
    return tries;
}

void GameCardSet::ShuffleCard(int key)
{
    std::array<int, CardCount> order {};
    if (key >= FirstDealNumber && key <= LastDealNumber) {
        NumberedDealOrder(key, order);
    } else if (key == RandomKey) {
        // Each random deal shuffles on from the order the previous one left.
        ItsRandomOrder->Shuffle();
        for (int k = 0; k < CardCount; ++k) {
            order[k] = ItsRandomOrder->GetOrder(k);
        }
    } else {
        // A key that is out of range is stored as SortedKey, so RefShuffleKey only ever reports a
        // numbered, random or sorted deal.
        key = SortedKey;
        for (int k = 0; k < CardCount; ++k) {
            order[k] = k;
        }
    }
    ItsShuffleKey = key;
    // order holds mark x 13 + number, so for example 30 maps to ItsCard[2][4].
    for (int k = 0; k < CardCount; ++k) {
        ItsShuffledCard[k] = ItsCard[order[k] / NumberCount][order[k] % NumberCount].get();
    }
}

// The same card object is shared with GetCard, so a side set here also shows through GetCard and
// in any pile holding the card.
GameCard* GameCardSet::GetShuffledCard(int position, int side)
{
    if (position < 0 || position >= CardCount) {
        return nullptr;
    }
    GameCard* card = ItsShuffledCard[position];
    if (side >= 0) {
        card->SetSide(side);
    }
    return card;
}

void GameCardSet::SetCardPicture(int cardType)
{
    // White first, so nothing of the previous design survives; without its
    // sheet the design draws as nothing, and the next change of design looks
    // for the sheet again.
    for (platform::Picture* picture : { ItsCardPicture.get(), ItsBackPicture.get() }) {
        picture->Image().fill(0xFFFFFFFF);
        picture->Changed();
    }
    platform::Picture* sheet = SheetOfDesign(cardType);
    if (sheet == nullptr) {
        return;
    }
    platform::Graphics* cards = ItsCardPicture->GetGraphics();
    cards->DrawPicture(*sheet, 0, 0, SheetWidth, SheetHeight, 0, 0, SheetWidth, SheetHeight);
    platform::Graphics* back = ItsBackPicture->GetGraphics();
    back->DrawPicture(
        *sheet, 0, 0, BackWidth, BackHeight, SheetBackX, SheetBackY, SheetBackWidth, BackHeight);
}

// Once the pictures hold the new design, each card is handed the same two pictures again.
void GameCardSet::SetCardType(int cardType)
{
    SetCardPicture(cardType);
    for (auto& mark : ItsCard) {
        for (auto& card : mark) {
            card->SetPicture(ItsCardPicture.get(), ItsBackPicture.get());
        }
    }
}

GameCard* GameCardSet::GetCard(int mark, int number, int side)
{
    if (mark < 0 || mark >= MarkCount || number < 0 || number >= NumberCount) {
        return nullptr;
    }
    GameCard* card = ItsCard[mark][number].get();
    if (side >= 0) {
        card->SetSide(side);
    }
    return card;
}
