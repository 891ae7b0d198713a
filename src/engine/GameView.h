#pragma once

#include "cards/GameCardFloat.h"
#include "cards/GameCardSet.h"
#include "cards/GameCardStack.h"
#include "engine/GameViewOwner.h"
#include "util/CursorChanger.h"
#include "util/HistoryQueue.h"

#include <QRect>
#include <QRgb>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Graphics;
class Sound;
} // namespace platform

// The rules base of every game: it owns the deck, the piles, the cards in
// flight and the undo history, and runs one game as a phase machine stepped
// once per heartbeat action. A rules class only fills the hooks, naming what
// may move where; dealing, flights, automatic moves, commits, undo and sounds
// are all done here.
class GameView {
public:
    static constexpr int FieldWidth = 600;
    static constexpr int FieldHeight = 400;

    // ItsGamePhase
    static constexpr int PhaseClosed = 0;
    static constexpr int PhaseOpened = 1;
    static constexpr int PhaseReset = 2;
    static constexpr int PhaseDealing = 3;
    static constexpr int PhaseWaiting = 4;
    static constexpr int PhaseMoving = 5;
    static constexpr int PhaseAuto = 6;
    static constexpr int PhaseUndo = 7;
    static constexpr int PhaseWonPause = 8;
    static constexpr int PhaseCleared = 9;

    // MouseClick kinds
    static constexpr int ContextualClick = 0;
    static constexpr int PlainClick = 1;
    static constexpr int DoubleClick = 2;

    // UndoCommand
    static constexpr int UndoToStart = 1;
    static constexpr int UndoOne = 2;
    static constexpr int RedoOne = 3;
    static constexpr int RedoToEnd = 4;

    // Cursors of ItsCursorChanger
    static constexpr int StandardCursorIndex = 0;
    static constexpr int NopCursorIndex = 1;
    static constexpr int AutoCursorIndex = 2;
    static constexpr int ClearCursorIndex = 3;

    // Builds a game of a rules class: constructs it, then lets it make its
    // piles (a hook cannot be called from the base's own constructor). The
    // constructors are protected, so this is the only way to get a game.
    template <class Rules, class... Args>
    static std::unique_ptr<Rules> Create(platform::Graphics* graphics, Args&&... args)
    {
        std::unique_ptr<Rules> game(new Rules(graphics, std::forward<Args>(args)...));
        static_cast<GameView&>(*game).ViewCreate();
        return game;
    }

    virtual ~GameView();
    GameView(const GameView&) = delete;
    GameView& operator=(const GameView&) = delete;

    // One heartbeat; (x, y) is the mouse in the 600 x 400 field.
    void GameStep(int x, int y);
    // Returns whether the next double click may reach the rules.
    bool MouseClick(int x, int y, int kind);
    void PaintView();
    // Whether the next PaintView has anything to draw.
    bool RefViewUpdated() const { return IsViewUpdated; }
    void SetBackColor(QRgb color);
    void SetAnimationSpeed(int index);
    void GameReset(int dealNumber);
    void OpenView(GameViewOwner* owner);
    void CloseView();
    // A new deal may start: opened, waiting for input or showing a cleared deal.
    bool RefOperationAvail() const;
    // Nothing under way that the next step would carry on: no deal, move,
    // undo or pause, nothing selected to blink, no spread sliding to its
    // place, the cleared display drawn and its sound queued.
    bool RefIdle() const;
    // The same, but a selection may blink: nothing under way that changes
    // the position or sounds.
    bool RefSettled() const;
    void SetCardType(int cardType);
    // Read with the predicates of UndoStatus.
    int GetUndoStatus() const;
    void UndoCommand(int command);
    // Carries a move in flight or named, and the automatic moves after it,
    // to the position they settle on or win, at once: flights land in one
    // step and nothing sounds. A close calls it so that a win still in the
    // air is counted. False when the rules still asked for more at the last
    // step allowed.
    bool LandMoves();

protected:
    explicit GameView(platform::Graphics* graphics);

    // Hooks of the rules classes.
    virtual void ViewCreate() { }
    // Deals one step; true when the deal is complete.
    virtual bool ViewSetup(int step) { return false; }
    // True when the position is won.
    virtual bool ViewTest() { return false; }
    virtual void ViewClick(int pile, int depth) { }
    virtual void ViewCtrlClick(int pile, int depth) { }
    virtual void ViewDoubleClick() { }
    // False asks to be called again on the next action; true with a move
    // request flies it, true without one ends the automatic moves.
    virtual bool ViewAuto() { return false; }
    virtual void ViewStep(int x, int y) { }

