/*
 * Tests the deal map by reading pixels of its offscreen picture and the signals it emits. The
 * fixture writes two record files with the same deals, opens a TestMap over a GameRecord and
 * collects GameSelected, GameTraced and PageSelected into vectors. The picture holds an overview
 * of one pixel per deal from 6,6, a strip of page choices at 108,6 and a page view from 145,6 of
 * 4-pixel cells with grid lines. Tests change pages, trace and click at pixel positions, then
 * check colours, frames, chosen deals and how often statuses are read.
 */
#include "records/GameMap.h"

#include "RecordFixture.h"
#include "app/Appl.h"
#include "platform/Sound.h"
#include "support/BuiltResources.h"
#include "util/SoundPlayer.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <memory>
#include <vector>

namespace {

// The map with its inner state opened for the tests.
class TestMap : public GameMap {
public:
    using GameMap::InformationText;
    using GameMap::MouseClick;
    using GameMap::MouseTrace;
    // Atlas is the whole map picture, with page p's view stored from row 320*p+1; the tests
    // compare that band with the shown view.
    const platform::Picture& Shown() const { return *OffscreenPicture; }
    const platform::Picture& Atlas() const { return *ItsMapPicture; }
    int Page() const { return ItsRecordPage; }
};

// Records that count how often the map reads a deal's status.
class CountingRecord : public GameRecord {
public:
    using GameRecord::GameRecord;
    // Counts every status lookup, so a test can tell how many deals a drawing read: 32000 for the
    // overview, 8000 per deal page.
    int GetRecordStatus(int n) override
    {
        ++reads;
        return GameRecord::GetRecordStatus(n);
    }
    int reads = 0;
};

class QuietPlayer : public SoundPlayer {
public:
    // Keeps each sound asked for instead of playing it, so a test can compare them.
    void Play(platform::Sound* sound) override { played.push_back(sound); }
    std::vector<platform::Sound*> played;
};

// Colours read back: a deal started but never cleared, a cleared deal, a never-played deal in the
// page view, and the grid lines; Green and Cyan are the two frames.
constexpr QRgb Started = 0x330000, Cleared = 0xFF0000, Never = 0xFFFFFF, Grid = 0x999999;
constexpr QRgb Green = 0x00FF00, Cyan = 0x00FFFF;

// Every status on the first page and a few further on; the deal last started
// is 8102, on page 2.
const std::map<int, int> Deals { { 1, -2 }, { 2, 15 }, { 8102, -1 }, { 8103, 33 }, { 16001, 7 },
    { 32000, -4 } };
// The deal values follow the tests: negative for starts with no clear, positive for a clear.
constexpr int FramedType = 0; // with the deal last started
constexpr int PlainType = 1; // none started: no frames

class GameMapTest : public RecordFixture {
protected:
    // Both types get 12 games started and 4 cleared; they differ only in the last started deal,
    // 8102 or -1 for none.
    void SetUp() override
    {
        RecordFixture::SetUp();
        WriteRecords(FramedType, Deals, 12, 4, 8102);
        WriteRecords(PlainType, Deals, 12, 4, -1);
    }

    // The map has drawn its overview by the time this returns: the status-count test expects 32000
    // reads already.
    std::unique_ptr<TestMap> OpenMap(GameRecord& record)
    {
        auto map = std::make_unique<TestMap>();
        map->resize(GameMap::MapWidth, GameMap::MapHeight);
        map->Open();
        map->CreateOffscreen(8, true);
        map->SetGameRecord(&record);
        QObject::connect(map.get(), &GameMap::GameSelected, [this](int n) { selected.push_back(n); });
        QObject::connect(map.get(), &GameMap::GameTraced, [this](int n) { traced.push_back(n); });
        QObject::connect(map.get(), &GameMap::PageSelected, [this](int p) { pages.push_back(p); });
        return map;
    }

    // Each deal page holds 8000 deals: 8102 falls on page 2 and 32000 on page 4; page 0 is the
    // information page.
    static int PageOf(int n) { return (n - 1) / 8000 + 1; }
    // The first inner pixel of deal n's cell in the page view.
    static QPoint CellAt(int n) { return { 145 + 4 * ((n - 1) % 100), 6 + 4 * ((n - 1) / 100 % 80) }; }

    // The strip shows a 35-pixel-wide slice of GameMapZoomPict per page, starting at column
    // 35*page.
    static bool ShowsStrip(const TestMap& map, int page)
    {
        return SameArea(map.Shown(), 108, 6, *GameMapZoomPict(), 35 * page, 0, 35, 320);
    }
    // Scans the page view, 399 by 319 pixels from 145,6; one selection frame leaves 12 cyan
    // pixels.
    static int CountInView(const TestMap& map, QRgb color)
    {
        int count = 0;
        for (int y = 6; y <= 324; ++y) {
            for (int x = 145; x <= 543; ++x) {
                count += map.Shown().Pixel(x, y) == color;
            }
        }
        return count;
    }

