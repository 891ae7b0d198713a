#include "RecordFixture.h"

#include "platform/Files.h"

#include <cstring>
#include <memory>

namespace {

QByteArray Hex(const char* hex)
{
    return QByteArray::fromHex(hex);
}

// Bytes of the records file from a 1-based record-string position on.
QByteArray At(const QByteArray& file, int pos, int len)
{
    return file.mid(2 + pos - 1, len);
}

TEST(PackedDecimal, PacksAndUnpacksExcessThreeDigits)
{
    struct Case {
        int value;
        int digits;
        const char* hex;
    };
    const Case cases[] = {
        { 5000, 4, "8333" }, { 5001, 4, "8334" }, { 4999, 4, "7ccc" }, { 1, 4, "3334" }, { 9999, 4, "cccc" },
        { 200, 4, "3533" }, { 12, 4, "3345" }, { 0, 8, "33333333" }, { 100000, 8, "33433333" },
        { -1, 8, "33333332" }, { 99999999, 8, "cccccccc" }, { 123456, 4, "6789" }, // only the low digits fit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(TestRecord::NumPack(c.value, c.digits).toHex(), QByteArray(c.hex));
        if (c.value != 123456) {
            EXPECT_EQ(TestRecord::NumUnpack(Hex(c.hex)), c.value);
        }
    }
    EXPECT_EQ(TestRecord::NumUnpack({}), 0);
    // Bytes that are no excess-3 digits read as computed, never fail.
    EXPECT_EQ(TestRecord::NumUnpack(Hex("00ff")), (0 - 33) * 100 + 132);
}

class GameRecordFile : public RecordFixture { };

TEST_F(GameRecordFile, FirstSaveWritesTheDefaultWithNoDealStarted)
{
    TestRecord record(6);
    EXPECT_EQ(record.RefGameNumber(), -1);
    EXPECT_EQ(record.Version(), 200);
    EXPECT_EQ(record.GetTotalCount() + record.GetClearCount() + record.GetNumberTryCount(), 0);
    EXPECT_EQ(record.MakeDefault().size(), GameRecord::RecordStringSize);
    EXPECT_EQ(record.MakeDefault().right(4).toHex(), "33433333");

    ASSERT_TRUE(record.SaveRecord());
    const QByteArray file = ReadBytes(RecordPath(6));
    ASSERT_EQ(file.size(), 64020);
    QByteArray expected = "00" + record.MakeDefault();
    expected.replace(expected.size() - 4, 4, Hex("33333332"));
    EXPECT_EQ(file, expected);
    EXPECT_EQ(file.left(4).toHex(), "30303339");
    EXPECT_EQ(DealBytes(file, 32000).toHex(), "8333");
    EXPECT_EQ(At(file, 64005, 2).toHex(), "3533");
}

TEST_F(GameRecordFile, StartAndClearChangeOnlyTheirBytes)
{
    {
        GameRecord record(0);
        record.GameStart(7);
        record.GameStart(7); // the same deal again is not counted
        ASSERT_TRUE(record.SaveRecord());
    }
    QByteArray file = ReadBytes(RecordPath());
    EXPECT_EQ(DealBytes(file, 7).toHex(), "7ccc");
    EXPECT_EQ(At(file, 64007, 4).toHex(), "33333334");
    EXPECT_EQ(At(file, 64011, 4).toHex(), "33333333");
    EXPECT_EQ(At(file, 64015, 4).toHex(), "3333333a");

    {
        GameRecord record(0);
        EXPECT_EQ(record.RefGameNumber(), 7);
        record.GameStart(7); // resumed at start-up: still one start
        record.GameEnd(85);
        ASSERT_TRUE(record.SaveRecord());
    }
    const QByteArray cleared = ReadBytes(RecordPath());
    EXPECT_EQ(DealBytes(cleared, 7).toHex(), "83b8");
    EXPECT_EQ(At(cleared, 64007, 4).toHex(), "33333334");
    EXPECT_EQ(At(cleared, 64011, 4).toHex(), "33333334");
    // Nothing else moved.
    file.replace(4 + 14, 2, Hex("83b8"));
    file.replace(2 + 64010, 4, Hex("33333334"));
    EXPECT_EQ(cleared, file);
}

// Digits that no save writes (a damaged file) read as the nearest value the
// records keep, so that what is shown is what the next save stores.
TEST_F(GameRecordFile, DamagedValuesReadWithinWhatTheRecordsKeep)
{
    struct Case {
        const char* field;
        int pos;
        const char* hex;
        int value;
    };
    const Case cases[] = {
        { "fewest moves beyond 4999", 3 + 2 * 9, "ffff", 4999 },
        { "failed starts beyond 4999", 3 + 2 * 9, "0000", -4999 },
        { "an in-range value of odd digits", 3 + 2 * 9, "7f33", 5200 - 5000 },
        { "total below 0", GameRecord::TotalCountPos, "33333332", 0 },
        { "total beyond 8 digits", GameRecord::TotalCountPos, "ffffffff", GameRecord::MaxCount },
        { "last deal below -1", GameRecord::GameNumberPos, "33333331", -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        QByteArray s = RecordString(0, {}, 10, 0, 5);
        s.replace(c.pos - 1, static_cast<qsizetype>(std::strlen(c.hex) / 2), Hex(c.hex));
        WriteBytes(RecordPath(), "00" + s);
        int shown = 0;
        {
            GameRecord record(0);
            shown = c.pos == GameRecord::TotalCountPos ? record.GetTotalCount()
                : c.pos == GameRecord::GameNumberPos   ? record.RefGameNumber()
                                                       : record.GetRecordValue(9);
            EXPECT_EQ(shown, c.value);
            ASSERT_TRUE(record.SaveRecord());
        }
        GameRecord reloaded(0);
        const int read = c.pos == GameRecord::TotalCountPos ? reloaded.GetTotalCount()
            : c.pos == GameRecord::GameNumberPos            ? reloaded.RefGameNumber()
                                                            : reloaded.GetRecordValue(9);
        EXPECT_EQ(read, shown) << "the next reading finds what was shown";
    }
}

TEST_F(GameRecordFile, StartsStopAtMinus4999)
{
    WriteRecords(0, { { 5, -4998 } });
    GameRecord record(0);
    EXPECT_EQ(record.GetNumberTryCount(), 1);
    record.GameStart(5);
    EXPECT_EQ(record.GetRecordValue(5), -4999);
    record.GameStart(6);
    record.GameStart(5);
    EXPECT_EQ(record.GetRecordValue(5), -4999);
    EXPECT_EQ(record.GetTotalCount(), 3);
    ASSERT_TRUE(record.SaveRecord());
    EXPECT_EQ(DealBytes(ReadBytes(RecordPath()), 5).toHex(), "3334");
}

TEST_F(GameRecordFile, ClearKeepsFewestMovesCappedAt4999)
{
    struct Step {
        int deal;
        int moves;
        int value;
        int numbersCleared;
    };
    const Step steps[] = {
        { 3, 6000, 4999, 1 },
        { 3, 120, 120, 1 },
        { 3, 300, 120, 1 },
        { 9, 4999, 4999, 2 },
        { 11, 0, 1, 3 }, // a clear in no counted move is still a clear
        { 11, 0, 1, 3 },
    };
    GameRecord record(0);
    int lastDeal = -1;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.moves);
        if (s.deal != lastDeal) {
            record.GameStart(s.deal);
            lastDeal = s.deal;
        } else {
            record.GameStart(1); // another deal in between, so the next start counts
            record.GameStart(s.deal);
        }
        record.GameEnd(s.moves);
        EXPECT_EQ(record.GetRecordValue(s.deal), s.value);
        EXPECT_EQ(record.GetNumberClearCount(), s.numbersCleared);
        int tried = 0;
        for (int n = 1; n <= GameCardSet::LastDealNumber; ++n) {
            tried += record.GetRecordValue(n) != 0 ? 1 : 0;
        }
        EXPECT_EQ(record.GetNumberTryCount(), tried) << "the deals counted are the deals kept";
    }
    ASSERT_TRUE(record.SaveRecord());
    const QByteArray file = ReadBytes(RecordPath());
    EXPECT_EQ(DealBytes(file, 3).toHex(), "8453");
    EXPECT_EQ(DealBytes(file, 9).toHex(), "cccc");
}

