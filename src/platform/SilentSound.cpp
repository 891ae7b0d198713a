/*
 * Keeps the clamped volume and counts each play, noting the volume it had then.
 */
#include "platform/SilentSound.h"

#include <algorithm>

namespace platform {

void SilentSound::SetVolume(int volume)
{
    ItsVolume = std::clamp(volume, 0, 100);
}

void SilentSound::Play()
{
    ++ItsPlayCount;
    ItsLastPlayVolume = ItsVolume;
}

} // namespace platform