    BuiltResources resources;
    std::vector<int> selected, traced, pages;
};

TEST_F(GameMapTest, ColoursEachDealByItsStatusInOverviewAndPage)
{
    GameRecord record(PlainType);
    auto map = OpenMap(record);
    struct Case {
        int deal;
        QRgb color;
    };
    // Deals 3 and 24555 have no entry, so they stand for never played.
    const Case cases[] = { { 1, Started }, { 2, Cleared }, { 3, Never }, { 8102, Started }, { 8103, Cleared },
        { 16001, Cleared }, { 24555, Never }, { 32000, Started } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deal);
        // Overview: 100 deals per row from 6,6; deal 8103 gives x 6+2 = 8 and y 6+81 = 87. A
        // never-played deal leaves the background picture unchanged.
        const int x = 6 + (c.deal - 1) % 100, y = 6 + (c.deal - 1) / 100;
        const QRgb background = GameMapBackPict()->Pixel(x, y);
        EXPECT_EQ(map->Shown().Pixel(x, y), c.color == Never ? background : c.color);

        // In the page view all 3×3 inner pixels take the status colour; for 8103 CellAt gives x
        // 145+4*2 = 153 and y 6+4*(81 % 80) = 10.
        map->ChangePage(PageOf(c.deal));
        const QPoint cell = CellAt(c.deal);
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(map->Shown().Pixel(cell.x() + i % 3, cell.y() + i / 3), c.color);
        }
    }
    // The grid: a line every four pixels, between the cells of page 4.
    for (int y = 6; y <= 324; ++y) {
        // The last page shown is 4; x 148 and y 9 follow the first three inner pixels from 145 and
        // 6.
        ASSERT_EQ(map->Shown().Pixel(148, y), Grid) << y;
    }
    for (int x = 145; x <= 543; ++x) {
        ASSERT_EQ(map->Shown().Pixel(x, 9), Grid) << x;
    }
}

TEST_F(GameMapTest, FramesTheDealLastStartedAndTheSelection)
{
    GameRecord record(FramedType);
    auto map = OpenMap(record);
    // A newly opened map shows page 0 and strip 0.
    EXPECT_EQ(map->Page(), 0);
    EXPECT_TRUE(ShowsStrip(*map, 0));
    EXPECT_EQ(CountInView(*map, Cyan), 0) << "the information page marks no deal";

    // Deal 8102, column 1 and row 1 of page 2: green on its left and top
    // grid lines, cyan on its first inner column and row.
    map->ChangePage(2);
    EXPECT_EQ(map->Shown().Pixel(148, 9), Green);
    EXPECT_EQ(map->Shown().Pixel(151, 9), Green);
    EXPECT_EQ(map->Shown().Pixel(148, 12), Green);
    EXPECT_EQ(map->Shown().Pixel(149, 10), Cyan);
    EXPECT_EQ(map->Shown().Pixel(152, 13), Cyan);
    // Only the last-started deal's frame is on page 2.
    EXPECT_EQ(CountInView(*map, Cyan), 12);

    map->ChangePage(1);
    // 302 lies in column (302−145)/4 = 39 of row 0, deal 40; the trace comes first because a click
    // takes part of its meaning from the traced point.
    map->MouseTrace(302, 7);
    map->MouseClick(302, 7);
    EXPECT_EQ(selected, std::vector<int> { 40 });
    EXPECT_EQ(map->Shown().Pixel(301, 6), Cyan);
    EXPECT_EQ(map->Shown().Pixel(304, 9), Cyan);

    // On page 2 the selection frame is gone but the green frame remains; back on page 1 the
    // selection's 12 pixels are drawn again.
    map->ChangePage(2);
    EXPECT_EQ(CountInView(*map, Cyan), 0) << "the selection moved to page 1";
    EXPECT_EQ(map->Shown().Pixel(148, 9), Green);
    map->ChangePage(1);
    EXPECT_EQ(map->Shown().Pixel(301, 6), Cyan);
    EXPECT_EQ(CountInView(*map, Cyan), 12);
}

