/*
 * Tests the game-record report exported as text, the way the export replaces or creates its file,
 * and the page drawn for printing. Each test writes records through the fixture, then exports,
 * draws or prints them and compares the text, file system state or pixels with the expected
 * result. The clock is fixed for the whole fixture, so every report heading carries the same
 * stamp. Export cases cover replaced files, umask and mode handling, symbolic links, leftover
 * hidden temporary files and failures that must keep the old contents.
 */
#include "RecordFixture.h"

#include "platform/DateTime.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "util/PagePrinter.h"

#include <QPrinter>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Fixture that fixes the clock for every test and offers helpers to build the expected stamp and
// to export and read back a report.
class GameRecordLog : public RecordFixture {
protected:
    void SetUp() override
    {
        RecordFixture::SetUp();
        // Every call to the platform clock returns this moment, so the stamp in each report
        // matches Stamp().
        platform::SetDateTimeForTest([] { return QDateTime(QDate(2026, 12, 14), QTime(9, 5)); });
    }
    void TearDown() override
    {
        // Clearing the hook gives later tests the real clock again, before the base fixture tears
        // down.
        platform::SetDateTimeForTest({});
        RecordFixture::TearDown();
    }

    static QString Stamp()
    {
        // Formatting through the platform's short date and time texts keeps the expectation in
        // step with however the report formats the same moment.
        const QDateTime when(QDate(2026, 12, 14), QTime(9, 5));
        return platform::ShortDateText(when) + " " + platform::ShortTimeText(when);
    }

    // Exports the records of one game type to BattleLog.txt in Home and returns the file read back
    // as UTF-8; a failed export is reported but the text is still returned.
    QString Report(int type)
    {
        const QString path = Home.path() + "/BattleLog.txt";
        EXPECT_TRUE(TestRecord(type).ExportLog(path));
        return QString::fromUtf8(ReadBytes(path));
    }
};

TEST_F(GameRecordLog, ReportListsClearedAndGivenUpDeals)
{
    // Positive values are fewest moves of cleared deals and negative ones count give-ups. Of the 7
    // numbered deals, 5 are cleared, giving 5/7 = 71.43%, 5/20 = 25.00% and 5/32000 = 0.0156%,
    // shown as 0.02%; deal 0 is listed in neither section.
    WriteRecords(0,
        { { 3, 10 }, { 7, 85 }, { 9, 11 }, { 11, 12 }, { 13, 13 }, { 120, -3 }, { 32000, -4999 }, { 0, 5 } },
        20, 5, 13);
    const QString expected = "Corvinelの成績（フリーセル）　" + Stamp()
        + "\n"
          "\n"
          "総クリア率　　25.00% (5/20)\n"
          "番号クリア率　71.43% (5/7)\n"
          "番号制覇率　　0.02% (5/32000)\n"
          "\n"
          "クリアしたゲーム\n"
          "　#00003（0010手）　#00007（0085手）　#00009（0011手）　#00011（0012手）\n"
          "　#00013（0013手）\n"
          "\n"
          "断念したゲーム\n"
          "　#00120（0003回）　#32000（4999回）\n";
    EXPECT_EQ(Report(0), expected);
}

TEST_F(GameRecordLog, ReportOfNothingPlayedShowsZeroRates)
{
    // Nothing written for type 7: every rate with a zero count reads 0.00%, and both sections are
    // empty headings.
    const QString expected = "Corvinelの成績（不明）　" + Stamp()
        + "\n"
          "\n"
          "総クリア率　　0.00% (0/0)\n"
          "番号クリア率　0.00% (0/0)\n"
          "番号制覇率　　0.00% (0/32000)\n"
          "\n"
          "クリアしたゲーム\n"
          "\n"
          "断念したゲーム\n";
    EXPECT_EQ(Report(7), expected);
}

