#pragma once

#include <QImage>
#include <QPoint>
#include <QRgb>
#include <QSize>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

// One deal played headless beside the real program, click for click, so that
// the suite knows where a pile's card lies on the field at every moment and
// what the field must show once a move has settled. It also finds moves by
// trying clicks on copies of the position: plain clicks the rules accept, and
// clicks they refuse.
class EngineGame {
public:
    struct Click {
        int pile;
        int depth;
        QPoint at; // on the 600 x 400 field, where the card lay when clicked
    };
    using Clicks = std::vector<std::pair<int, int>>; // pile and depth, 1 the top card
    static constexpr int OpenGroundPile = -1; // a click beside every pile

    // The game of a type (0 to 6) dealt with a deal number.
    static std::unique_ptr<EngineGame> Make(int gameType, int deal);

    virtual ~EngineGame() = default;

    virtual QPoint PointOn(int pile, int depth) const = 0;
    // Clicks as the player makes them, then the game left to settle; where
    // each click landed, for the real program to click there too.
    virtual std::vector<Click> Play(const Clicks& clicks) = 0;
    virtual void Undo(int command) = 0;
    virtual std::string State() const = 0;
    virtual int MoveCount() const = 0;
    // What the field shows of the position on a background, stretched to a
    // window size's field as the window stretches it.
    virtual QImage Render(QRgb background, const QSize& size) = 0;
    // A point of the field that no pile covers, for the wheel.
    virtual QPoint OpenGround() const = 0;

    // A move the rules accept, one click or two, to a position not in `seen`.
    virtual std::optional<Clicks> FindLegalMove(const std::set<std::string>& seen) = 0;
    // Clicks the rules refuse with a beep that leave the position and the
    // selection as they were: a selection, a destination refused and the
    // click that cancels what is still selected; or, in a game that moves on
    // a single click, that click refused.
    virtual std::optional<Clicks> FindRefusedMove() = 0;
};