TEST_F(GameMapTest, ShowsEachPageWithItsStripCellAndDrawsItOnce)
{
    CountingRecord record(PlainType);
    auto map = OpenMap(record);
    EXPECT_EQ(record.reads, 32000) << "the overview";
    // Pages 1 to 4 each read their 8000 deals on first showing; showing 0 and 3 again reads
    // nothing, so the map keeps each drawn page in the atlas.
    for (int page : { 1, 2, 3, 4, 0, 3 }) {
        SCOPED_TRACE(page);
        map->ChangePage(page);
        EXPECT_EQ(map->Page(), page);
        EXPECT_TRUE(ShowsStrip(*map, page));
        EXPECT_TRUE(SameArea(map->Shown(), 145, 6, map->Atlas(), 1, 320 * page + 1, 399, 319));
    }
    EXPECT_EQ(record.reads, 32000 + 4 * 8000) << "each deal page read once";

    // Only the five pages exist.
    for (int page : { 5, 6, -1, 1000 }) {
        // Numbers outside 0 to 4 leave page 3, the last shown, and read no status.
        map->ChangePage(page);
        EXPECT_EQ(map->Page(), 3);
        EXPECT_TRUE(ShowsStrip(*map, 3));
    }
    EXPECT_EQ(record.reads, 64000);
}

