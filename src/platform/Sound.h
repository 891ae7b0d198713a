#pragma once

#include <QString>

#include <memory>

namespace platform {

// A sound made from a WAV file, played at a volume. Play starts it and
// returns at once: nothing ever waits for a sound to end (without an audio
// device the multimedia layer would report it playing forever).
class Sound {
public:
    virtual ~Sound() = default;

    // 0 (silent) to 100 (full); other values are clamped.
    virtual void SetVolume(int volume) = 0;
    virtual int Volume() const = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    // Whether playing it reaches an audio device; a silent sound does not,
    // and a sound that waits for its first play cannot tell yet.
    virtual bool IsAudible() const { return true; }

    // Opens a WAV file (RIFF/WAVE with a PCM format and a data chunk); nullptr
    // when it is missing or not such a file. Uses the audio device when one
    // exists, a silent sound otherwise; the device is looked for when the
    // first sound plays, and each sound loads its file then.
    static std::unique_ptr<Sound> FromFile(const QString& path);

    // Whether any sound has looked for the audio device yet (never, while the
    // audio module cannot be loaded).
    static bool AudioDeviceLookedUp();

    // Makes every sound opened from now on silent (tests, headless runs).
    static void SetSilentForTest(bool silent);
};

} // namespace platform
