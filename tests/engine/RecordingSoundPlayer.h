#pragma once

#include "util/SoundPlayer.h"

#include <algorithm>
#include <utility>
#include <vector>

// A sound player that makes no sound and remembers what it was asked to play:
// sounds played at once, and sounds queued with their priority.
class RecordingSoundPlayer : public SoundPlayer {
public:
    std::vector<platform::Sound*> played;
    std::vector<std::pair<platform::Sound*, int>> queued;

    void Play(platform::Sound* sound) override { played.push_back(sound); }
    void PushQueue(platform::Sound* sound, int priority) override { queued.emplace_back(sound, priority); }
    void PlayQueue() override { }

    int PlayedCount(platform::Sound* sound) const
    {
        return static_cast<int>(std::count(played.begin(), played.end(), sound));
    }
    int QueuedCount(platform::Sound* sound, int priority) const
    {
        return static_cast<int>(std::count(queued.begin(), queued.end(), std::pair { sound, priority }));
    }
    void Clear()
    {
        played.clear();
        queued.clear();
    }
};
