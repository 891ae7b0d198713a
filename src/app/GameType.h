#pragma once

// The game types by the codes that the settings, the records files, the
// menus and the playing field know them by.
namespace GameType {

constexpr int FreeCell = 0;
constexpr int Calculation = 1;
constexpr int Klondike = 2;
constexpr int Golf = 3;
constexpr int EightOff = 4;
constexpr int Yukon = 5;
constexpr int Pyramid = 6;
constexpr int Count = 7;

// The name of each type as the game-type menu and the records show it, UTF-8.
constexpr const char* Names[Count] = { "フリーセル", "カルキュレーション", "クロンダイク", "ゴルフ",
    "エイトオフ", "ユーコン", "ピラミッド" };

} // namespace GameType
