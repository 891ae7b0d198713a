/*
 * Implements the main window: a game field above a strip panel, driven by a periodic timer. The
 * field's signals go to the panel, to the stored settings and to the menus. Each timer firing
 * steps the field and panel while the window is in front, plays queued sounds and reports its
 * findings to a heartbeat policy made when the window opens. Event_Open applies the stored
 * settings and restarts the timer with its working periods; Event_Close lands moves, stops the
 * timer and saves. Menu commands and panel buttons share the same action methods, and
 * Event_EnableMenuItems sets the menus from the field's state.
 */
#include "windows/MainWindow.h"

#include "app/Appl.h"
#include "app/GameType.h"
#include "app/Menu.h"
#include "app/ResourceCatalogue.h"
#include "cards/GameCardFloat.h"
#include "cards/GameCardSet.h"
#include "engine/GameField.h"
#include "engine/GamePanel.h"
#include "engine/GameView.h"
#include "engine/UndoStatus.h"
#include "platform/MenuBar.h"
#include "platform/MenuItem.h"
#include "platform/MenuRegistry.h"
#include "platform/QtTranslation.h"
#include "records/GameRecord.h"
#include "util/HeartbeatPolicy.h"
#include "util/PagePrinter.h"
#include "util/PeriodicTimer.h"
#include "util/SoundPlayer.h"
#include "windows/GameMapWindow.h"
#include "windows/GameNumberWindow.h"
#include "windows/RecordInportDialog.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QMenu>
#include <QPointer>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace {

// A guarded pointer: it becomes null once the window is deleted, so Instance then builds a new
// one. It is also the parent of the colour and file dialogs.
QPointer<MainWindow> theMainWindow;

constexpr int FieldDepth = 32;
constexpr int StripDepth = 8;

QRgb PickColor(QRgb start, const QString& prompt)
{
    platform::InstallQtTranslation();
    const QColor chosen = QColorDialog::getColor(QColor::fromRgb(start), theMainWindow, prompt);
    // A cancelled dialog returns the starting colour. The mask drops alpha, so an opaque
    // 0xFFFF0000 becomes 0xFF0000.
    return chosen.isValid() ? (chosen.rgb() & 0xFFFFFF) : start;
}

std::optional<QString> PickSaveFile(const QString& suggestedName)
{
    platform::InstallQtTranslation();
    const QString path = QFileDialog::getSaveFileName(theMainWindow, QString(), suggestedName);
    // An empty path means the dialog was cancelled.
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return path;
}

MainWindow::ColorPicker& TheColorPicker()
{
    // A function-local static, made on first use, which the test setters may replace.
    static MainWindow::ColorPicker picker = PickColor;
    return picker;
}

MainWindow::SaveFilePicker& TheSaveFilePicker()
{
    static MainWindow::SaveFilePicker picker = PickSaveFile;
    return picker;
}

// The default NoIndex finds a single item; an index picks one item of a list.
platform::MenuItem* Item(const char* name, int index = platform::MenuItem::NoIndex)
{
    return Single::Menu()->Find(QString::fromLatin1(name), index);
}

void SetEnabled(const char* name, bool on)
{
    if (platform::MenuItem* item = Item(name)) {
        item->SetEnabled(on);
    }
}

// One list of a checked group: the current value checked and left disabled,
// every other item enabled and unchecked.
void CheckList(const char* title, const char* name, int count, int current)
{
    SetEnabled(title, true);
    for (int i = 0; i < count; ++i) {
        if (platform::MenuItem* item = Item(name, i)) {
            item->SetChecked(i == current);
            item->SetEnabled(i != current);
        }
    }
}

void PlayNow(platform::Sound* sound)
{
    // Without an application or a sound player, nothing plays.
    if (Appl* app = App(); app && app->ItsSoundPlayer) {
        app->ItsSoundPlayer->Play(sound);
    }
}

} // namespace

void MainWindow::SetColorPickerForTest(ColorPicker picker)
{
    // An empty picker puts back the default dialog.
    TheColorPicker() = picker ? std::move(picker) : ColorPicker(PickColor);
}

