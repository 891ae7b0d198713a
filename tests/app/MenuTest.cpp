/*
 * Checks that the menu bar returned by Single::Menu() matches a fixed table of 78 items, listed
 * depth first, along with the behaviour of lists, icons and check marks. Before each test the
 * fixture writes solid-coloured PNG icons into a fresh temporary folder and points resource lookup
 * at it. After each test it releases the bar and clears the folder, so the bar built inside a test
 * reads only that test's files. An item's icon is identified by reading back one pixel and turning
 * its red channel into the icon number. The remaining tests cover lookup by name and index, icons
 * that load only when their submenu is about to show, a missing icon file, exclusive groups for
 * lists, and how a checked icon looks.
 */
#include "app/Menu.h"
#include "app/ResourceCatalogue.h"
#include "platform/ResourceFolder.h"

#include <QAction>
#include <QActionGroup>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QTemporaryDir>

#include <set>

#include <gtest/gtest.h>

namespace {

using platform::MenuItem;

// Stands for MenuItem::NoIndex and is compared with Index() for rows that belong to no numbered
// list such as GameMenuType.
constexpr int None = MenuItem::NoIndex;
constexpr bool On = true;
constexpr bool Off = false;

// One row of the expected bar. parent is empty for a top-level menu, because the test gives the
// bar itself an empty name.
struct Expected {
    const char* parent;
    const char* name;
    int index;
    const char* caption;
    const char* shortcut; // as Qt shows it on this platform
    bool autoEnable;
    int icon; // the number of its MenuIconNNPict, 0 for none
};

// The bar in display order, depth first.
const Expected bar[] = {
    { "", "UntitledMenu8", None, "ファイル", "", On, 0 },
    { "UntitledMenu8", "FileClose", None, "閉じる", "Ctrl+W", Off, 0 },
    { "UntitledMenu8", "MenuSeparator21", None, "-", "", On, 0 },
    { "UntitledMenu8", "FileImport", None, "成績の移行...", "", Off, 0 },
    { "UntitledMenu8", "FileExport", None, "成績の書出...", "", Off, 0 },
    { "UntitledMenu8", "MenuSeparator22", None, "-", "", On, 0 },
    { "UntitledMenu8", "FilePageSetup", None, "印刷設定...", "Ctrl+Shift+P", On, 0 },
    { "UntitledMenu8", "FilePrint", None, "成績の印刷...", "Ctrl+P", On, 0 },
    { "UntitledMenu8", "MenuSeparator23", None, "-", "", On, 0 },
    { "UntitledMenu8", "FileQuit", None, "終了", "Ctrl+Q", On, 0 },
    { "", "UntitledMenu6", None, "編集", "", On, 0 },
    { "UntitledMenu6", "EditUndo", None, "取り消し", "Ctrl+Z", Off, 0 },
    { "UntitledMenu6", "MenuSeparator31", None, "-", "", On, 0 },
    { "UntitledMenu6", "EditCut", None, "カット", "Ctrl+X", Off, 0 },
    { "UntitledMenu6", "EditCopy", None, "コピー", "Ctrl+C", Off, 0 },
    { "UntitledMenu6", "EditPaste", None, "ペースト", "Ctrl+V", Off, 0 },
    { "UntitledMenu6", "EditClear", None, "消去", "", Off, 0 },
    { "", "UntitledMenu1", None, "ゲーム", "", On, 0 },
    { "UntitledMenu1", "GameMenuNew", None, "新しいゲーム", "Ctrl+T", Off, 0 },
    { "UntitledMenu1", "GameMenuNext", None, "＞次の番号", "", Off, 0 },
    { "UntitledMenu1", "GameMenuNumber", None, "＞番号指定...", "", Off, 0 },
    { "UntitledMenu1", "GameMenuMap", None, "＞マップ表示...", "", Off, 0 },
    { "UntitledMenu1", "GameMenuLast", None, "＞直前の番号に戻る", "", Off, 0 },
    { "UntitledMenu1", "MenuSeparator41", None, "-", "", On, 0 },
    { "UntitledMenu1", "GameMenuUndoAll", None, "最初に戻る", "Ctrl+Shift+[", Off, 0 },
    { "UntitledMenu1", "GameMenuUndo", None, "取消し", "Ctrl+[", Off, 0 },
    { "UntitledMenu1", "GameMenuRedo", None, "進む", "Ctrl+]", Off, 0 },
    { "UntitledMenu1", "GameMenuRedoAll", None, "全て進む", "Ctrl+Shift+]", Off, 0 },
    { "UntitledMenu1", "MenuSeparator42", None, "-", "", On, 0 },
    { "UntitledMenu1", "GameMenuTypeG", None, "ゲームの種類", "", On, 0 },
    { "GameMenuTypeG", "GameMenuType", 0, "フリーセル", "", Off, 0 },
    { "GameMenuTypeG", "GameMenuType", 1, "カルキュレーション", "", Off, 0 },
    { "GameMenuTypeG", "GameMenuType", 2, "クロンダイク", "", Off, 0 },
    { "GameMenuTypeG", "GameMenuType", 3, "ゴルフ", "", Off, 0 },
    { "GameMenuTypeG", "GameMenuType", 4, "エイトオフ", "", Off, 0 },
    { "GameMenuTypeG", "GameMenuType", 5, "ユーコン", "", Off, 0 },
    { "GameMenuTypeG", "GameMenuType", 6, "ピラミッド", "", Off, 0 },
    { "UntitledMenu1", "MenuSeparator43", None, "-", "", On, 0 },
    { "UntitledMenu1", "GameMenuSizeG", None, "拡大表示", "", On, 0 },
    { "GameMenuSizeG", "GameMenuSize", 0, "標準", "", Off, 0 },
    { "GameMenuSizeG", "GameMenuSize", 1, "×1.25", "", Off, 0 },
    { "GameMenuSizeG", "GameMenuSize", 2, "×1.50", "", Off, 0 },
    { "GameMenuSizeG", "GameMenuSize", 3, "×1.75", "", Off, 0 },
    { "GameMenuSizeG", "GameMenuSize", 4, "×2.00", "", Off, 0 },
    { "UntitledMenu1", "GameMenuColorG", None, "背景色", "", On, 0 },
    { "GameMenuColorG", "GameMenuColor", 0, "設定...", "", Off, 0 },
    { "GameMenuColorG", "UntitledMenu2", None, "-", "", On, 0 },
    { "GameMenuColorG", "GameMenuColor", 1, "深緑（オリジナル）", "", Off, 1 },
    { "GameMenuColorG", "GameMenuColor", 2, "深緑（標準）", "", Off, 2 },
    { "GameMenuColorG", "GameMenuColor", 3, "群青", "", Off, 3 },
    { "GameMenuColorG", "GameMenuColor", 4, "桧皮", "", Off, 4 },
    { "GameMenuColorG", "GameMenuColor", 5, "臙脂", "", Off, 5 },
    { "GameMenuColorG", "GameMenuColor", 6, "抹茶", "", Off, 6 },
    { "GameMenuColorG", "GameMenuColor", 7, "菜種", "", Off, 7 },
    { "UntitledMenu1", "GameMenuCardTypeG", None, "カード", "", On, 0 },
    { "GameMenuCardTypeG", "GameMenuCardType", 0, "オリジナル", "", Off, 10 },
    { "GameMenuCardTypeG", "GameMenuCardType", 1, "リアル", "", Off, 11 },
    { "GameMenuCardTypeG", "GameMenuCardType", 2, "コントラスト", "", Off, 12 },
    { "UntitledMenu1", "GameMenuAnimateG", None, "アニメーション", "", On, 0 },
    { "GameMenuAnimateG", "GameMenuAnimate", 0, "無し", "", Off, 15 },
    { "GameMenuAnimateG", "GameMenuAnimate", 1, "遅い", "", Off, 14 },
    { "GameMenuAnimateG", "GameMenuAnimate", 2, "速い", "", Off, 13 },
    { "UntitledMenu1", "GameMenuChallange", None, "挑戦モード", "", Off, 0 },
    { "UntitledMenu1", "MenuSeparator44", None, "-", "", On, 0 },
    { "UntitledMenu1", "GameMenuSound", None, "効果音", "", On, 0 },
    { "GameMenuSound", "GameMenuSoundVol", 0, "■■■■■■■■■", "", Off, 0 },
    { "GameMenuSound", "GameMenuSoundVol", 1, "■■■■■■■■", "", Off, 0 },
    { "GameMenuSound", "GameMenuSoundVol", 2, "■■■■■■■", "", Off, 0 },
    { "GameMenuSound", "GameMenuSoundVol", 3, "■■■■■■", "", Off, 0 },
    { "GameMenuSound", "GameMenuSoundVol", 4, "■■■■■", "", Off, 0 },
    { "GameMenuSound", "GameMenuSoundVol", 5, "■■■■", "", Off, 0 },
    { "GameMenuSound", "GameMenuSoundVol", 6, "■■■", "", Off, 0 },
    { "GameMenuSound", "GameMenuSoundVol", 7, "■■", "", Off, 0 },
    { "GameMenuSound", "GameMenuSoundVol", 8, "■", "", Off, 0 },
    { "GameMenuSound", "GameMenuSoundVol", 9, "消音", "", Off, 0 },
    { "", "UntitledMenu0", None, "help", "", On, 0 },
    { "UntitledMenu0", "AppleAbout", None, "Corvinelについて...", "", On, 0 },
    { "UntitledMenu0", "HelpApp", None, "Corvinelの説明...", "", On, 0 },
};

class MenuTest : public ::testing::Test {
protected:
    // A resource folder with the thirteen menu icons in it, each of its own
    // colour, so that an item shows which picture it carries.
    void SetUp() override
    {
        // Numbers 8 and 9 are skipped to match the icon numbers used in the table.
        for (int number : { 1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15 }) {
            QImage icon(16, 16, QImage::Format_ARGB32);
            icon.fill(IconColour(number));
            // The number is padded to two digits, so 1 becomes MenuIcon01Pict.png and 15 becomes
            // MenuIcon15Pict.png. The ASSERT stops SetUp if an image cannot be written.
            ASSERT_TRUE(icon.save(
                resources.filePath(QStringLiteral("MenuIcon%1Pict.png").arg(number, 2, 10, QChar('0')))));
        }
        platform::SetResourceFolderForTest(resources.path());
        // The catalogue is reset after the folder is switched, so lookups in this test start from
        // the new folder.
        ResetResourceCatalogueForTest();
    }
    void TearDown() override
    {
        // Releasing the bar makes the next test's Single::Menu() build it again against that
        // test's own folder.
        Single::ReleaseMenu();
        platform::SetResourceFolderForTest({});
        ResetResourceCatalogueForTest();
    }