TEST_F(GameMapTest, InformationPageGivesNameCountsAndRates)
{
    // Every deal cleared in 100 moves; allButOne leaves deal 777 started but never cleared.
    std::map<int, int> all;
    for (int n = 1; n <= GameCardSet::LastDealNumber; ++n) {
        all[n] = 100;
    }
    std::map<int, int> allButOne = all;
    allButOne[777] = -1;
    struct Case {
        const char* what;
        std::map<int, int> deals;
        int total, cleared;
        QString text;
    };
    // Lines are parted by two carriage returns; a trailing pair follows the last rate unless the
    // extra complete line closes the text.
    const QString r2 = "\r\r";
    // From Deals: 4 of 12 games cleared is 33.33%; of the 6 deals played, 2, 8103 and 16001 are
    // cleared, 50.00%; 3 of 32000 is 0.01%. 31999 of 32000 shows as 100.00% yet earns no extra
    // line.
    const Case cases[] = {
        { "some played", Deals, 12, 4,
            "　フリーセル" + r2 + "総クリア率　　：　33.33% (4/12)" + r2 + "番号クリア率　：　50.00% (3/6)"
                + r2 + "番号制覇率　　：　0.01% (3/32000)" + r2 },
        { "nothing played", {}, 0, 0,
            "　フリーセル" + r2 + "総クリア率　　：　0.00% (0/0)" + r2 + "番号クリア率　：　0.00% (0/0)" + r2
                + "番号制覇率　　：　0.00% (0/32000)" + r2 },
        { "every deal cleared", all, 40000, 32000,
            "　フリーセル" + r2 + "総クリア率　　：　80.00% (32000/40000)" + r2
                + "番号クリア率　：　100.00% (32000/32000)" + r2 + "番号制覇率　　：　100.00% (32000/32000)"
                + r2 + "　　　　　　　！完全制覇！" },
        { "one short", allButOne, 40000, 31999,
            "　フリーセル" + r2 + "総クリア率　　：　80.00% (31999/40000)" + r2
                + "番号クリア率　：　100.00% (31999/32000)" + r2 + "番号制覇率　　：　100.00% (31999/32000)"
                + r2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteRecords(0, c.deals, c.total, c.cleared);
        GameRecord record(0);
        auto map = OpenMap(record);
        EXPECT_EQ(map->InformationText(), c.text);
        // Dark text on the light page.
        EXPECT_EQ(map->Shown().Pixel(150, 300), 0xFFFFCCu);
        // Counts pixels whose red is below 0x80 in the text area; more than 200 shows that text
        // was drawn.
        int dark = 0;
        for (int y = 6; y <= 160; ++y) {
            for (int x = 190; x <= 440; ++x) {
                dark += qRed(map->Shown().Pixel(x, y)) < 0x80;
            }
        }
        EXPECT_GT(dark, 200);
    }
}

TEST_F(GameMapTest, ClickChoosesTheDealUnderTheMouse)
{
    GameRecord record(PlainType);
    auto map = OpenMap(record);
    struct Case {
        const char* what;
        int page;
        QPoint from, at;
        int deal;
    };
    const Case cases[] = {
        { "top left", 1, { 300, 300 }, { 146, 6 }, 1 },
        { "top right", 1, { 300, 300 }, { 543, 6 }, 100 },
        { "bottom left", 1, { 300, 300 }, { 146, 324 }, 7901 },
        { "bottom right", 1, { 300, 300 }, { 543, 324 }, 8000 },
        { "bottom right coming back", 1, { 549, 330 }, { 543, 324 }, 8000 },
        { "page 4 top left", 4, { 300, 300 }, { 146, 6 }, 24001 },
        { "page 4 bottom right", 4, { 300, 300 }, { 543, 324 }, 32000 },
        { "inside a cell", 2, { 300, 300 }, { 151, 12 }, 8102 },
        { "vertical line moving right", 2, { 100, 12 }, { 152, 12 }, 8102 },
        { "vertical line moving left", 2, { 160, 12 }, { 152, 12 }, 8103 },
        { "horizontal line moving down", 2, { 151, 2 }, { 151, 13 }, 8102 },
        { "horizontal line moving up", 2, { 151, 30 }, { 151, 13 }, 8202 },
        { "first line moving right", 1, { 100, 7 }, { 148, 7 }, 1 },
        { "first line moving left", 1, { 200, 7 }, { 148, 7 }, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case traces from one point, then clicks another. On a grid line the deal depends on
        // the direction of approach: 152,12 gives 8102 from the left and 8103 from the right.
        // Bottom right 543,324 is column (543−145)/4 = 99, row (324−6)/4 = 79, deal 8000.
        map->ChangePage(c.page);
        selected.clear();
        map->MouseTrace(c.from.x(), c.from.y());
        map->MouseClick(c.at.x(), c.at.y());
        EXPECT_EQ(selected, std::vector<int> { c.deal });
    }
    // Clicking a deal never asks for a page.
    EXPECT_TRUE(pages.empty());
}

TEST_F(GameMapTest, ClickBesideThePageViewChoosesAPage)
{
    GameRecord record(PlainType);
    auto map = OpenMap(record);
    map->ChangePage(2);
    struct Case {
        int x, y, page;
    };
    // The strip spans x 6 to 105 in four bands of 80 rows from y 6: 6–85 page 1, 86–165 page 2,
    // 166–245 page 3, 246–325 page 4. The other points, around the strip and at the page view's
    // edges, give 0.
    const Case cases[] = { { 6, 6, 1 }, { 105, 85, 1 }, { 50, 86, 2 }, { 50, 165, 2 }, { 50, 166, 3 },
        { 50, 246, 4 }, { 105, 325, 4 }, { 5, 100, 0 }, { 50, 5, 0 }, { 50, 326, 0 }, { 106, 100, 0 },
        { 145, 100, 0 }, { 544, 100, 0 }, { 300, 5, 0 }, { 300, 325, 0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        pages.clear();
        map->MouseClick(c.x, c.y);
        EXPECT_EQ(pages, std::vector<int> { c.page });
    }
    EXPECT_TRUE(selected.empty());
    // The map only emits PageSelected; changing its page is left to its owner.
    EXPECT_EQ(map->Page(), 2) << "the owner changes the page";
}

TEST_F(GameMapTest, TracesTheDealUnderTheMouse)
{
    GameRecord record(PlainType);
    auto map = OpenMap(record);
    map->ChangePage(1);
    // Deal 1, then the view's edge, outside, deal 8000 and two points past the view; leaving the
    // widget adds a final -1.
    const QPoint points[]
        = { { 146, 6 }, { 145, 100 }, { 50, 50 }, { 543, 324 }, { 544, 100 }, { 300, 325 } };
    for (QPoint at : points) {
        map->MouseTrace(at.x(), at.y());
    }
    map->Event_MouseExit();
    EXPECT_EQ(traced, (std::vector<int> { 1, -1, -1, 8000, -1, -1, -1 }));

    traced.clear();
    map->ChangePage(0);
    map->MouseTrace(300, 100);
    EXPECT_EQ(traced, std::vector<int> { -1 }) << "the information page has no deals";
}

TEST_F(GameMapTest, ClickOnTheInformationPageBeepsOnly)
{
    // Sounds are silenced and the app's player is swapped for one that records; the old one is put
    // back at the end.
    platform::Sound::SetSilentForTest(true);
    if (!App()) {
        new Appl(); // left alive like the program's own
    }
    auto player = std::make_unique<QuietPlayer>();
    QuietPlayer* quiet = player.get();
    std::unique_ptr<SoundPlayer> previous = std::exchange(App()->ItsSoundPlayer, std::move(player));

    GameRecord record(PlainType);
    auto map = OpenMap(record);
    // On page 0 a click plays the beep and emits neither signal.
    map->MouseClick(300, 100);
    ASSERT_NE(BeepSnd(), nullptr);
    EXPECT_EQ(quiet->played, std::vector<platform::Sound*> { BeepSnd() });
    EXPECT_TRUE(selected.empty());
    EXPECT_TRUE(pages.empty());

    map->ChangePage(1);
    map->MouseClick(300, 100);
    EXPECT_EQ(quiet->played.size(), 1u) << "a deal page chooses without a sound";
    App()->ItsSoundPlayer = std::move(previous);
}

TEST_F(GameMapTest, DoubleClickChoosesTheDealOnce)
{
    GameRecord record(PlainType);
    auto map = OpenMap(record);
    map->ChangePage(1);
    const QPointF at(302, 7);
    for (QEvent::Type type : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
             QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease }) {
        // The left button is held on press and double-click and released on each release, as in a
        // real double click; only one GameSelected may follow.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, map->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(map.get(), &event);
    }
    EXPECT_EQ(selected, std::vector<int> { 40 });
}

} // namespace
