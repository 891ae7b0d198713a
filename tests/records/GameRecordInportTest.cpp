/*
 * Tests taking over an earlier version's files into type-0 records: corvinel.point, one byte per
 * deal, and corvinel.pref, whose fifth and sixth lines count games started and cleared.
 * InportRecord transfers, replacing the deals, while MergeRecord combines them with the current
 * ones. The cases pin down how deal bytes combine, how the counts are parsed and capped at
 * MaxCount, that games cleared never pass games started, which file kinds are refused, and that a
 * failed or refused take-over changes nothing. Only type 0 takes over; the deal in play keeps its
 * start.
 */
#include "RecordFixture.h"

#include "platform/Files.h"

#include <memory>
#include <random>

#include <sys/stat.h>

namespace {

class GameRecordInport : public RecordFixture {
protected:
    // Deal n goes at byte n−1 and other bytes stay zero; a shorter length writes a file that ends
    // before the last deal.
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
    // The current records: 1234 in play, 50 started, 20 cleared; a transfer drops all of that but
    // the start in play.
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
    // The total is the kept start plus the earlier 12; clears come from the earlier file alone.
    // Deals 1234 and 7 were played, only 1234 cleared.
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
    // Reloading gives the same values and deal in play, with transfer still offered and merge not.
    TestRecord reloaded(0);
    EXPECT_EQ(reloaded.GetRecordValue(1234), 8);
    EXPECT_EQ(reloaded.GetTotalCount(), 13);
    EXPECT_EQ(reloaded.RefGameNumber(), 1234);
    EXPECT_TRUE(reloaded.RefInportAvail());
    EXPECT_FALSE(reloaded.RefMergeAvail());
}

// A transfer keeps the deal in play started, once, even when it was won
// before: its next clear uses that start, and a clear after that counts one.
TEST_F(GameRecordInport, TransferKeepsTheStartOfTheDealInPlayForItsClear)
{
    WritePoint({ { 1, 40 } });
    WritePref("a\rb\rc\rd\r12\r4\r");
    TestRecord record(0);
    // Deal 7 cleared in 50 moves, then started again as the deal in play before the transfer.
    record.GameStart(7);
    record.GameEnd(50);
    ASSERT_TRUE(record.InportRecord());
    // The transfer keeps that start, -1, and counts it once in the total.
    EXPECT_EQ(record.GetRecordValue(7), -1);
    EXPECT_EQ(record.GetTotalCount(), 1 + 12);
    record.GameStart(7); // dealt again: the start kept
    // This clear uses the kept start, so only clears rise.
    record.GameEnd(60);
    EXPECT_EQ(record.GetTotalCount(), 1 + 12);
    EXPECT_EQ(record.GetClearCount(), 1 + 4);
    record.GameStart(7);
    // A normal start and clear: both counts rise, and 55 moves beat the 60 kept.
    record.GameEnd(55);
    EXPECT_EQ(record.GetTotalCount(), 2 + 12);
    EXPECT_EQ(record.GetClearCount(), 2 + 4);
    EXPECT_EQ(record.GetRecordValue(7), 55);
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
        { 0, 32, 1 }, // a clear counts at least one move: 0 would read as never played
        { 40, 32, 1 },
        { -1, 32, 1 },
        { 0, 3, -3 },
        { 0, 200, 168 },
        { 12, 0, 12 },
    };
    // The case deals take numbers 1 to 12 in order.
    std::map<int, int> values;
    std::map<int, int> point;
    int deal = 1;
    for (const Case& c : cases) {
        values[deal] = c.current;
        point[deal] = c.earlier;
        ++deal;
    }
    // Deal 0's value does not survive the merge, and 31999, past the earlier file's 20 bytes,
    // keeps its own.
    values[0] = -4;
    values[31999] = 9; // past the end of a short earlier file
    WriteRecords(0, values, 10, 3, 1);
    WritePoint(point, 20);
    // LF endings and five lines: 100 more started, no clears added.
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
    // The 12 case deals plus 31999; deal 0 does not count.
    EXPECT_EQ(record.GetNumberTryCount(), 13) << "every deal played before or in the earlier version";
    // Nine case deals end positive, plus 31999.
    EXPECT_EQ(record.GetNumberClearCount(), 10);
    EXPECT_EQ(record.GetTotalCount(), 110);
    EXPECT_EQ(record.GetClearCount(), 3); // a missing line 6 adds 0
    EXPECT_FALSE(record.RefMergeAvail());
}

