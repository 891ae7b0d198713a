#include "E2eTest.h"
#include "FreeCellWin.h"

#include <QFile>

namespace {

// A quit while the automatic moves of a won deal still fly: they land before
// the records are saved, and the deal is recorded as cleared in its moves.
class QuitInFlight : public E2eTest {
protected:
    // Fast flights, FreeCell deal 11.
    static constexpr const char* FastDeal11 = "10006600200*********0000011";
    static constexpr int Deal = 11;
    static constexpr int QuitAfterMs = 1000;
    // Two looks at the field this far apart before the quit tell whether
    // cards still move.
    static constexpr int LookApartMs = 150;

    // The records file's bytes as they lie on disk: "00", then the record
    // string of excess-3 packed decimal numbers.
    QByteArray RecordsFile() const
    {
        QFile file(program->PreferencesFolder() + QStringLiteral("/Corvinelの成績00"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The number packed at 1-based position `pos` of the record string,
    // `bytes` long; -1 when the file is too short.
    static int Unpacked(const QByteArray& file, int pos, int bytes)
    {
        const int at = 2 + pos - 1;
        if (file.size() < at + bytes) {
            return -1;
        }
        int value = 0;
        for (int i = 0; i < bytes; ++i) {
            const int b = static_cast<unsigned char>(file[at + i]);
            value = value * 100 + (b / 16 - 3) * 10 + (b % 16 - 3);
        }
        return value;
    }
    // Deal n's record at 2n + 3 .. 2n + 4, stored 5000 above its value;
    // the games cleared at 64011 .. 64014.
    static constexpr int RecordBias = 5000, ClearedPos = 64011;
    static int DealRecord(const QByteArray& file, int n) { return Unpacked(file, 2 * n + 3, 2) - RecordBias; }
    static int GamesCleared(const QByteArray& file) { return Unpacked(file, ClearedPos, 4); }
};

TEST_F(QuitInFlight, CtrlQWhileTheWinningAutomaticMovesFlyRecordsTheClear)
{
    program = std::make_unique<InstalledProgram>(X(), ScenarioName());
    program->WriteSettings(FastDeal11);
    ASSERT_TRUE(program->Start());
    auto engine = EngineGame::Make(0, Deal);
    ASSERT_TRUE(Shows(*engine, "dealt"));
    const auto moves = FreeCellWin(Deal);
    ASSERT_FALSE(moves.empty()) << "the solver finds no win of deal " << Deal;
    for (size_t i = 0; i + 1 < moves.size(); ++i) {
        const QString step = QStringLiteral("move%1").arg(i + 1, 3, 10, QLatin1Char('0'));
        ASSERT_TRUE(PlayMove(*engine, moves[i], step, i % 10 == 0)) << "move " << i + 1 << " is not shown";
    }
    EXPECT_EQ(DealRecord(RecordsFile(), Deal), -1) << "the deal started, not cleared";

    // The last move sets off the automatic moves that win the deal.
    for (const EngineGame::Click& click : engine->Play(moves.back())) {
        program->ClickField(click.at);
    }
    program->MouseAway();
    const int count = engine->MoveCount(); // the last move's and the automatic moves' counted
    Pause(QuitAfterMs - LookApartMs);
    const QImage earlier = program->GrabField();
    Pause(LookApartMs);
    const QImage atQuit = program->GrabField();
    program->Shot("at-the-quit", atQuit);
    program->ShotScreen("at-the-quit-screen");
    EXPECT_FALSE(Pixels::Same(earlier, atQuit)) << "cards were still flying at the quit";
    EXPECT_FALSE(Pixels::Same(atQuit, Expected(*engine))) << "the deal was not yet won on the field";
    EXPECT_EQ(DealRecord(RecordsFile(), Deal), -1) << "no clear recorded before the quit";

    ASSERT_TRUE(program->Quit());
    const QByteArray records = RecordsFile();
    EXPECT_EQ(DealRecord(records, Deal), count) << "deal " << Deal << " cleared in its " << count << " moves";
    EXPECT_EQ(GamesCleared(records), 1);
}

} // namespace
