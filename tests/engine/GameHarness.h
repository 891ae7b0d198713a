#pragma once

#include "app/Appl.h"
#include "engine/CardText.h"
#include "engine/GameView.h"
#include "engine/RecordingOwner.h"
#include "engine/RecordingSoundPlayer.h"
#include "engine/ShiftKey.h"
#include "engine/TestSounds.h"
#include "platform/Picture.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <algorithm>
#include <memory>
#include <string>

// Opens the protected state of a rules class to the harness, so that tests
// can look at what the rules base keeps without the base offering it.
template <class Rules> class GameProbe : public Rules {
public:
    using GameView::CheckView;
    using GameView::GameCommit;
    using GameView::IsDoubleClickAllowd;
    using GameView::IsViewUpdated;
    using GameView::ItsAnimationSpeed;
    using GameView::ItsCardFloat;
    using GameView::ItsCardStack;
    using GameView::ItsCursorChanger;
    using GameView::ItsDestStackIndex;
    using GameView::ItsGameHistory;
    using GameView::ItsGameNumber;
    using GameView::ItsGamePhase;
    using GameView::ItsMoveStackCount;
    using GameView::ItsOptionValue;
    using GameView::ItsSelectStackIndex;
    using GameView::ItsSubPhase;
    using GameView::ItsUndoCommandIndex;
    using GameView::LoadFromString;
    using GameView::SaveToString;
    using Rules::Rules;
};

