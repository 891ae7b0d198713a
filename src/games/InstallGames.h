#pragma once

// Lets the playing field make the game of every type that has rules here.
void InstallGames();
