/*
 * Drives the game map dialog through the shared program run. Records are written for each game
 * type, a deal is put in play, and the dialog is opened with Instance and handled inside
 * WhileShown. The helpers turn a deal number into its menu page and into the pixel of its cell on
 * the map, read back the colour drawn there, click a cell after choosing its page, and move the
 * mouse so the label updates. The tests check the layout, that the cell colours follow the game
 * type in play, that a picked deal is dealt only on 設定, how clicks and mouse moves choose pages
 * and name deals, and that the map stops drawing from records the field replaces.
 */
#include "DialogFrame.h"
#include "ProgramRun.h"

#include "records/GameMap.h"
#include "windows/GameMapWindow.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <vector>

namespace {

// Cell colours as ShownAt reads them, with alpha dropped: a deal with no record, one started and
// one cleared.
constexpr QRgb Never = 0xFFFFFF, Started = 0x330000, Cleared = 0xFF0000;

class GameMapWindowTest : public ProgramRun {
protected:
    // Menu index of the page that holds deal n. Index 0 is the information page and each later
    // page holds 8000 deals, so 8000 gives 1, 8001 gives 2 and 32000 gives 4. CellOf below lays a
    // page out as 100 columns by 80 rows of 4-pixel cells from (146, 7). For example, 15999 gives
    // column 98 and row 159 mod 80 = 79, which is (538, 323), inside the 333-pixel-high map.
    static int PageOf(int n) { return (n - 1) / 8000 + 1; }
    // The middle of deal n's cell on its page.
    static QPoint CellOf(int n) { return { 146 + 4 * ((n - 1) % 100), 7 + 4 * ((n - 1) / 100 % 80) }; }
    // Renders the map widget to an image and reads one pixel, masking off alpha so the value
    // compares with the colours above.
    static QRgb ShownAt(GameMapWindow* window, QPoint at)
    {
        return window->TheGameMap()->grab().toImage().pixel(at) & 0xFFFFFF;
    }
    // A click on deal n, on its page.
    static void Pick(GameMapWindow* window, int n)
    {
        // The page is chosen first because CellOf gives coordinates within a page: deals 1 and
        // 8001 share a cell, and only the menu's page tells them apart.
        window->PagePopupMenu()->setCurrentIndex(PageOf(n));
        window->TheGameMap()->Event_MouseDown(CellOf(n).x(), CellOf(n).y());
    }
    // Moves the mouse over the map, which sets the text that Label reads back.
    static void Trace(GameMapWindow* window, QPoint at)
    {
        window->TheGameMap()->Event_MouseMove(at.x(), at.y());
    }
    static QString Label(GameMapWindow* window) { return window->GameNumberText()->text(); }
};

TEST_F(GameMapWindowTest, OpensOnTheRecordsOfTheGameTypeInPlay)
{
    // Deal 5 cleared at FreeCell, deal 6 started at Klondike, which is in play.
    WriteRecords(0, { { 5, 15 } }, 1, 1, 5);
    WriteRecords(2, { { 6, -1 } }, 1, 0, 6);
    Start("10006600100*********0200001");
    // The later checks depend on deal 6 being in play, so the test stops here if the start put
    // anything else there.
    ASSERT_EQ(field->RefGameNumber(), 6);

    GameMapWindow* window = GameMapWindow::Instance();
    EXPECT_EQ(GameMapWindow::Instance(), window) << "one at a time";
    ExpectFixedFrame(window, "ゲーム番号マップ", QSize(550, 375));
    // The map spans the full width and the top 333 pixels; the controls sit in the strip below it.
    EXPECT_EQ(window->TheGameMap()->geometry(), QRect(0, 0, 550, 333));
    ExpectPlaced({
        { window->OkButton(), { 480, 345, 50, 20 }, "OkButton" },
        { window->CancelButton(), { 410, 345, 50, 20 }, "CancelButton" },
        { window->GameNumberField(), { 320, 344, 60, 22 }, "GameNumberField" },
        { window->PagePopupMenu(), { 10, 345, 125, 20 }, "PagePopupMenu" },
        { window->GameNumberText(), { 200, 345, 100, 20 }, "GameNumberText" },
    });
    EXPECT_EQ(window->OkButton()->text(), "設定");
    EXPECT_TRUE(window->OkButton()->isDefault());
    EXPECT_EQ(window->CancelButton()->text(), "取消");
    EXPECT_TRUE(window->GameNumberField()->isReadOnly());
    EXPECT_EQ(window->TheGameMap()->focusPolicy(), Qt::NoFocus);
    QStringList pages;
    for (int i = 0; i < window->PagePopupMenu()->count(); ++i) {
        pages << window->PagePopupMenu()->itemText(i);
    }
    // Index 0 is the information page, followed by four pages of 8000 deals each, matching PageOf.
    EXPECT_EQ(pages, (QStringList { "情報", "1-8000", "8001-16000", "16001-24000", "24001-32000" }));
    EXPECT_TRUE(window->TheGameMap()->RefOffscreenAvail())
        << "the map has its picture before the window opens";

    // The dialog opens on the number in play and on the information page, with no deal named. On
    // page 1 only the records of the type in play show, so FreeCell's cleared deal 5 draws as
    // never played.
    WhileShown(window, [&] {
        EXPECT_EQ(window->GameNumberField()->text(), "6");
        EXPECT_EQ(window->PagePopupMenu()->currentIndex(), 0);
        EXPECT_EQ(Label(window), "");
        window->PagePopupMenu()->setCurrentIndex(1);
        EXPECT_EQ(ShownAt(window, CellOf(5)), Never);
        EXPECT_EQ(ShownAt(window, CellOf(6)), Started);
        EXPECT_EQ(ShownAt(window, CellOf(7)), Never);
        window->CancelButton()->click();
    });

    // After switching to type 0 and waiting for the field, a fresh dialog opens on 5 with that
    // type's records, so the same two cells swap colours.
    field->SetGameType(0);
    BeatUntilReady();
    GameMapWindow* again = GameMapWindow::Instance();
    WhileShown(again, [&] {
        EXPECT_EQ(again->GameNumberField()->text(), "5");
        again->PagePopupMenu()->setCurrentIndex(1);
        EXPECT_EQ(ShownAt(again, CellOf(5)), Cleared);
        EXPECT_EQ(ShownAt(again, CellOf(6)), Never);
        TypeEscape(again);
    });
}

TEST_F(GameMapWindowTest, ThePickedDealIsDealtOnSetOnly)
{
    // Differs from every deal picked below, so any case that deals nothing leaves it in play.
    constexpr int InUse = 300;
    enum Finish { OkClick, Return, CancelClick, Escape };
    struct Case {
        const char* what;
        std::vector<int> picks;
        Finish finish;
        int dealt; // InUse: nothing new
    };
    // One case picks the deal in play last and one picks nothing; like the two ways to cancel,
    // both end with nothing new dealt.
    const Case cases[] = {
        { "8001, then 20", { 8001, 20 }, OkClick, 20 },
        { "32000 and Return", { 32000 }, Return, 32000 },
        { "the deal in play", { 77, InUse }, OkClick, InUse },
        { "nothing", {}, Return, InUse },
        { "77, then 取消", { 77 }, CancelClick, InUse },
        { "77, then Escape", { 77 }, Escape, InUse },
    };
    Start();
    Deal(InUse);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameMapWindow* window = GameMapWindow::Instance();
        WhileShown(window, [&] {
            // Each case opens a new dialog on 300. This holds only because every case that deals
            // steps back to 300 at its end.
            EXPECT_EQ(window->GameNumberField()->text(), QString::number(InUse));
            for (int n : c.picks) {
                Pick(window, n);
            }
            if (!c.picks.empty()) {
                // The number field follows the last pick across pages: after 8001 and then 20 it
                // shows 20.
                EXPECT_EQ(window->GameNumberField()->text(), QString::number(c.picks.back()));
            }
            EXPECT_EQ(field->RefGameNumber(), InUse) << "nothing is dealt before 設定";
            switch (c.finish) {
            case OkClick:
                window->OkButton()->click();
                break;
            case Return:
                TypeReturn(window);
                break;
            case CancelClick:
                window->CancelButton()->click();
                break;
            case Escape:
                TypeEscape(window);
                break;
            }
        });
        EXPECT_EQ(field->RefGameNumber(), c.dealt);
        if (c.dealt == InUse) {
            EXPECT_TRUE(field->RefGameReady()) << "the deal in play was not dealt again";
            continue;
        }
        // The strip shows the new number as well as the field.
        EXPECT_EQ(strip->RefGameNumber(), c.dealt);
        BeatUntilReady();
        // The back command returns to 300 so the next case starts as this one did; the beats
        // before and after let the field become ready each time.
        field->SetGameNumberLast();
        EXPECT_EQ(field->RefGameNumber(), InUse) << "the back command returns to the deal played before";
        BeatUntilReady();
    }
}