TEST_F(GameRecordFile, CountsFollowStartsAndClears)
{
    GameRecord record(2);
    record.GameEnd(10); // nothing started: nothing counts
    EXPECT_EQ(record.GetClearCount(), 0);

    record.GameStart(0);
    record.GameStart(0); // two random deals in a row count as one start
    record.GameEnd(40);
    EXPECT_EQ(record.GetTotalCount(), 1);
    EXPECT_EQ(record.GetClearCount(), 1);
    EXPECT_EQ(record.GetRecordValue(0), 40);
    EXPECT_EQ(record.GetNumberTryCount(), 0); // the random deal is no deal number
    EXPECT_EQ(record.GetNumberClearCount(), 0);

    // No such deal: nothing counts, and a clear after it credits no other deal.
    record.GameStart(32001);
    record.GameEnd(5);
    EXPECT_EQ(record.GetTotalCount(), 1);
    EXPECT_EQ(record.GetClearCount(), 1);
    EXPECT_EQ(record.GetRecordValue(0), 40);
    EXPECT_EQ(record.GetRecordStatus(32001), 0);

    record.GameStart(-1);
    record.GameEnd(5);
    EXPECT_EQ(record.GetClearCount(), 1);
}

TEST_F(GameRecordFile, CountsStopAtTheTopOfTheirField)
{
    constexpr int Top = GameRecord::MaxCount;
    struct Case {
        const char* what;
        int total, cleared; // before a start and a clear
        int totalAfter, clearedAfter;
    };
    const Case cases[] = {
        { "games started at the top", Top, 17, Top, 17 }, // clears stop with starts
        { "games cleared at the top", 5, Top, Top, Top }, // read with the starts raised to the clears
        { "both at the top", Top, Top, Top, Top },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteRecords(1, {}, c.total, c.cleared);
        {
            GameRecord record(1);
            record.GameStart(44);
            EXPECT_EQ(record.GetRecordValue(44), -1);
            record.GameEnd(61);
            EXPECT_EQ(record.GetRecordValue(44), 61);
            ASSERT_TRUE(record.SaveRecord());
        }
        GameRecord reloaded(1);
        EXPECT_EQ(reloaded.GetTotalCount(), c.totalAfter);
        EXPECT_EQ(reloaded.GetClearCount(), c.clearedAfter);
    }
}

