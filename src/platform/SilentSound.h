#pragma once

#include "platform/Sound.h"

namespace platform {

// A sound that makes no noise: for machines without an audio device and for
// tests, which can see how often and how loud it was played.
class SilentSound : public Sound {
public:
    void SetVolume(int volume) override;
    int Volume() const override { return ItsVolume; }
    void Play() override;
    void Stop() override { }
    bool IsAudible() const override { return false; }

    int PlayCount() const { return ItsPlayCount; }
    int LastPlayVolume() const { return ItsLastPlayVolume; }

private:
    int ItsVolume = 100;
    int ItsPlayCount = 0;
    int ItsLastPlayVolume = -1;
};

} // namespace platform
