/*
 * Adapts one rules class on the tests' GameHarness to EngineGame. One live harness, ItsGame, holds
 * the position played beside the real program. Every search for a move rebuilds that position in
 * throwaway harnesses, so the live game and its sounds stay untouched. Play and Undo each end with
 * Settle, so points, pictures and states are read only once the game waits and squeezed piles
 * rest. The searches tell accepted clicks from refused ones by the beeps each probe harness
 * logged, together with its state and selection.
 */
#pragma once

#include "EngineGame.h"
#include "engine/GameHarness.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

#include <QImage>
#include <QPoint>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

// EngineGame for one rules class, on the tests' game harness.
template <class Rules> class EnginePlay : public EngineGame {
public:
    // The deal number is kept because every probe in Try deals this same number before loading the
    // live state.
    explicit EnginePlay(int deal)
        : ItsDeal(deal)
    {
        ItsGame.Deal(deal);
    }

    // The open-ground pseudo-pile has no card in the harness, so its point comes from the scan in
    // OpenGround.
    QPoint PointOn(int pile, int depth) const override
    {
        if (pile == OpenGroundPile) {
            return OpenGround();
        }
        const auto [x, y] = ItsGame.PointOn(pile, depth);
        return { x, y };
    }

    // Each point is read before its click is applied, so it is where the card lay at that moment,
    // as the real program must be clicked. Settling happens once, after all the clicks of a move.
    std::vector<Click> Play(const Clicks& clicks) override
    {
        std::vector<Click> made;
        for (const auto& [pile, depth] : clicks) {
            made.push_back({ pile, depth, PointOn(pile, depth) });
            ClickOn(ItsGame, pile, depth);
        }
        Settle(ItsGame);
        return made;
    }

    void Undo(int command) override
    {
        ItsGame.Undo(command);
        Settle(ItsGame);
    }
    std::string State() const override { return ItsGame.State(); }
    int MoveCount() const override { return ItsGame.owner.moveCount; }

    // Marking the view as updated before PaintView makes the field picture reflect the given
    // background. At the field's own size the picture is returned as drawn; any other size is one
    // DrawPicture stretch of the whole field.
    QImage Render(QRgb background, const QSize& size) override
    {
        ItsGame->SetBackColor(background);
        ItsGame->IsViewUpdated = true;
        ItsGame->PaintView();
        const platform::Picture& field = ItsGame.FieldPicture();
        if (size == QSize(field.Width(), field.Height())) {
            return field.DrawableImage().convertToFormat(QImage::Format_RGB32);
        }
        platform::Picture stretched(size.width(), size.height());
        stretched.GetGraphics()->DrawPicture(
            field, 0, 0, size.width(), size.height(), 0, 0, field.Width(), field.Height());
        return stretched.DrawableImage().convertToFormat(QImage::Format_RGB32);
    }

    // Scans from near the bottom-right corner leftward, then upward, in 4-pixel steps, and answers
    // the first point outside every pile's reference rectangle. On a 600 x 400 field the first
    // probe is (598, 398), then (594, 398). The answer is (0, 0) only when every probed point is
    // covered.
    QPoint OpenGround() const override
    {
        for (int y = GameView::FieldHeight - 2; y > 0; y -= 4) {
            for (int x = GameView::FieldWidth - 2; x > 0; x -= 4) {
                bool covered = false;
                for (int pile = 0; pile < Piles() && !covered; ++pile) {
                    const GameCardStack& p = ItsGame.Pile(pile);
                    covered = QRect(p.RefLeft(), p.RefTop(), p.RefWidth(), p.RefHeight()).contains(x, y);
                }
                if (!covered) {
                    return { x, y };
                }
            }
        }
        return { 0, 0 };
    }

    // Each pile is tried at every depth, and an empty pile at depth 1. A beep rules a click out. A
    // changed state not in `seen` is a one-click move. An unchanged state with a selection leads
    // on to every other pile as destination, clicked at depth 1.
    std::optional<Clicks> FindLegalMove(const std::set<std::string>& seen) override
    {
        const std::string start = State();
        for (int pile = 0; pile < Piles(); ++pile) {
            for (int depth = 1; depth <= std::max(1, ItsGame.Count(pile)); ++depth) {
                const Clicks first { { pile, depth } };
                auto probe = Try(start, first);
                if (Beeps(*probe) > 0) {
                    continue;
                }
                if (probe->State() != start) {
                    if (!seen.count(probe->State())) {
                        return first;
                    }
                    continue;
                }
                if (!HasSelection(*probe)) {
                    continue;
                }
                for (int dest = 0; dest < Piles(); ++dest) {
                    const Clicks clicks { { pile, depth }, { dest, 1 } };
                    // Clicking the selected pile again is not tried as a destination.
                    auto second = dest == pile ? nullptr : Try(start, clicks);
                    if (second && Beeps(*second) == 0 && second->State() != start
                        && !seen.count(second->State())) {
                        return clicks;
                    }
                }
            }
        }
        return std::nullopt;
    }

    // A refusal built on a selection is preferred. The first refused single click, which beeps and
    // leaves both the state and the selection empty, is kept and answered only when no such
    // refusal exists on any pile.
    std::optional<Clicks> FindRefusedMove() override
    {
        const std::string start = State();
        std::optional<Clicks> single;
        for (int pile = 0; pile < Piles(); ++pile) {
            for (int depth = 1; depth <= std::max(1, ItsGame.Count(pile)); ++depth) {
                const Clicks first { { pile, depth } };
                auto probe = Try(start, first);
                if (Beeps(*probe) > 0) {
                    if (!single && probe->State() == start && !HasSelection(*probe)) {
                        single = first;
                    }
                    continue;
                }
                // Only a first click that selects without moving anything can start a refused
                // destination.
                if (probe->State() != start || !HasSelection(*probe)) {
                    continue;
                }
                for (int dest = 0; dest < Piles(); ++dest) {
                    Clicks clicks { { pile, depth }, { dest, 1 } };
                    auto second = dest == pile ? nullptr : Try(start, clicks);
                    // Exactly one beep means the destination was refused while the selecting click
                    // itself was silent.
                    if (!second || Beeps(*second) != 1 || second->State() != start) {
                        continue;
                    }
                    if (!HasSelection(*second)) {
                        return clicks;
                    }
                    // What is still selected goes with a click beside the
                    // piles, or on the selection again.
                    for (const auto& cancel : Clicks { { OpenGroundPile, 0 }, { pile, depth } }) {
                        // Push and pop keep `clicks` at its two entries between the two cancel
                        // candidates.
                        clicks.push_back(cancel);
                        auto third = Try(start, clicks);
                        if (Beeps(*third) == 1 && third->State() == start && !HasSelection(*third)) {
                            return clicks;
                        }
                        clicks.pop_back();
                    }
                }
            }
        }
        return single;
    }

private:
    // A click on a pile, or on the open ground beside every pile.
    void ClickOn(GameHarness<Rules>& game, int pile, int depth) const
    {
        // The open-ground point comes from the live game's piles, also when a probe is clicked.
        if (pile == OpenGroundPile) {
            const QPoint at = OpenGround();
            game.ClickAt(at.x(), at.y(), GameView::PlainClick);
        } else {
            game.Click(pile, depth);
        }
    }

    // Until the game waits again, and then until squeezed piles have slid
    // to where they rest: the field goes on stepping while the game waits.
    static void Settle(GameHarness<Rules>& game)
    {
        // After the harness's own Settle, up to SpreadSteps further steps run while each one
        // reports a view change. The first quiet step ends the loop, so a still field costs one
        // step.
        game.Settle();
        for (int i = 0; i < SpreadSteps; ++i) {
            game->IsViewUpdated = false;
            game.Step();
            if (!game->IsViewUpdated) {
                return;
            }
        }
    }
    static constexpr int SpreadSteps = 100;

    // Pile indices run from 0 to one less than the rules' card stack count.
    int Piles() const { return static_cast<int>(ItsGame.Game().ItsCardStack.size()); }

    // The count is read from that harness's own sound log, so a fresh probe counts only what it
    // played since it was made.
    static int Beeps(GameHarness<Rules>& game) { return game.sounds.PlayedCount(BeepSnd()); }

    bool HasSelection(GameHarness<Rules>& game)
    {
        for (int pile = 0; pile < Piles(); ++pile) {
            if (game.Selection(pile) > 0) {
                return true;
            }
        }
        return false;
    }

    // A fresh game of the same deal put in the position, with the clicks
    // made and settled; it beeps on its own.
    std::unique_ptr<GameHarness<Rules>> Try(const std::string& state, const Clicks& clicks) const
    {
        // A new harness for every try keeps ItsGame and its beep count as they were.
        auto probe = std::make_unique<GameHarness<Rules>>();
        probe->Deal(ItsDeal);
        probe->Load(state);
        for (const auto& [pile, depth] : clicks) {
            ClickOn(*probe, pile, depth);
        }
        Settle(*probe);
        return probe;
    }

    int ItsDeal;
    // Steps and clicks change it; what it shows is read in const queries too.
    mutable GameHarness<Rules> ItsGame;
};
