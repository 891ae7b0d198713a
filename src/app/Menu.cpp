/*
 * Builds the menu bar from tables of rows, one method per title. Each row names its parent, either
 * the title or a submenu row earlier in the same table. Build turns the row into an item appended
 * under that parent. Items of one set share a name and differ by index, so other code finds them
 * by name and index; game types use their GameType codes as indices, and sound levels use 0 to 9.
 * Single keeps one bar, made on first request and deleted by ReleaseMenu.
 */
#include "app/Menu.h"

#include "app/GameType.h"
#include "app/ResourceCatalogue.h"
#include "platform/Picture.h"

#include <QIcon>
#include <QPixmap>

#include <memory>

namespace {

using platform::MenuItem;
using PictureAccessor = platform::Picture* (*)();

// Index for an item that stands alone rather than as one of a set of same-named items.
constexpr int NoIndex = MenuItem::NoIndex;
constexpr bool Auto = true; // enabled by the platform when a handler is bound
constexpr bool Manual = false; // enabled only by the enabling code

// One row of a menu: the item's parent by name (a menu title or a submenu
// title), then the item as it is built.
struct Row {
    // Name of the title or submenu row this item goes under; it must match that row's name
    // exactly.
    const char* parent;
    const char* name;
    const char* caption;
    // Position within a set of items that share a name, as lookups by name and index use it;
    // NoIndex otherwise.
    int index;
    // Passed to the item as given; empty in rows without one.
    const char* shortcut;
    bool autoEnable;
    // Called only when the icon source runs, not while the table is built; nullptr for an item
    // without an icon.
    PictureAccessor icon;
};

// One game type in the game-type submenu, captioned with its name.
Row TypeRow(const char* parent, int type)
{
    // The game type code is both the item's index and its position in GameType::Names, so it must
    // be below GameType::Count. Every type item shares the name GameMenuType and is enabled
    // manually.
    return { parent, "GameMenuType", GameType::Names[type], type, "", Manual, nullptr };
}

// Only the about and quit items get a kind of their own; every other name, separators included, is
// Ordinary.
MenuItem::Kind KindOf(const QString& name)
{
    if (name == QLatin1String("AppleAbout")) {
        return MenuItem::Kind::About;
    }
    if (name == QLatin1String("FileQuit")) {
        return MenuItem::Kind::Quit;
    }
    return MenuItem::Kind::Ordinary;
}

void Build(Menu& bar, const char* titleName, const char* titleCaption, std::initializer_list<Row> rows)
{
    // The title itself is an item with no index and no shortcut, enabled automatically.
    bar.AppendTitle(std::make_unique<MenuItem>(
        QString::fromUtf8(titleName), QString::fromUtf8(titleCaption), NoIndex, QString(), Auto));
    // Rows are appended in table order; in each table a submenu's own row comes before the rows
    // that name it as parent.
    for (const Row& row : rows) {
        const QString name = QString::fromUtf8(row.name);
        auto item = std::make_unique<MenuItem>(name, QString::fromUtf8(row.caption), row.index,
            QString::fromUtf8(row.shortcut), row.autoEnable, KindOf(name));
        if (row.icon) {
            // A picture that cannot be loaded leaves the item without an icon for the run.
            item->SetIconSource([icon = row.icon] {
                // The accessor is called inside the icon source, so no picture is loaded while the
                // menus are built.
                platform::Picture* picture = icon();
                return picture ? QIcon(QPixmap::fromImage(picture->DrawableImage())) : QIcon();
            });
        }
        // The parent is found by its name in the bar, and the bar takes the item.
        bar.AppendUnder(QString::fromUtf8(row.parent), std::move(item));
    }
}

} // namespace

Menu::Menu()
{
    // The titles are appended in this order: file, edit, game, help.
    Untitled1();
    Untitled2();
    Untitled3();
    Untitled4();
}