// Plays a script on the records of game type 1: "start N" deals N (dealt
// again when it is the deal last started), "win M" clears the deal in play in
// M moves, "restart" saves and reads the records anew, as the next start-up
// does before it deals the deal last started again. Games cleared never
// stand above games started, after any step.
void Play(std::unique_ptr<GameRecord>& record, const char* script)
{
    for (const QByteArray& step : QByteArray(script).split(',')) {
        const QByteArray said = step.simplified();
        SCOPED_TRACE(said.constData());
        const QList<QByteArray> words = said.split(' ');
        if (words[0] == "start") {
            record->GameStart(words[1].toInt());
        } else if (words[0] == "win") {
            record->GameEnd(words[1].toInt());
        } else {
            ASSERT_EQ(words[0], "restart");
            ASSERT_TRUE(record->SaveRecord());
            const int type = record->RefGameType();
            record.reset();
            record = std::make_unique<GameRecord>(type);
        }
        ASSERT_LE(record->GetClearCount(), record->GetTotalCount()) << "more games cleared than started";
    }
}

TEST_F(GameRecordFile, AClearOfADealWhoseStartWasNotCountedCountsAsAStart)
{
    constexpr int Top = GameRecord::MaxCount;
    struct Case {
        const char* what;
        int total, cleared; // in the records file before the play
        const char* play;
        int totalAfter, clearedAfter;
        int deal5; // its record after the play
    };
    const Case cases[] = {
        { "won, restart, won again", 0, 0, "start 5, win 80, restart, start 5, win 60", 2, 2, 60 },
        { "won three times across restarts", 0, 0,
            "start 5, win 80, restart, start 5, win 90, restart, start 5, win 70", 3, 3, 70 },
        { "started, restart, won", 0, 0, "start 5, restart, start 5, win 80", 1, 1, 80 },
        { "started, two restarts, won", 0, 0, "start 5, restart, start 5, restart, start 5, win 80", 1, 1,
            80 },
        { "given up before, started again, restart, won", 0, 0,
            "start 5, start 6, start 5, restart, start 5, win 80", 3, 1, 80 },
        { "won, dealt again at once, won", 0, 0, "start 5, win 80, start 5, win 90", 2, 2, 80 },
        { "won twice with no deal between", 0, 0, "start 5, win 80, win 70", 2, 2, 70 },
        { "two unnumbered deals in a row, both won", 0, 0, "start 0, win 80, start 0, win 90", 2, 2, 0 },
        { "won, another deal, won again", 0, 0, "start 5, win 80, start 6, start 5, win 90", 3, 2, 80 },
        { "won, restart, another deal won", 0, 0, "start 5, win 80, restart, start 6, win 90", 2, 2, 80 },
        // A start after the deal's clear leaves no trace in the file: at the
        // next clear it is counted again rather than risk a clear without one.
        { "won, started again, restart, won", 0, 0,
            "start 5, win 80, start 6, start 5, restart, start 5, win 90", 4, 2, 80 },
        { "a win with nothing started", 0, 0, "win 80", 0, 0, 0 },
        { "a win after a number that is no deal", 0, 0, "start 5, win 80, start 32001, win 70", 1, 1, 80 },
        // Clears stop with starts at the top of their field.
        { "starts two below the top", Top - 2, Top - 2, "start 5, win 80, start 5, win 90", Top, Top - 1,
            80 },
        { "starts at the top", Top, 17, "start 5, win 80, restart, start 5, win 90", Top, 17, 80 },
        { "both at the top", Top, Top, "start 5, win 80, restart, start 5, win 90", Top, Top, 80 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteRecords(1, {}, c.total, c.cleared);
        auto record = std::make_unique<GameRecord>(1);
        Play(record, c.play);
        EXPECT_EQ(record->GetTotalCount(), c.totalAfter);
        EXPECT_EQ(record->GetClearCount(), c.clearedAfter);
        EXPECT_EQ(record->GetRecordValue(5), c.deal5);
        Play(record, "restart");
        EXPECT_EQ(record->GetTotalCount(), c.totalAfter) << "as read back";
        EXPECT_EQ(record->GetClearCount(), c.clearedAfter) << "as read back";
    }
}

// A file left in mid-deal: the deal last started is dealt again at the next
// start-up without a count, and its clear counts the start only where the
// counts cannot show it unused, as in a file of an earlier build.
TEST_F(GameRecordFile, ADealInPlayWonAfterTheStartUpKeepsClearsWithinStarts)
{
    struct Case {
        const char* what;
        int total, cleared; // in the records file before the start-up
        int totalAfter, clearedAfter;
    };
    const Case cases[] = {
        { "an earlier build's file with more cleared than started", 3, 4, 5, 5 },
        { "an earlier build's file with as many cleared as started", 4, 4, 5, 5 },
        { "this build's file, the start counted and unused", 5, 4, 5, 5 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteRecords(1, { { 5, -2 }, { 9, 40 } }, c.total, c.cleared, 5);
        auto record = std::make_unique<GameRecord>(1);
        Play(record, "start 5, win 80");
        EXPECT_EQ(record->GetTotalCount(), c.totalAfter);
        EXPECT_EQ(record->GetClearCount(), c.clearedAfter);
        ASSERT_TRUE(record->SaveRecord());
        const QByteArray file = ReadBytes(RecordPath(1));
        EXPECT_EQ(TestRecord::NumUnpack(At(file, GameRecord::TotalCountPos, 4)), c.totalAfter) << "on disk";
        EXPECT_EQ(TestRecord::NumUnpack(At(file, GameRecord::ClearCountPos, 4)), c.clearedAfter) << "on disk";
    }
}

// Earlier builds counted a clear of a deal dealt again without its start:
// their files read with the starts raised to the clears, saved as usual.
TEST_F(GameRecordFile, FileWithMoreClearsThanStartsReadsWithTheStartsRaised)
{
    constexpr int Top = GameRecord::MaxCount;
    struct Case {
        const char* what;
        const char* totalHex;
        const char* clearedHex;
        int total, cleared;
    };
    const Case cases[] = {
        { "3 started, 7 cleared", "33333336", "3333333a", 7, 7 },
        { "none started, 4 cleared", "33333333", "33333337", 4, 4 },
        { "cleared at the top", "33333338", "cccccccc", Top, Top },
        { "as many cleared as started", "33333339", "33333339", 6, 6 },
        // Damaged fields read as the nearest value kept, and then alike.
        { "started below 0", "33333332", "33333337", 4, 4 },
        { "cleared beyond 8 digits", "33333338", "ffffffff", Top, Top },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray file = "00" + RecordString(0, { { 5, 40 }, { 9, -2 } }, 0, 0, 5);
        file.replace(2 + GameRecord::TotalCountPos - 1, 4, Hex(c.totalHex));
        file.replace(2 + GameRecord::ClearCountPos - 1, 4, Hex(c.clearedHex));
        WriteBytes(RecordPath(), file);
        {
            GameRecord record(0);
            EXPECT_EQ(record.GetTotalCount(), c.total);
            EXPECT_EQ(record.GetClearCount(), c.cleared);
            EXPECT_EQ(GameRecord::RateText(record.GetClearCount(), record.GetTotalCount()), "100.00");
            ASSERT_TRUE(record.SaveRecord());
        }
        // Only the counts moved.
        file.replace(2 + GameRecord::TotalCountPos - 1, 8,
            TestRecord::NumPack(c.total, 8) + TestRecord::NumPack(c.cleared, 8));
        EXPECT_EQ(ReadBytes(RecordPath()), file);
    }
}

TEST_F(GameRecordFile, ShortFileTakesTheRestFromTheDefault)
{
    const QByteArray s = RecordString(0, { { 0, -2 }, { 48, 30 }, { 49, 1007 }, { 50, 9 } }, 5, 2, 48);
    struct Case {
        int length;
        int deal49;
        int numbersTried;
    };
    // 101 bytes: deal 49's first byte from the file (93 of 93 3A), its second from the default (33).
    const Case cases[] = { { 100, 0, 1 }, { 101, 1000, 2 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        WriteBytes(RecordPath(), "00" + s.left(c.length));
        TestRecord record(0);
        EXPECT_EQ(record.GetRecordValue(0), -2);
        EXPECT_EQ(record.GetRecordValue(48), 30);
        EXPECT_EQ(record.GetRecordValue(49), c.deal49);
        EXPECT_EQ(record.GetRecordValue(50), 0);
        EXPECT_EQ(record.GetTotalCount(), 0);
        EXPECT_EQ(record.GetNumberTryCount(), c.numbersTried);
        EXPECT_EQ(record.Version(), 200);
        EXPECT_EQ(record.RefGameNumber(), -1);

        // Saved whole: the stored bytes, then the default's, with no deal started.
        ASSERT_TRUE(record.SaveRecord());
        QByteArray expected = "00" + s.left(c.length) + record.MakeDefault().mid(c.length);
        expected.replace(expected.size() - 4, 4, Hex("33333332"));
        EXPECT_EQ(ReadBytes(RecordPath()), expected);
    }
}

TEST_F(GameRecordFile, LongFileKeepsItsTail)
{
    const QByteArray tail("xyz");
    WriteRecords(0, { { 1, 12 } }, 3, 1, 1);
    WriteBytes(RecordPath(), ReadBytes(RecordPath()) + tail);
    GameRecord record(0);
    EXPECT_EQ(record.GetRecordValue(1), 12);
    EXPECT_EQ(record.GetTotalCount(), 3);
    record.GameStart(2);
    ASSERT_TRUE(record.SaveRecord());
    const QByteArray file = ReadBytes(RecordPath());
    EXPECT_EQ(file.size(), 64020 + tail.size());
    EXPECT_EQ(file.right(3), tail);
    EXPECT_EQ(At(file, 64007, 4).toHex(), "33333337");
}

TEST_F(GameRecordFile, ReloadGivesTheSameRecords)
{
    {
        GameRecord record(4);
        const int deals[] = { 5, 32000, 0, 5, 17, 1 };
        for (int i = 0; i < 6; ++i) {
            record.GameStart(deals[i]);
            if (i % 2 == 1) {
                record.GameEnd(100 + i);
            }
        }
        ASSERT_TRUE(record.SaveRecord());
    }
    GameRecord reloaded(4);
    EXPECT_EQ(reloaded.GetRecordValue(5), 103);
    EXPECT_EQ(reloaded.GetRecordValue(32000), 101);
    EXPECT_EQ(reloaded.GetRecordValue(0), -1);
    EXPECT_EQ(reloaded.GetRecordValue(17), -1);
    EXPECT_EQ(reloaded.GetRecordValue(1), 105);
    EXPECT_EQ(reloaded.GetTotalCount(), 6);
    EXPECT_EQ(reloaded.GetClearCount(), 3);
    EXPECT_EQ(reloaded.GetNumberTryCount(), 4);
    EXPECT_EQ(reloaded.GetNumberClearCount(), 3);
    EXPECT_EQ(reloaded.RefGameNumber(), 1);
    // Unchanged records are not written again.
    const QByteArray before = ReadBytes(RecordPath(4));
    EXPECT_TRUE(reloaded.SaveRecord());
    EXPECT_EQ(ReadBytes(RecordPath(4)), before);
}

TEST_F(GameRecordFile, FailedSaveIsReportedAndCanBeRetried)
{
    GameRecord record(3);
    record.GameStart(12);
    platform::SetFileFaultForTest(
        [](platform::FileStep step, const QString&) { return step == platform::FileStep::Create; });
    const bool saved = record.SaveRecord();
    platform::SetFileFaultForTest({});
    EXPECT_FALSE(saved);
    EXPECT_FALSE(QFile::exists(RecordPath(3)));
    EXPECT_EQ(record.GetRecordValue(12), -1);

    ASSERT_TRUE(record.SaveRecord());
    EXPECT_EQ(GameRecord(3).GetRecordValue(12), -1);
}

TEST_F(GameRecordFile, GameTypeNamesAndFileNames)
{
    const char* names[] = { "フリーセル", "カルキュレーション", "クロンダイク", "ゴルフ", "エイトオフ",
        "ユーコン", "ピラミッド", "不明" };
    for (int type = 0; type <= 7; ++type) {
        EXPECT_EQ(GameRecord(type).GetGameTypeName(), QString::fromUtf8(names[type]));
    }
    EXPECT_EQ(GameRecord(-1).GetGameTypeName(), QStringLiteral("不明"));
    EXPECT_EQ(GameRecord::RecordFileName(0), QStringLiteral("Corvinelの成績00"));
    EXPECT_EQ(GameRecord::RecordFileName(12), QStringLiteral("Corvinelの成績12"));
}

} // namespace
