#include "RecordFixture.h"

namespace {

class GameRecordInport : public RecordFixture {
protected:
    void WritePoint(const std::map<int, int>& bytes, int length = GameCardSet::LastDealNumber)
    {
        QByteArray point(length, '\0');
        for (const auto& [deal, c] : bytes) {
            point[deal - 1] = static_cast<char>(c);
        }
        WriteBytes(PrefPath("corvinel.point"), point);
    }
    void WritePref(const QByteArray& text) { WriteBytes(PrefPath("corvinel.pref"), text); }
};

TEST_F(GameRecordInport, TransferStartsFromTheDealInPlay)
{
    WriteRecords(0, { { 1234, -1 }, { 5, 77 }, { 6, -9 }, { 0, 3 } }, 50, 20, 1234);
    WritePoint({ { 1234, 40 }, { 7, 3 } });
    WritePref("a\rb\rc\rd\r12\r4\r");

    TestRecord record(0);
    ASSERT_TRUE(record.RefMergeAvail());
    ASSERT_TRUE(record.InportRecord());
    EXPECT_EQ(record.GetRecordValue(1234), 8); // an earlier clear in 8 moves outweighs the failed start
    EXPECT_EQ(record.GetRecordValue(7), -3);
    EXPECT_EQ(record.GetRecordValue(5), 0);
    EXPECT_EQ(record.GetRecordValue(6), 0);
    EXPECT_EQ(record.GetRecordValue(0), 0);
    EXPECT_EQ(record.GetTotalCount(), 1 + 12);
    EXPECT_EQ(record.GetClearCount(), 4);
    EXPECT_EQ(record.GetNumberTryCount(), 2);
    EXPECT_EQ(record.GetNumberClearCount(), 1);
    EXPECT_EQ(record.Version(), 0);
    EXPECT_FALSE(record.RefMergeAvail());
    EXPECT_TRUE(record.RefInportAvail()); // a transfer may be repeated

    // The rebuilt string reaches the file at the next save and reads back alike.
    ASSERT_TRUE(record.SaveRecord());
    const QByteArray file = ReadBytes(RecordPath());
    EXPECT_EQ(file.size(), 64020);
    EXPECT_EQ(file.mid(2 + 64004, 2).toHex(), "3333");
    TestRecord reloaded(0);
    EXPECT_EQ(reloaded.GetRecordValue(1234), 8);
    EXPECT_EQ(reloaded.GetTotalCount(), 13);
    EXPECT_EQ(reloaded.RefGameNumber(), 1234);
    EXPECT_TRUE(reloaded.RefInportAvail());
    EXPECT_FALSE(reloaded.RefMergeAvail());
}

TEST_F(GameRecordInport, MergeCombinesEachDeal)
{
    struct Case {
        int current;
        int earlier;
        int merged;
    };
    const Case cases[] = {
        { -3, 5, -8 }, // failed starts add up
        { -4990, 20, -4999 }, // but stop at -4999
        { -2, 150, 118 }, // a clear outweighs failed starts
        { 95, 150, 95 }, // the fewer moves stay
        { 130, 150, 118 },
        { 95, 7, 95 },
        { 0, 32, 0 }, // cleared in 0 moves reads as never played
        { 0, 3, -3 },
        { 0, 200, 168 },
        { 12, 0, 12 },
    };
    std::map<int, int> values;
    std::map<int, int> point;
    int deal = 1;
    for (const Case& c : cases) {
        values[deal] = c.current;
        point[deal] = c.earlier;
        ++deal;
    }
    values[0] = -4;
    values[31999] = 9; // past the end of a short earlier file
    WriteRecords(0, values, 10, 3, 1);
    WritePoint(point, 20);
    WritePref("1\n2\n3\n4\n100\n");

    TestRecord record(0);
    ASSERT_TRUE(record.MergeRecord());
    deal = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " and earlier byte " << c.earlier);
        EXPECT_EQ(record.GetRecordValue(deal++), c.merged);
    }
    EXPECT_EQ(record.GetRecordValue(0), 0);
    EXPECT_EQ(record.GetRecordValue(31999), 9);
    EXPECT_EQ(record.GetNumberTryCount(), 10);
    EXPECT_EQ(record.GetNumberClearCount(), 7);
    EXPECT_EQ(record.GetTotalCount(), 110);
    EXPECT_EQ(record.GetClearCount(), 3); // a missing line 6 adds 0
    EXPECT_FALSE(record.RefMergeAvail());
}

