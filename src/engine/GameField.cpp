/*
 * Hosts a game on an offscreen canvas. GameStep drives a chain of phases: start-up banners,
 * welcome sound, creation of the game view through GameFactory, a wait, and then play, where each
 * step, click and setting goes to the view. A type change in play runs a dispose phase and then a
 * create phase. The field keeps the game record of the current type, the current and previous deal
 * numbers, and the background fade. The view reports back through ViewStart, ViewMoved and
 * ViewCommit. These set the status to 0 at a start, 1 after a commit that did not win, and 2 once
 * won.
 */
#include "engine/GameField.h"

#include "app/Appl.h"
#include "app/GameType.h"
#include "app/ResourceCatalogue.h"
#include "cards/GameCardFloat.h"
#include "cards/GameCardSet.h"
#include "engine/GameFactory.h"
#include "engine/GameView.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/Random.h"
#include "platform/Sound.h"
#include "records/GameRecord.h"
#include "util/ColorShifter.h"
#include "util/DateCheckerAprilfool.h"
#include "util/RealtimeWait.h"
#include "util/WaitingCursorController.h"

#include <cmath>

namespace {

// The cleared display: shadow offset, and the band of the master picture.
constexpr int ShadowDx = 3;
constexpr int ShadowDy = 4;
constexpr int GoldClearCount = 16000; // above this the gold display shows
constexpr int MasterBandHeight = 40;
// The busy cursor is refreshed at scan indexes 50, 150, 250 and so on.
constexpr int ChallengeCursorTestEvery = 100;
constexpr int ChallengeCursorTestAt = 50;

// Does nothing when there is no application instance.
void SetApplicationCursor(const QCursor* cursor)
{
    if (auto* app = platform::Application::Instance()) {
        app->SetMouseCursor(cursor);
    }
}

// The picture drawn centred by its own size on a field of w x h.
void DrawCentred(platform::Graphics& g, const platform::Picture* picture, int w, int h)
{
    // Nothing is drawn for a null picture. Example: a 200-wide picture on a 640-wide field starts
    // at x = 220.
    if (picture) {
        g.DrawPicture(*picture, (w - picture->Width()) / 2, (h - picture->Height()) / 2);
    }
}

// Includes 0, the random deal, unlike the numbered range 1..32000 of GameCardSet.
bool IsDealNumber(int number)
{
    return number >= 0 && number <= GameCardSet::LastDealNumber;
}

} // namespace

GameField::GameField(QWidget* parent)
    : OffscreenCanvas(parent)
{
}

GameField::~GameField()
{
    // The game reports to this field until it is closed.
    if (ItsGameView) {
        ItsGameView->CloseView();
        ItsGameView.reset();
    }
}

// The fade starts from black, so the start-up screens brighten toward the background colour. The
// deal number stays -1 until CreateGameView picks one.
void GameField::Initialize()
{
    ItsAprilfoolFlag = DateCheckerAprilfool().IsApplicableDay();
    ItsFixedWidth = FieldWidth;
    ItsFixedHeight = FieldHeight;
    ItsGameType = GameType::FreeCell;
    ItsGameNumber = -1;
    ItsGameNumberLast = 0;
    ItsBackColor = InitialBackColor;
    ItsColorShifter = std::make_unique<ColorShifter>(0x000000);
    ItsColorShifter->SetTargetColor(ItsBackColor, InitialFadeSteps);
    ItsAnimationSpeed = 1;
    ItsPhase = PhaseOpened;
}

// Cached after the first success. A missing display picture, or a failed picture, gives none, and
// a later clear tries again.
platform::Picture* GameField::ClearDsShadow()
{
    // Made for the first clear, not at start-up, which never shows it.
    if (ItsClearDsPicture) {
        return ItsClearDsPicture.get();
    }
    platform::Picture* shape = ClearDsPict();
    if (!shape) {
        return nullptr;
    }
    // A black silhouette of the cleared display: black everywhere, shown
    // only where the display's own picture is dark.
    auto shadow = std::make_unique<platform::Picture>(shape->Width(), shape->Height(), 16);
    if (shadow->IsNull()) {
        return nullptr;
    }
    platform::Graphics* g = shadow->GetGraphics();
    g->SetForeColor(0x000000);
    g->FillRect(0, 0, shadow->Width(), shadow->Height());
    platform::Picture* mask = shadow->CreateMask();
    mask->GetGraphics()->DrawPicture(*shape, 0, 0);
    mask->Changed();
    ItsClearDsPicture = std::move(shadow);
    return ItsClearDsPicture.get();
}

