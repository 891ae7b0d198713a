/*
 * Drives the running program through its deal-number dialog, deal map, about box and help window
 * with real clicks and keys, checking that each window opens, closes, and leaves the field showing
 * and storing the expected deal. The helpers turn a page or deal number into a point in the map
 * window's own coordinates, and ClickIn adds the window's screen origin before clicking.
 */
#include "E2eTest.h"

namespace {

// The deal map's parts, in the window's own coordinates: the overview of
// all deals picks a page of 8000, the page shows 100 deals a row in cells
// four pixels apart.
constexpr int OverviewX = 50, OverviewTop = 6, RowsPerPage = 80;
constexpr int CellsLeft = 144, CellsTop = 5, CellPitch = 4;
constexpr int DealsPerPage = 8000, DealsPerRow = 100;
constexpr QPoint MapOkButton(505, 355);

QPoint OverviewPointOfPage(int page)
{
    // Page p's band of rows starts at OverviewTop + 80 × (p − 1), and half a band more lands in
    // its middle: page 2 gives y = 6 + 80 + 40 = 126.
    return { OverviewX, OverviewTop + RowsPerPage * (page - 1) + RowsPerPage / 2 };
}

// The middle of a deal's cell, away from the grid lines.
QPoint CellOfDeal(int deal)
{
    // Worked through for deal 9034: n = 9033 % 8000 = 1033, column 33 and row 10, so x = 144 + 132
    // + 2 = 278 and y = 5 + 40 + 2 = 47.
    const int n = (deal - 1) % DealsPerPage;
    return { CellsLeft + CellPitch * (n % DealsPerRow) + CellPitch / 2,
        CellsTop + CellPitch * (n / DealsPerRow) + CellPitch / 2 };
}

class Windows : public E2eTest {
protected:
    void ClickIn(const XSession::Window& window, QPoint at)
    {
        X().Click(window.rect.x() + at.x(), window.rect.y() + at.y());
        // Gives the program time to handle the click before the next one or a screenshot.
        Pause(150);
    }
};

TEST_F(Windows, TheDealNumberDialogAndTheDealMapDealTheChosenNumber)
{
    ASSERT_TRUE(Launch());
    auto dealt = EngineGame::Make(0, 1);
    ASSERT_TRUE(Shows(*dealt, "dealt"));

    ChooseGameCommand(NumberDialog);
    const auto dialog = program->WaitForWindow(QStringLiteral("ゲーム番号指定"));
    ASSERT_TRUE(dialog) << "the deal-number dialog opens";
    program->ShotScreen("number-dialog");
    X().Focus(dialog->id);
    X().Type("32000");
    program->ShotScreen("number-typed");
    X().Key("Return");
    EXPECT_TRUE(program->WaitForWindowGone(QStringLiteral("ゲーム番号指定")));
    auto last = EngineGame::Make(0, 32000);
    EXPECT_TRUE(Shows(*last, "deal32000"));
    EXPECT_EQ(WaitForStoredGame(0), 32000);

    constexpr int Picked = 9034;
    ChooseGameCommand(DealMap);
    const auto map = program->WaitForWindow(QStringLiteral("ゲーム番号マップ"));
    ASSERT_TRUE(map) << "the deal map opens";
    program->ShotScreen("map");
    // (9034 − 1) / 8000 + 1 = 2, so the second page is picked first and the cell click then lands
    // on the deal within it.
    ClickIn(*map, OverviewPointOfPage((Picked - 1) / DealsPerPage + 1));
    ClickIn(*map, CellOfDeal(Picked));
    program->ShotScreen("map-picked");
    ClickIn(*map, MapOkButton);
    EXPECT_TRUE(program->WaitForWindowGone(QStringLiteral("ゲーム番号マップ")));
    auto picked = EngineGame::Make(0, Picked);
    EXPECT_TRUE(Shows(*picked, "picked"));
    // Waits for saved settings whose deal-number field reads the picked deal; the check below
    // repeats the test so a wait that gives up shows as a failed expectation.
    const QByteArray settings = program->WaitForSettings(
        [](const QByteArray& bytes) { return SettingAt(bytes, DealNumberPos, 5) == Picked; });
    EXPECT_EQ(SettingAt(settings, DealNumberPos, 5), Picked);
    ASSERT_TRUE(program->Quit());
}

TEST_F(Windows, TheAboutBoxAndTheHelpWindowOpenAndCloseFromTheMenus)
{
    ASSERT_TRUE(Launch());
    auto engine = EngineGame::Make(0, 1);
    ASSERT_TRUE(Shows(*engine, "dealt"));

    program->OpenMenu(InstalledProgram::HelpMenu);
    program->Keys({ "Return" });
    const auto about = program->WaitForWindow(QStringLiteral("Corvinelについて"));
    ASSERT_TRUE(about) << "the about box opens";
    Pause(300);
    program->ShotScreen("about");
    // The centre minus the top-left is the centre in the window's own coordinates, which ClickIn
    // turns back into screen coordinates.
    ClickIn(*about, about->rect.center() - about->rect.topLeft());
    EXPECT_TRUE(program->WaitForWindowGone(QStringLiteral("Corvinelについて"))) << "a click closes it";

    program->OpenMenu(InstalledProgram::HelpMenu);
    // Return alone chose the help menu's first item, the about box; one Down first chooses the
    // next item, the help window.
    program->Keys({ "Down", "Return" });
    const auto help = program->WaitForWindow(QStringLiteral("Corvinelの説明"));
    ASSERT_TRUE(help) << "the help window opens";
    Pause(300);
    program->ShotScreen("help");
    // The file menu's first item closes the window in front.
    ASSERT_TRUE(program->ClickMenuTitle(InstalledProgram::FileMenu));
    program->ShotScreen("file-menu-over-help");
    program->Keys({ "Down", "Return" });
    EXPECT_TRUE(program->WaitForWindowGone(QStringLiteral("Corvinelの説明")))
        << "its close command closes it";

    // The field is in front again and takes a move.
    const auto move = engine->FindLegalMove({ engine->State() });
    ASSERT_TRUE(move);
    EXPECT_TRUE(PlayMove(*engine, *move, "moved-after"));
    ASSERT_TRUE(program->Quit());
}

} // namespace
