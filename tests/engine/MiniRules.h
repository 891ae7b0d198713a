#pragma once

#include "app/Appl.h"
#include "app/ResourceCatalogue.h"
#include "engine/GameView.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

// A small patience of the tests' own, to drive the rules base: four homes
// built up by mark from the ace, four columns spread down, one cell. The deal
// lays 13 cards on each column, one column per step. A click on a column
// selects that many cards from the top; a second click names any other pile;
// a click on the selected pile cancels. A contextual click sends a column's
// top card home when it fits; a double click after a selection sends it to
// the empty cell. Automatic moves send every fitting column top home.
class MiniRules : public GameView {
public:
    static constexpr int Home0 = 0;
    static constexpr int Column0 = 4;
    static constexpr int Cell = 8;
    static constexpr int PileCount = 9;
    static constexpr int CardsPerColumn = 13;

    using GameView::GameView;

    // Test knobs.
    bool autoHome = true; // automatic moves send cards home
    int autoRefusals = 0; // the next ViewAuto calls that answer false
    bool badDeal = false; // the last deal step lays one card a second time
    int turnUpInAuto = -1; // a pile whose top card the next ViewAuto turns face up, naming no move
    // A raw request that the next ViewAuto names instead of its own: source,
    // cards to select, destination.
    std::optional<std::array<int, 3>> autoRequest;

    // What the hooks saw.
    std::vector<std::pair<int, int>> clicks; // (pile, depth) of plain and contextual clicks
    int setupCalls = 0;
    int autoCalls = 0;
    int stepCalls = 0;

    // Leaves a raw move request, as a hook would, for the next step.
    void Request(int source, int selection, int dest)
    {
        ItsSelectStackIndex = source;
        if (source >= 0 && source < static_cast<int>(ItsCardStack.size())) {
            ItsCardStack[source]->SetSelection(selection);
        }
        ItsDestStackIndex = dest;
    }

    static bool IsColumn(int pile) { return pile >= Column0 && pile < Column0 + 4; }

protected:
    void ViewCreate() override
    {
        ItsCardStack.resize(PileCount);
        for (int i = 0; i < 4; ++i) {
            ItsCardStack[Home0 + i] = MakeCardStack(i, 10 + 60 * i, 10, GameCardGroup::DirectionUp, 0);
            ItsCardStack[Column0 + i] = MakeCardStack(
                GameCardStack::MarkBlank, 10 + 60 * i, 100, GameCardGroup::DirectionDown, 240);
        }
        ItsCardStack[Cell] = MakeCardStack(GameCardStack::MarkBlank, 400, 10, GameCardGroup::DirectionUp, 0);
    }

    bool ViewSetup(int step) override
    {
        ++setupCalls;
        for (int j = 0; j < CardsPerColumn; ++j) {
            ItsCardStack[Column0 + step]->PushCard(ItsCardSet->GetShuffledCard(step * CardsPerColumn + j, 1));
        }
        if (step == 3 && badDeal) {
            ItsCardStack[Cell]->PushCard(ItsCardSet->GetShuffledCard(0, 1));
        }
        return step == 3;
    }

    bool ViewTest() override
    {
        for (int i = 0; i < 4; ++i) {
            if (ItsCardStack[Home0 + i]->RefCardCount() != CardsPerColumn) {
                return false;
            }
        }
        return true;
    }

    void ViewClick(int pile, int depth) override
    {
        clicks.emplace_back(pile, depth);
        if (ItsSelectStackIndex < 0) {
            if (IsColumn(pile) && depth >= 1) {
                ItsSelectStackIndex = pile;
                ItsCardStack[pile]->SetSelection(depth);
                IsDoubleClickAllowd = true;
                Click();
            } else {
                Beep();
            }
            return;
        }
        if (pile == ItsSelectStackIndex) {
            ItsCardStack[pile]->SetSelection(0);
            ItsSelectStackIndex = -1;
            Click();
        } else if (pile >= 0) {
            const int n = ItsCardStack[ItsSelectStackIndex]->RefSelection();
            if (n > 1 && ItsCardStack[pile]->RefCardCount() > 0) {
                ItsMoveStackCount = 2 * n - 1;
            }
            ItsDestStackIndex = pile;
        } else {
            Beep();
        }
    }

    void ViewCtrlClick(int pile, int depth) override
    {
        clicks.emplace_back(pile, depth);
        const int home = IsColumn(pile) ? HomeFor(pile) : -1;
        if (home < 0) {
            Beep();
            return;
        }
        ItsSelectStackIndex = pile;
        ItsCardStack[pile]->SetSelection(1);
        ItsDestStackIndex = home;
        Click();
    }

    void ViewDoubleClick() override
    {
        if (ItsSelectStackIndex >= 0 && ItsCardStack[Cell]->RefCardCount() == 0) {
            ItsDestStackIndex = Cell;
        }
    }

    bool ViewAuto() override
    {
        ++autoCalls;
        if (turnUpInAuto >= 0) {
            ItsCardStack[turnUpInAuto]->GetCard(-1)->SetSide(1);
            turnUpInAuto = -1;
            return true;
        }
        if (autoRequest) {
            const auto [source, selection, dest] = *autoRequest;
            autoRequest.reset();
            Request(source, selection, dest);
            return true;
        }
        if (autoRefusals > 0) {
            --autoRefusals;
            return false;
        }
        if (!autoHome) {
            return true;
        }
        for (int pile = Column0; pile < Column0 + 4; ++pile) {
            const int home = HomeFor(pile);
            if (home >= 0) {
                ItsSelectStackIndex = pile;
                ItsCardStack[pile]->SetSelection(1);
                ItsDestStackIndex = home;
                return true;
            }
        }
        return true;
    }

    void ViewStep(int, int) override { ++stepCalls; }

private:
    // The home that takes the column's top card, or -1.
    int HomeFor(int pile) const
    {
        const GameCardStack& column = *ItsCardStack[pile];
        if (column.RefCardCount() == 0) {
            return -1;
        }
        const GameCard* card = column.GetCard(-1);
        const int home = Home0 + card->RefMark();
        return ItsCardStack[home]->RefCardCount() == card->RefNumber() ? home : -1;
    }

    static void Play(platform::Sound* sound)
    {
        if (App() && App()->ItsSoundPlayer) {
            App()->ItsSoundPlayer->Play(sound);
        }
    }
    static void Click() { Play(ClickSnd()); }
    static void Beep() { Play(BeepSnd()); }
};
