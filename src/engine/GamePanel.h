#pragma once

#include "util/ButtonPicture.h"
#include "util/CounterPicture.h"
#include "util/CursorChanger.h"
#include "util/OffscreenCanvas.h"

#include <array>
#include <memory>

// The control strip under the playing field: the game's name, the deal
// number, the deal's record and its move count, between two groups of four
// picture buttons. It decides nothing: its window hands it what the playing
// field announces and acts on ButtonPushed. The picture has the strip's own
// size and is made again for every window width.
class GamePanel : public OffscreenCanvas {
    Q_OBJECT
public:
    static constexpr int PanelHeight = 30;

    // ItsPhase
    static constexpr int PhaseWelcome = 0;
    static constexpr int PhaseDisabled = 1;
    static constexpr int PhaseEnabled = 2;

    // Indices sent by ButtonPushed: the game group 0 to 3, the undo group
    // 10 to 13, each group's buttons from left to right.
    static constexpr int ButtonsPerGroup = 4;
    static constexpr int NewGameButton = 0;
    static constexpr int NextNumberButton = 1;
    static constexpr int NumberDialogButton = 2;
    static constexpr int MapButton = 3;
    static constexpr int CtrlButtonBase = 10;
    static constexpr int UndoAllButton = CtrlButtonBase;
    static constexpr int UndoButton = CtrlButtonBase + 1;
    static constexpr int RedoButton = CtrlButtonBase + 2;
    static constexpr int RedoAllButton = CtrlButtonBase + 3;

    explicit GamePanel(QWidget* parent = nullptr);
    ~GamePanel() override;

    bool Event_MouseDown(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    virtual void SetGameType(int type);
    virtual void SetGameNumber(int number);
    virtual void GameStep();
    virtual void SetOperationEnable(bool ready, int undoStatus);
    virtual void SetMoveCount(int moves);
    virtual void SetGameStatus(int status);
    virtual void SetGameRecordValue(int value);
    // What the strip shows.
    int RefGameType() const { return ItsGameType; }
    int RefGameNumber() const { return ItsGameNumber; }
    int RefMoveCount() const { return ItsMoveCount; }
    int RefGameStatus() const { return ItsGameStatus; }
    int RefGameRecordValue() const { return ItsGameRecordValue; }
    int RefPhase() const { return ItsPhase; }
    // No press under way: further steps change nothing until the pointer
    // moves or the window hands over a new value.
    bool RefStepIdle() const { return ItsButtonIndex < 0; }

    // x relative to the 400-pixel message area: 0 to 399 inside it, -1 left
    // of it, -2 right of it.
    virtual int GetDisplayPosition(int x) const;

signals:
    void ButtonPushed(int index);

protected:
    void PaintOffscreen() override;
    void Initialize() override;
    void OffscreenCreated() override;
    void OffscreenDisposed() override;
    virtual void MouseClick(int x, int y);
    virtual void MouseRelease(int x, int y);
    virtual void MouseTrace(int x, int y);

    std::unique_ptr<platform::Picture> ItsBackPicture;
    int ItsGameType = -1;
    int ItsGameNumber = -1;
    int ItsMessageOffset = 0;
    int ItsPhase = PhaseWelcome;
    std::unique_ptr<ButtonPicture> ItsGameButton;
    std::unique_ptr<ButtonPicture> ItsCtrlButton;
    std::unique_ptr<CounterPicture> ItsGameNumberCounter;
    int ItsButtonIndex = -1;
    std::unique_ptr<CursorChanger> ItsCursorChanger;
    int ItsUndoStatus = 0;
    int ItsMoveCount = 0;
    std::unique_ptr<CounterPicture> ItsGameMoveCounter;
    int ItsGameStatus = 0;
    int ItsGameRecordValue = 0;
    std::unique_ptr<CounterPicture> ItsGameRecordCounter;
    bool ItsNewyearFlag = false;
    std::array<int, 6> ItsShownLook {};

private:
    // The group that holds a sent index, and the index within that group;
    // nullptr for an index outside both groups.
    ButtonPicture* GroupOf(int index, int* button = nullptr) const;
    void EnableButtons();
    void EnableButton(int index);
    // What the message area shows; the picture is drawn again when it changes.
    std::array<int, 6> ShownLook() const;
    bool IsInFrontWindow() const;
};
