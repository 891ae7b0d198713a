#pragma once

#include "engine/GameViewOwner.h"

#include <functional>
#include <string_view>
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
    // Called after each call is recorded, with its name ("start", "moved",
    // "commit", "status", "clear"), so a test can look at the game just then.
    std::function<void(std::string_view)> watch;

    // The deal's move count as the field keeps it: the weights added up
    // until the first winning commit.
    int moveCount = 0;
    bool cleared = false;

    void ViewStart() override
    {
        ++starts;
        moveCount = 0;
        cleared = false;
        Watch("start");
    }
    void ViewMoved(int weight) override
    {
        moves.push_back(weight);
        if (!cleared) {
            moveCount += weight;
        }
        Watch("moved");
    }
    int ViewCommit(bool won) override
    {
        commits.push_back(won);
        cleared = cleared || won;
        Watch("commit");
        return 0;
    }
    void ViewStatusChanged() override
    {
        ++statusChanges;
        Watch("status");
    }
    void ViewClearDisp() override
    {
        ++clearDisplays;
        Watch("clear");
    }
    QWidget* CursorControl() override { return control; }

private:
    void Watch(std::string_view call)
    {
        if (watch) {
            watch(call);
        }
    }
};