TEST_F(GameRecordLog, RatesToTheNearestHundredth)
{
    struct Case {
        const char* what;
        int total;
        int cleared;
        int dealsCleared;
        int dealsGivenUp;
        const char* lines;
    };
    // Each line set is matched between the blank line before the rates and the blank line after
    // them, so the whole rate block must match.
    const Case cases[] = {
        { "thirds", 3, 2, 2, 1,
            "総クリア率　　66.67% (2/3)\n番号クリア率　66.67% (2/3)\n番号制覇率　　0.01% (2/32000)\n" },
        { "share of all deals as cleared / 320", 56, 56, 56, 0,
            "総クリア率　　100.00% (56/56)\n番号クリア率　100.00% (56/56)\n番号制覇率　　0.17% "
            "(56/32000)\n" },
        { "only random deals played", 4, 1, 0, 0,
            "総クリア率　　25.00% (1/4)\n番号クリア率　0.00% (0/0)\n番号制覇率　　0.00% (0/32000)\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::map<int, int> values;
        // Deals 1 to dealsCleared get a clear in 10 moves and the deals after them one give-up, so
        // the number of tried deals is the sum of both.
        for (int n = 1; n <= c.dealsCleared + c.dealsGivenUp; ++n) {
            values[n] = n <= c.dealsCleared ? 10 : -1;
        }
        WriteRecords(1, values, c.total, c.cleared);
        EXPECT_TRUE(Report(1).contains("\n\n" + QString::fromUtf8(c.lines) + "\n"));
    }
}

TEST_F(GameRecordLog, ReportOfEveryDealCleared)
{
    std::map<int, int> all;
    // Every deal from 1 to LastDealNumber is cleared in one move, which triggers the
    // complete-clear line.
    for (int n = 1; n <= GameCardSet::LastDealNumber; ++n) {
        all[n] = 1;
    }
    WriteRecords(5, all, 32000, 32000);
    const QString text = Report(5);
    EXPECT_TRUE(text.contains("番号制覇率　　100.00% (32000/32000)\n"
                              "　　　　　　　！完全制覇！\n"
                              "\n"
                              "クリアしたゲーム\n"
                              "　#00001（0001手）"));
    // 32000 entries fill their last line exactly: no empty line of their own.
    EXPECT_TRUE(text.endsWith("　#32000（0001手）\n\n断念したゲーム\n"));
    // 8 lines for the heading, rates, complete-clear line and section title, 32000 / 4 = 8000
    // entry lines, then the blank line and the given-up title.
    EXPECT_EQ(text.count(u'\n'), 8 + 8000 + 2);
}

TEST_F(GameRecordLog, ExportReplacesTheChosenFileSafely)
{
    const QString path = Home.path() + "/BattleLog00.txt";
    WriteBytes(path, "old report");
    EXPECT_TRUE(TestRecord(0).ExportLog(path));
    EXPECT_TRUE(ReadBytes(path).startsWith("Corvinel"));
    // Only the report remains among the hidden and regular files; no temporary copy is left
    // behind.
    EXPECT_EQ(QDir(Home.path()).entryList(QDir::Hidden | QDir::Files).size(), 1); // no shadow left

    // Where the file system keeps codes, the report carries its own.
    if (platform::WriteFileCodes(Home.path() + "/BattleLog00.txt", "TEXT", "ttxt")) {
        WriteBytes(path, "again");
        // Different codes are set before the export, so the check proves the export writes TEXT
        // and ttxt itself.
        platform::WriteFileCodes(path, "PREF", "Kvtn");
        EXPECT_TRUE(TestRecord(0).ExportLog(path));
        EXPECT_EQ(platform::ReadFileCodes(path).type, "TEXT");
        EXPECT_EQ(platform::ReadFileCodes(path).creator, "ttxt");
    }
}

TEST_F(GameRecordLog, ReportIsAnOrdinaryDocumentWhereverThePlayerSavesIt)
{
    const QString folder = Home.path() + "/documents";
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString report = folder + "/BattleLog00.txt";
    const QString link = Home.path() + "/BattleLog.txt";
    enum Place { New, Replaced, ThroughLink, DanglingLink };
    struct Case {
        const char* what;
        Place place;
        mode_t umask;
        mode_t mode; // of the report afterwards
    };
    // A new file gets 0666 masked by 022, giving 0644. A replaced file keeps its earlier 0664 even
    // under umask 077. A dangling link fails, so no report exists and its mode is counted as 0.
    const Case cases[] = {
        { "new report", New, 022, 0644 },
        { "replaced report keeps its mode", Replaced, 077, 0664 },
        { "through a link", ThroughLink, 022, 0664 },
        { "through a link leading nowhere", DanglingLink, 022, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(report);
        QFile::remove(link);
        // Replaced and ThroughLink start from an old report with mode 0664.
        if (c.place != New && c.place != DanglingLink) {
            WriteBytes(report, "old report");
            ASSERT_EQ(chmod(report.toLocal8Bit().constData(), 0664), 0);
        }
        if (c.place == ThroughLink || c.place == DanglingLink) {
            ASSERT_EQ(symlink(report.toLocal8Bit().constData(), link.toLocal8Bit().constData()), 0);
        }
        // The umask is changed only around the export and restored at once, so the other cases and
        // tests see the usual mask.
        const mode_t saved = umask(c.umask);
        const bool exported = TestRecord(0).ExportLog(c.place == New || c.place == Replaced ? report : link);
        umask(saved);
        EXPECT_EQ(exported, c.place != DanglingLink);
        struct stat info;
        const bool there = stat(report.toLocal8Bit().constData(), &info) == 0;
        EXPECT_EQ(there ? info.st_mode & 07777 : 0, c.mode);
        if (c.place == ThroughLink || c.place == DanglingLink) {
            EXPECT_TRUE(platform::IsLink(link)) << "the link stays";
        }
        if (exported) {
            EXPECT_TRUE(ReadBytes(report).startsWith("Corvinel"));
        }
        // Home holds two entries of its own, plus the link in the cases ordered from ThroughLink
        // on.
        EXPECT_EQ(platform::FolderEntryNames(Home.path()).size(), 2 + (c.place >= ThroughLink ? 1 : 0))
            << "nothing hidden left beside the link";
        EXPECT_EQ(platform::FolderEntryNames(folder).size(), c.place == DanglingLink ? 0 : 1);
    }
}

TEST_F(GameRecordLog, AShadowLeftByAKilledExportGoesAtTheNextExport)
{
    const QString path = Home.path() + "/BattleLog00.txt";
    // Hidden leftovers are named as a dot, the report name and six digits. Only the one belonging
    // to the exported file is removed; the other file's leftover stays.
    WriteBytes(Home.path() + "/.BattleLog00.txt000001", "half a report");
    WriteBytes(Home.path() + "/.BattleLog01.txt000001", "another report's");
    EXPECT_TRUE(TestRecord(0).ExportLog(path));
    QStringList names = platform::FolderEntryNames(Home.path());
    names.sort();
    EXPECT_EQ(names, (QStringList { ".BattleLog01.txt000001", "BattleLog00.txt", "corvinel" }));
}

TEST_F(GameRecordLog, FailedExportLeavesTheOldFile)
{
    // A folder that does not exist makes the export fail outright.
    EXPECT_FALSE(TestRecord(0).ExportLog(Home.path() + "/missing folder/BattleLog00.txt"));

    const QString path = Home.path() + "/BattleLog00.txt";
    WriteBytes(path, "old report");
    // The hook fails only the write step, so the temporary file is created but never completed.
    platform::SetFileFaultForTest(
        [](platform::FileStep step, const QString&) { return step == platform::FileStep::Write; });
    const bool exported = TestRecord(0).ExportLog(path);
    platform::SetFileFaultForTest({});
    EXPECT_FALSE(exported);
    EXPECT_EQ(ReadBytes(path), "old report");
    // The failed write left no hidden file beside the old report.
    EXPECT_EQ(QDir(Home.path()).entryList(QDir::Hidden | QDir::Files).size(), 1);
}

TEST_F(GameRecordLog, PrintedPagePutsOneDotPerDeal)
{
    // Counts 4 and 2 go with deals 1 and 32000 cleared and deals 100 and 8001 given up.
    WriteRecords(0, { { 1, 40 }, { 100, -2 }, { 32000, 7 }, { 8001, -1 } }, 4, 2);
    TestRecord record(0);
    platform::Picture page(600, 800);
    record.DrawLogPage(*page.GetGraphics());
    const int cx = 300;
    struct Dot {
        const char* what;
        int x;
        int y;
        QRgb color;
    };
    // Dots sit 2 pixels apart with 100 per row: deal 100 is at 300 - 209 + 99 × 2 = cx - 11. Deal
    // 8001 starts row 80 at 76 + 80 × 2 = 236, and deal 32000 ends row 319 at 76 + 638 = 714.
    const Dot dots[] = {
        { "deal 1 cleared", cx - 209, 76, 0xFF0000 },
        { "deal 100 given up", cx - 11, 76, 0x999999 },
        { "deal 101 never played", cx - 209, 78, 0xFFFFFF },
        { "deal 8001 given up", cx - 209, 236, 0x999999 },
        { "deal 32000 cleared", cx - 11, 714, 0xFF0000 },
        { "space between dots", cx - 208, 76, 0xEEEEEE },
        { "frame top left", cx - 212, 73, 0x000000 },
        { "frame bottom right", cx - 8, 717, 0x000000 },
        { "margin inside the frame", cx - 211, 74, 0xEEEEEE },
        { "outside the frame", cx - 7, 717, 0xFFFFFF },
        { "below the frame", cx - 212, 718, 0xFFFFFF },
    };
    for (const Dot& d : dots) {
        SCOPED_TRACE(d.what);
        EXPECT_EQ(page.Pixel(d.x, d.y), d.color);
    }

    // The texts stand where they belong: heading top left, date top right,
    // rates right of the centre, version line below the map.
    auto inked = [&](int x0, int y0, int x1, int y1) {
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                if (page.Pixel(x, y) != 0xFFFFFF) {
                    return true;
                }
            }
        }
        return false;
    };
    // The heading is inked inside its box while the top-left margin above the map stays blank.
    EXPECT_TRUE(inked(100, 32, 200, 50));
    EXPECT_FALSE(inked(0, 0, 98, 72));
    EXPECT_TRUE(inked(520, 50, 599, 60));
    EXPECT_TRUE(inked(cx + 10, 88, cx + 100, 140));
    // The strip just right of the frame, down the page centre, holds no ink.
    EXPECT_FALSE(inked(cx - 7, 74, cx + 9, 716));
    EXPECT_TRUE(inked(cx - 100, 740, cx, 750));
}

TEST_F(GameRecordLog, PrintsOnlyOnAnOpenPrinter)
{
    TestRecord record(0);
    // The printer has not been opened yet, so printing must fail.
    PagePrinter printer(false);
    EXPECT_FALSE(record.PrintLog(printer));

    const QString pdf = Home.path() + "/page.pdf";
    // Both dialog steps accept without showing anything, and the print step sends the output to a
    // PDF file that is checked afterwards.
    printer.SetSetupDialogStep([](QPrinter&) { return true; });
    printer.SetPrintDialogStep([&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        return true;
    });
    printer.SetupDialog();
    ASSERT_TRUE(printer.OpenPrinter());
    EXPECT_TRUE(record.PrintLog(printer));
    printer.ClosePrinter();
    EXPECT_TRUE(ReadBytes(pdf).startsWith("%PDF"));
}

} // namespace
