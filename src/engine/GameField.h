#pragma once

#include "engine/GameViewOwner.h"
#include "util/OffscreenCanvas.h"

#include <QRgb>

#include <memory>

class ColorShifter;
class GameRecord;
class GameView;
class PagePrinter;
class RealtimeWait;

// The playing field: owns the game of the current type and the records of
// that type, runs the start-up with its banners and colour fade, chooses deal
// numbers, steps and paints the game once per heartbeat, passes the mouse on
// to it, and tells its window what changed through its signals.
class GameField : public OffscreenCanvas, public GameViewOwner {
    Q_OBJECT
public:
    static constexpr int FieldWidth = 600;
    static constexpr int FieldHeight = 400;
    static constexpr int DealNumberDraws = 320000; // new game: Floor(r x 320000) mod 32000 + 1

    // ItsPhase
    static constexpr int PhaseOpened = 0;
    static constexpr int PhaseFirstBanner = 1;
    static constexpr int PhaseWelcome = 2;
    static constexpr int PhaseCreate = 3;
    static constexpr int PhaseStartupWait = 4;
    static constexpr int PhaseStartupEnd = 5;
    static constexpr int PhaseTypeDispose = 6;
    static constexpr int PhaseTypeCreate = 7;
    static constexpr int PhasePlay = 10;

    static constexpr double FirstBannerWait = 150000; // microseconds
    static constexpr double StartupWait = 1500000;
    static constexpr double SetupWait = 800000;
    static constexpr int StartupFadeSteps = 10;
    static constexpr int PlayFadeSteps = 40;
    static constexpr int InitialFadeSteps = 5;
    static constexpr QRgb InitialBackColor = 0xFF0000;
    static constexpr int WelcomeSoundPriority = 8;
    static constexpr int BusyCursorDelay = 500; // milliseconds

    explicit GameField(QWidget* parent = nullptr);
    ~GameField() override;

    bool Event_MouseDown(int x, int y) override;
    void Event_DoubleClick(int x, int y) override;
    // The picture is made once and kept for good: the game draws on it.
    void CreateOffscreen(int depth, bool oldRenderer) override;
    void DisposeOffscreen() override { }

    void GameStep();
    // The last step drew nothing and left nothing under way: in play, no
    // fade, the game idle. Further steps change nothing until something
    // from outside (input, a command) does.
    bool RefStepIdle() const;
    // In play with nothing under way that changes the position or sounds;
    // a blink or a fade may still show.
    bool RefStepSettled() const;
    void SetBackColor(QRgb color);
    bool RefGameReady() const;
    void SetGameType(int type);
    int RefGameType() const { return ItsGameType; }
    QRgb RefBackColor() const { return ItsBackColor; }
    void SetAnimationSpeed(int speed);
    void SetGameNumber(int number);
    int RefAnimationSpeed() const { return ItsAnimationSpeed; }
    int RefGameNumber() const { return ItsGameNumber; }
    void SetChallangeMode(bool on) { ItsChallengeMode = on; }
    bool RefChallangeMode() const { return ItsChallengeMode; }
    void SetGameNumberRnd();
    void SetGameNumberNext();
    int RefCardType() const { return ItsCardType; }
    void SetCardType(int type);
    int GetUndoStatus() const;
    void UndoCommand(int command);
    // Lands a move in flight or named, and the automatic moves after it, at
    // once and silently, so that what they bring is counted before a close
    // saves; false when the rules did not settle.
    bool LandMoves();
    // Saves the records when they hold changes not yet in their file.
    void GameSave();
    GameRecord* RefGameRecord() const { return ItsGameRecord.get(); }
    bool RefInportAvail() const;
    bool RefMergeAvail() const;
    // 1 transfers the earlier version's records, 2 merges them; true when
    // the records took them over.
    bool RecordInport(int mode);
    // True when the last save of the records failed; they are tried again
    // at the next save.
    bool RefRecordUnsaved() const { return IsRecordUnsaved; }
    bool RecordExport(const QString& path);
    void SetGameNumberLast();
    bool RefLastGameAvail() const { return ItsGameNumberLast > 0; }
    bool RecordPrint(PagePrinter& printer);

    int RefPhase() const { return ItsPhase; }
    int RefGameMoveCount() const { return ItsGameMoveCount; }
    int RefGameStatus() const { return ItsGameStatus; }

    // What the game reports.
    void ViewStatusChanged() override;
    int ViewCommit(bool won) override;
    void ViewStart() override;
    void ViewMoved(int weight) override;
    void ViewClearDisp() override;
    QWidget* CursorControl() override { return this; }

signals:
    void StatusChanged();
    void GameNumberChanged(int number);
    void GameTypeChanged(int type);
    void GameMoveChanged(int moves);
    void GameStatusChanged(int status);
    void GameRecordChanged(int value);

protected:
    void Initialize() override;
    void PaintOffscreen() override;
    bool MouseClick(int x, int y, int kind);
    void CreateGameView();
    void DisposeGameView();
    void ApplyChallengeMode(int candidate);
    // The cleared display's shadow, made on first use.
    platform::Picture* ClearDsShadow();

    // Saves the records; a failed save leaves them marked for the next try.
    void SaveRecords();
    // The deal numbers may change only before the game exists or while it is ready.
    bool MayChangeDeal() const;

    std::unique_ptr<GameView> ItsGameView;
    int ItsPhase = PhaseOpened;
    std::unique_ptr<RealtimeWait> ItsStartupWait;
    QRgb ItsBackColor = InitialBackColor;
    int ItsGameType = 0;
    int ItsAnimationSpeed = 1;
    int ItsGameNumber = -1;
    bool ItsChallengeMode = false;
    int ItsCardType = 0;
    int ItsGameMoveCount = 0;
    int ItsGameStatus = 0;
    std::unique_ptr<GameRecord> ItsGameRecord;
    std::unique_ptr<RealtimeWait> ItsSetupWait;
    int ItsGameNumberLast = 0;
    std::unique_ptr<platform::Picture> ItsClearDsPicture;
    std::unique_ptr<ColorShifter> ItsColorShifter;
    bool ItsAprilfoolFlag = false;
    bool IsRecordUnsaved = false;
    // The last step was in play and neither faded nor drew anything.
    bool IsStepQuiet = false;
};
