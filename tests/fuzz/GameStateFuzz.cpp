// Game-state strings of one game type (chosen when built) through the real
// loader: a string that is refused changes nothing; one that loads saves as
// the bytes it was read from. The bytes after a loaded state are then played
// on it as clicks and undo steps, and however odd the position, the game
// keeps every card once and settles.
#include "FuzzHome.h"
#include "PilePoint.h"

#include "engine/GameView.h"
#include CORVINEL_FUZZ_RULES_HEADER

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace {

template <class Rules> class Probe : public Rules {
public:
    using GameView::GameCommit;
    using GameView::ItsCardFloat;
    using GameView::ItsCardStack;
    using GameView::ItsGameHistory;
    using GameView::ItsGamePhase;
    using GameView::LoadFromString;
    using GameView::SaveToString;
    using Rules::Rules;
};
using Game = Probe<CORVINEL_FUZZ_RULES>;

constexpr int ActionCap = 5000;
constexpr int InputCap = 64;
constexpr int BytesPerInput = 3;

bool EveryCardOnce(const Game& game)
{
    std::array<int, GameCardSet::CardCount> seen {};
    auto count = [&](const GameCardGroup& group) {
        for (int i = 1; i <= group.RefCardCount(); ++i) {
            const GameCard* card = group.GetCard(i);
            ++seen[static_cast<size_t>(card->RefMark() * GameCardSet::NumberCount + card->RefNumber())];
        }
    };
    for (const auto& pile : game.ItsCardStack) {
        if (pile) {
            count(*pile);
        }
    }
    if (game.ItsCardFloat) {
        count(*game.ItsCardFloat);
    }
    for (int n : seen) {
        if (n != 1) {
            return false;
        }
    }
    return true;
}

// While a deal is dealt, its cards are still in the deck: checkCards false.
void Settle(Game& game, int x, int y, bool checkCards = true)
{
    for (int i = 0; i < ActionCap; ++i) {
        game.GameStep(x, y);
        FuzzHome::Expect(
            !checkCards || EveryCardOnce(game), "every card lies once on the piles or in the air");
        if (game.ItsGamePhase == GameView::PhaseWaiting || game.ItsGamePhase == GameView::PhaseCleared) {
            return;
        }
    }
    FuzzHome::Broken("the game settles");
}

void PlayInput(Game& game, uint8_t what, uint8_t pileByte, uint8_t depthByte)
{
    const auto& piles = game.ItsCardStack;
    const GameCardStack* pile = piles[pileByte % piles.size()].get();
    const auto [x, y] = pile ? PointOn(*pile, depthByte) : std::pair<int, int> { pileByte * 3, depthByte };
    switch (what % 6) {
    case 0:
        game.MouseClick(x, y, GameView::ContextualClick);
        break;
    case 1:
        game.MouseClick(x, y, GameView::PlainClick);
        break;
    case 2:
        game.MouseClick(x, y, GameView::PlainClick);
        game.MouseClick(x, y, GameView::DoubleClick);
        break;
    case 3:
        game.UndoCommand(GameView::UndoOne);
        break;
    case 4:
        game.UndoCommand(GameView::RedoOne);
        break;
    default:
        game.UndoCommand(what % 2 ? GameView::UndoToStart : GameView::RedoToEnd);
        break;
    }
    // The high bits let the next input arrive while cards fly.
    if (what >= 128) {
        game.GameStep(x, y);
        FuzzHome::Expect(EveryCardOnce(game), "every card lies once on the piles or in the air");
    } else {
        Settle(game, x, y);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzHome::Initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::unique_ptr<Game> game = GameView::Create<Game>(nullptr);
    game->OpenView(nullptr);
    game->SetAnimationSpeed(GameCardFloat::SpeedFast);
    game->GameReset(1);
    Settle(*game, -100, -100, false);
    const std::string dealt = game->SaveToString();

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (!game->LoadFromString(input)) {
        FuzzHome::Expect(game->SaveToString() == dealt, "a refused state changes nothing");
        return 0;
    }
    const std::string loaded = game->SaveToString();
    FuzzHome::Expect(
        input.substr(0, loaded.size()) == loaded, "a loaded state saves as the bytes it was read");
    FuzzHome::Expect(EveryCardOnce(*game), "a loaded state holds every card once");

    game->GameCommit(false);
    int inputs = 0;
    for (size_t i = loaded.size(); i + BytesPerInput <= size && inputs < InputCap;
         i += BytesPerInput, ++inputs) {
        PlayInput(*game, data[i], data[i + 1], data[i + 2]);
    }
    Settle(*game, -100, -100);
    // What the history holds now is what the field shows, and reads back.
    const QByteArray entry = game->ItsGameHistory->GetCurrentData().toLatin1();
    const std::string current(entry.constData(), static_cast<size_t>(entry.size()));
    FuzzHome::Expect(current == game->SaveToString(), "the history's current state is the one shown");
    std::unique_ptr<Game> fresh = GameView::Create<Game>(nullptr);
    FuzzHome::Expect(fresh->LoadFromString(current), "a committed state loads");
    FuzzHome::Expect(fresh->SaveToString() == current, "a committed state saves as it was read");
    game->CloseView();
    return 0;
}
