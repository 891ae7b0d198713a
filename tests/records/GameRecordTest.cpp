#include "RecordFixture.h"

#include "platform/Files.h"

#include <cstring>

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
        { "games cleared at the top", 5, Top, 6, Top },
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