TEST_F(GameRecordInport, EarlierCountsByLineEndingAndDamagedCountsRefuseTheTakeOver)
{
    // A refused count fails the whole take-over: nothing changes, version stays 200 and merge
    // stays offered.
    constexpr int Refused = -1;
    struct Case {
        const char* name;
        QByteArray pref;
        int total; // added to the games started, or Refused
        int cleared; // added to the games cleared
    };
    const Case cases[] = {
        { "CR", "x\ry\rz\rw\r7\r5\r", 7, 5 },
        { "LF", "x\ny\nz\nw\n7\n5", 7, 5 },
        { "CR LF", "x\r\ny\r\nz\r\nw\r\n7\r\n5\r\n", 7, 5 },
        { "empty lines count", "\r\r\r\r7\r5\r", 7, 5 },
        { "blanks around a number", "\r\r\r\r 7\r5 \r", 7, 5 },
        { "four lines", "1\r2\r3\r4\r", 0, 0 },
        { "largest count", "1\r2\r3\r4\r99999999\r1\r", GameRecord::MaxCount, 1 },
        { "negative", "1\r2\r3\r4\r-100\r1\r", Refused, 0 },
        { "beyond 8 digits", "1\r2\r3\r4\r5\r99999999999\r", Refused, 0 },
        { "text that is no number", "x\ry\rz\rw\rabc\r5\r", Refused, 0 },
        { "number with text", "x\ry\rz\rw\r5\r 5 games\r", Refused, 0 },
        { "empty count line", "x\ry\rz\rw\r\r5\r", Refused, 0 },
        { "as many cleared as started", "1\r2\r3\r4\r3\r3\r", 3, 3 },
        // The earlier version counted a clear of a deal dealt again without
        // its start: its starts are raised to its clears.
        { "more cleared than started", "1\r2\r3\r4\r3\r50\r", 50, 50 },
        { "cleared with none started", "1\r2\r3\r4\r0\r7\r", 7, 7 },
        { "largest count cleared", "1\r2\r3\r4\r5\r99999999\r", GameRecord::MaxCount, GameRecord::MaxCount },
        { "cleared beyond 8 digits", "1\r2\r3\r4\r5\r100000000\r", Refused, 0 },
        { "negative cleared", "1\r2\r3\r4\r5\r-3\r", Refused, 0 },
        { "cleared with a sign", "1\r2\r3\r4\r5\r+9\r", Refused, 0 },
        { "cleared with a fraction", "1\r2\r3\r4\r5\r7.5\r", Refused, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // As a merge the counts start from 10 started and 3 cleared; as a transfer from 1 started,
        // the start of deal 2 in play, and none cleared.
        for (const bool transfer : { false, true }) {
            SCOPED_TRACE(transfer ? "transfer" : "merge");
            WriteRecords(0, { { 2, -1 } }, 10, 3, 2);
            WritePoint({ { 1, 40 } });
            WritePref(c.pref);
            TestRecord record(0);
            const int total = transfer ? 1 : 10;
            const int cleared = transfer ? 0 : 3;
            EXPECT_EQ(transfer ? record.InportRecord() : record.MergeRecord(), c.total != Refused);
            if (c.total == Refused) {
                EXPECT_EQ(record.GetRecordValue(1), 0) << "never taken over in part";
                EXPECT_EQ(record.GetTotalCount(), 10);
                EXPECT_EQ(record.GetClearCount(), 3);
                EXPECT_EQ(record.Version(), 200);
                EXPECT_TRUE(record.RefMergeAvail());
            } else {
                EXPECT_EQ(record.GetRecordValue(1), 8);
                // Sums stop at MaxCount, as does an 8-digit count.
                EXPECT_EQ(record.GetTotalCount(), std::min(total + c.total, GameRecord::MaxCount));
                EXPECT_EQ(record.GetClearCount(), std::min(cleared + c.cleared, GameRecord::MaxCount));
            }
            EXPECT_LE(record.GetClearCount(), record.GetTotalCount()) << "more games cleared than started";
        }
    }
}

TEST_F(GameRecordInport, MergeAtTheTopKeepsClearsWithinStarts)
{
    constexpr int Top = GameRecord::MaxCount;
    struct Case {
        int total, cleared; // the records before the merge
        const char* pref;
        int totalAfter, clearedAfter;
    };
    // Top−4+2 started against Top−4+9 cleared: clears stop at Top and starts are raised to them;
    // in the last case, started 20+0 likewise rises to the capped clears.
    const Case cases[] = {
        { Top - 1, Top - 10, "1\r2\r3\r4\r0\r5\r", Top, Top - 5 },
        { Top, Top - 1, "1\r2\r3\r4\r3\r4\r", Top, Top },
        { Top - 4, Top - 4, "1\r2\r3\r4\r2\r9\r", Top, Top },
        { 20, 20, "1\r2\r3\r4\r0\r99999999\r", Top, Top },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.total << " started, " << c.cleared << " cleared");
        WriteRecords(0, { { 2, -1 } }, c.total, c.cleared, 2);
        WritePoint({ { 1, 40 } });
        WritePref(c.pref);
        TestRecord record(0);
        ASSERT_TRUE(record.MergeRecord());
        EXPECT_EQ(record.GetTotalCount(), c.totalAfter);
        EXPECT_EQ(record.GetClearCount(), c.clearedAfter);
    }
}

