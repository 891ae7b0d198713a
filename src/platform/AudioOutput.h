#pragma once

#include "platform/Sound.h"

#include <QString>

#include <memory>

namespace platform {

// The audio device behind the sounds. It lives in a module of its own, loaded
// when the first sound plays: the multimedia libraries behind it are many and
// slow to load, the look for a device connects to the sound server, and
// neither is needed to show the first window.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // Whether the machine has a device to play on.
    virtual bool HasDevice() = 0;
    // A sound that plays the WAV file at path on the device.
    virtual std::unique_ptr<Sound> Open(const QString& path) = 0;

    // The module's output, loaded on the first call and kept for the run;
    // nullptr when the module cannot be loaded.
    static AudioOutput* Load();
    // Where the module is looked for: <exe dir>/../lib/corvinel, which holds
    // in the build tree and installed alike.
    static QString ModulePath();
};

} // namespace platform

// The module's entry point: its one output, which lives as long as the process.
extern "C" platform::AudioOutput* CorvinelAudioOutput();
