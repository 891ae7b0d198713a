#pragma once

#include "engine/GameViewOwner.h"

#include <vector>

// Stands in for the playing field: records every call a game makes on it.
class RecordingOwner : public GameViewOwner {
public:
    int starts = 0;
    int statusChanges = 0;
    int clearDisplays = 0;
    std::vector<int> moves; // weights, in order
    std::vector<bool> commits; // won flag of each commit, in order
    QWidget* control = nullptr;

    // The deal's move count as the field keeps it: the weights added up
    // until the first winning commit.
    int moveCount = 0;
    bool cleared = false;

    void ViewStart() override
    {
        ++starts;
        moveCount = 0;
        cleared = false;
    }
    void ViewMoved(int weight) override
    {
        moves.push_back(weight);
        if (!cleared) {
            moveCount += weight;
        }
    }
    int ViewCommit(bool won) override
    {
        commits.push_back(won);
        cleared = cleared || won;
        return 0;
    }
    void ViewStatusChanged() override { ++statusChanges; }
    void ViewClearDisp() override { ++clearDisplays; }
    QWidget* CursorControl() override { return control; }
};
