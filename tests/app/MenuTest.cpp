#include "app/Menu.h"
#include "app/ResourceCatalogue.h"
#include "platform/ResourceFolder.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using platform::MenuItem;

constexpr int None = MenuItem::NoIndex;
constexpr bool On = true;
constexpr bool Off = false;

struct Expected {
    const char* parent;
    const char* name;
    int index;
    const char* caption;
    const char* shortcut; // as Qt shows it on this platform
    bool autoEnable;
    bool icon;
};

// The bar in display order, depth first.
const Expected bar[] = {
    { "", "UntitledMenu8", None, "ファイル", "", On, false },
    { "UntitledMenu8", "FileClose", None, "閉じる", "Ctrl+W", Off, false },
    { "UntitledMenu8", "MenuSeparator21", None, "-", "", On, false },
    { "UntitledMenu8", "FileImport", None, "成績の移行...", "", Off, false },
    { "UntitledMenu8", "FileExport", None, "成績の書出...", "", Off, false },
    { "UntitledMenu8", "MenuSeparator22", None, "-", "", On, false },
    { "UntitledMenu8", "FilePageSetup", None, "印刷設定...", "Ctrl+Shift+P", On, false },
    { "UntitledMenu8", "FilePrint", None, "成績の印刷...", "Ctrl+P", On, false },
    { "UntitledMenu8", "MenuSeparator23", None, "-", "", On, false },
    { "UntitledMenu8", "FileQuit", None, "終了", "Ctrl+Q", On, false },
    { "", "UntitledMenu6", None, "編集", "", On, false },
    { "UntitledMenu6", "EditUndo", None, "取り消し", "Ctrl+Z", Off, false },
    { "UntitledMenu6", "MenuSeparator31", None, "-", "", On, false },
    { "UntitledMenu6", "EditCut", None, "カット", "Ctrl+X", Off, false },
    { "UntitledMenu6", "EditCopy", None, "コピー", "Ctrl+C", Off, false },
    { "UntitledMenu6", "EditPaste", None, "ペースト", "Ctrl+V", Off, false },
    { "UntitledMenu6", "EditClear", None, "消去", "", Off, false },
    { "", "UntitledMenu1", None, "ゲーム", "", On, false },
    { "UntitledMenu1", "GameMenuNew", None, "新しいゲーム", "Ctrl+T", Off, false },
    { "UntitledMenu1", "GameMenuNext", None, "＞次の番号", "", Off, false },
    { "UntitledMenu1", "GameMenuNumber", None, "＞番号指定...", "", Off, false },
    { "UntitledMenu1", "GameMenuMap", None, "＞マップ表示...", "", Off, false },
    { "UntitledMenu1", "GameMenuLast", None, "＞直前の番号に戻る", "", Off, false },
    { "UntitledMenu1", "MenuSeparator41", None, "-", "", On, false },
    { "UntitledMenu1", "GameMenuUndoAll", None, "最初に戻る", "Ctrl+Shift+[", Off, false },
    { "UntitledMenu1", "GameMenuUndo", None, "取消し", "Ctrl+[", Off, false },
    { "UntitledMenu1", "GameMenuRedo", None, "進む", "Ctrl+]", Off, false },
    { "UntitledMenu1", "GameMenuRedoAll", None, "全て進む", "Ctrl+Shift+]", Off, false },
    { "UntitledMenu1", "MenuSeparator42", None, "-", "", On, false },
    { "UntitledMenu1", "GameMenuTypeG", None, "ゲームの種類", "", On, false },
    { "GameMenuTypeG", "GameMenuType", 0, "フリーセル", "", Off, false },
    { "GameMenuTypeG", "GameMenuType", 1, "カルキュレーション", "", Off, false },
    { "GameMenuTypeG", "GameMenuType", 2, "クロンダイク", "", Off, false },
    { "GameMenuTypeG", "GameMenuType", 3, "ゴルフ", "", Off, false },
    { "GameMenuTypeG", "GameMenuType", 4, "エイトオフ", "", Off, false },
    { "GameMenuTypeG", "GameMenuType", 5, "ユーコン", "", Off, false },
    { "GameMenuTypeG", "GameMenuType", 6, "ピラミッド", "", Off, false },
    { "UntitledMenu1", "MenuSeparator43", None, "-", "", On, false },
    { "UntitledMenu1", "GameMenuSizeG", None, "拡大表示", "", On, false },
    { "GameMenuSizeG", "GameMenuSize", 0, "標準", "", Off, false },
    { "GameMenuSizeG", "GameMenuSize", 1, "×1.25", "", Off, false },
    { "GameMenuSizeG", "GameMenuSize", 2, "×1.50", "", Off, false },
    { "GameMenuSizeG", "GameMenuSize", 3, "×1.75", "", Off, false },
    { "GameMenuSizeG", "GameMenuSize", 4, "×2.00", "", Off, false },
    { "UntitledMenu1", "GameMenuColorG", None, "背景色", "", On, false },
    { "GameMenuColorG", "GameMenuColor", 0, "設定...", "", Off, false },
    { "GameMenuColorG", "UntitledMenu2", None, "-", "", On, false },
    { "GameMenuColorG", "GameMenuColor", 1, "深緑（オリジナル）", "", Off, true },
    { "GameMenuColorG", "GameMenuColor", 2, "深緑（標準）", "", Off, true },
    { "GameMenuColorG", "GameMenuColor", 3, "群青", "", Off, true },
    { "GameMenuColorG", "GameMenuColor", 4, "桧皮", "", Off, true },
    { "GameMenuColorG", "GameMenuColor", 5, "臙脂", "", Off, true },
    { "GameMenuColorG", "GameMenuColor", 6, "抹茶", "", Off, true },
    { "GameMenuColorG", "GameMenuColor", 7, "菜種", "", Off, true },
    { "UntitledMenu1", "GameMenuCardTypeG", None, "カード", "", On, false },
    { "GameMenuCardTypeG", "GameMenuCardType", 0, "オリジナル", "", Off, true },
    { "GameMenuCardTypeG", "GameMenuCardType", 1, "リアル", "", Off, true },
    { "GameMenuCardTypeG", "GameMenuCardType", 2, "コントラスト", "", Off, true },
    { "UntitledMenu1", "GameMenuAnimateG", None, "アニメーション", "", On, false },
    { "GameMenuAnimateG", "GameMenuAnimate", 0, "無し", "", Off, true },
    { "GameMenuAnimateG", "GameMenuAnimate", 1, "遅い", "", Off, true },
    { "GameMenuAnimateG", "GameMenuAnimate", 2, "速い", "", Off, true },
    { "UntitledMenu1", "GameMenuChallange", None, "挑戦モード", "", Off, false },
    { "UntitledMenu1", "MenuSeparator44", None, "-", "", On, false },
    { "UntitledMenu1", "GameMenuSound", None, "効果音", "", On, false },
    { "GameMenuSound", "GameMenuSoundVol", 0, "■■■■■■■■■", "", Off, false },
    { "GameMenuSound", "GameMenuSoundVol", 1, "■■■■■■■■", "", Off, false },
    { "GameMenuSound", "GameMenuSoundVol", 2, "■■■■■■■", "", Off, false },
    { "GameMenuSound", "GameMenuSoundVol", 3, "■■■■■■", "", Off, false },
    { "GameMenuSound", "GameMenuSoundVol", 4, "■■■■■", "", Off, false },
    { "GameMenuSound", "GameMenuSoundVol", 5, "■■■■", "", Off, false },
    { "GameMenuSound", "GameMenuSoundVol", 6, "■■■", "", Off, false },
    { "GameMenuSound", "GameMenuSoundVol", 7, "■■", "", Off, false },
    { "GameMenuSound", "GameMenuSoundVol", 8, "■", "", Off, false },
    { "GameMenuSound", "GameMenuSoundVol", 9, "消音", "", Off, false },
    { "", "UntitledMenu0", None, "help", "", On, false },
    { "UntitledMenu0", "AppleAbout", None, "Corvinelについて...", "", On, false },
    { "UntitledMenu0", "HelpApp", None, "Corvinelの説明...", "", On, false },
};