TEST_F(GameRecordInport, EarlierCountsByLineEnding)
{
    struct Case {
        const char* name;
        QByteArray pref;
        int total;
        int cleared;
    };
    const Case cases[] = {
        { "CR", "x\ry\rz\rw\r7\r5\r", 7, 5 },
        { "LF", "x\ny\nz\nw\n7\n5", 7, 5 },
        { "CR LF", "x\r\ny\r\nz\r\nw\r\n7\r\n5\r\n", 7, 5 },
        { "empty lines count", "\r\r\r\r7\r5\r", 7, 5 },
        { "text that is no number", "x\ry\rz\rw\rabc\r 5 games\r", 0, 5 },
        { "four lines", "1\r2\r3\r4\r", 0, 0 },
        { "huge", "1\r2\r3\r4\r999999999999\r1\r", GameRecord::MaxCount, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(RecordPath());
        WritePoint({}, 1);
        WritePref(c.pref);
        GameRecord record(0);
        ASSERT_TRUE(record.MergeRecord());
        EXPECT_EQ(record.GetTotalCount(), c.total);
        EXPECT_EQ(record.GetClearCount(), c.cleared);
    }
}

TEST_F(GameRecordInport, UnreadableEarlierFileChangesNothing)
{
    WriteRecords(0, { { 3, -2 }, { 4, 50 } }, 9, 4, 3);
    ASSERT_TRUE(QDir().mkpath(PrefPath("corvinel.point"))); // present, but no file to read
    WritePref("1\r2\r3\r4\r100\r50\r");

    TestRecord record(0);
    EXPECT_TRUE(record.RefMergeAvail());
    EXPECT_FALSE(record.InportRecord());
    EXPECT_FALSE(record.MergeRecord());
    EXPECT_EQ(record.GetRecordValue(3), -2);
    EXPECT_EQ(record.GetRecordValue(4), 50);
    EXPECT_EQ(record.GetTotalCount(), 9);
    EXPECT_EQ(record.GetNumberTryCount(), 2);
    EXPECT_EQ(record.Version(), 200);
    EXPECT_TRUE(record.RefMergeAvail());
    const QByteArray before = ReadBytes(RecordPath());
    ASSERT_TRUE(record.SaveRecord());
    EXPECT_EQ(ReadBytes(RecordPath()), before);

    QDir(PrefPath("corvinel.point")).removeRecursively();
    TestRecord withoutFile(0);
    EXPECT_FALSE(withoutFile.RefInportAvail());
    EXPECT_FALSE(withoutFile.InportRecord());
    EXPECT_EQ(withoutFile.GetTotalCount(), 9);
}

TEST_F(GameRecordInport, OnlyFreeCellTakesOver)
{
    WritePoint({ { 1, 40 } });
    WritePref("1\r2\r3\r4\r5\r6\r");
    for (int type = 1; type <= 6; ++type) {
        SCOPED_TRACE(type);
        TestRecord record(type);
        EXPECT_FALSE(record.RefInportAvail());
        EXPECT_FALSE(record.RefMergeAvail());
        EXPECT_FALSE(record.InportRecord());
        EXPECT_FALSE(record.MergeRecord());
        EXPECT_EQ(record.GetRecordValue(1), 0);
        EXPECT_EQ(record.GetTotalCount(), 0);
        EXPECT_EQ(record.Version(), 200);
    }
}

} // namespace
