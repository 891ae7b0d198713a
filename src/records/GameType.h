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

} // namespace GameType