// The offscreen is made only once. A view made earlier therefore keeps drawing on the graphics it
// was handed.
void GameField::CreateOffscreen(int depth, bool oldRenderer)
{
    if (!RefOffscreenAvail()) {
        OffscreenCanvas::CreateOffscreen(depth, oldRenderer);
    }
}

// ---- Heartbeat ------------------------------------------------------------

void GameField::GameStep()
{
    // The phase is read once, so each call does the work of one phase. The next phase is stored
    // only at the end. Start-up runs Opened, FirstBanner (until FirstBannerWait passes), Welcome,
    // Create, StartupWait (until both waits pass, or a click) and StartupEnd. After that, each
    // step goes to the view.
    const int phase = ItsPhase;
    int next = phase;
    bool statusDue = false;
    switch (phase) {
    case PhaseOpened:
        ItsStartupWait = std::make_unique<RealtimeWait>();
        SetApplicationCursor(SpadeCursor());
        next = PhaseFirstBanner;
        break;
    case PhaseFirstBanner:
        if (ItsStartupWait->TestTime(FirstBannerWait)) {
            next = PhaseWelcome;
        }
        break;
    case PhaseWelcome:
        if (App() && App()->ItsSoundPlayer) {
            App()->ItsSoundPlayer->PushQueue(WelcomeSnd(), WelcomeSoundPriority);
        }
        next = PhaseCreate;
        break;
    case PhaseCreate:
        CreateGameView();
        emit GameNumberChanged(ItsGameNumber);
        ItsSetupWait = std::make_unique<RealtimeWait>();
        next = PhaseStartupWait;
        break;
    case PhaseStartupWait:
        if (ItsStartupWait->TestTime(StartupWait) && ItsSetupWait->TestTime(SetupWait)) {
            next = PhaseStartupEnd;
        }
        break;
    case PhaseStartupEnd:
        SetApplicationCursor(nullptr);
        next = PhasePlay;
        statusDue = true;
        break;
    case PhaseTypeDispose:
        SetApplicationCursor(SpadeCursor());
        DisposeGameView();
        next = PhaseTypeCreate;
        break;
    case PhaseTypeCreate:
        CreateGameView();
        emit GameNumberChanged(ItsGameNumber);
        SetApplicationCursor(nullptr);
        next = PhasePlay;
        statusDue = true;
        break;
    default:
        if (ItsGameView) {
            ItsGameView->GameStep(ScaledPosX(GetMouseLocalX()), ScaledPosY(GetMouseLocalY()));
        }
        break;
    }
    // The fade begins only once the view exists. Before that, the short-circuit keeps ShiftColor
    // from being called, so the banners stay on the starting colour.
    const bool fading = phase >= PhaseStartupWait && ItsColorShifter->ShiftColor();
    if (fading && ItsGameView) {
        ItsGameView->SetBackColor(ItsColorShifter->GetColor());
    }
    // In play the picture is painted, and the window told, only when the
    // game changed something.
    bool shown = false;
    // Before play, every step repaints, so the banners and the fade show.
    if (ItsPhase < PhasePlay || !ItsGameView || ItsGameView->RefViewUpdated()) {
        PaintOffscreen();
        shown = RefreshPicture(false);
    }
    // A change made during the step (a game-type change from a handler)
    // stands.
    if (ItsPhase == phase) {
        ItsPhase = next;
    }
    // A gap that opens under the mouse settles in a few steps that each draw.
    IsStepQuiet = phase == PhasePlay && !fading && !shown;
    // Emitted after the phase is stored, so listeners already see play.
    if (statusDue) {
        emit StatusChanged();
    }
}

// True only when the last step was in play, drew nothing and was not fading, and the view reports
// idle.
bool GameField::RefStepIdle() const
{
    return IsStepQuiet && ItsPhase == PhasePlay && (!ItsGameView || ItsGameView->RefIdle());
}

bool GameField::RefStepSettled() const
{
    return ItsPhase == PhasePlay && (!ItsGameView || ItsGameView->RefSettled());
}

// In play the view paints itself. Before play, the field is filled with the fade colour, and the
// banners are drawn by phase.
void GameField::PaintOffscreen()
{
    if (!OffscreenGraphics) {
        return;
    }
    if (ItsPhase >= PhasePlay) {
        if (ItsGameView) {
            ItsGameView->PaintView();
        }
        return;
    }
    platform::Graphics& g = *OffscreenGraphics;
    platform::Graphics::Batch batch(g);
    g.SetForeColor(ItsColorShifter->GetColor());
    g.FillRect(0, 0, ItsWidth, ItsHeight);
    if (ItsPhase >= PhaseFirstBanner && ItsPhase <= PhaseStartupWait) {
        // The April banner stands where the usual one would be centred.
        platform::Picture* usual = Banner1Pict();
        platform::Picture* first = ItsAprilfoolFlag ? Banner0Pict() : usual;
        if (first && usual) {
            g.DrawPicture(*first, (ItsWidth - usual->Width()) / 2, (ItsHeight - usual->Height()) / 2);
        }
    }
    if (ItsPhase >= PhaseWelcome && ItsPhase <= PhaseStartupWait) {
        DrawCentred(g, Banner2Pict(), ItsWidth, ItsHeight);
    }
}