class MenuTest : public ::testing::Test {
protected:
    // A resource folder with the thirteen menu icons in it.
    void SetUp() override
    {
        const char* icons[] = { "MenuIcon01Pict", "MenuIcon02Pict", "MenuIcon03Pict", "MenuIcon04Pict",
            "MenuIcon05Pict", "MenuIcon06Pict", "MenuIcon07Pict", "MenuIcon10Pict", "MenuIcon11Pict",
            "MenuIcon12Pict", "MenuIcon13Pict", "MenuIcon14Pict", "MenuIcon15Pict" };
        QImage icon(16, 16, QImage::Format_ARGB32);
        icon.fill(Qt::darkGreen);
        for (const char* name : icons) {
            ASSERT_TRUE(icon.save(resources.filePath(QString::fromLatin1(name) + ".png")));
        }
        platform::SetResourceFolderForTest(resources.path());
        ResetResourceCatalogueForTest();
    }
    void TearDown() override
    {
        Single::ReleaseMenu();
        platform::SetResourceFolderForTest({});
        ResetResourceCatalogueForTest();
    }

    QTemporaryDir resources;
};

TEST_F(MenuTest, BarHoldsEveryItemInOrderWithItsProperties)
{
    std::vector<MenuItem*> items;
    Single::Menu()->ForEachDescendant([&](MenuItem& item) { items.push_back(&item); });
    ASSERT_EQ(items.size(), std::size(bar));
    ASSERT_EQ(items.size(), 78u);
    for (size_t i = 0; i < items.size(); ++i) {
        const Expected& e = bar[i];
        const MenuItem& item = *items[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(item.Name(), QString::fromUtf8(e.name));
        EXPECT_EQ(
            item.Parent() == Single::Menu() ? QString() : item.Parent()->Name(), QString::fromUtf8(e.parent));
        EXPECT_EQ(item.Index(), e.index);
        EXPECT_EQ(item.Caption(), QString::fromUtf8(e.caption));
        EXPECT_EQ(item.KeySequence().toString(QKeySequence::PortableText), QString::fromUtf8(e.shortcut));
        EXPECT_EQ(item.AutoEnable(), e.autoEnable);
        EXPECT_EQ(item.HasIcon(), e.icon);
        EXPECT_EQ(item.IsSeparator(), QString::fromUtf8(e.caption) == "-");
        EXPECT_FALSE(item.Checked());
    }
    EXPECT_EQ(Single::Menu()->Find("AppleAbout")->GetKind(), MenuItem::Kind::About);
    EXPECT_EQ(Single::Menu()->Find("FileQuit")->GetKind(), MenuItem::Kind::Quit);
    EXPECT_EQ(Single::Menu()->Find("UntitledMenu11"), nullptr);
}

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
    EXPECT_EQ(Single::Menu()->Find("GameMenuSoundVol", 10), nullptr);
}

TEST_F(MenuTest, SecondRequestReturnsTheSameBarUnchanged)
{
    Menu* first = Single::Menu();
    EXPECT_EQ(Single::Menu(), first);
    EXPECT_EQ(first->DescendantCount(), 78);
    EXPECT_EQ(first->Children().size(), 4u);
}

TEST_F(MenuTest, MissingIconFileLeavesOnlyThatItemWithoutIcon)
{
    ASSERT_TRUE(QFile::remove(resources.filePath("MenuIcon15Pict.png")));
    EXPECT_EQ(Single::Menu()->DescendantCount(), 78);
    EXPECT_FALSE(Single::Menu()->Find("GameMenuAnimate", 0)->HasIcon());
    EXPECT_TRUE(Single::Menu()->Find("GameMenuAnimate", 1)->HasIcon());
}

} // namespace