TEST_F(GameMapWindowTest, ClicksChoosePagesAndTheLabelNamesTheDealUnderTheMouse)
{
    Start();
    GameMapWindow* window = GameMapWindow::Instance();
    QPointer<GameMapWindow> closed(window);
    WhileShown(window, [&] {
        QComboBox* menu = window->PagePopupMenu();
        // The information page has no deal cells, so the label stays empty even over deal 1's
        // point.
        Trace(window, CellOf(1));
        EXPECT_EQ(Label(window), "") << "the information page has no deals";

        // A click on the overview picks a page without any menu choice; this one lands on index 2,
        // the 8001-16000 page.
        window->TheGameMap()->Event_MouseDown(50, 6 + 80 + 10); // the overview's second band
        EXPECT_EQ(menu->currentIndex(), 2);
        // The point (146, 7) now names 8001 rather than 1, and (538, 323), the page's
        // second-to-last cell, names 15999.
        Trace(window, CellOf(8001));
        EXPECT_EQ(Label(window), "8001 >");
        Trace(window, CellOf(15999));
        EXPECT_EQ(Label(window), "15999 >");
        // x = 50 lies left of the first cell column, which starts at 146.
        Trace(window, { 50, 100 });
        EXPECT_EQ(Label(window), "") << "outside the page area";
        // The label is set first by moving over 12345, so its being empty afterwards shows that
        // the exit cleared it.
        Trace(window, CellOf(12345));
        window->TheGameMap()->Event_MouseExit();
        EXPECT_EQ(Label(window), "") << "the mouse has left the map";

        // Choosing page 3 in the menu, with no click, is enough for (150, 11) to name 16102.
        menu->setCurrentIndex(3);
        Trace(window, CellOf(16102));
        EXPECT_EQ(Label(window), "16102 >") << "the page chosen in the menu is shown";

        // A click at (2, 2) returns to the information page, after which the same point names
        // nothing.
        window->TheGameMap()->Event_MouseDown(2, 2); // beside the overview
        EXPECT_EQ(menu->currentIndex(), 0);
        Trace(window, CellOf(16102));
        EXPECT_EQ(Label(window), "");
        window->OkButton()->click();
    });

    GameMapWindow* again = GameMapWindow::Instance();
    // QPointer becomes null if the first dialog was deleted; either that or a different address
    // counts as a fresh window.
    EXPECT_TRUE(closed.isNull() || again != closed.data()) << "a fresh window";
    WhileShown(again, [&] {
        // The fresh dialog keeps neither the page nor the label of the last one, and 設定 with
        // nothing picked left the deal in play unchanged.
        EXPECT_EQ(again->PagePopupMenu()->currentIndex(), 0);
        EXPECT_EQ(Label(again), "");
        EXPECT_EQ(again->GameNumberField()->text(), QString::number(field->RefGameNumber()));
        TypeEscape(again);
    });
}

TEST_F(GameMapWindowTest, TheMapLetsGoOfRecordsThatTheFieldReplaces)
{
    Start();
    GameMapWindow* window = GameMapWindow::Instance();
    WhileShown(window, [&] {
        // Whatever brings a new game type about while the map is open, the
        // records it was lent go with the old type.
        field->SetGameType(1);
        field->GameStep();
        field->GameStep();
        // Stops the test if the two steps after SetGameType have not brought type 1 in, since the
        // image check would then show nothing.
        ASSERT_EQ(field->RefGameType(), 1);
        const QImage before = window->TheGameMap()->grab().toImage();
        window->PagePopupMenu()->setCurrentIndex(2);
        // Switching pages redraws cells from the records, as the first test shows; an image equal
        // to the earlier one shows that nothing was drawn from the records let go.
        EXPECT_EQ(window->TheGameMap()->grab().toImage(), before) << "no page drawn from the records let go";
        window->OkButton()->click();
    });
    // Lets the field become ready after the type change before teardown.
    BeatUntilReady();
}

} // namespace