// Whatever the player does, in whatever order, games cleared never stand
// above games started: a seeded walk over starts (of a few deals, so that
// deals come again), clears, restarts and take-overs of earlier files that
// count more clears than starts, large enough to reach the top of the counts.
TEST_F(GameRecordInport, NoSequenceClearsMoreGamesThanItStarts)
{
    // The first and third count more clears than starts; the third is large enough to reach the
    // top.
    const QByteArray prefs[] = { "1\r2\r3\r4\r5\r9\r", "1\r2\r3\r4\r12\r4\r", "1\r2\r3\r4\r0\r40000000\r" };
    WritePoint({ { 1, 40 }, { 2, 3 } });
    // A fixed seed makes the walk repeat exactly.
    std::mt19937 random(20240611);
    auto record = std::make_unique<TestRecord>(0);
    bool reachedTop = false;
    for (int step = 0; step < 400; ++step) {
        // 0–3 start a deal, 4–7 end one, 8 saves and reloads, 9 takes over: a transfer when the
        // deal drawn is 3, a merge otherwise.
        const int what = static_cast<int>(random() % 10);
        const int deal = static_cast<int>(random() % 4);
        SCOPED_TRACE(testing::Message() << "step " << step << ": " << what << " " << deal);
        const int cleared = record->GetClearCount();
        const bool dealInPlay = record->RefGameNumber() >= 0;
        if (what < 4) {
            record->GameStart(deal);
        } else if (what < 8) {
            record->GameEnd(10 + deal);
            // Counted only when a deal was in play and starts are not yet at MaxCount.
            if (dealInPlay && record->GetTotalCount() < GameRecord::MaxCount) {
                EXPECT_EQ(record->GetClearCount(), cleared + 1) << "a clear is counted";
            }
        } else if (what < 9) {
            ASSERT_TRUE(record->SaveRecord());
            record.reset();
            record = std::make_unique<TestRecord>(0);
        } else {
            WritePref(prefs[deal % 3]);
            ASSERT_TRUE(deal == 3 ? record->InportRecord() : record->MergeRecord());
        }
        ASSERT_LE(record->GetClearCount(), record->GetTotalCount()) << "more games cleared than started";
        reachedTop = reachedTop || record->GetClearCount() == GameRecord::MaxCount;
    }
    EXPECT_TRUE(reachedTop) << "the walk never reached the top of the counts";
}