// Runs one game headless: a recording owner in place of the playing field, a
// sound player that records instead of sounding, and a 600 x 400 picture to
// paint on. Clicks name a pile and a depth (1 the top card); the point is
// worked out from where the pile shows that card. Settle() steps the game
// until it waits for input again and fails the test if it never does.
//
//     GameHarness<GameViewFC> game;
//     game.Deal(1);
//     game.Click(Column0 + 2);
//     game.Click(Cell0);
//     game.Settle();
//     EXPECT_EQ(game.Cards(Cell0), "K3");
template <class Rules> class GameHarness {
    // The application object that lends the sound player; made once, and
    // left alive to the end of the process like the program's own.
    static Appl& TestApplication()
    {
        if (!App()) {
            new Appl();
        }
        return *App();
    }

    std::unique_ptr<SoundPlayer> ItsPreviousPlayer;

public:
    static constexpr int StepCap = 5000;
    // Where the mouse rests while the game steps: over no pile, so no spread opens.
    static constexpr int MouseAway = -100;

    using Probe = GameProbe<Rules>;

    GameHarness()
        : ItsPreviousPlayer(std::move(TestApplication().ItsSoundPlayer))
        , sounds(InstallRecordingPlayer())
        , ItsPicture(GameView::FieldWidth, GameView::FieldHeight)
    {
        TestSounds::Install();
        owner.control = &ItsControl;
        ItsGame = GameView::Create<Probe>(ItsPicture.GetGraphics());
        ItsGame->OpenView(&owner);
    }

    ~GameHarness()
    {
        ItsGame->CloseView();
        App()->ItsSoundPlayer = std::move(ItsPreviousPlayer);
        engine::SetShiftKeyForTest({});
    }

    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    Probe& Game() { return *ItsGame; }
    Probe* operator->() { return ItsGame.get(); }
    // The picture the game paints on.
    platform::Picture& Picture() { return ItsPicture; }
    int Phase() const { return ItsGame->ItsGamePhase; }
    bool Waiting() const { return Phase() == GameView::PhaseWaiting; }
    bool ShowsCleared() const { return Phase() == GameView::PhaseCleared; }
    int CursorIndex() const
    {
        return ItsGame->ItsCursorChanger ? ItsGame->ItsCursorChanger->RefCursorIndex() : -1;
    }

    // Starts a deal (any number outside 0..32000 deals the sorted deck) and
    // plays it out to the first wait for input.
    void Deal(int dealNumber)
    {
        ItsGame->GameReset(dealNumber);
        Settle();
    }

    void Step(int actions = 1)
    {
        for (int i = 0; i < actions; ++i) {
            ItsGame->GameStep(MouseAway, MouseAway);
        }
    }

    // Steps at least once, then until the game waits for input or shows a
    // cleared deal; returns the actions taken.
    int Settle()
    {
        for (int steps = 1; steps <= StepCap; ++steps) {
            Step();
            const int phase = Phase();
            if (phase == GameView::PhaseWaiting || phase == GameView::PhaseCleared
                || phase <= GameView::PhaseOpened) {
                return steps;
            }
        }
        ADD_FAILURE() << "the game did not settle within " << StepCap << " actions (phase " << Phase() << ")";
        return StepCap;
    }

    // A click on the card `depth` from the top of a pile (on an empty pile, its base).
    bool Click(int pile, int depth = 1) { return ClickOn(pile, depth, GameView::PlainClick); }
    bool CtrlClick(int pile, int depth = 1) { return ClickOn(pile, depth, GameView::ContextualClick); }
    // As the platform delivers it: the second press as a click, then the double click.
    bool DoubleClick(int pile, int depth = 1)
    {
        ClickOn(pile, depth, GameView::PlainClick);
        return ItsGame->MouseClick(ItsLastX, ItsLastY, GameView::DoubleClick);
    }
    bool ClickAt(int x, int y, int kind) { return ItsGame->MouseClick(x, y, kind); }

    // The player's move in full: select, name the destination, let it settle.
    void Move(int from, int depth, int to)
    {
        Click(from, depth);
        Click(to);
        Settle();
    }

    void Undo(int command)
    {
        ItsGame->UndoCommand(command);
        Settle();
    }
    int UndoStatus() const { return ItsGame->GetUndoStatus(); }

    // Puts a position on the field while the game waits; it is not committed.
    bool Load(const std::string& state)
    {
        const bool loaded = ItsGame->LoadFromString(state);
        ItsGame->IsViewUpdated = true;
        return loaded;
    }
    std::string State() const { return ItsGame->SaveToString(); }

    GameCardStack& Pile(int index) const { return *ItsGame->ItsCardStack.at(static_cast<size_t>(index)); }
    std::string Cards(int index) const { return CardText::Pile(Pile(index)); }
    int Count(int index) const { return Pile(index).RefCardCount(); }
    int Selection(int index) const { return Pile(index).RefSelection(); }
    // The 600 x 400 picture the game paints on.
    const platform::Picture& FieldPicture() const { return ItsPicture; }

    // A point on the card `depth` from the top of a pile: on its edge that
    // the cards above leave uncovered, half way across; on an empty pile the
    // middle of its base.
    std::pair<int, int> PointOn(int index, int depth) const
    {
        const GameCardStack& pile = Pile(index);
        const int count = pile.RefCardCount();
        depth = std::clamp(depth, count > 0 ? 1 : 0, count);
        const int x = pile.RefPosX();
        const int y = pile.RefPosY();
        if (count == 0) {
            return { x + GameCard::Width / 2, y + GameCard::Height / 2 };
        }
        const auto shown = pile.RefShown(count - depth);
        const int cx = x + shown[0];
        const int cy = y + shown[1];
        if (pile.RefSpreadOffset() == 0) {
            return { cx + GameCard::Width / 2, cy + GameCard::Height / 2 };
        }
        if (pile.RefTop() < y) { // spread up
            return { cx + GameCard::Width / 2, cy + GameCard::Height - 1 };
        }
        if (pile.RefLeft() < x) { // spread left
            return { cx + GameCard::Width - 1, cy + GameCard::Height / 2 };
        }
        if (pile.RefWidth() > GameCard::Width) { // spread right
            return { cx, cy + GameCard::Height / 2 };
        }
        return { cx + GameCard::Width / 2, cy }; // spread down
    }

    RecordingOwner owner;
    RecordingSoundPlayer& sounds; // owned by the application object while the harness lives

private:
    bool ClickOn(int pile, int depth, int kind)
    {
        const auto [x, y] = PointOn(pile, depth);
        ItsLastX = x;
        ItsLastY = y;
        return ItsGame->MouseClick(x, y, kind);
    }

    static RecordingSoundPlayer& InstallRecordingPlayer()
    {
        auto player = std::make_unique<RecordingSoundPlayer>();
        RecordingSoundPlayer& recording = *player;
        App()->ItsSoundPlayer = std::move(player);
        return recording;
    }

    platform::Picture ItsPicture;
    QWidget ItsControl;
    std::unique_ptr<Probe> ItsGame;
    int ItsLastX = 0;
    int ItsLastY = 0;
};
