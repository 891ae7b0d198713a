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
    explicit EnginePlay(int deal)
        : ItsDeal(deal)
    {
        ItsGame.Deal(deal);
    }

    QPoint PointOn(int pile, int depth) const override
    {
        const auto [x, y] = ItsGame.PointOn(pile, depth);
        return { x, y };
    }

    std::vector<Click> Play(const Clicks& clicks) override
    {
        std::vector<Click> made;
        for (const auto& [pile, depth] : clicks) {
            made.push_back({ pile, depth, PointOn(pile, depth) });
            ItsGame.Click(pile, depth);
        }
        ItsGame.Settle();
        return made;
    }

    void Undo(int command) override { ItsGame.Undo(command); }
    std::string State() const override { return ItsGame.State(); }
    int MoveCount() const override { return ItsGame.owner.moveCount; }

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

    std::optional<Clicks> FindLegalMove(const std::set<std::string>& seen) override
    {
        const std::string start = ItsGame.State();
        for (int pile = 0; pile < Piles(); ++pile) {
            for (int depth = 1; depth <= std::max(1, ItsGame.Count(pile)); ++depth) {
                auto probe = Probe(start);
                const int beeps = Beeps(*probe);
                probe->Click(pile, depth);
                probe->Settle();
                if (Beeps(*probe) > beeps) {
                    continue;
                }
                if (probe->State() != start) {
                    if (!seen.count(probe->State())) {
                        return Clicks { { pile, depth } };
                    }
                    continue;
                }
                if (probe->Selection(pile) == 0) {
                    continue;
                }
                for (int dest = 0; dest < Piles(); ++dest) {
                    if (dest == pile) {
                        continue;
                    }
                    auto second = Probe(start);
                    second->Click(pile, depth);
                    const int before = Beeps(*second);
                    second->Click(dest, 1);
                    second->Settle();
                    if (Beeps(*second) == before && second->State() != start && !seen.count(second->State())) {
                        return Clicks { { pile, depth }, { dest, 1 } };
                    }
                }
            }
        }
        return std::nullopt;
    }

    std::optional<Clicks> FindRefusedMove() override
    {
        const std::string start = ItsGame.State();
        std::optional<Clicks> single;
        for (int pile = 0; pile < Piles(); ++pile) {
            for (int depth = 1; depth <= std::max(1, ItsGame.Count(pile)); ++depth) {
                auto probe = Probe(start);
                probe->Click(pile, depth);
                probe->Settle();
                if (Beeps(*probe) > 0 && probe->State() == start && !HasSelection(*probe)) {
                    single = single ? single : Clicks { { pile, depth } };
                    continue;
                }
                if (probe->State() != start || probe->Selection(pile) == 0) {
                    continue;
                }
                for (int dest = 0; dest < Piles(); ++dest) {
                    if (dest == pile) {
                        continue;
                    }
                    Clicks clicks { { pile, depth }, { dest, 1 } };
                    auto second = Probe(start);
                    for (const auto& [p, d] : clicks) {
                        second->Click(p, d);
                    }
                    second->Settle();
                    if (Beeps(*second) == 0 || second->State() != start) {
                        continue;
                    }
                    if (!HasSelection(*second)) {
                        return clicks;
                    }
                    if (auto cancel = FindCancel(start, clicks)) {
                        clicks.push_back(*cancel);
                        return clicks;
                    }
                }
            }
        }
        return single;
    }

private:
    int Piles() const { return static_cast<int>(ItsGame.Game().ItsCardStack.size()); }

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

    // A fresh game of the same deal showing the position; it beeps on its own.
    std::unique_ptr<GameHarness<Rules>> Probe(const std::string& state)
    {
        auto probe = std::make_unique<GameHarness<Rules>>();
        probe->Deal(ItsDeal);
        probe->Load(state);
        return probe;
    }

    // The click after `clicks` that leaves nothing selected, without a beep
    // or a move.
    std::optional<std::pair<int, int>> FindCancel(const std::string& start, const Clicks& clicks)
    {
        for (int pile = 0; pile < Piles(); ++pile) {
            for (int depth = 1; depth <= std::max(1, ItsGame.Count(pile)); ++depth) {
                auto probe = Probe(start);
                for (const auto& [p, d] : clicks) {
                    probe->Click(p, d);
                }
                probe->Settle();
                const int beeps = Beeps(*probe);
                probe->Click(pile, depth);
                probe->Settle();
                if (Beeps(*probe) == beeps && probe->State() == start && !HasSelection(*probe)) {
                    return std::make_pair(pile, depth);
                }
            }
        }
        return std::nullopt;
    }

    int ItsDeal;
    // Steps and clicks change it; what it shows is read in const queries too.
    mutable GameHarness<Rules> ItsGame;
};
