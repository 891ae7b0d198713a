/*
 * Draws the control strip of the game window and turns button clicks into ButtonPushed signals.
 * The strip shows a background, a message area with a welcome picture or the current game's type,
 * deal number, record and move count, and two button groups. OffscreenCreated builds the
 * background, groups and counters for the current width, and OffscreenDisposed drops them.
 * GameStep traces the pointer every heartbeat and repaints only when a group reports an update or
 * ShownLook differs from the values of the last paint. A press stores a panel-wide button index in
 * ItsButtonIndex, and the matching release emits the signal.
 */
#include "engine/GamePanel.h"

#include "app/ResourceCatalogue.h"
#include "cards/GameCardSet.h"
#include "engine/UndoStatus.h"
#include "platform/Application.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/WindowBase.h"
#include "util/DateCheckerNewyear.h"

namespace {

using PictureSource = platform::Picture* (*)();

// The strip's background is drawn centred: its middle at the strip's middle.
constexpr int PanelPictHalfWidth = 600;

// The message area: 400 pixels centred in the strip; every message and
// counter has its top edge at y 10.
constexpr int MessageHalfWidth = 200;
constexpr int MessageWidth = 400;
constexpr int MessageTop = 10;

// Places within the message area (x from its left edge).
constexpr int NewYearX = 116;
constexpr int WelcomeX = 151;
constexpr int GameTypeX = 5;
constexpr int GameTypeCellWidth = 90, GameTypeCellHeight = 11;
constexpr int MarkX = 95;
constexpr int MarkCellWidth = 8, MarkCellHeight = 11;
constexpr int NumberCounterX = 103; // first digit
constexpr int RecordX = 190;
constexpr int RecordCounterX = 272; // right edge of the last digit
constexpr int NaX = 248;
constexpr int MoveX = 325;
constexpr int ClearedX = 308;
constexpr int MoveCounterX = 396; // right edge of the last digit

// The record and move counters are limited to 0..999.
constexpr int MaxShownCount = 999;

// The button groups: the game group at the left edge, the undo group
// 87 pixels from the right edge.
constexpr int GameGroupX = 10;
constexpr int CtrlGroupRightInset = 87;
constexpr int GroupY = 6;
constexpr int PictureDepth = 8;

// The cursor number handed to the changer while the pointer is over a button or holds one; 0 is
// used everywhere else.
constexpr int ButtonCursorIndex = 1;

// Each array is indexed by a button's place in its group, and both groups share the masks.
constexpr PictureSource GameNormal[]
    = { GameButtonPictN1, GameButtonPictN2, GameButtonPictN3, GameButtonPictN4 };
constexpr PictureSource GamePushed[]
    = { GameButtonPictR1, GameButtonPictR2, GameButtonPictR3, GameButtonPictR4 };
constexpr PictureSource CtrlNormal[]
    = { CtrlButtonPictN1, CtrlButtonPictN2, CtrlButtonPictN3, CtrlButtonPictN4 };
constexpr PictureSource CtrlPushed[]
    = { CtrlButtonPictR1, CtrlButtonPictR2, CtrlButtonPictR3, CtrlButtonPictR4 };
constexpr PictureSource Masks[] = { ButtonPictM1, ButtonPictM2, ButtonPictM3, ButtonPictM4 };

// The picture arrays have four entries, so ButtonsPerGroup may be at most four.
std::unique_ptr<ButtonPicture> MakeGroup(
    PictureSource base, const PictureSource* normal, const PictureSource* pushed, int x)
{
    auto group = std::make_unique<ButtonPicture>(base(), x, GroupY, PictureDepth, true);
    for (int i = 0; i < GamePanel::ButtonsPerGroup; ++i) {
        group->AddButton(normal[i](), pushed[i](), Masks[i]());
    }
    return group;
}

// A missing picture draws nothing.
void Draw(platform::Graphics& g, platform::Picture* picture, int x, int y)
{
    if (picture) {
        g.DrawPicture(*picture, x, y);
    }
}

// Copies a w by h cell from column 0 of a vertical strip of cells; for example, game type 2 with
// cell height 11 reads from y 22.
void DrawCell(platform::Graphics& g, platform::Picture* picture, int x, int y, int w, int h, int sourceY)
{
    if (picture) {
        g.DrawPicture(*picture, x, y, w, h, 0, sourceY, w, h);
    }
}

} // namespace

GamePanel::GamePanel(QWidget* parent)
    : OffscreenCanvas(parent)
{
}

GamePanel::~GamePanel() = default;

