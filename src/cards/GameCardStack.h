#pragma once

#include "cards/GameCardGroup.h"

#include <QRgb>

#include <memory>

class GameCardFloat;
namespace platform {
class Picture;
} // namespace platform

// A pile on the playing field that answers the mouse: the outline of an
// empty pile, a blinking frame round the selected top cards, the card under
// the mouse (which also opens the spread there), the click depth, and the
// hand-over of the selected cards to a flight and back onto a pile.
class GameCardStack : public GameCardGroup {
public:
    static constexpr int MarkNone = -2; // an empty pile shows nothing and takes no click
    static constexpr int MarkBlank = -1; // an empty pile shows the blank outline
    static constexpr QRgb SelectionColor = 0xFF3300;
    static constexpr int SelectionPen = 2;
    static constexpr int FloatRoom = 918; // 51 x 18: cards in flight are never squeezed

    GameCardStack(int markIndex, int cardType);

    // One heartbeat: mouse trace, blink, spread step. True when a repaint is needed.
    bool GameStep(int x, int y);
    void SetCardType(int cardType);
    // Selects the top n cards (no more than the pile holds); 0 clears.
    void SetSelection(int n);
    int RefSelection() const { return ItsSelectionCount; }
    // 1 the top card .. count the bottom card; 0 the base of an empty pile;
    // -1 a miss (always on an empty pile that takes no click).
    int StackClick(int x, int y);
    // The selected cards in a new flight, or none when nothing is selected.
    std::unique_ptr<GameCardFloat> SplitFloat();
    // Starts the flight toward the place its bottom card will take here.
    void DestFloat(GameCardFloat& flight);
    // Takes all the flight's cards onto this pile, keeping their gaps.
    void DropFloat(GameCardFloat& flight);

    // An empty pile's outline and mark suit a light background when its red
    // is 154 or more or its green 128 or more; blue does not count.
    static bool IsLightBackground(QRgb color);

    void AppendLook(std::vector<int>& look) const override;

    int RefMousePoint() const { return ItsMousePoint; }
    bool RefBlinkFlag() const { return ItsBlinkFlag; }

protected:
    void MemberChanged() override { ItsSelectionCount = 0; }
    void PaintOverlay(platform::Graphics& g, int fillState) override;
    void MouseTrace(int x, int y);

    platform::Picture* ItsMarkPicture = nullptr;
    int ItsMarkIndex = MarkBlank;
    int ItsSelectionCount = 0;
    int ItsBlinkCount = 0;
    bool ItsBlinkFlag = false;
    int ItsMousePoint = -1;

private:
    int ItsCardType = 0; // to look for a missing mark sheet again
};
