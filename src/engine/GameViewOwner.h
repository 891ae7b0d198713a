#pragma once

class QWidget;

// What a game reports to the playing field that owns it. The field implements
// this; tests record the calls.
class GameViewOwner {
public:
    virtual ~GameViewOwner() = default;

    // A new deal begins: move count and deal status start again.
    virtual void ViewStart() = 0;
    // A move was dropped; weight is what it adds to the deal's move count.
    virtual void ViewMoved(int weight) = 0;
    // A settled position was stored in the undo history.
    virtual int ViewCommit(bool won) = 0;
    // Readiness or undo status may have changed.
    virtual void ViewStatusChanged() = 0;
    // Draw the cleared display over the game's picture.
    virtual void ViewClearDisp() = 0;

    // The control whose mouse cursor the game switches; none switches nothing
    // on screen.
    virtual QWidget* CursorControl() = 0;
};