// The shadow lies 3 right and 4 down behind the display. Up to 16000 clears, ClearSvPict is shown.
// Above that, ClearGlPict is shown. At exactly 32000 clears, a 40-pixel band of the master
// picture, whose row is the game type, is added below the centre. Example: type 2 takes rows 80 to
// 119.
void GameField::ViewClearDisp()
{
    if (!OffscreenGraphics) {
        return;
    }
    platform::Graphics& g = *OffscreenGraphics;
    const int cleared = ItsGameRecord ? ItsGameRecord->GetNumberClearCount() : 0;
    if (platform::Picture* shadow = ClearDsShadow()) {
        g.DrawPicture(*shadow, (ItsWidth - shadow->Width()) / 2 + ShadowDx,
            (ItsHeight - shadow->Height()) / 2 + ShadowDy);
    }
    if (cleared <= GoldClearCount) {
        DrawCentred(g, ClearSvPict(), ItsWidth, ItsHeight);
        return;
    }
    platform::Picture* gold = ClearGlPict();
    DrawCentred(g, gold, ItsWidth, ItsHeight);
    platform::Picture* master = FcMasterPict();
    if (cleared == GameCardSet::LastDealNumber && master && gold) {
        const int w = master->Width();
        g.DrawPicture(*master, (ItsWidth - w) / 2, ItsHeight / 2 + gold->Height(), w, MasterBandHeight, 0,
            ItsGameType * MasterBandHeight, w, MasterBandHeight);
    }
}

// ---- Mouse ------------------------------------------------------------------

bool GameField::Event_MouseDown(int x, int y)
{
    return MouseClick(x, y, IsContextualClick() ? GameView::ContextualClick : GameView::PlainClick);
}

void GameField::Event_DoubleClick(int x, int y)
{
    MouseClick(x, y, GameView::DoubleClick);
}

// Before play a click is not passed on. During StartupWait it cuts the wait short. The mouse
// coordinates are scaled to the field before the view sees them.
bool GameField::MouseClick(int x, int y, int kind)
{
    if (ItsPhase < PhasePlay) {
        if (ItsPhase == PhaseStartupWait) {
            ItsPhase = PhaseStartupEnd;
        }
        return false;
    }
    return ItsGameView && ItsGameView->MouseClick(ScaledPosX(x), ScaledPosY(y), kind);
}

// ---- Settings -------------------------------------------------------------

void GameField::SetBackColor(QRgb color)
{
    // The top byte of the colour is dropped. The fade uses the start-up or the play step count, by
    // phase.
    ItsBackColor = color & 0xFFFFFF;
    ItsColorShifter->SetTargetColor(ItsBackColor, ItsPhase < PhasePlay ? StartupFadeSteps : PlayFadeSteps);
}

// False during start-up. In play it is true without a view, or when the view allows an operation.
bool GameField::RefGameReady() const
{
    if (ItsPhase < PhasePlay) {
        return false;
    }
    return !ItsGameView || ItsGameView->RefOperationAvail();
}

// A speed outside 0..SpeedCount-1 is ignored, and the view keeps its speed.
void GameField::SetAnimationSpeed(int speed)
{
    if (speed < 0 || speed >= GameCardFloat::SpeedCount) {
        return;
    }
    ItsAnimationSpeed = speed;
    if (ItsGameView) {
        ItsGameView->SetAnimationSpeed(speed);
    }
}

void GameField::SetCardType(int type)
{
    // A design beyond the three would index past them.
    ItsCardType = (type >= 0 && type < GameCardSet::CardTypeCount) ? type : 0;
    if (ItsGameView) {
        ItsGameView->SetCardType(ItsCardType);
    }
    // Repainted at once, without waiting for the next step.
    PaintOffscreen();
    RefreshPicture(false);
}

int GameField::GetUndoStatus() const
{
    return ItsGameView ? ItsGameView->GetUndoStatus() : 0;
}

void GameField::UndoCommand(int command)
{
    if (ItsGameView) {
        ItsGameView->UndoCommand(command);
    }
}

// ---- Game type and deal numbers ---------------------------------------------

