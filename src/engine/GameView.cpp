/*
 * Runs one game. GameStep advances a phase machine (reset, dealing, waiting, moving, automatic
 * moves, undo, won pause, cleared) by one sub-step per heartbeat, calling the rules hooks and
 * telling the owner as it goes. Clicks act only while waiting: HitTest finds the pile and passes
 * it to the rules, which name a move by setting the source and destination indices. The following
 * steps lift that move into ItsCardFloat, fly it and drop it. Settled positions are encoded with
 * GameStateString and kept as history text that undo and redo load back, and PaintView redraws
 * only where a look changed.
 */
#include "engine/GameView.h"

#include "app/Appl.h"
#include "app/ResourceCatalogue.h"
#include "engine/GameStateString.h"
#include "engine/ShiftKey.h"
#include "engine/UndoStatus.h"
#include "platform/Graphics.h"
#include "platform/Sound.h"
#include "util/SoundPlayer.h"

#include <QString>

#include <algorithm>
#include <array>

namespace {

constexpr int HistoryInitialBound = 1000;
// The mouse for steps that no pile takes it in.
constexpr int MouseNowhere = -1;

// With no application object there is no player, and QueueSound plays nothing.
SoundPlayer* GameSoundPlayer()
{
    Appl* app = App();
    return app ? app->ItsSoundPlayer.get() : nullptr;
}

// The history keeps text; a state's bytes go in one character each, so the
// option byte 0 and the face-up card bytes above 127 come back unchanged.
QString ToHistoryEntry(const std::string& state)
{
    return QString::fromLatin1(state.data(), static_cast<qsizetype>(state.size()));
}

std::string FromHistoryEntry(const QString& entry)
{
    const QByteArray bytes = entry.toLatin1();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

} // namespace

// No piles are made here; Create calls ViewCreate once the rules object exists. The view stays
// closed until OpenView.
GameView::GameView(platform::Graphics* graphics)
{
    ItsCard0Sound = Card0Snd();
    ItsCard1Sound = Card1Snd();
    ItsCardOffSound = CardOffSnd();
    ItsClearSound = ClearSnd();
    ItsUndoSound = UndoSnd();
    ItsRedoSound = RedoSnd();
    ItsCardType = 0;
    ItsCardSet = std::make_unique<GameCardSet>(ItsCardType);
    ItsGameHistory = std::make_unique<HistoryQueue>(HistoryInitialBound);
    ItsGraphics = graphics;
    ItsBackColor = 0x000000;
    IsViewUpdated = true;
    IsDoubleClickAllowd = false;
    ItsAnimationSpeed = GameCardFloat::SpeedSlow;
    ItsGameNumber = -1;
    ItsGamePhase = PhaseClosed;
    ItsSubPhase = 0;
}

GameView::~GameView() = default;

// ---- Calls from the owner -------------------------------------------------

void GameView::SetBackColor(QRgb color)
{
    // The top byte is masked off. The whole field is marked for redrawing, since every background
    // pixel changes.
    ItsBackColor = color & 0xFFFFFF;
    IsViewUpdated = true;
    IsRepaintAllDue = true;
}

void GameView::SetAnimationSpeed(int index)
{
    // An index outside SpeedNone to SpeedFast is ignored, and the previous speed stays.
    if (index >= GameCardFloat::SpeedNone && index <= GameCardFloat::SpeedFast) {
        ItsAnimationSpeed = index;
    }
}

void GameView::GameReset(int dealNumber)
{
    // Refused while a deal, move, undo or pause is under way. The reset itself runs on the
    // following GameStep calls.
    if (!RefOperationAvail()) {
        return;
    }
    ItsGameNumber = dealNumber;
    ItsGamePhase = PhaseReset;
    ItsSubPhase = 0;
    SetCursor(NopCursorIndex);
    if (ItsOwner) {
        ItsOwner->ViewStatusChanged();
    }
}

void GameView::OpenView(GameViewOwner* owner)
{
    ItsOwner = owner;
    ItsCursorChanger = std::make_unique<CursorChanger>(owner ? owner->CursorControl() : nullptr);
    // Added in the order of NopCursorIndex, AutoCursorIndex and ClearCursorIndex.
    ItsCursorChanger->AddCursor(NopCursor());
    ItsCursorChanger->AddCursor(AutoCursor());
    ItsCursorChanger->AddCursor(ClearCursor());
    SetCursor(NopCursorIndex);
    ItsGamePhase = PhaseOpened;
    ItsSubPhase = 0;
}

void GameView::CloseView()
{
    // The cursor is set back to standard while the changer still exists.
    SetCursor(StandardCursorIndex);
    ItsCursorChanger.reset();
    ItsOwner = nullptr;
    ItsGamePhase = PhaseClosed;
    ItsSubPhase = 0;
}

bool GameView::RefOperationAvail() const
{
    return ItsGamePhase == PhaseOpened || ItsGamePhase == PhaseWaiting || ItsGamePhase == PhaseCleared;
}

bool GameView::RefSettled() const
{
    switch (ItsGamePhase) {
    case PhaseClosed:
    case PhaseOpened:
        return true;
    case PhaseWaiting:
        // A queued undo or a named move means the next step will act.
        return ItsUndoCommandIndex < 0 && ItsDestStackIndex < 0;
    case PhaseCleared:
        // The count on to the last sub-phase changes nothing that shows.
        return ItsUndoCommandIndex < 0 && ItsSubPhase >= ClearedDisplayDoneCount;
    default:
        return false;
    }
}

bool GameView::RefIdle() const
{
    // While waiting the piles step: a selection blinks, and a spread that
    // changed (a drop, a card taken) slides to its place on the next steps.
    return RefSettled()
        && (ItsGamePhase != PhaseWaiting
            || std::none_of(ItsCardStack.begin(), ItsCardStack.end(), [](const auto& pile) {
                   return pile && (pile->RefSelection() >= 1 || pile->RefSpreadSettling());
               }));
}

void GameView::SetCardType(int cardType)
{
    // The whole field is marked for redrawing, but a paint is requested only when cards lie on the
    // piles; the deal sound is queued in that case too.
    ItsCardSet->SetCardType(cardType);
    int cards = 0;
    for (const auto& pile : ItsCardStack) {
        if (pile) {
            pile->SetCardType(cardType);
            cards += pile->RefCardCount();
        }
    }
    if (cards >= 1) {
        QueueSound(ItsCard1Sound, DealSoundPriority);
        IsViewUpdated = true;
    }
    IsRepaintAllDue = true;
}

std::unique_ptr<GameCardStack> GameView::MakeCardStack(
    int markIndex, int x, int y, int direction, int spreadSize)
{
    auto pile = std::make_unique<GameCardStack>(markIndex, ItsCardType);
    pile->SetPosition(x, y, direction, spreadSize);
    return pile;
}

std::vector<GameView::Look> GameView::CurrentLooks() const
{
    // One look per pile, plus a last one for the flight. That last look stays empty when nothing
    // flies.
    std::vector<Look> looks(ItsCardStack.size() + 1);
    for (size_t i = 0; i < ItsCardStack.size(); ++i) {
        if (const GameCardStack* pile = ItsCardStack[i].get()) {
            pile->AppendLook(looks[i].numbers);
            looks[i].area = pile->PaintedArea();
        }
    }
    if (ItsCardFloat) {
        ItsCardFloat->AppendLook(looks.back().numbers);
        looks.back().area = ItsCardFloat->PaintedArea();
    }
    return looks;
}

void GameView::PaintView()
{
    if (!IsViewUpdated || !ItsGraphics) {
        return;
    }
    IsViewUpdated = false;
    // A closed view paints only the background.
    const bool shown = ItsGamePhase >= PhaseOpened;
    const bool clearDisp = shown && ItsGamePhase == PhaseCleared && ItsOwner;
    std::vector<Look> looks = shown ? CurrentLooks() : std::vector<Look>();

    // The area to draw again: where a pile or the flight looked different
    // last time, or the whole field.
    const QRect field(0, 0, FieldWidth, FieldHeight);
    QRect area;
    // Otherwise each changed look adds both its old and new area. For example, a card moved from
    // pile 2 to pile 5 covers both piles as they were and as they are now.
    if (IsRepaintAllDue || clearDisp != ItsShownClearDisp || looks.size() != ItsShownLooks.size()) {
        area = field;
    } else {
        for (size_t i = 0; i < looks.size(); ++i) {
            if (looks[i].numbers != ItsShownLooks[i].numbers) {
                area |= looks[i].area | ItsShownLooks[i].area;
            }
        }
        area &= field;
    }
    // The looks are recorded even when nothing is drawn, so the next paint compares against this
    // one.
    IsRepaintAllDue = false;
    ItsShownClearDisp = clearDisp;
    ItsShownLooks = std::move(looks);
    if (area.isEmpty()) {
        return;
    }

    platform::Graphics& g = *ItsGraphics;
    platform::Graphics::Batch batch(g);
    g.SetClip(area.x(), area.y(), area.width(), area.height());
    g.SetForeColor(ItsBackColor);
    g.FillRect(area.x(), area.y(), area.width(), area.height());
    if (shown) {
        // Everything that overlaps the area is drawn again in its order.
        for (size_t i = 0; i < ItsCardStack.size(); ++i) {
            // Piles are drawn in index order, so later piles lie over earlier ones. The clip keeps
            // any drawing inside the area.
            if (ItsCardStack[i] && ItsShownLooks[i].area.intersects(area)) {
                ItsCardStack[i]->PaintGroup(g);
            }
        }
        if (ItsCardFloat && ItsShownLooks.back().area.intersects(area)) {
            ItsCardFloat->PaintGroup(g);
        }
        if (clearDisp) {
            // The owner draws the cleared display over the cards.
            ItsOwner->ViewClearDisp();
        }
    }
    g.ClearClip();
}

// ---- Clicks ---------------------------------------------------------------

bool GameView::MouseClick(int x, int y, int kind)
{
    // Outside waiting, a click changes nothing and returns the current double-click permission.
    if (ItsGamePhase != PhaseWaiting) {
        return IsDoubleClickAllowd;
    }
    int pile = -1;
    int depth = -1;
    switch (kind) {
    case ContextualClick:
        // The hook may change this count; StepMoving hands it to ViewMoved.
        ItsMoveStackCount = 1;
        HitTest(x, y, pile, depth);
        ViewCtrlClick(pile, depth);
        IsViewUpdated = true;
        IsDoubleClickAllowd = false;
        break;
    case PlainClick:
        // Cleared before ViewClick, which may set it again so that a following double click
        // reaches ViewDoubleClick.
        IsDoubleClickAllowd = false;
        ItsMoveStackCount = 1;
        HitTest(x, y, pile, depth);
        ViewClick(pile, depth);
        IsViewUpdated = true;
        break;
    case DoubleClick:
        // A double click is used up by one ViewDoubleClick call.
        if (IsDoubleClickAllowd) {
            ViewDoubleClick();
            IsDoubleClickAllowd = false;
        }
        break;
    default:
        break;
    }
    return IsDoubleClickAllowd;
}

void GameView::HitTest(int x, int y, int& pile, int& depth) const
{
    pile = -1;
    depth = -1;
    // Searched from the last pile down, so where piles overlap, the pile drawn on top takes the
    // click. A negative StackClick result is a miss.
    for (int i = static_cast<int>(ItsCardStack.size()) - 1; i >= 0; --i) {
        if (!ItsCardStack[i]) {
            continue;
        }
        const int d = ItsCardStack[i]->StackClick(x, y);
        if (d >= 0) {
            pile = i;
            depth = d;
            return;
        }
    }
}

// ---- Phase machine --------------------------------------------------------

void GameView::GameStep(int x, int y)
{
    // The next phase is collected in s. The members are written only afterwards, so the cursor
    // switch below can compare the old and new phases.
    Step s { ItsGamePhase, ItsSubPhase };
    switch (ItsGamePhase) {
    case PhaseReset:
        StepReset(s);
        break;
    case PhaseDealing:
        StepDealing(s);
        break;
    case PhaseWaiting:
        StepWaiting(s, x, y);
        break;
    case PhaseMoving:
        StepMoving(s);
        break;
    case PhaseAuto:
        StepAuto(s);
        break;
    case PhaseUndo:
        StepUndo(s);
        break;
    case PhaseWonPause:
        StepWonPause(s);
        break;
    case PhaseCleared:
        StepCleared(s);
        break;
    default: // closed, or opened and waiting for a deal
        break;
    }

    if (s.phase != ItsGamePhase) {
        switch (s.phase) {
        case PhaseWaiting:
            SetCursor(StandardCursorIndex);
            break;
        case PhaseMoving:
            // A move started by the automatic phase shows the auto cursor; a move started from
            // waiting shows the nop cursor.
            SetCursor(ItsGamePhase == PhaseAuto ? AutoCursorIndex : NopCursorIndex);
            break;
        case PhaseUndo:
            SetCursor(NopCursorIndex);
            break;
        case PhaseWonPause:
            SetCursor(ClearCursorIndex);
            break;
        default:
            break;
        }
    }
    ItsGamePhase = s.phase;
    ItsSubPhase = s.subPhase;
    // The owner is told at most once per step, even when the step passed through more than one
    // announcing phase.
    if (s.announce && ItsOwner) {
        ItsOwner->ViewStatusChanged();
    }
}

void GameView::EnterPhase(Step& s, int phase, bool announce)
{
    s.phase = phase;
    s.subPhase = 0;
    // A later EnterPhase never clears the announcement.
    s.announce = s.announce || announce;
}

void GameView::StepReset(Step& s)
{
    // The reset takes three steps. The first empties the history and piles, the second does
    // nothing, and the third shuffles for the deal number and starts dealing.
    if (s.subPhase == 0) {
        ItsGameHistory->ResetHistory();
        if (ItsOwner) {
            ItsOwner->ViewStart();
        }
        ItsMoveStackCount = 0;
        ItsUndoCommandIndex = -1;
        ItsSelectStackIndex = -1;
        ItsDestStackIndex = -1;
        for (const auto& pile : ItsCardStack) {
            if (pile) {
                pile->GroupClear();
            }
        }
        IsViewUpdated = true;
        s.subPhase = 1;
    } else if (s.subPhase == 1) {
        s.subPhase = 2;
    } else {
        ItsCardSet->ShuffleCard(ItsGameNumber);
        IsViewUpdated = true;
        EnterPhase(s, PhaseDealing, false);
    }
}

void GameView::StepDealing(Step& s)
{
    // ViewSetup receives the sub-phase as its step number 0, 1, 2 and so on. When it reports the
    // deal complete, a failed CheckView only sounds the alert; automatic moves start either way.
    if (!ViewSetup(s.subPhase)) {
        QueueSound(ItsCard1Sound, DealSoundPriority);
        s.subPhase += 1;
    } else {
        if (CheckView()) {
            QueueSound(ItsCard1Sound, DealSoundPriority);
        } else if (platform::Sound* alert = AlartSnd()) {
            alert->Play();
        }
        EnterPhase(s, PhaseAuto, true);
    }
    IsViewUpdated = true;
}

void GameView::StepWaiting(Step& s, int x, int y)
{
    // Pile steps and ViewStep run only when no request is pending. A request they make is acted on
    // in this same step, and undo goes before a named move.
    if (ItsUndoCommandIndex < 0 && ItsDestStackIndex < 0) {
        for (const auto& pile : ItsCardStack) {
            if (pile && pile->GameStep(x, y)) {
                IsViewUpdated = true;
            }
        }
        ViewStep(x, y);
    }
    if (ItsUndoCommandIndex >= 0) {
        EnterPhase(s, PhaseUndo, true);
    } else if (ItsDestStackIndex >= 0) {
        if (IsMoveRequest()) {
            EnterPhase(s, PhaseMoving, true);
        } else {
            // A destination without a selected source is dropped here.
            DropRequest();
        }
    }
}

void GameView::StepMoving(Step& s)
{
    if (s.subPhase == 0) {
        GameCardStack* source = Pile(ItsSelectStackIndex);
        GameCardStack* dest = Pile(ItsDestStackIndex);
        ItsCardFloat = source ? source->SplitFloat() : nullptr;
        if (!ItsCardFloat || !dest) {
            // Nothing was lifted: no move to fly, count or commit.
            ItsCardFloat.reset();
            DropRequest();
            ItsMoveStackCount = 0;
            EnterPhase(s, PhaseWaiting, true);
            IsViewUpdated = true;
            return;
        }
        QueueSound(ItsCardOffSound, LiftSoundPriority);
        // While Shift is held, the flight gets SpeedNone instead of the chosen speed.
        ItsCardFloat->SetSpeedIndex(engine::ShiftKeyHeld() ? GameCardFloat::SpeedNone : ItsAnimationSpeed);
        dest->DestFloat(*ItsCardFloat);
        s.subPhase = 1;
    } else if (s.subPhase == 1) {
        // GameMove is called each step until it returns true; during LandMoves it is skipped.
        if (IsLanding || ItsCardFloat->GameMove()) {
            s.subPhase = 2;
        }
    } else {
        QueueSound(ItsCard0Sound, DropSoundPriority);
        // Clicks and pile steps run only while waiting, so the destination index checked in
        // sub-phase 0 is unchanged.
        Pile(ItsDestStackIndex)->DropFloat(*ItsCardFloat);
        ItsCardFloat.reset();
        if (ItsOwner) {
            ItsOwner->ViewMoved(ItsMoveStackCount);
        }
        ItsMoveStackCount = 0;
        ItsSelectStackIndex = -1;
        ItsDestStackIndex = -1;
        // A winning move commits as won and pauses. Any other move runs automatic moves, which
        // commit once they settle.
        if (ViewTest()) {
            GameCommit(true);
            EnterPhase(s, PhaseWonPause, false);
        } else {
            EnterPhase(s, PhaseAuto, false);
        }
    }
    IsViewUpdated = true;
}

void GameView::StepAuto(Step& s)
{
    if (s.subPhase == 0) {
        // Sub-phase 0 clears any leftover selection and sets the move count to 1 for the moves the
        // rules make.
        if (GameCardStack* source = Pile(ItsSelectStackIndex)) {
            source->SetSelection(0);
        }
        ItsSelectStackIndex = -1;
        ItsDestStackIndex = -1;
        ItsMoveStackCount = 1;
        s.subPhase = 1;
        return;
    }
    // Either answer may come with cards turned in place.
    const bool callAgain = !ViewAuto();
    IsViewUpdated = true;
    if (callAgain) {
        return;
    }
    if (ItsDestStackIndex >= 0) {
        if (IsMoveRequest()) {
            EnterPhase(s, PhaseMoving, false);
            return;
        }
        // A move that cannot fly is no move.
        DropRequest();
    }
    // The position has settled.
    GameCommit(false);
    EnterPhase(s, PhaseWaiting, true);
}

void GameView::StepUndo(Step& s)
{
    // Commands below RedoOne are the undo ones. The sound is queued even when DoUndoCommand finds
    // nothing to do.
    QueueSound(ItsUndoCommandIndex < RedoOne ? ItsUndoSound : ItsRedoSound, UndoSoundPriority);
    DoUndoCommand(ItsUndoCommandIndex);
    ItsUndoCommandIndex = -1;
    IsViewUpdated = true;
    // Stepping back onto a won position, for example by redoing to the end of a won deal, pauses
    // again.
    if (ViewTest()) {
        EnterPhase(s, PhaseWonPause, false);
    } else {
        EnterPhase(s, PhaseWaiting, true);
    }
}

void GameView::StepWonPause(Step& s)
{
    // Entered at 0, the pause counts 0 to 5 over five steps and leaves on the sixth.
    if (s.subPhase >= WonPauseActions) {
        EnterPhase(s, PhaseCleared, true);
    } else {
        s.subPhase += 1;
    }
}

void GameView::StepCleared(Step& s)
{
    // Sub-phase 0 asks for the paint that shows the cleared display, and 1 queues its sound. The
    // count then stops at ClearedDisplayLastCount.
    if (s.subPhase < ClearedDisplayLastCount) {
        if (s.subPhase == 0) {
            IsViewUpdated = true;
        } else if (s.subPhase == 1) {
            QueueSound(ItsClearSound, ClearSoundPriority);
        }
        s.subPhase += 1;
    }
    // An undo leaves the cleared display at any sub-phase.
    if (ItsUndoCommandIndex >= 0) {
        EnterPhase(s, PhaseUndo, true);
    }
}

bool GameView::IsMoveUnderWay() const
{
    switch (ItsGamePhase) {
    case PhaseMoving:
    case PhaseAuto:
        return true;
    case PhaseWaiting:
        // The next step lifts it, unless an undo command goes first.
        return ItsUndoCommandIndex < 0 && ItsDestStackIndex >= 0;
    default:
        return false;
    }
}

bool GameView::LandMoves()
{
    IsLanding = true;
    // IsMoveUnderWay is checked before each step, and the cap bounds the loop.
    for (int i = 0; i < LandingStepCap && IsMoveUnderWay(); ++i) {
        GameStep(MouseNowhere, MouseNowhere);
    }
    IsLanding = false;
    return !IsMoveUnderWay();
}

// ---- Move requests --------------------------------------------------------

GameCardStack* GameView::Pile(int index) const
{
    // Negative indices such as -1 for no request give nullptr.
    if (index < 0 || index >= static_cast<int>(ItsCardStack.size())) {
        return nullptr;
    }
    return ItsCardStack[index].get();
}

bool GameView::IsMoveRequest() const
{
    const GameCardStack* source = Pile(ItsSelectStackIndex);
    // The source needs at least one selected card.
    return source && source->RefSelection() >= 1 && Pile(ItsDestStackIndex);
}

void GameView::DropRequest()
{
    if (GameCardStack* source = Pile(ItsSelectStackIndex)) {
        if (source->RefSelection() >= 1) {
            // Its frame is gone, and no pile step will report it.
            source->SetSelection(0);
            IsViewUpdated = true;
        }
    }
    ItsSelectStackIndex = -1;
    ItsDestStackIndex = -1;
}

// ---- Positions and undo ---------------------------------------------------

std::string GameView::SaveToString() const
{
    GameStateString::Position position;
    position.optionValue = ItsOptionValue;
    position.piles.resize(ItsCardStack.size());
    for (size_t i = 0; i < ItsCardStack.size(); ++i) {
        const GameCardStack* pile = ItsCardStack[i].get();
        // A missing entry still writes an empty pile, so pile indices match when the state is
        // loaded.
        if (!pile) {
            continue;
        }
        // Cards are read by GetCard from 1 through RefCardCount.
        for (int j = 1; j <= pile->RefCardCount(); ++j) {
            const GameCard* card = pile->GetCard(j);
            position.piles[i].push_back({ card->RefMark(), card->RefNumber(), card->RefSide() });
        }
    }
    return GameStateString::Encode(position);
}

bool GameView::LoadFromString(std::string_view state)
{
    // The pile count includes missing entries, matching SaveToString.
    const auto position = GameStateString::Decode(state, static_cast<int>(ItsCardStack.size()));
    if (!position) {
        return false;
    }
    ItsOptionValue = position->optionValue;
    for (size_t i = 0; i < ItsCardStack.size(); ++i) {
        GameCardStack* pile = ItsCardStack[i].get();
        if (!pile) {
            continue;
        }
        pile->GroupClear();
        for (const auto& card : position->piles[i]) {
            pile->PushCard(ItsCardSet->GetCard(card.mark, card.number, card.side));
        }
        // The spread is applied once, after all the cards are pushed.
        pile->ApplySpread();
    }
    // Old indices could name a selection that no longer exists.
    ItsSelectStackIndex = -1;
    ItsDestStackIndex = -1;
    return true;
}

int GameView::GetUndoStatus() const
{
    return (ItsGameHistory->IsBackwardAvail() ? UndoStatus::BackAvail : 0)
        + (ItsGameHistory->IsForwardAvail() ? UndoStatus::ForwardAvail : 0);
}

void GameView::UndoCommand(int command)
{
    // Elsewhere the command is ignored. It runs on the next step, in StepWaiting or StepCleared.
    if (ItsGamePhase == PhaseWaiting || ItsGamePhase == PhaseCleared) {
        ItsUndoCommandIndex = command;
    }
}

void GameView::DoUndoCommand(int command)
{
    HistoryQueue& history = *ItsGameHistory;
    const bool back = command == UndoToStart || command == UndoOne;
    const bool forward = command == RedoOne || command == RedoToEnd;
    // For example, UndoOne with nothing behind the current entry does nothing.
    if (!(back && history.IsBackwardAvail()) && !(forward && history.IsForwardAvail())) {
        return;
    }
    // Each history operation makes the entry it returns the current one.
    const int shown = history.GetCurrentIndex();
    QString entry;
    switch (command) {
    case UndoToStart:
        entry = history.LocateCurrent(1);
        break;
    case UndoOne:
        entry = history.MoveCurrent(-1);
        break;
    case RedoOne:
        entry = history.MoveCurrent(1);
        break;
    default: // RedoToEnd: the last valid entry
        entry = history.LocateCurrent(history.GetQueueSize());
        break;
    }
    if (!LoadFromString(FromHistoryEntry(entry))) {
        // An entry of a deal that failed its check does not load: the step
        // is refused, so the current entry still names the cards shown.
        history.LocateCurrent(shown + 1);
    }
}

void GameView::GameCommit(bool won)
{
    // The entry is stored before the owner hears of the commit.
    ItsGameHistory->SetHistory(ToHistoryEntry(SaveToString()));
    if (ItsOwner) {
        ItsOwner->ViewCommit(won);
    }
}

bool GameView::CheckView() const
{
    std::array<int, GameCardSet::CardCount> counts {};
    for (const auto& pile : ItsCardStack) {
        if (!pile) {
            continue;
        }
        for (int j = 1; j <= pile->RefCardCount(); ++j) {
            const GameCard* card = pile->GetCard(j);
            const int mark = card->RefMark();
            const int number = card->RefNumber();
            // Cards whose mark or number lies outside the deck are not counted.
            if (mark >= 0 && mark < GameCardSet::MarkCount && number >= 0
                && number < GameCardSet::NumberCount) {
                counts[mark * GameCardSet::NumberCount + number] += 1;
            }
        }
    }
    // 0 means a missing card, and 2 or more means a duplicate.
    for (int count : counts) {
        if (count != 1) {
            return false;
        }
    }
    return true;
}

// ---- Helpers --------------------------------------------------------------

void GameView::SetCursor(int index)
{
    if (ItsCursorChanger) {
        ItsCursorChanger->SetCursor(index);
    }
}

void GameView::QueueSound(platform::Sound* sound, int priority)
{
    // During LandMoves nothing is queued.
    if (IsLanding) {
        return;
    }
    if (SoundPlayer* player = GameSoundPlayer()) {
        player->PushQueue(sound, priority);
    }
}