    std::unique_ptr<GameCardStack> MakeCardStack(int markIndex, int x, int y, int direction, int spreadSize);

    std::string SaveToString() const;
    // Rebuilds the piles from a state; a state that fails its check changes
    // nothing and gives false.
    bool LoadFromString(std::string_view state);
    void DoUndoCommand(int command);
    void GameCommit(bool won);
    // Each of the 52 cards lies exactly once on the piles.
    bool CheckView() const;

    std::unique_ptr<GameCardSet> ItsCardSet;
    QRgb ItsBackColor = 0x000000;
    bool IsViewUpdated = true;
    int ItsGameNumber = -1;
    int ItsAnimationSpeed = GameCardFloat::SpeedSlow;
    GameViewOwner* ItsOwner = nullptr;
    int ItsCardType = 0;
    std::vector<std::unique_ptr<GameCardStack>> ItsCardStack;
    platform::Graphics* ItsGraphics = nullptr;
    int ItsGamePhase = PhaseClosed;
    int ItsSubPhase = 0;
    std::unique_ptr<GameCardFloat> ItsCardFloat;
    int ItsSelectStackIndex = -1;
    int ItsDestStackIndex = -1;
    std::unique_ptr<HistoryQueue> ItsGameHistory;
    int ItsUndoCommandIndex = -1;
    int ItsMoveStackCount = 0;
    bool IsDoubleClickAllowd = false;
    std::unique_ptr<CursorChanger> ItsCursorChanger;
    int ItsOptionValue = 0;
    platform::Sound* ItsCard0Sound = nullptr;
    platform::Sound* ItsCard1Sound = nullptr;
    platform::Sound* ItsCardOffSound = nullptr;
    platform::Sound* ItsClearSound = nullptr;
    platform::Sound* ItsUndoSound = nullptr;
    platform::Sound* ItsRedoSound = nullptr;

private:
    // Sound priorities on the player's queue.
    static constexpr int DealSoundPriority = 5;
    static constexpr int LiftSoundPriority = 2;
    static constexpr int DropSoundPriority = 5;
    static constexpr int UndoSoundPriority = 4;
    static constexpr int ClearSoundPriority = 4;
    static constexpr int WonPauseActions = 5;
    static constexpr int ClearedDisplayLastCount = 100;
    // From this sub-phase of a cleared deal on, nothing more shows or sounds.
    static constexpr int ClearedDisplayDoneCount = 2;
    // Far more steps than moving every card home takes, and few enough that
    // a rules hook asking to be called again for ever cannot hang a close.
    static constexpr int LandingStepCap = 5000;

    struct Step {
        int phase;
        int subPhase;
        bool announce = false;
    };

    // What a pile or the flight showed, and where.
    struct Look {
        std::vector<int> numbers;
        QRect area;
    };
    // The piles' looks in index order, then the flight's.
    std::vector<Look> CurrentLooks() const;

    // The pile at an index, or none outside the piles or for a missing entry.
    GameCardStack* Pile(int index) const;
    // A source with selected cards and an existing destination.
    bool IsMoveRequest() const;
    // Drops a request that cannot fly: selection cleared, both indices -1.
    void DropRequest();
    // A move flies, automatic moves run, or a named move waits for its lift.
    bool IsMoveUnderWay() const;
    void HitTest(int x, int y, int& pile, int& depth) const;
    void SetCursor(int index);
    void QueueSound(platform::Sound* sound, int priority);

    void StepReset(Step& s);
    void StepDealing(Step& s);
    void StepWaiting(Step& s, int x, int y);
    void StepMoving(Step& s);
    void StepAuto(Step& s);
    void StepUndo(Step& s);
    void StepWonPause(Step& s);
    void StepCleared(Step& s);
    void EnterPhase(Step& s, int phase, bool announce);

    // What the last paint showed: the next paint draws again only where a
    // look changed, unless the whole field is due.
    std::vector<Look> ItsShownLooks;
    bool ItsShownClearDisp = false;
    bool IsRepaintAllDue = true;
    // LandMoves is running: flights land at once and nothing is queued to sound.
    bool IsLanding = false;
};
