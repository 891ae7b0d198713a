// Writes the fuzz targets' seed corpora into a folder (one subfolder per
// target) from what the program itself writes: committed game states of
// dealt and played deals, records and settings files as their saves leave
// them. The earlier version's files are written in that version's form.
//
//     corvinel_fuzz_seeds tests/fuzz/corpus
#include "FuzzHome.h"
#include "PilePoint.h"

#include "app/Appl.h"
#include "engine/GameView.h"
#include "games/GameViewCD.h"
#include "games/GameViewCL.h"
#include "games/GameViewEO.h"
#include "games/GameViewFC.h"
#include "games/GameViewGF.h"
#include "games/GameViewPY.h"
#include "games/GameViewYK.h"
#include "records/GameRecord.h"
#include "util/ApplPreferences.h"
#include "windows/MainWindow.h"

#include <QDir>
#include <QFile>

#include <random>

namespace {

QDir target;

void Put(const QString& folder, const QString& name, const QByteArray& bytes)
{
    target.mkpath(folder);
    QFile file(target.filePath(folder + QLatin1Char('/') + name));
    FuzzHome::Expect(
        file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size(),
        "a seed is written");
}

template <class Rules> class Player : public Rules {
public:
    using GameView::ItsCardStack;
    using GameView::ItsGamePhase;
    using GameView::SaveToString;
    using Rules::Rules;

    void Settle()
    {
        for (int i = 0; i < 5000; ++i) {
            this->GameStep(-100, -100);
            if (ItsGamePhase == GameView::PhaseWaiting || ItsGamePhase == GameView::PhaseCleared) {
                return;
            }
        }
        FuzzHome::Broken("the game settles");
    }
};

// Inputs as the game-state target reads them after a state: three bytes
// each, what to do (mostly plain clicks) and on which pile and card.
QByteArray Inputs(std::mt19937& rng, int count)
{
    static constexpr unsigned char Kinds[] = { 1, 1, 1, 1, 0, 2, 3, 4, 129 };
    QByteArray bytes;
    for (int i = 0; i < count; ++i) {
        bytes.append(static_cast<char>(Kinds[rng() % sizeof Kinds]));
        bytes.append(static_cast<char>(rng() % 256));
        bytes.append(static_cast<char>(rng() % 4));
    }
    return bytes;
}

QByteArray Bytes(const std::string& state)
{
    return QByteArray(state.data(), static_cast<qsizetype>(state.size()));
}

// Dealt positions of three deals, and each after a run of random clicks on
// the piles' cards (a seeded run, so the seeds stay the same); each followed
// by inputs to play on it.
template <class Rules> void StateSeeds(const char* folder)
{
    auto game = GameView::Create<Player<Rules>>(nullptr);
    game->OpenView(nullptr);
    game->SetAnimationSpeed(GameCardFloat::SpeedNone);
    std::mt19937 rng(7);
    for (int deal : { 1, 617, 32000 }) {
        game->GameReset(deal);
        game->Settle();
        Put(folder, QStringLiteral("deal-%1").arg(deal), Bytes(game->SaveToString()) + Inputs(rng, 40));
        for (int i = 0; i < 400; ++i) {
            const auto [x, y] = PointOn(*game->ItsCardStack[rng() % game->ItsCardStack.size()], rng() % 3);
            game->MouseClick(x, y, rng() % 4 == 0 ? GameView::ContextualClick : GameView::PlainClick);
            game->Settle();
        }
        Put(folder, QStringLiteral("played-%1").arg(deal), Bytes(game->SaveToString()) + Inputs(rng, 40));
    }
    game->CloseView();
}

void RecordSeeds()
{
    FuzzHome::Clear();
    const QString name = GameRecord::RecordFileName(0);
    {
        GameRecord records(0);
        records.SaveRecord();
    }
    Put(QStringLiteral("records"), QStringLiteral("new"), FuzzHome::Read(name));
    {
        GameRecord records(0);
        for (int deal : { 1, 2, 617, 11982, 32000 }) {
            records.GameStart(deal);
            if (deal % 2 == 0) {
                records.GameEnd(deal % 300 + 40);
            }
        }
        records.GameStart(5);
        records.SaveRecord();
    }
    Put(QStringLiteral("records"), QStringLiteral("played"), FuzzHome::Read(name));
    // Then deal 617 started and cleared in 16 x 20 moves.
    Put(QStringLiteral("records"), QStringLiteral("played-then-cleared"),
        FuzzHome::Read(name) + QByteArray("\x02\x69\x10", 3));
}

void SettingsSeeds()
{
    FuzzHome::Clear();
    ApplPreferences store(SettingsFileName(), SettingsCreator());
    store.Restore();
    store.DefaultData(QByteArray(Appl::SettingsDefault));
    store.DefaultData(QByteArray(MainWindow::SettingsDefault));
    store.SetSaveMode(1);
    store.Save();
    Put(QStringLiteral("settings"), QStringLiteral("first-run"), FuzzHome::Read(SettingsFileName()));
    store.SetPartData("5", Appl::SoundCodePosition);
    store.Save();
    Put(QStringLiteral("settings"), QStringLiteral("quieter"), FuzzHome::Read(SettingsFileName()));
}

void EarlierSeeds()
{
    QByteArray score(GameCardSet::LastDealNumber, '\0');
    score[0] = 3;
    score[616] = 32 + 87;
    score[11981] = static_cast<char>(32 + 140);
    score[31999] = 1;
    Put(QStringLiteral("earlier_score"), QStringLiteral("played"), score);
    Put(QStringLiteral("earlier_score"), QStringLiteral("short"), score.left(700));
    Put(QStringLiteral("earlier_prefs"), QStringLiteral("cr"), "FreeCell\r1\r0\r1\r120\r45\r");
    Put(QStringLiteral("earlier_prefs"), QStringLiteral("lf"), "FreeCell\n1\n0\n1\n98765\n4321\n");
    // The earlier version counted a clear of a deal dealt again without its start.
    Put(QStringLiteral("earlier_prefs"), QStringLiteral("more-cleared"), "FreeCell\r1\r0\r1\r45\r120\r");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: corvinel_fuzz_seeds <corpus folder>\n");
        return 2;
    }
    target = QDir(QString::fromLocal8Bit(argv[1]));
    FuzzHome::Initialize(&argc, &argv);
    StateSeeds<GameViewFC>("state_fc");
    StateSeeds<GameViewCL>("state_cl");
    StateSeeds<GameViewCD>("state_cd");
    StateSeeds<GameViewGF>("state_gf");
    StateSeeds<GameViewEO>("state_eo");
    StateSeeds<GameViewYK>("state_yk");
    StateSeeds<GameViewPY>("state_py");
    RecordSeeds();
    SettingsSeeds();
    EarlierSeeds();
    return 0;
}