    // The red channel carries the number. 15 * number stays within 0..255 for numbers up to 15
    // (225), and green 40 with blue 200 marks the colour as one of these icons.
    static QColor IconColour(int number) { return QColor(15 * number, 40, 200); }
    static int IconNumber(const MenuItem& item)
    {
        if (!item.HasIcon()) {
            return 0;
        }
        // The icon is rendered at 16x16 and its centre pixel is sampled.
        const QColor shown = item.Action()->icon().pixmap(16, 16).toImage().pixelColor(8, 8);
        // For example, icon 14 is drawn as (210, 40, 200) and 210 / 15 gives 14. Any other green
        // or blue gives -1, so a greyed or foreign picture fails the comparison instead of passing
        // as 0.
        return shown.green() == 40 && shown.blue() == 200 ? shown.red() / 15 : -1;
    }

    // A new fixture is made for each test, so each test gets its own directory, which is deleted
    // when the fixture is destroyed.
    QTemporaryDir resources;
};

// Collects the bar depth first and compares it with the table row by row, in order.
TEST_F(MenuTest, BarHoldsEveryItemInOrderWithItsProperties)
{
    std::vector<MenuItem*> items;
    Single::Menu()->ForEachDescendant([&](MenuItem& item) { items.push_back(&item); });
    // Equal sizes keep bar[i] in range. The literal 78 also pins the table's length.
    ASSERT_EQ(items.size(), std::size(bar));
    ASSERT_EQ(items.size(), 78u);
    for (size_t i = 0; i < items.size(); ++i) {
        const Expected& e = bar[i];
        const MenuItem& item = *items[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(item.Name(), QString::fromUtf8(e.name));
        // Top-level menus have the bar itself as parent, which is compared as an empty name.
        EXPECT_EQ(
            item.Parent() == Single::Menu() ? QString() : item.Parent()->Name(), QString::fromUtf8(e.parent));
        EXPECT_EQ(item.Index(), e.index);
        EXPECT_EQ(item.Caption(), QString::fromUtf8(e.caption));
        EXPECT_EQ(item.KeySequence().toString(QKeySequence::PortableText), QString::fromUtf8(e.shortcut));
        EXPECT_EQ(item.AutoEnable(), e.autoEnable);
        EXPECT_EQ(IconNumber(item), e.icon);
        // An item is a separator exactly when its caption is "-", which includes UntitledMenu2
        // inside the colour list.
        EXPECT_EQ(item.IsSeparator(), QString::fromUtf8(e.caption) == "-");
        // No item starts checked, not even in the radio lists.
        EXPECT_FALSE(item.Checked());
    }
    EXPECT_EQ(Single::Menu()->Find("AppleAbout")->GetKind(), MenuItem::Kind::About);
    EXPECT_EQ(Single::Menu()->Find("FileQuit")->GetKind(), MenuItem::Kind::Quit);
    // A name not in the table yields nullptr.
    EXPECT_EQ(Single::Menu()->Find("UntitledMenu11"), nullptr);
}

// Members of a list share one name and are told apart by index. GameMenuColor 1 comes after the
// separator UntitledMenu2, so the index is not the item's position in the submenu.
TEST_F(MenuTest, ListMembersAreFoundByNameAndIndex)
{
    struct Case {
        const char* name;
        int index;
        const char* caption;
    } cases[] = {
        { "GameMenuColor", 0, "設定..." },
        { "GameMenuColor", 1, "深緑（オリジナル）" },
        { "GameMenuSoundVol", 9, "消音" },
        { "GameMenuSoundVol", 0, "■■■■■■■■■" },
        { "GameMenuType", 6, "ピラミッド" },
    };
    for (const Case& c : cases) {
        MenuItem* item = Single::Menu()->Find(c.name, c.index);
        ASSERT_NE(item, nullptr) << c.name << c.index;
        EXPECT_EQ(item->Caption(), QString::fromUtf8(c.caption));
    }
    // 10 is one past the last volume index, 9.
    EXPECT_EQ(Single::Menu()->Find("GameMenuSoundVol", 10), nullptr);
}

TEST_F(MenuTest, SecondRequestReturnsTheSameBarUnchanged)
{
    Menu* first = Single::Menu();
    EXPECT_EQ(Single::Menu(), first);
    EXPECT_EQ(first->DescendantCount(), 78);
    // The four top-level menus are UntitledMenu8, UntitledMenu6, UntitledMenu1 and UntitledMenu0.
    EXPECT_EQ(first->Children().size(), 4u);
}

TEST_F(MenuTest, IconsAreMadeWhenTheirMenuFirstOpens)
{
    MenuItem* slow = Single::Menu()->Find("GameMenuAnimate", 1);
    ASSERT_NE(slow, nullptr);
    // The icon is checked before any submenu has been shown.
    EXPECT_TRUE(slow->Action()->icon().isNull()) << "building the bar loads no picture";
    // Emitting aboutToShow on the QMenu that holds the item stands in for opening
    // GameMenuAnimateG.
    emit slow->Parent()->Menu()->aboutToShow();
    EXPECT_FALSE(slow->Action()->icon().isNull());
    EXPECT_EQ(IconNumber(*slow), 14);
    // This item sits in GameMenuColorG, which was never shown.
    EXPECT_TRUE(Single::Menu()->Find("GameMenuColor", 1)->Action()->icon().isNull())
        << "another menu's icon waits";
}

TEST_F(MenuTest, MissingIconFileLeavesOnlyThatItemWithoutIcon)
{
    // The file is removed before the bar is first requested in this test, so the build finds it
    // missing. Icon 15 belongs to GameMenuAnimate 0 only.
    ASSERT_TRUE(QFile::remove(resources.filePath("MenuIcon15Pict.png")));
    // The item whose picture is missing is still built, so the count stays at 78.
    EXPECT_EQ(Single::Menu()->DescendantCount(), 78);
    EXPECT_FALSE(Single::Menu()->Find("GameMenuAnimate", 0)->HasIcon());
    EXPECT_TRUE(Single::Menu()->Find("GameMenuAnimate", 1)->HasIcon());
}

TEST_F(MenuTest, EachListIsOneExclusiveChoiceAndChallengeModeACheckBox)
{
    std::set<QActionGroup*> groups;
    for (const char* list : { "GameMenuType", "GameMenuSize", "GameMenuColor", "GameMenuCardType",
             "GameMenuAnimate", "GameMenuSoundVol" }) {
        SCOPED_TRACE(list);
        QActionGroup* group = Single::Menu()->Find(list, 0)->Action()->actionGroup();
        ASSERT_NE(group, nullptr);
        EXPECT_TRUE(group->isExclusive()) << "drawn with radio marks";
        // insert returns false for a group already seen, which fails the test if two lists share a
        // group.
        EXPECT_TRUE(groups.insert(group).second) << "a group of its own";
        int members = 0;
        Single::Menu()->ForEachDescendant([&](MenuItem& item) {
            if (item.Name() == QString::fromLatin1(list)) {
                ++members;
                EXPECT_EQ(item.Action()->actionGroup(), group) << item.Index();
            }
        });
        // Equal counts show that the group holds no actions beyond the list's own members.
        EXPECT_EQ(group->actions().size(), members);
    }
    // The separator inside the colour list is kept out of the radio group.
    EXPECT_EQ(Single::Menu()->Find("UntitledMenu2")->Action()->actionGroup(), nullptr);
    MenuItem* challenge = Single::Menu()->Find("GameMenuChallange");
    // Setting the check must reach the underlying QAction.
    challenge->SetChecked(true);
    EXPECT_TRUE(challenge->Action()->isChecked());
    EXPECT_EQ(challenge->Action()->actionGroup(), nullptr) << "a check box";
}

// The current choice is checked and disabled at once; its icon is the
// picture itself, neither greyed nor drawn over, since the menu style puts
// the mark in a column of its own.
TEST_F(MenuTest, CheckedIconIsThePictureItself)
{
    // Index 2 carries icon 2 in the table.
    MenuItem* item = Single::Menu()->Find("GameMenuColor", 2);
    ASSERT_TRUE(item->HasIcon());
    const QIcon icon = item->Action()->icon();
    // (1, 1) samples near the corner, where a drawn-over mark would most likely show if it shared
    // the icon's area.
    const QImage plain = icon.pixmap(16, 16, QIcon::Normal, QIcon::Off).toImage();
    EXPECT_EQ(plain.pixelColor(1, 1), IconColour(2)) << "the picture itself while not checked";
    // The whole image is compared, so any overlay or tint in the On state fails the test.
    EXPECT_EQ(icon.pixmap(16, 16, QIcon::Normal, QIcon::On).toImage(), plain) << "nothing over the picture";
}

} // namespace