// A game type of -1 leaves the message area empty outside the welcome phase, and the strip stays
// in the welcome phase until SetOperationEnable first changes it.
void GamePanel::Initialize()
{
    // The new-year check is made once, so the greeting does not change while the strip lives.
    ItsNewyearFlag = DateCheckerNewyear().IsApplicableDay();
    ItsCursorChanger = std::make_unique<CursorChanger>(this);
    ItsCursorChanger->AddCursor(ButtonCursor());
    ItsGameType = -1;
    ItsGameNumber = -1;
    ItsGameStatus = 0;
    ItsMoveCount = 0;
    ItsGameRecordValue = 0;
    ItsButtonIndex = -1;
    ItsUndoStatus = 0;
    ItsPhase = PhaseWelcome;
}

void GamePanel::OffscreenCreated()
{
    const int w = ItsWidth;
    // For a width of 800, the message area starts at 400 - 200 = 200 and spans x 200..599.
    ItsMessageOffset = w / 2 - MessageHalfWidth;

    ItsBackPicture = std::make_unique<platform::Picture>(w, ItsHeight, PictureDepth);
    platform::Graphics* back = ItsBackPicture->GetGraphics();
    back->SetOldRenderer(true);
    // For a width of 800, the picture is drawn at x -200, so its middle lands at 400.
    Draw(*back, PanelPict(), w / 2 - PanelPictHalfWidth, 0);

    ItsGameButton = MakeGroup(GameButtonPictB, GameNormal, GamePushed, GameGroupX);
    // For a width of 800, the undo group starts at x 713.
    ItsCtrlButton = MakeGroup(CtrlButtonPictB, CtrlNormal, CtrlPushed, w - CtrlGroupRightInset);
    // New groups start disabled; a strip already past its welcome shows the
    // buttons as the last readiness and undo status left them.
    if (ItsPhase >= PhaseEnabled) {
        EnableButtons();
    }
    // After a rebuild, no button counts as held.
    ItsButtonIndex = -1;

    const int m = ItsMessageOffset;
    platform::Picture* target = OffscreenPicture.get();
    ItsGameNumberCounter
        = std::make_unique<CounterPicture>(target, MsgDigitPict(), m + NumberCounterX, MessageTop, "L");
    ItsGameNumberCounter->SetRange(0, GameCardSet::LastDealNumber);
    ItsGameRecordCounter
        = std::make_unique<CounterPicture>(target, MsgDigitPict(), m + RecordCounterX, MessageTop, "R");
    ItsGameRecordCounter->SetRange(0, MaxShownCount);
    ItsGameMoveCounter
        = std::make_unique<CounterPicture>(target, MsgDigitPict(), m + MoveCounterX, MessageTop, "R");
    ItsGameMoveCounter->SetRange(0, MaxShownCount);
    // The counters draw straight into the offscreen picture, over whatever PaintOffscreen drew
    // before them.
    for (CounterPicture* counter :
        { ItsGameNumberCounter.get(), ItsGameRecordCounter.get(), ItsGameMoveCounter.get() }) {
        counter->SetVisible(true);
    }
}

void GamePanel::OffscreenDisposed()
{
    ItsGameButton.reset();
    ItsCtrlButton.reset();
    ItsBackPicture.reset();
    ItsGameNumberCounter.reset();
    ItsGameRecordCounter.reset();
    ItsGameMoveCounter.reset();
    // With the index cleared, a release after disposal finds no group and does nothing.
    ItsButtonIndex = -1;
}