TEST_F(GameRecordInport, EarlierFilesAreReadOnlyAsPlainFilesOfTheirSize)
{
    enum Kind { Fifo, Folder, Huge };
    struct Case {
        const char* what;
        const char* name;
        Kind kind;
        bool offered;
        bool taken; // the deals taken over
    };
    // A fifo or folder as the score file means nothing offered or taken; a fifo as the settings
    // file counts as missing, so the deals are still taken; a settings file far beyond its size
    // refuses the merge.
    const Case cases[] = {
        { "score file is a fifo", "corvinel.point", Fifo, false, false },
        { "score file is a folder", "corvinel.point", Folder, false, false },
        { "settings file is a fifo", "corvinel.pref", Fifo, true, true }, // as if missing
        { "settings file far beyond its size", "corvinel.pref", Huge, true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both files and any folder left by an earlier case are removed so each case starts alike.
        QFile::remove(PrefPath("corvinel.pref"));
        QFile::remove(PrefPath("corvinel.point"));
        QDir(PrefPath("corvinel.point")).removeRecursively();
        WriteRecords(0, { { 2, -1 } }, 10, 3, 2);
        WritePoint({ { 1, 40 } });
        const QString path = PrefPath(c.name);
        QFile::remove(path);
        if (c.kind == Fifo) {
            ASSERT_EQ(mkfifo(path.toLocal8Bit().constData(), 0600), 0);
        } else if (c.kind == Folder) {
            ASSERT_TRUE(QDir().mkpath(path));
        } else {
            // Lines and lines, sparse on disk: far more than any settings file holds.
            WriteBytes(path, QByteArray(1 << 20, '\r'));
            QFile huge(path);
            // Grows the file to 100 MiB while its written bytes stay 1 MiB.
            ASSERT_TRUE(huge.resize(qint64(100) << 20));
        }
        TestRecord record(0);
        EXPECT_EQ(record.RefInportAvail(), c.offered);
        EXPECT_EQ(record.MergeRecord(), c.taken);
        EXPECT_EQ(record.GetRecordValue(1), c.taken ? 8 : 0);
        EXPECT_EQ(record.GetTotalCount(), 10);
    }
}

TEST_F(GameRecordInport, UnreadableEarlierFileChangesNothing)
{
    WriteRecords(0, { { 3, -2 }, { 4, 50 } }, 9, 4, 3);
    WritePoint({ { 3, 40 } });
    WritePref("1\r2\r3\r4\r100\r50\r");
    // Present, but not to be read (as without permission).
    platform::SetFileFaultForTest([](platform::FileStep step, const QString& path) {
        return step == platform::FileStep::Open && path.endsWith("corvinel.point");
    });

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

    // With the hook cleared and the score file gone, no transfer is offered.
    platform::SetFileFaultForTest({});
    QFile::remove(PrefPath("corvinel.point"));
    TestRecord withoutFile(0);
    EXPECT_FALSE(withoutFile.RefInportAvail());
    EXPECT_FALSE(withoutFile.InportRecord());
    EXPECT_EQ(withoutFile.GetTotalCount(), 9);
}

TEST_F(GameRecordInport, OnlyFreeCellTakesOver)
{
    WritePoint({ { 1, 40 } });
    WritePref("1\r2\r3\r4\r5\r6\r");
    // Types 1 to 6 neither offer nor take over; their counts stay 0 and version 200.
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