bool GameField::MayChangeDeal() const
{
    // Without a view, nothing can be interrupted, so changes are allowed.
    return !ItsGameView || RefGameReady();
}

// Before play, the new type is simply used when PhaseCreate runs. In play, the next two steps
// dispose of the view and then create one. GameStep keeps this phase because it differs from the
// phase the step began with.
void GameField::SetGameType(int type)
{
    if (!MayChangeDeal()) {
        return;
    }
    ItsGameType = type;
    emit GameTypeChanged(type);
    if (ItsPhase >= PhasePlay) {
        ItsPhase = PhaseTypeDispose;
        emit StatusChanged();
    }
}

// An unknown type plays the alert and falls back to FreeCell. If that also fails, the field runs
// without a view, but still with a record. The view gets the colour, design and speed before
// OpenView and its first reset.
void GameField::CreateGameView()
{
    ItsGameView = GameFactory::Make(ItsGameType, OffscreenGraphics);
    if (!ItsGameView) {
        if (platform::Sound* alert = AlartSnd()) {
            alert->Play();
        }
        ItsGameView = GameFactory::Make(GameType::FreeCell, OffscreenGraphics);
    }
    if (ItsGameView) {
        ItsGameView->SetBackColor(ItsBackColor);
        ItsGameView->SetCardType(ItsCardType);
        ItsGameView->SetAnimationSpeed(ItsAnimationSpeed);
        ItsGameView->OpenView(this);
    }
    ItsGameRecord = std::make_unique<GameRecord>(ItsGameType);
    IsRecordUnsaved = false;
    const int last = ItsGameRecord->RefGameNumber();
    if (last > 0 && last <= GameCardSet::LastDealNumber) {
        ItsGameNumber = last;
    }
    // Nothing valid stored and nothing started yet: the first deal.
    if (!IsDealNumber(ItsGameNumber)) {
        ItsGameNumber = GameCardSet::FirstDealNumber;
    }
    // Cleared, so SetGameNumberLast does nothing until a deal is chosen in this game.
    ItsGameNumberLast = 0;
    if (ItsGameView) {
        ItsGameView->GameReset(ItsGameNumber);
    }
}

// Records are saved before the record and the view go, so a type change keeps its results.
void GameField::DisposeGameView()
{
    if (ItsGameRecord) {
        SaveRecords();
        ItsGameRecord.reset();
        IsRecordUnsaved = false;
    }
    if (ItsGameView) {
        ItsGameView->CloseView();
        ItsGameView.reset();
    }
}

// The previous number is kept for SetGameNumberLast. A number outside 0..32000, or a change while
// the view is busy, is ignored.
void GameField::SetGameNumber(int number)
{
    if (!IsDealNumber(number) || !MayChangeDeal()) {
        return;
    }
    ItsGameNumberLast = ItsGameNumber;
    ItsGameNumber = number;
    if (ItsGameView) {
        ItsGameView->GameReset(number);
    }
    emit GameNumberChanged(number);
}

// While on a numbered deal, the draw gives 1..32000. Example: a floor of 32000 wraps to 1, and 41
// gives 42. Otherwise the random deal 0 is dealt again.
void GameField::SetGameNumberRnd()
{
    if (!MayChangeDeal()) {
        return;
    }
    if (ItsGameNumber > 0) {
        const double r = platform::RandomNumber();
        const int candidate
            = static_cast<int>(std::floor(r * DealNumberDraws)) % GameCardSet::LastDealNumber + 1;
        ApplyChallengeMode(candidate);
    } else {
        SetGameNumber(0);
    }
}

void GameField::SetGameNumberNext()
{
    if (!MayChangeDeal()) {
        return;
    }
    // Example: 5 goes to 6, 32000 wraps to 1, and 0 or less goes to 1.
    ApplyChallengeMode(ItsGameNumber < 1 ? 1 : ItsGameNumber % GameCardSet::LastDealNumber + 1);
}

void GameField::SetGameNumberLast()
{
    // Only a numbered deal is recalled. A previous random deal 0 is not.
    if (ItsGameNumberLast > 0) {
        SetGameNumber(ItsGameNumberLast);
    }
}

