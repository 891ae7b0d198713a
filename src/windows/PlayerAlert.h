#pragma once

#include <QString>

// Plays the alert, unless the player has turned the sound off, and then
// tells the player what went wrong in a small box over the main window.
void AlertPlayer(const QString& text);
