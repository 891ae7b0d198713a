#pragma once

#include "platform/Window.h"

#include <QRgb>

class GameField;
class GamePanel;
class PeriodicTimer;
class QMenu;

// The program's one document window: the playing field above the control
// strip, and the heartbeat that paces all play. It applies the settings when
// it opens, passes what the field announces on to the strip and into the
// settings, and has the records saved when it closes.
class MainWindow : public platform::Window {
public:
    static constexpr const char* SettingsDefault = "10006600100*********0000001";

    // Settings positions (1-based) and widths.
    static constexpr int WindowSizePos = 2;
    static constexpr int BackColorPos = 3;
    static constexpr int AnimationSpeedPos = 9;
    static constexpr int ChallengeModePos = 10;
    static constexpr int CardTypePos = 11;
    static constexpr int GameTypePos = 21, GameTypeWidth = 2;
    static constexpr int GameNumberPos = 23, GameNumberWidth = 5;

    // Window sizes 0..4: the field is (600 + 150s) x (400 + 100s), the strip
    // 30 high below it.
    static constexpr int SizeCount = 5;
    static constexpr int BaseWidth = 600;
    static constexpr int BaseFieldHeight = 400;
    static constexpr int WidthStep = 150;
    static constexpr int HeightStep = 100;
    static constexpr int StripHeight = 30;

    // The heartbeat: a 10 ms tick, an action every 50 ms.
    static constexpr int TickPeriod = 10;
    static constexpr int ActionInterval = 50;
    static constexpr int CreatedTickPeriod = 20;

    MainWindow();
    ~MainWindow() override;

    // The open main window, made and shown when there is none.
    static MainWindow* Instance();
    // The main window when one exists, without making one.
    static MainWindow* Existing();

    void Layout();
    void CreateControls();
    void _CreateControls0();

    GameField* TheGameField() const { return ItsGameField; }
    PeriodicTimer* GameHeltz() const { return ItsHeltz; }
    GamePanel* TheGamePanel() const { return ItsGamePanel; }

    void TheGameField_GameRecordChanged(int value);
    void TheGameField_GameStatusChanged(int status);
    void TheGameField_GameMoveChanged(int moves);
    void TheGameField_GameTypeChanged(int type);
    void TheGameField_GameNumberChanged(int number);
    void TheGameField_StatusChanged();
    void TheGameField_Created();
    void GameHeltz_PeriodicAction(int load);

    void Event_Open() override;
    bool Event_CancelClose(bool appQuitting) override;
    void Event_Close() override;

    void ChangeWindowSize(int size, bool redraw);
    int RefDisplaySize() const { return ItsDisplaySize; }

protected:
    int ItsDisplaySize = -1;

private:
    // The settings' value at a position, and a write that is saved soon.
    static int SettingInteger(int pos, int width);
    static void WriteSettingInteger(int value, int pos, int width);
    bool IsFrontWindow() const;

    QWidget* ItsContent = nullptr;
    GameField* ItsGameField = nullptr;
    PeriodicTimer* ItsHeltz = nullptr;
    GamePanel* ItsGamePanel = nullptr;
};
