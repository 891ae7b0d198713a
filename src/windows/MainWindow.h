#pragma once

#include "platform/Window.h"

#include <QRgb>
#include <QString>

#include <functional>
#include <optional>

class ApplPreferences;
class GameField;
class GamePanel;
class HeartbeatPolicy;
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

    // The settings as the open step applies them. An edited settings file
    // must not make a window larger than the screen, index past the card
    // designs or name a deal beyond the last: those read as size 0, design 0
    // and deal 1.
    struct StoredSettings {
        int windowSize = 0;
        QRgb backColor = 0;
        int animationSpeed = 0;
        bool challengeMode = false;
        int cardType = 0;
        int gameType = 0;
        int gameNumber = 0;

        static StoredSettings Read(const ApplPreferences& prefs);
    };

    // Window sizes 0..4: the field is (600 + 150s) x (400 + 100s), the strip
    // 30 high below it.
    static constexpr int SizeCount = 5;
    static constexpr int BaseWidth = 600;
    static constexpr int BaseFieldHeight = 400;
    static constexpr int WidthStep = 150;
    static constexpr int HeightStep = 100;
    static constexpr int StripHeight = 30;

    // The heartbeat: an action every 50 ms; the 10 ms tick is set but unused,
    // as the timer runs in low-load mode (one firing per action).
    static constexpr int TickPeriod = 10;
    static constexpr int ActionInterval = 50;
    static constexpr int CreatedTickPeriod = 20;

    // The seven preset background colours, by index of the colour menu
    // (index 0 is the colour picker).
    static constexpr QRgb PresetColors[8]
        = { 0, 0x005000, 0x006600, 0x003399, 0x663300, 0x660033, 0xBBCC66, 0xCCBB66 };
    static constexpr int StopSoundPriority = 9;
    // Display positions of the game name in the strip that offer the game types.
    static constexpr int GameNameFirst = 1;
    static constexpr int GameNameLast = 90;

    // The platform's dialogs, replaceable so that tests run without a
    // display: the colour picker (starting colour, prompt; the colour it
    // leaves) and the save dialog (suggested name; the chosen path, or none).
    using ColorPicker = std::function<QRgb(QRgb start, const QString& prompt)>;
    using SaveFilePicker = std::function<std::optional<QString>(const QString& suggestedName)>;
    static void SetColorPickerForTest(ColorPicker picker);
    static void SetSaveFilePickerForTest(SaveFilePicker picker);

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
    void TheGamePanel_ButtonPushed(int index);
    bool TheGamePanel_ConstructContextualMenu(QMenu& menu, int x, int y);

    void AddMenuHandlers();
    bool _GameMenuSize_Action(int index);
    bool _GameMenuColor_Action(int index);
    bool _GameMenuAnimate_Action(int index);
    bool _GameMenuChallange_Action();
    bool _GameMenuNew_Action();
    bool _GameMenuNext_Action();
    bool _GameMenuNumber_Action();
    bool _GameMenuMap_Action();
    bool _GameMenuType_Action(int index);
    bool _GameMenuCardType_Action(int index);
    bool _GameMenuUndoAll_Action();
    bool _GameMenuUndo_Action();
    bool _GameMenuRedo_Action();
    bool _GameMenuRedoAll_Action();
    bool _EditUndo_Action();
    bool _FileImport_Action();
    bool _FileExport_Action();
    bool _GameMenuLast_Action();
    bool _FilePrint_Action();

    void Event_EnableMenuItems() override;
    bool Event_MouseWheel(int x, int y, int deltaX, int deltaY) override;

    void Event_Open() override;
    bool Event_CancelClose(bool appQuitting) override;
    void Event_Close() override;

    void ChangeWindowSize(int size, bool redraw);
    // Whether window size s shows whole in the work area of the window's
    // screen, frame and menu bar included; size 0 is always offered.
    bool SizeFits(int size) const;
    // The largest size up to the wanted one that fits.
    int FittingSize(int wanted) const;
    void Event_FrameKnown() override;
    int RefDisplaySize() const { return ItsDisplaySize; }

protected:
    int ItsDisplaySize = -1;

private:
    // The settings' value at a position, and a write that is saved soon.
    static int SettingInteger(int pos, int width);
    static void WriteSettingInteger(int value, int pos, int width);
    static void WriteSettingColor(QRgb color, int pos);
    static void WriteSettingBoolean(bool flag, int pos);
    // The menu's colour index of a colour: 1 to 7 for a preset, else -1.
    static int PresetIndexOf(QRgb color);
    bool IsFrontWindow() const;
    // Neither minimised, hidden nor unmapped.
    bool IsOnScreen() const;
    // Input, a queued sound or an announcement of the field starts a
    // heartbeat stopped for want of work again.
    void WatchForWork();

    QWidget* ItsContent = nullptr;
    GameField* ItsGameField = nullptr;
    PeriodicTimer* ItsHeltz = nullptr;
    HeartbeatPolicy* ItsHeartbeat = nullptr;
    GamePanel* ItsGamePanel = nullptr;
};