void MainWindow::SetSaveFilePickerForTest(SaveFilePicker picker)
{
    TheSaveFilePicker() = picker ? std::move(picker) : SaveFilePicker(PickSaveFile);
}

MainWindow::MainWindow()
{
    Layout();
    CreateControls();
    AddMenuHandlers();
}

MainWindow::~MainWindow() = default;

MainWindow* MainWindow::Instance()
{
    if (!theMainWindow) {
        theMainWindow = new MainWindow();
        // The window is shown only when it is created; later calls just return it.
        theMainWindow->Show();
    }
    return theMainWindow;
}

MainWindow* MainWindow::Existing()
{
    // Unlike Instance, this never creates a window and may return null.
    return theMainWindow;
}

void MainWindow::Layout()
{
    SetMenuBar(*Single::Menu());
    setWindowTitle(QStringLiteral("Corvinel"));
    // No zoom box: sizes change only through the size command.
    setWindowFlags((windowFlags() | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
        & ~Qt::WindowMaximizeButtonHint);
}

void MainWindow::CreateControls()
{
    _CreateControls0();
}

void MainWindow::_CreateControls0()
{
    ItsContent = new QWidget(this);
    setCentralWidget(ItsContent);

    ItsGameField = new GameField(ItsContent);
    ItsGameField->setGeometry(0, 0, BaseWidth, BaseFieldHeight);
    ItsGameField->setFocusPolicy(Qt::NoFocus);
    // The field is the context object, so each connection ends when the field is destroyed.
    QObject::connect(ItsGameField, &GameField::GameRecordChanged, ItsGameField,
        [this](int v) { TheGameField_GameRecordChanged(v); });
    QObject::connect(ItsGameField, &GameField::GameStatusChanged, ItsGameField,
        [this](int v) { TheGameField_GameStatusChanged(v); });
    QObject::connect(ItsGameField, &GameField::GameMoveChanged, ItsGameField,
        [this](int v) { TheGameField_GameMoveChanged(v); });
    QObject::connect(ItsGameField, &GameField::GameTypeChanged, ItsGameField,
        [this](int v) { TheGameField_GameTypeChanged(v); });
    QObject::connect(ItsGameField, &GameField::GameNumberChanged, ItsGameField,
        [this](int v) { TheGameField_GameNumberChanged(v); });
    QObject::connect(
        ItsGameField, &GameField::StatusChanged, ItsGameField, [this] { TheGameField_StatusChanged(); });
    QObject::connect(ItsGameField, &GameField::Created, ItsGameField, [this] { TheGameField_Created(); });

    ItsHeltz = new PeriodicTimer(this);
    // The creation periods only last until Event_Open sets the working ones.
    ItsHeltz->Setup(CreatedTickPeriod, CreatedTickPeriod);
    QObject::connect(ItsHeltz, &PeriodicTimer::PeriodicAction, ItsHeltz,
        [this](int load) { GameHeltz_PeriodicAction(load); });

    ItsGamePanel = new GamePanel(ItsContent);
    ItsGamePanel->setGeometry(0, BaseFieldHeight, BaseWidth, StripHeight);
    ItsGamePanel->setFocusPolicy(Qt::NoFocus);
    QObject::connect(ItsGamePanel, &GamePanel::ButtonPushed, ItsGamePanel,
        [this](int index) { TheGamePanel_ButtonPushed(index); });
    ItsGamePanel->SetContextualMenuHandler(
        [this](QMenu& menu, int x, int y) { return TheGamePanel_ConstructContextualMenu(menu, x, y); });

    // The window starts at the base size; ChangeWindowSize sets the stored size later.
    SetContentSize(BaseWidth, BaseFieldHeight + StripHeight);
    // The controls open (and the field gets its picture) with the window,
    // before the window's own open step reads the settings.
    ItsGameField->Open();
    ItsGamePanel->Open();
}

// ---- What the field announces -----------------------------------------------

void MainWindow::TheGameField_GameRecordChanged(int value)
{
    ItsGamePanel->SetGameRecordValue(value);
}

void MainWindow::TheGameField_GameStatusChanged(int status)
{
    ItsGamePanel->SetGameStatus(status);
}

void MainWindow::TheGameField_GameMoveChanged(int moves)
{
    ItsGamePanel->SetMoveCount(moves);
}

void MainWindow::TheGameField_GameTypeChanged(int type)
{
    // Negative types are ignored: neither the panel nor the stored setting changes.
    if (type < 0) {
        return;
    }
    ItsGamePanel->SetGameType(type);
    // The game type is stored only here, so a type set by any route is remembered.
    WriteSettingInteger(type, GameTypePos, GameTypeWidth);
}

void MainWindow::TheGameField_GameNumberChanged(int number)
{
    // Negative numbers are ignored, as for the game type.
    if (number < 0) {
        return;
    }
    ItsGamePanel->SetGameNumber(number);
    WriteSettingInteger(number, GameNumberPos, GameNumberWidth);
}

void MainWindow::TheGameField_StatusChanged()
{
    ItsGamePanel->SetOperationEnable(ItsGameField->RefGameReady(), ItsGameField->GetUndoStatus());
    if (platform::Application* app = platform::Application::Instance()) {
        // The menus are refreshed so they follow the new readiness and undo state.
        app->RefreshMenus();
    }
}

void MainWindow::TheGameField_Created()
{
    ItsGameField->CreateOffscreen(FieldDepth, true);
}

bool MainWindow::IsFrontWindow() const
{
    platform::Application* app = platform::Application::Instance();
    return app && app->FrontWindow() == static_cast<const platform::WindowBase*>(this);
}

void MainWindow::GameHeltz_PeriodicAction(int)
{
    // Steps run only while this window is in front. Sounds and the heartbeat report run on every
    // firing.
    const bool front = IsFrontWindow();
    if (front) {
        ItsGameField->GameStep();
        ItsGamePanel->GameStep();
        // What the steps invalidated reaches the screen before the next action.
        RedrawNow();
    }
    SoundPlayer* player = App() ? App()->ItsSoundPlayer.get() : nullptr;
    if (player) {
        player->PlayQueue();
    }
    if (ItsHeartbeat) {
        HeartbeatPolicy::Findings found;
        found.shown = IsOnScreen();
        found.front = front;
        // "still" needs both parts idle, while "settled" asks the field whether it has settled and
        // the panel only whether it is idle.
        found.still = ItsGameField->RefStepIdle() && ItsGamePanel->RefStepIdle();
        found.settled = ItsGameField->RefStepSettled() && ItsGamePanel->RefStepIdle();
        found.soundQueued = player && player->RefQueued();
        found.fillerDue = player && player->RefFillerDue();
        ItsHeartbeat->ActionDone(found);
    }
}

bool MainWindow::IsOnScreen() const
{
    const QWindow* handle = windowHandle();
    // True only for a visible window that is not minimized and has a native window Qt reports as
    // exposed.
    return isVisible() && !isMinimized() && handle && handle->isExposed();
}

void MainWindow::WatchForWork()
{
    // Created in Event_Open, after the timer has started, with this window as parent.
    ItsHeartbeat = new HeartbeatPolicy(*ItsHeltz, this);
    if (Appl* app = App(); app && app->ItsSoundPlayer) {
        ItsHeartbeat->WakeOnSounds(*app->ItsSoundPlayer);
    }
    if (platform::Application* app = platform::Application::Instance(); app && app->Menus()) {
        ItsHeartbeat->WakeOnMenus(*app->Menus());
    }
    // What the field announces may come from a dialog or a command.
    HeartbeatPolicy* heartbeat = ItsHeartbeat;
    // Captures the heartbeat, not this, and the heartbeat is the context object, so the wake calls
    // end when the heartbeat is destroyed.
    auto wake = [heartbeat] { heartbeat->Wake(); };
    QObject::connect(ItsGameField, &GameField::StatusChanged, heartbeat, wake);
    QObject::connect(ItsGameField, &GameField::GameNumberChanged, heartbeat, wake);
    QObject::connect(ItsGameField, &GameField::GameTypeChanged, heartbeat, wake);
    QObject::connect(ItsGameField, &GameField::GameMoveChanged, heartbeat, wake);
    QObject::connect(ItsGameField, &GameField::GameStatusChanged, heartbeat, wake);
    QObject::connect(ItsGameField, &GameField::GameRecordChanged, heartbeat, wake);
}

// ---- Settings ---------------------------------------------------------------

int MainWindow::SettingInteger(int pos, int width)
{
    Appl* app = App();
    // Without preferences every setting reads 0.
    return app && app->ItsPrefs ? app->ItsPrefs->GetPartInteger(pos, width) : 0;
}

void MainWindow::WriteSettingInteger(int value, int pos, int width)
{
    if (Appl* app = App(); app && app->ItsPrefs) {
        app->ItsPrefs->SetPartInteger(value, pos, width);
        // Each write is followed by SettingsChanged.
        app->SettingsChanged();
    }
}

void MainWindow::WriteSettingColor(QRgb color, int pos)
{
    if (Appl* app = App(); app && app->ItsPrefs) {
        app->ItsPrefs->SetPartColor(color, pos);
        app->SettingsChanged();
    }
}

void MainWindow::WriteSettingBoolean(bool flag, int pos)
{
    if (Appl* app = App(); app && app->ItsPrefs) {
        app->ItsPrefs->SetPartBoolean(flag, pos);
        app->SettingsChanged();
    }
}

MainWindow::StoredSettings MainWindow::StoredSettings::Read(const ApplPreferences& prefs)
{
    StoredSettings s;
    s.windowSize = prefs.GetPartInteger(WindowSizePos, 1);
    // A size outside 0 to SizeCount-1 falls back to 0; the card type is checked the same way
    // below.
    if (s.windowSize < 0 || s.windowSize >= SizeCount) {
        s.windowSize = 0;
    }
    s.backColor = prefs.GetPartColor(BackColorPos);
    s.animationSpeed = prefs.GetPartInteger(AnimationSpeedPos, 1);
    s.challengeMode = prefs.GetPartBoolean(ChallengeModePos);
    s.cardType = prefs.GetPartInteger(CardTypePos, 1);
    if (s.cardType < 0 || s.cardType >= GameCardSet::CardTypeCount) {
        s.cardType = 0;
    }
    s.gameType = prefs.GetPartInteger(GameTypePos, GameTypeWidth);
    s.gameNumber = prefs.GetPartInteger(GameNumberPos, GameNumberWidth);
    // A number above the last deal falls back to the first deal.
    if (s.gameNumber > GameCardSet::LastDealNumber) {
        s.gameNumber = GameCardSet::FirstDealNumber;
    }
    return s;
}

void MainWindow::Event_Open()
{
    // -1 matches no real size, so the first ChangeWindowSize never returns early. Size 0 is
    // greater than -1, so it takes the growing path.
    ItsDisplaySize = -1;
    Appl* app = App();
    // Without preferences the window keeps its base size and creation timing, and no heartbeat is
    // set up.
    if (!app || !app->ItsPrefs) {
        return;
    }
    // Defaults are applied before the settings are read.
    app->ItsPrefs->DefaultData(QByteArray(SettingsDefault));
    const StoredSettings stored = StoredSettings::Read(*app->ItsPrefs);

    // The 600 x 430 window opens centred; a larger size then keeps its top
    // and centre and grows downward, as every change of size does. A stored
    // size that this screen cannot show whole opens as the largest that it
    // can, and the setting stays for a larger screen.
    PlaceCentred(QSize(BaseWidth, BaseFieldHeight + StripHeight));
    // No update hold is needed here, because the window has not been drawn yet.
    ChangeWindowSize(FittingSize(stored.windowSize), false);
    ItsGameField->SetBackColor(stored.backColor);
    ItsGameField->SetAnimationSpeed(stored.animationSpeed);
    ItsGameField->SetChallangeMode(stored.challengeMode);
    ItsGameField->SetCardType(stored.cardType);
    // The type is set before the number, so the number is dealt in the stored type.
    ItsGameField->SetGameType(stored.gameType);
    ItsGameField->SetGameNumber(stored.gameNumber);

    ItsHeltz->Setup(TickPeriod, ActionInterval);
    // One firing per action: the ticks between actions would only wake the
    // program to find nothing due.
    ItsHeltz->SetLowLoadMode(true);
    ItsHeltz->TimerStart(0);
    WatchForWork();
}

bool MainWindow::Event_CancelClose(bool appQuitting)
{
    // When the application quits, the other windows are not closed here.
    if (appQuitting) {
        return false;
    }
    platform::Application* app = platform::Application::Instance();
    if (!app) {
        return false;
    }
    // A list taken first: closing one window can bring another forward and
    // so reorder the open windows.
    std::vector<platform::WindowBase*> others;
    for (int i = 0; i < app->WindowCount(); ++i) {
        if (platform::WindowBase* window = app->WindowAt(i); window != this) {
            others.push_back(window);
        }
    }
    for (platform::WindowBase* window : others) {
        window->Close();
    }
    // Every path returns false.
    return false;
}

void MainWindow::Event_Close()
{
    // A win still in the air is the player's. Landed before the heartbeat
    // stops, since the field's news of it would start the heartbeat again.
    ItsGameField->LandMoves();
    ItsHeltz->TimerStop();
    ItsGameField->GameSave();
}

// ---- Window sizes -------------------------------------------------------------

void MainWindow::ChangeWindowSize(int size, bool redraw)
{
    // The same size is a no-op, so the offscreen strip is not rebuilt for nothing.
    if (size == ItsDisplaySize) {
        return;
    }
    // The window is "hidden" by holding its drawing: hidden and shown again,
    // it would be placed anew by the window manager, by the manager's rules.
    if (redraw) {
        setUpdatesEnabled(false);
    }
    // Each size step adds WidthStep to the width and HeightStep to the field; the strip height
    // never changes. For example, size 2 gives BaseWidth + 2 × WidthStep.
    const int w = BaseWidth + WidthStep * size;
    const int f = BaseFieldHeight + HeightStep * size;
    // The strip's offscreen is dropped before the resize and made again at the new width further
    // down.
    if (ItsGamePanel->RefOffscreenAvail()) {
        ItsGamePanel->DisposeOffscreen();
    }
    // The horizontal centre stays; the window grows and shrinks at the bottom.
    HoldPlace();
    auto placeControls = [&] {
        ItsGamePanel->setGeometry(0, f, w, StripHeight);
        ItsGameField->setGeometry(0, 0, w, f);
    };
    // Growing enlarges the content before moving the controls, and shrinking moves the controls
    // before reducing the content. Either way the controls stay inside the content area at every
    // step.
    if (size > ItsDisplaySize) {
        SetContentSize(w, f + StripHeight);
        placeControls();
    } else {
        placeControls();
        SetContentSize(w, f + StripHeight);
    }
    // Restores the place that HoldPlace kept, with the new size.
    Place();
    ItsGamePanel->CreateOffscreen(StripDepth, true);
    ItsDisplaySize = size;
    if (redraw) {
        setUpdatesEnabled(true);
    }
}

bool MainWindow::SizeFits(int size) const
{
    const QSize framed
        = FramedSize(QSize(BaseWidth + WidthStep * size, BaseFieldHeight + HeightStep * size + StripHeight));
    const QSize room = WorkArea().size();
    // Size 0 always counts as fitting, so FittingSize always ends at 0 or above.
    return size == 0 || (framed.width() <= room.width() && framed.height() <= room.height());
}

int MainWindow::FittingSize(int wanted) const
{
    int size = wanted;
    // Walks down from the wanted size. For example, wanting 3 when 3 and 2 do not fit but 1 does
    // gives 1.
    while (size > 0 && !SizeFits(size)) {
        --size;
    }
    return size;
}

void MainWindow::Event_FrameKnown()
{
    // The stored size was judged against an estimate of the frame.
    Appl* app = App();
    // ItsDisplaySize is still -1 until Event_Open has sized the window.
    if (!app || !app->ItsPrefs || ItsDisplaySize < 0) {
        return;
    }
    const int stored = StoredSettings::Read(*app->ItsPrefs).windowSize;
    // Only a different fitting size triggers a resize, and it holds drawing while it happens.
    if (const int fitting = FittingSize(stored); fitting != ItsDisplaySize) {
        ChangeWindowSize(fitting, true);
    }
}

// ---- Commands -------------------------------------------------------------

void MainWindow::AddMenuHandlers()
{
    // Plain commands bind a handler with no arguments; the list commands below pass the chosen
    // item's index.
    auto bind = [this](const char* name, bool (MainWindow::*handler)()) {
        AddMenuHandler(
            QString::fromLatin1(name), std::function<bool()>([this, handler] { return (this->*handler)(); }));
    };
    auto bindList = [this](const char* name, bool (MainWindow::*handler)(int)) {
        AddMenuHandler(QString::fromLatin1(name),
            std::function<bool(int)>([this, handler](int index) { return (this->*handler)(index); }));
    };
    bindList("GameMenuSize", &MainWindow::_GameMenuSize_Action);
    bindList("GameMenuColor", &MainWindow::_GameMenuColor_Action);
    bindList("GameMenuAnimate", &MainWindow::_GameMenuAnimate_Action);
    bind("GameMenuChallange", &MainWindow::_GameMenuChallange_Action);
    bind("GameMenuNew", &MainWindow::_GameMenuNew_Action);
    bind("GameMenuNext", &MainWindow::_GameMenuNext_Action);
    bind("GameMenuNumber", &MainWindow::_GameMenuNumber_Action);
    bind("GameMenuMap", &MainWindow::_GameMenuMap_Action);
    bindList("GameMenuType", &MainWindow::_GameMenuType_Action);
    bindList("GameMenuCardType", &MainWindow::_GameMenuCardType_Action);
    bind("GameMenuUndoAll", &MainWindow::_GameMenuUndoAll_Action);
    bind("GameMenuUndo", &MainWindow::_GameMenuUndo_Action);
    bind("GameMenuRedo", &MainWindow::_GameMenuRedo_Action);
    bind("GameMenuRedoAll", &MainWindow::_GameMenuRedoAll_Action);
    bind("EditUndo", &MainWindow::_EditUndo_Action);
    bind("FileImport", &MainWindow::_FileImport_Action);
    bind("FileExport", &MainWindow::_FileExport_Action);
    bind("GameMenuLast", &MainWindow::_GameMenuLast_Action);
    bind("FilePrint", &MainWindow::_FilePrint_Action);
}

bool MainWindow::_GameMenuSize_Action(int index)
{
    ChangeWindowSize(index, true);
    // The size setting is one digit wide.
    WriteSettingInteger(index, WindowSizePos, 1);
    return true;
}

int MainWindow::PresetIndexOf(QRgb color)
{
    // Starts at 1: index 0 is not a preset. A colour with no match returns -1, so no colour item
    // is checked.
    for (int i = 1; i < static_cast<int>(std::size(PresetColors)); ++i) {
        if (PresetColors[i] == (color & 0xFFFFFF)) {
            return i;
        }
    }
    return -1;
}

bool MainWindow::_GameMenuColor_Action(int index)
{
    QRgb color;
    // Index 0, or any index past the presets, opens the picker.
    if (index >= 1 && index < static_cast<int>(std::size(PresetColors))) {
        color = PresetColors[index];
    } else {
        // A cancelled picker leaves the colour in use, which is applied
        // and stored again.
        color = TheColorPicker()(ItsGameField->RefBackColor(), QStringLiteral("背景色"));
    }
    ItsGameField->SetBackColor(color);
    WriteSettingColor(color, BackColorPos);
    return true;
}

bool MainWindow::_GameMenuAnimate_Action(int index)
{
    ItsGameField->SetAnimationSpeed(index);
    WriteSettingInteger(index, AnimationSpeedPos, 1);
    return true;
}

bool MainWindow::_GameMenuChallange_Action()
{
    // Each call toggles challenge mode and stores the new state.
    const bool on = !ItsGameField->RefChallangeMode();
    ItsGameField->SetChallangeMode(on);
    WriteSettingBoolean(on, ChallengeModePos);
    return true;
}

bool MainWindow::_GameMenuNew_Action()
{
    ItsGameField->SetGameNumberRnd();
    return true;
}

bool MainWindow::_GameMenuNext_Action()
{
    ItsGameField->SetGameNumberNext();
    return true;
}

bool MainWindow::_GameMenuNumber_Action()
{
    GameNumberWindow::Instance()->ShowModal();
    return true;
}

bool MainWindow::_GameMenuMap_Action()
{
    GameMapWindow::Instance()->ShowModal();
    return true;
}

bool MainWindow::_GameMenuType_Action(int index)
{
    // The type is not stored here; TheGameField_GameTypeChanged stores it when the field announces
    // the change.
    ItsGameField->SetGameType(index);
    return true;
}

bool MainWindow::_GameMenuCardType_Action(int index)
{
    ItsGameField->SetCardType(index);
    WriteSettingInteger(index, CardTypePos, 1);
    return true;
}

bool MainWindow::_GameMenuUndoAll_Action()
{
    ItsGameField->UndoCommand(GameView::UndoToStart);
    return true;
}

bool MainWindow::_GameMenuUndo_Action()
{
    ItsGameField->UndoCommand(GameView::UndoOne);
    return true;
}

bool MainWindow::_GameMenuRedo_Action()
{
    ItsGameField->UndoCommand(GameView::RedoOne);
    return true;
}

bool MainWindow::_GameMenuRedoAll_Action()
{
    ItsGameField->UndoCommand(GameView::RedoToEnd);
    return true;
}

bool MainWindow::_EditUndo_Action()
{
    // The Edit menu's undo is the same as undoing one move.
    return _GameMenuUndo_Action();
}

bool MainWindow::_FileImport_Action()
{
    RecordInportDialog::Instance()->ShowModal();
    return true;
}

bool MainWindow::_FileExport_Action()
{
    const QString suggested = GameRecord::ExportFileName(ItsGameField->RefGameType());
    const std::optional<QString> path = TheSaveFilePicker()(suggested);
    // A cancelled picker does nothing; a failed export beeps.
    if (path && !ItsGameField->RecordExport(*path)) {
        PlayNow(BeepSnd());
    }
    return true;
}

bool MainWindow::_GameMenuLast_Action()
{
    ItsGameField->SetGameNumberLast();
    return true;
}

bool MainWindow::_FilePrint_Action()
{
    Appl* app = App();
    // Nothing to print before the records exist: no dialog either.
    if (!app || !app->ItsPagePrinter || !ItsGameField->RefGameRecord()) {
        return true;
    }
    PagePrinter& printer = *app->ItsPagePrinter;
    if (!printer.IsPrinterReady()) {
        // The setup dialog appears only when no printer is ready. Failing to open a printer then
        // prints nothing.
        printer.SetupDialog();
    }
    if (!printer.OpenPrinter()) {
        return true;
    }
    ItsGameField->RecordPrint(printer);
    printer.ClosePrinter();
    return true;
}

void MainWindow::TheGamePanel_ButtonPushed(int index)
{
    // Unknown button indices are ignored.
    switch (index) {
    case GamePanel::NewGameButton:
        _GameMenuNew_Action();
        break;
    case GamePanel::NextNumberButton:
        _GameMenuNext_Action();
        break;
    case GamePanel::NumberDialogButton:
        _GameMenuNumber_Action();
        break;
    case GamePanel::MapButton:
        _GameMenuMap_Action();
        break;
    case GamePanel::UndoAllButton:
        _GameMenuUndoAll_Action();
        break;
    case GamePanel::UndoButton:
        _GameMenuUndo_Action();
        break;
    case GamePanel::RedoButton:
        _GameMenuRedo_Action();
        break;
    case GamePanel::RedoAllButton:
        _GameMenuRedoAll_Action();
        break;
    default:
        break;
    }
}

bool MainWindow::TheGamePanel_ConstructContextualMenu(QMenu& menu, int x, int)
{
    const int p = ItsGamePanel->GetDisplayPosition(x);
    // The menu is built only over the game-name part of the strip; elsewhere the handler returns
    // false.
    if (p < GameNameFirst || p > GameNameLast) {
        return false;
    }
    for (int i = 0; i < GameType::Count; ++i) {
        if (platform::MenuItem* item = Item("GameMenuType", i)) {
            // The game-type items' own actions are reused, so the popup shares their checks and
            // enabled states.
            menu.addAction(item->Action());
        }
    }
    return true;
}

bool MainWindow::Event_MouseWheel(int, int, int, int deltaY)
{
    // Positive deltaY undoes one move and negative redoes one. When the move is not possible, the
    // stop sound is queued with its priority. The handler returns false in every case.
    if (deltaY == 0) {
        return false;
    }
    const int undoStatus = ItsGameField->GetUndoStatus();
    const bool back = deltaY > 0;
    const bool possible = back ? UndoStatus::CanGoBack(undoStatus) : UndoStatus::CanGoForward(undoStatus);
    if (possible) {
        ItsGameField->UndoCommand(back ? GameView::UndoOne : GameView::RedoOne);
    } else if (Appl* app = App(); app && app->ItsSoundPlayer) {
        app->ItsSoundPlayer->PushQueue(StopSnd(), StopSoundPriority);
    }
    return false;
}

void MainWindow::Event_EnableMenuItems()
{
    // Until the game is ready, the items are left as they are.
    if (!ItsGameField->RefGameReady()) {
        return;
    }
    const int undoStatus = ItsGameField->GetUndoStatus();
    const bool back = UndoStatus::CanGoBack(undoStatus);
    const bool forward = UndoStatus::CanGoForward(undoStatus);
    SetEnabled("FileImport", ItsGameField->RefInportAvail());
    SetEnabled("FileExport", true);
    SetEnabled("FilePrint", true);
    for (const char* name : { "GameMenuNew", "GameMenuNext", "GameMenuNumber", "GameMenuMap" }) {
        SetEnabled(name, true);
    }
    SetEnabled("GameMenuLast", ItsGameField->RefLastGameAvail());
    for (const char* name : { "EditUndo", "GameMenuUndo", "GameMenuUndoAll" }) {
        // These items are only switched on, and only when a step back is possible.
        if (back) {
            SetEnabled(name, true);
        }
    }
    for (const char* name : { "GameMenuRedo", "GameMenuRedoAll" }) {
        if (forward) {
            SetEnabled(name, true);
        }
    }
    CheckList("GameMenuTypeG", "GameMenuType", GameType::Count, ItsGameField->RefGameType());
    // The current size is checked. The loop below then disables any size that would not fit the
    // work area now, even after CheckList enabled it.
    CheckList("GameMenuSizeG", "GameMenuSize", SizeCount, ItsDisplaySize);
    // A window off the screen cannot be played; the screen may have changed.
    for (int i = 0; i < SizeCount; ++i) {
        if (platform::MenuItem* item = Item("GameMenuSize", i); item && !SizeFits(i)) {
            item->SetEnabled(false);
        }
    }
    // A custom colour gives -1, so every preset is left enabled and unchecked.
    CheckList("GameMenuColorG", "GameMenuColor", static_cast<int>(std::size(PresetColors)),
        PresetIndexOf(ItsGameField->RefBackColor()));
    CheckList(
        "GameMenuCardTypeG", "GameMenuCardType", GameCardSet::CardTypeCount, ItsGameField->RefCardType());
    CheckList(
        "GameMenuAnimateG", "GameMenuAnimate", GameCardFloat::SpeedCount, ItsGameField->RefAnimationSpeed());
    if (platform::MenuItem* challenge = Item("GameMenuChallange")) {
        // Challenge mode is always enabled, with its check showing the current mode.
        challenge->Enable();
        challenge->SetChecked(ItsGameField->RefChallangeMode());
    }
}