void GamePanel::PaintOffscreen()
{
    if (!OffscreenGraphics) {
        return;
    }
    platform::Graphics& g = *OffscreenGraphics;
    const int m = ItsMessageOffset;
    // GameStep compares against this snapshot, which is taken before drawing.
    ItsShownLook = ShownLook();
    if (ItsBackPicture) {
        g.DrawPicture(*ItsBackPicture, 0, 0);
    }
    if (ItsPhase == PhaseWelcome) {
        if (ItsNewyearFlag) {
            Draw(g, MsgNewYearPict(), m + NewYearX, MessageTop);
        } else {
            Draw(g, MsgWelcomePict(), m + WelcomeX, MessageTop);
        }
    } else if (ItsGameType >= 0) {
        // The game type selects its row in the cell strip; for example, type 3 starts at y 33.
        DrawCell(g, MsgGameTypePict(), m + GameTypeX, MessageTop, GameTypeCellWidth, GameTypeCellHeight,
            GameTypeCellHeight * ItsGameType);
        // A deal number below 1 hides both the mark and the number; SetGameType sets it to -1.
        if (ItsGameNumber >= 1) {
            DrawCell(g, MsgMarkPict(), m + MarkX, MessageTop, MarkCellWidth, MarkCellHeight, 0);
            ItsGameNumberCounter->SetValue(ItsGameNumber, true);
        }
        // A value of 0 hides the record. A positive value shows its counter, and a negative one
        // shows the MsgNaPict picture in place of the counter.
        if (ItsGameRecordValue != 0) {
            Draw(g, MsgRecordPict(), m + RecordX, MessageTop);
            if (ItsGameRecordValue >= 1) {
                ItsGameRecordCounter->SetValue(ItsGameRecordValue, true);
            } else {
                Draw(g, MsgNaPict(), m + NaX, MessageTop);
            }
        }
        if (ItsMoveCount >= 1) {
            // A status below 2 labels the count as moves, and 2 or above uses the cleared picture;
            // the count shows either way.
            if (ItsGameStatus < 2) {
                Draw(g, MsgMovePict(), m + MoveX, MessageTop);
            } else {
                Draw(g, MsgClearedPict(), m + ClearedX, MessageTop);
            }
            ItsGameMoveCounter->SetValue(ItsMoveCount, true);
        }
    }
    // The buttons are painted last, over the background.
    for (ButtonPicture* group : { ItsGameButton.get(), ItsCtrlButton.get() }) {
        if (group) {
            group->PaintButton(g);
        }
    }
}

bool GamePanel::Event_MouseDown(int x, int y)
{
    // A contextual click is left to the platform, which asks the window for
    // its menu.
    if (IsContextualClick()) {
        return false;
    }
    MouseClick(x, y);
    return true;
}

void GamePanel::Event_MouseUp(int x, int y)
{
    MouseRelease(x, y);
}

// The values of the former type are cleared. The changed ShownLook makes the next GameStep
// repaint.
void GamePanel::SetGameType(int type)
{
    ItsGameType = type;
    ItsGameNumber = -1;
    ItsGameStatus = 0;
    ItsMoveCount = 0;
    ItsGameRecordValue = 0;
}

void GamePanel::SetGameNumber(int number)
{
    ItsGameNumber = number;
}

void GamePanel::SetMoveCount(int moves)
{
    ItsMoveCount = moves;
}

void GamePanel::SetGameStatus(int status)
{
    ItsGameStatus = status;
}

void GamePanel::SetGameRecordValue(int value)
{
    ItsGameRecordValue = value;
}

void GamePanel::GameStep()
{
    // The trace runs before the picture check so the cursor keeps following the pointer even
    // without a picture.
    MouseTrace(GetMouseLocalX(), GetMouseLocalY());
    // Without a picture there is nothing to draw on.
    if (!IsOffscreenAveil) {
        return;
    }
    // An unchanged strip is neither drawn nor shown again.
    const bool buttonsChanged
        = (ItsGameButton && ItsGameButton->RefUpdated()) || (ItsCtrlButton && ItsCtrlButton->RefUpdated());
    // For example, SetMoveCount(5) after 4 repaints once, and the next step finds the snapshot
    // equal and skips.
    if (buttonsChanged || ShownLook() != ItsShownLook) {
        PaintOffscreen();
        RefreshPicture(false);
    }
}

// These six values decide everything the message area shows, so comparing them tells whether a
// repaint is due.
std::array<int, 6> GamePanel::ShownLook() const
{
    return { ItsPhase, ItsGameType, ItsGameNumber, ItsGameRecordValue, ItsMoveCount, ItsGameStatus };
}

void GamePanel::SetOperationEnable(bool ready, int undoStatus)
{
    ItsUndoStatus = undoStatus;
    // The buttons follow a change of readiness only; the undo status in
    // between reaches them through the not-ready, ready pair around it.
    if (!ready) {
        // Buttons are disabled once per drop in readiness.
        if (ItsPhase != PhaseDisabled) {
            for (ButtonPicture* group : { ItsGameButton.get(), ItsCtrlButton.get() }) {
                for (int i = 0; group && i < ButtonsPerGroup; ++i) {
                    group->ButtonDisable(i);
                }
            }
            ItsPhase = PhaseDisabled;
        }
        return;
    }
    // This covers the welcome phase as well as the disabled one, using the undo status just
    // stored.
    if (ItsPhase != PhaseEnabled) {
        EnableButtons();
        ItsPhase = PhaseEnabled;
    }
}

