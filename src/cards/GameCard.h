#pragma once

namespace platform {
class Picture;
class Graphics;
} // namespace platform

// One playing card. The deck owns it; piles, flights and queues hold it by
// pointer, so a card moving between piles is always the same object.
class GameCard {
public:
    static constexpr int Width = 47; // drawn size; the sheet cell is 48 x 64
    static constexpr int Height = 63;
    static constexpr int CellWidth = 48;
    static constexpr int CellHeight = 64;

    GameCard(int mark, int number);
    GameCard(const GameCard&) = delete;
    GameCard& operator=(const GameCard&) = delete;

    // The pictures are shared with the deck, which keeps them alive.
    void SetPicture(const platform::Picture* face, const platform::Picture* back);
    void PaintCard(platform::Graphics& g, int x, int y) const;
    // Below 1 is face down, anything else face up.
    void SetSide(int side);

    int RefMark() const { return ItsMark; }
    int RefNumber() const { return ItsNumber; }
    int RefSide() const { return ItsSide; }

protected:
    int ItsMark;
    int ItsNumber;
    const platform::Picture* ItsFacePicture = nullptr;
    const platform::Picture* ItsBackPicture = nullptr;
    int ItsSide = 0;
};