// Without challenge mode or a record, the candidate is used as is. Otherwise all 32000 deals are
// scanned from the candidate with wrap-around, noting the first of status 0 and the first of
// status 1. The scan stops once both are found, and status 0 wins. Example: candidate 31999 visits
// 31999, 32000, 1, 2 and so on. If neither status is found, the candidate stands.
void GameField::ApplyChallengeMode(int candidate)
{
    if (!ItsChallengeMode || !ItsGameRecord) {
        SetGameNumber(candidate);
        return;
    }
    WaitingCursorController busy(BusyCursorDelay);
    busy.ProcessStart(SpadeCursor());
    int never = 0;
    int unfinished = 0;
    GameRecord& records = *ItsGameRecord;
    for (int i = 0; i < GameCardSet::LastDealNumber; ++i) {
        const int k = (candidate - 1 + i) % GameCardSet::LastDealNumber + 1;
        const int status = records.GetRecordStatus(k);
        if (status == 0 && never == 0) {
            never = k;
        } else if (status == 1 && unfinished == 0) {
            unfinished = k;
        }
        if (never > 0 && unfinished > 0) {
            break;
        }
        if (i % ChallengeCursorTestEvery == ChallengeCursorTestAt) {
            busy.ProcessContinue();
        }
    }
    busy.ProcessEnd();
    SetGameNumber(never > 0 ? never : unfinished > 0 ? unfinished : candidate);
}

// ---- What the game reports --------------------------------------------------

void GameField::ViewStatusChanged()
{
    // During start-up, the status is announced once, when play begins.
    if (ItsPhase > PhaseStartupWait) {
        emit StatusChanged();
    }
}

void GameField::ViewStart()
{
    ItsGameStatus = 0;
    ItsGameMoveCount = 0;
    emit GameStatusChanged(0);
    emit GameMoveChanged(0);
    if (ItsGameRecord) {
        emit GameRecordChanged(ItsGameRecord->GetRecordValue(ItsGameNumber));
    }
}

// Moves after a win are not counted. weight is added as given.
void GameField::ViewMoved(int weight)
{
    if (ItsGameStatus >= 2) {
        return;
    }
    ItsGameMoveCount += weight;
    emit GameMoveChanged(ItsGameMoveCount);
}

// Only the first non-winning commit records a start, and only the first win records an end. Later
// commits change nothing. The return value is always 0.
int GameField::ViewCommit(bool won)
{
    if (won && ItsGameStatus < 2) {
        if (ItsGameRecord) {
            // A deal won at its first commit is counted as started first,
            // so that the clear goes to this deal.
            if (ItsGameStatus == 0) {
                ItsGameRecord->GameStart(ItsGameNumber);
            }
            ItsGameRecord->GameEnd(ItsGameMoveCount);
            SaveRecords();
            emit GameRecordChanged(ItsGameRecord->GetRecordValue(ItsGameNumber));
        }
        ItsGameStatus = 2;
        emit GameStatusChanged(2);
    } else if (!won && ItsGameStatus < 1) {
        if (ItsGameRecord) {
            ItsGameRecord->GameStart(ItsGameNumber);
            SaveRecords();
        }
        ItsGameStatus = 1;
        emit GameStatusChanged(1);
    }
    return 0;
}

// ---- Records ------------------------------------------------------------------

void GameField::SaveRecords()
{
    // Needs a record. Each caller checks for one first. A failed save leaves IsRecordUnsaved set.
    IsRecordUnsaved = !ItsGameRecord->SaveRecord();
}

// True without a view, otherwise whatever the view answers.
bool GameField::LandMoves()
{
    return !ItsGameView || ItsGameView->LandMoves();
}

void GameField::GameSave()
{
    if (ItsGameRecord) {
        SaveRecords();
    }
}

bool GameField::RefInportAvail() const
{
    return ItsPhase >= PhasePlay && ItsGameRecord && ItsGameRecord->RefInportAvail();
}

bool GameField::RefMergeAvail() const
{
    return ItsPhase >= PhasePlay && ItsGameRecord && ItsGameRecord->RefMergeAvail();
}

// Mode 1 imports and mode 2 merges. Any other mode does nothing. After a success, the records are
// saved and the current deal's record is announced again, when the number is a deal.
bool GameField::RecordInport(int mode)
{
    if (!ItsGameRecord) {
        return false;
    }
    bool done = false;
    if (mode == 1) {
        done = ItsGameRecord->InportRecord();
    } else if (mode == 2) {
        done = ItsGameRecord->MergeRecord();
    } else {
        return false;
    }
    if (done) {
        SaveRecords();
        if (IsDealNumber(ItsGameNumber)) {
            emit GameRecordChanged(ItsGameRecord->GetRecordValue(ItsGameNumber));
        }
    }
    return done;
}

// False without a record.
bool GameField::RecordExport(const QString& path)
{
    return ItsGameRecord && ItsGameRecord->ExportLog(path);
}

bool GameField::RecordPrint(PagePrinter& printer)
{
    return ItsGameRecord && ItsGameRecord->PrintLog(printer);
}
