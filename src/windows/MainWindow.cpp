#include "windows/MainWindow.h"

#include "app/Appl.h"
#include "app/Menu.h"
#include "engine/GameField.h"
#include "engine/GamePanel.h"
#include "util/PeriodicTimer.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include <vector>

namespace {

QPointer<MainWindow> theMainWindow;

constexpr int FieldDepth = 32;
constexpr int StripDepth = 8;
constexpr int CardTypeCount = 3;
constexpr int MaxDealNumber = 32000;
constexpr int FirstDeal = 1;

} // namespace

MainWindow::MainWindow()
{
    Layout();
    CreateControls();
}

MainWindow::~MainWindow() = default;

MainWindow* MainWindow::Instance()
{
    if (!theMainWindow) {
        theMainWindow = new MainWindow();
        theMainWindow->Show();
    }
    return theMainWindow;
}

MainWindow* MainWindow::Existing()
{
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
    QObject::connect(ItsGameField, &GameField::GameRecordChanged, ItsGameField,
        [this](int v) { TheGameField_GameRecordChanged(v); });
    QObject::connect(ItsGameField, &GameField::GameStatusChanged, ItsGameField,
        [this](int v) { TheGameField_GameStatusChanged(v); });
    QObject::connect(
        ItsGameField, &GameField::GameMoveChanged, ItsGameField, [this](int v) { TheGameField_GameMoveChanged(v); });
    QObject::connect(
        ItsGameField, &GameField::GameTypeChanged, ItsGameField, [this](int v) { TheGameField_GameTypeChanged(v); });
    QObject::connect(ItsGameField, &GameField::GameNumberChanged, ItsGameField,
        [this](int v) { TheGameField_GameNumberChanged(v); });
    QObject::connect(
        ItsGameField, &GameField::StatusChanged, ItsGameField, [this] { TheGameField_StatusChanged(); });
    QObject::connect(ItsGameField, &GameField::Created, ItsGameField, [this] { TheGameField_Created(); });

    ItsHeltz = new PeriodicTimer(this);
    ItsHeltz->Setup(CreatedTickPeriod, CreatedTickPeriod);
    QObject::connect(
        ItsHeltz, &PeriodicTimer::PeriodicAction, ItsHeltz, [this](int load) { GameHeltz_PeriodicAction(load); });

    ItsGamePanel = new GamePanel(ItsContent);
    ItsGamePanel->setGeometry(0, BaseFieldHeight, BaseWidth, StripHeight);
    ItsGamePanel->setFocusPolicy(Qt::NoFocus);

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
    if (type < 0) {
        return;
    }
    ItsGamePanel->SetGameType(type);
    WriteSettingInteger(type, GameTypePos, GameTypeWidth);
}

void MainWindow::TheGameField_GameNumberChanged(int number)
{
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
    if (IsFrontWindow()) {
        ItsGameField->GameStep();
        ItsGamePanel->GameStep();
        // What the steps invalidated reaches the screen before the next action.
        ItsContent->repaint();
    }
    if (Appl* app = App(); app && app->ItsSoundPlayer) {
        app->ItsSoundPlayer->PlayQueue();
    }
}

// ---- Settings ---------------------------------------------------------------

int MainWindow::SettingInteger(int pos, int width)
{
    Appl* app = App();
    return app && app->ItsPrefs ? app->ItsPrefs->GetPartInteger(pos, width) : 0;
}

void MainWindow::WriteSettingInteger(int value, int pos, int width)
{
    if (Appl* app = App(); app && app->ItsPrefs) {
        app->ItsPrefs->SetPartInteger(value, pos, width);
        app->SettingsChanged();
    }
}

void MainWindow::Event_Open()
{
    ItsDisplaySize = -1;
    Appl* app = App();
    if (!app || !app->ItsPrefs) {
        return;
    }
    ApplPreferences& prefs = *app->ItsPrefs;
    prefs.DefaultData(QByteArray(SettingsDefault));

    // An edited settings file must not make a window larger than the
    // screen, index past the card designs or name a deal beyond the last.
    int size = prefs.GetPartInteger(WindowSizePos, 1);
    if (size < 0 || size >= SizeCount) {
        size = 0;
    }
    ChangeWindowSize(size, false);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    ItsGameField->SetBackColor(prefs.GetPartColor(BackColorPos));
    ItsGameField->SetAnimationSpeed(prefs.GetPartInteger(AnimationSpeedPos, 1));
    ItsGameField->SetChallangeMode(prefs.GetPartBoolean(ChallengeModePos));
    int cardType = prefs.GetPartInteger(CardTypePos, 1);
    if (cardType < 0 || cardType >= CardTypeCount) {
        cardType = 0;
    }
    ItsGameField->SetCardType(cardType);
    ItsGameField->SetGameType(prefs.GetPartInteger(GameTypePos, GameTypeWidth));
    int number = prefs.GetPartInteger(GameNumberPos, GameNumberWidth);
    if (number > MaxDealNumber) {
        number = FirstDeal;
    }
    ItsGameField->SetGameNumber(number);

    ItsHeltz->Setup(TickPeriod, ActionInterval);
    ItsHeltz->TimerStart(0);
}

bool MainWindow::Event_CancelClose(bool appQuitting)
{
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
    return false;
}

void MainWindow::Event_Close()
{
    ItsHeltz->TimerStop();
    ItsGameField->GameSave();
}

// ---- Window sizes -------------------------------------------------------------

void MainWindow::ChangeWindowSize(int size, bool redraw)
{
    if (size == ItsDisplaySize) {
        return;
    }
    if (redraw) {
        hide();
    }
    const int w = BaseWidth + WidthStep * size;
    const int f = BaseFieldHeight + HeightStep * size;
    if (ItsGamePanel->RefOffscreenAvail()) {
        ItsGamePanel->DisposeOffscreen();
    }
    // The horizontal centre stays; the window grows and shrinks at the bottom.
    const int left = x() - (w - ItsContent->width()) / 2;
    auto placeControls = [&] {
        ItsGamePanel->setGeometry(0, f, w, StripHeight);
        ItsGameField->setGeometry(0, 0, w, f);
    };
    if (size > ItsDisplaySize) {
        SetContentSize(w, f + StripHeight);
        placeControls();
    } else {
        placeControls();
        SetContentSize(w, f + StripHeight);
    }
    move(left, y());
    ItsGamePanel->CreateOffscreen(StripDepth, true);
    ItsDisplaySize = size;
    if (redraw) {
        show();
    }
}