void Menu::Untitled1()
{
    // The title's name is both the first argument here and every row's parent, while the caption
    // is the text shown.
    const char* file = "UntitledMenu8";
    Build(*this, file, "ファイル",
        {
            { file, "FileClose", "閉じる", NoIndex, "Cmd+W", Manual, nullptr },
            { file, "MenuSeparator21", "-", NoIndex, "", Auto, nullptr },
            { file, "FileImport", "成績の移行...", NoIndex, "", Manual, nullptr },
            { file, "FileExport", "成績の書出...", NoIndex, "", Manual, nullptr },
            { file, "MenuSeparator22", "-", NoIndex, "", Auto, nullptr },
            { file, "FilePageSetup", "印刷設定...", NoIndex, "Cmd+Shift+P", Auto, nullptr },
            { file, "FilePrint", "成績の印刷...", NoIndex, "Cmd+P", Auto, nullptr },
            { file, "MenuSeparator23", "-", NoIndex, "", Auto, nullptr },
            { file, "FileQuit", "終了", NoIndex, "Cmd+Q", Auto, nullptr },
        });
}

void Menu::Untitled2()
{
    // Every edit command is manual, so each one stays off until enabling code turns it on.
    const char* edit = "UntitledMenu6";
    Build(*this, edit, "編集",
        {
            { edit, "EditUndo", "取り消し", NoIndex, "Cmd+Z", Manual, nullptr },
            { edit, "MenuSeparator31", "-", NoIndex, "", Auto, nullptr },
            { edit, "EditCut", "カット", NoIndex, "Cmd+X", Manual, nullptr },
            { edit, "EditCopy", "コピー", NoIndex, "Cmd+C", Manual, nullptr },
            { edit, "EditPaste", "ペースト", NoIndex, "Cmd+V", Manual, nullptr },
            { edit, "EditClear", "消去", NoIndex, "", Manual, nullptr },
        });
}