// Buttons are only ever enabled here; undo buttons the status rules out stay as the disabling left
// them. Before the groups exist this returns, and OffscreenCreated calls it again once they do.
void GamePanel::EnableButtons()
{
    if (!ItsGameButton || !ItsCtrlButton) {
        return;
    }
    for (int index : { NewGameButton, NextNumberButton, NumberDialogButton, MapButton }) {
        EnableButton(index);
    }
    if (UndoStatus::CanGoBack(ItsUndoStatus)) {
        EnableButton(UndoAllButton);
        EnableButton(UndoButton);
    }
    if (UndoStatus::CanGoForward(ItsUndoStatus)) {
        EnableButton(RedoButton);
        EnableButton(RedoAllButton);
    }
}

void GamePanel::EnableButton(int index)
{
    int button = -1;
    if (ButtonPicture* group = GroupOf(index, &button)) {
        group->ButtonEnable(button);
    }
}

// Maps a panel-wide index to its group and local place. The game group takes 0..ButtonsPerGroup-1
// and the undo group starts at CtrlButtonBase, so CtrlButtonBase + 2 gives button 2 of the undo
// group. Any other index, including -1, gives null and -1.
ButtonPicture* GamePanel::GroupOf(int index, int* button) const
{
    int local = -1;
    ButtonPicture* group = nullptr;
    if (index >= 0 && index < ButtonsPerGroup) {
        local = index;
        group = ItsGameButton.get();
    } else if (index >= CtrlButtonBase && index < CtrlButtonBase + ButtonsPerGroup) {
        local = index - CtrlButtonBase;
        group = ItsCtrlButton.get();
    }
    if (button) {
        *button = local;
    }
    return group;
}

void GamePanel::MouseClick(int x, int y)
{
    ItsButtonIndex = -1;
    // Only the group on the pointer's half of the strip is asked.
    const bool gameSide = x < ItsWidth / 2;
    ButtonPicture* group = gameSide ? ItsGameButton.get() : ItsCtrlButton.get();
    if (!group) {
        return;
    }
    // A negative result means no button was hit.
    const int b = group->MouseDown(x, y);
    if (b < 0) {
        return;
    }
    // The pushed look is painted and shown at once, without waiting for the next step.
    group->PaintButton(*OffscreenGraphics);
    RefreshPicture(false);
    ItsButtonIndex = gameSide ? b : b + CtrlButtonBase;
}

void GamePanel::MouseRelease(int x, int y)
{
    // The index is cleared first, so a repeated release finds nothing.
    const int pressed = ItsButtonIndex;
    ItsButtonIndex = -1;
    int button = -1;
    ButtonPicture* group = GroupOf(pressed, &button);
    if (!group) {
        return;
    }
    // Releasing anywhere but the pressed button cancels the press.
    if (group->MouseUp(x, y) != button) {
        return;
    }
    group->PaintButton(*OffscreenGraphics);
    RefreshPicture(false);
    // The press is over before the window acts, which may open a dialog.
    emit ButtonPushed(pressed);
}

bool GamePanel::IsInFrontWindow() const
{
    platform::Application* app = platform::Application::Instance();
    platform::WindowBase* front = app ? app->FrontWindow() : nullptr;
    return front && front->Widget() == window();
}

void GamePanel::MouseTrace(int x, int y)
{
    int cursor = 0;
    // Hover effects and the button cursor apply only in the front window; any other window gets
    // cursor 0.
    if (IsInFrontWindow()) {
        if (ItsButtonIndex < 0) {
            // Both groups hear of the pointer, whichever is under it.
            const bool overGame = ItsGameButton && ItsGameButton->MouseMove(x, y) >= 0;
            const bool overCtrl = ItsCtrlButton && ItsCtrlButton->MouseMove(x, y) >= 0;
            if (overGame || overCtrl) {
                cursor = ButtonCursorIndex;
            }
        } else {
            // While a button is held, only its group follows the pointer, and the button cursor
            // stays.
            cursor = ButtonCursorIndex;
            if (ButtonPicture* group = GroupOf(ItsButtonIndex)) {
                group->MouseMove(x, y);
            }
        }
    }
    if (ItsCursorChanger) {
        ItsCursorChanger->SetCursor(cursor);
    }
}

// Returns the x position within the message area, -1 left of it or -2 right of it. For a width of
// 800, x 250 gives 50. It uses the widget's current width() rather than ItsWidth.
int GamePanel::GetDisplayPosition(int x) const
{
    const int p = x - (width() / 2 - MessageHalfWidth);
    if (p < 0) {
        return -1;
    }
    if (p >= MessageWidth) {
        return -2;
    }
    return p;
}