void Menu::Untitled3()
{
    // Each submenu name is both the name of a row in the game menu and the parent of the rows
    // after it, so the two uses must match.
    const char* game = "UntitledMenu1";
    const char* type = "GameMenuTypeG";
    const char* size = "GameMenuSizeG";
    const char* color = "GameMenuColorG";
    const char* card = "GameMenuCardTypeG";
    const char* animate = "GameMenuAnimateG";
    const char* sound = "GameMenuSound";
    Build(*this, game, "ゲーム",
        {
            { game, "GameMenuNew", "新しいゲーム", NoIndex, "Cmd+T", Manual, nullptr },
            { game, "GameMenuNext", "＞次の番号", NoIndex, "", Manual, nullptr },
            { game, "GameMenuNumber", "＞番号指定...", NoIndex, "", Manual, nullptr },
            { game, "GameMenuMap", "＞マップ表示...", NoIndex, "", Manual, nullptr },
            { game, "GameMenuLast", "＞直前の番号に戻る", NoIndex, "", Manual, nullptr },
            { game, "MenuSeparator41", "-", NoIndex, "", Auto, nullptr },
            { game, "GameMenuUndoAll", "最初に戻る", NoIndex, "Cmd+Shift+[", Manual, nullptr },
            { game, "GameMenuUndo", "取消し", NoIndex, "Cmd+[", Manual, nullptr },
            { game, "GameMenuRedo", "進む", NoIndex, "Cmd+]", Manual, nullptr },
            { game, "GameMenuRedoAll", "全て進む", NoIndex, "Cmd+Shift+]", Manual, nullptr },
            { game, "MenuSeparator42", "-", NoIndex, "", Auto, nullptr },
            { game, type, "ゲームの種類", NoIndex, "", Auto, nullptr },
            TypeRow(type, GameType::FreeCell),
            TypeRow(type, GameType::Calculation),
            TypeRow(type, GameType::Klondike),
            TypeRow(type, GameType::Golf),
            TypeRow(type, GameType::EightOff),
            TypeRow(type, GameType::Yukon),
            TypeRow(type, GameType::Pyramid),
            { game, "MenuSeparator43", "-", NoIndex, "", Auto, nullptr },
            { game, size, "拡大表示", NoIndex, "", Auto, nullptr },
            { size, "GameMenuSize", "標準", 0, "", Manual, nullptr },
            { size, "GameMenuSize", "×1.25", 1, "", Manual, nullptr },
            { size, "GameMenuSize", "×1.50", 2, "", Manual, nullptr },
            { size, "GameMenuSize", "×1.75", 3, "", Manual, nullptr },
            { size, "GameMenuSize", "×2.00", 4, "", Manual, nullptr },
            { game, color, "背景色", NoIndex, "", Auto, nullptr },
            { color, "GameMenuColor", "設定...", 0, "", Manual, nullptr },
            { color, "UntitledMenu2", "-", NoIndex, "", Auto, nullptr },
            { color, "GameMenuColor", "深緑（オリジナル）", 1, "", Manual, MenuIcon01Pict },
            { color, "GameMenuColor", "深緑（標準）", 2, "", Manual, MenuIcon02Pict },
            { color, "GameMenuColor", "群青", 3, "", Manual, MenuIcon03Pict },
            { color, "GameMenuColor", "桧皮", 4, "", Manual, MenuIcon04Pict },
            { color, "GameMenuColor", "臙脂", 5, "", Manual, MenuIcon05Pict },
            { color, "GameMenuColor", "抹茶", 6, "", Manual, MenuIcon06Pict },
            { color, "GameMenuColor", "菜種", 7, "", Manual, MenuIcon07Pict },
            { game, card, "カード", NoIndex, "", Auto, nullptr },
            { card, "GameMenuCardType", "オリジナル", 0, "", Manual, MenuIcon10Pict },
            { card, "GameMenuCardType", "リアル", 1, "", Manual, MenuIcon11Pict },
            { card, "GameMenuCardType", "コントラスト", 2, "", Manual, MenuIcon12Pict },
            { game, animate, "アニメーション", NoIndex, "", Auto, nullptr },
            // The icon numbers run backwards: 15 is no animation, 13 fast.
            { animate, "GameMenuAnimate", "無し", 0, "", Manual, MenuIcon15Pict },
            { animate, "GameMenuAnimate", "遅い", 1, "", Manual, MenuIcon14Pict },
            { animate, "GameMenuAnimate", "速い", 2, "", Manual, MenuIcon13Pict },
            { game, "GameMenuChallange", "挑戦モード", NoIndex, "", Manual, nullptr },
            { game, "MenuSeparator44", "-", NoIndex, "", Auto, nullptr },
            { game, sound, "効果音", NoIndex, "", Auto, nullptr },
            // Sound levels: 0 the loudest (nine squares) to 8 (one), 9 silent.
            { sound, "GameMenuSoundVol", "■■■■■■■■■", 0, "", Manual, nullptr },
            { sound, "GameMenuSoundVol", "■■■■■■■■", 1, "", Manual, nullptr },
            { sound, "GameMenuSoundVol", "■■■■■■■", 2, "", Manual, nullptr },
            { sound, "GameMenuSoundVol", "■■■■■■", 3, "", Manual, nullptr },
            { sound, "GameMenuSoundVol", "■■■■■", 4, "", Manual, nullptr },
            { sound, "GameMenuSoundVol", "■■■■", 5, "", Manual, nullptr },
            { sound, "GameMenuSoundVol", "■■■", 6, "", Manual, nullptr },
            { sound, "GameMenuSoundVol", "■■", 7, "", Manual, nullptr },
            { sound, "GameMenuSoundVol", "■", 8, "", Manual, nullptr },
            { sound, "GameMenuSoundVol", "消音", 9, "", Manual, nullptr },
        });
}

void Menu::Untitled4()
{
    // Both items here are enabled automatically; KindOf gives the first one the About kind.
    const char* help = "UntitledMenu0";
    Build(*this, help, "help",
        {
            { help, "AppleAbout", "Corvinelについて...", NoIndex, "", Auto, nullptr },
            { help, "HelpApp", "Corvinelの説明...", NoIndex, "", Auto, nullptr },
        });
}

namespace Single {

namespace {
// Held until ReleaseMenu: the bar's menus must go before the Qt application does.
::Menu* theBar = nullptr;
} // namespace

::Menu* Menu()
{
    // Made on the first call; every later call returns the same bar until ReleaseMenu.
    if (!theBar) {
        theBar = new ::Menu();
    }
    return theBar;
}

void ReleaseMenu()
{
    // Resetting to nullptr makes a later Menu() call build a fresh bar instead of returning the
    // deleted one.
    delete theBar;
    theBar = nullptr;
}

} // namespace Single
