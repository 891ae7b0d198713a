// The audio module: sounds played on the machine's audio device through the
// multimedia libraries, which only this module links.
#include "platform/AudioOutput.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include <algorithm>

namespace {

class EffectSound : public platform::Sound {
public:
    explicit EffectSound(const QString& path) { ItsEffect.setSource(QUrl::fromLocalFile(path)); }

    void SetVolume(int volume) override
    {
        ItsVolume = std::clamp(volume, 0, 100);
        ItsEffect.setVolume(ItsVolume / 100.0f);
    }
    int Volume() const override { return ItsVolume; }
    // Starting again while it sounds starts it over; nothing waits for it.
    void Play() override { ItsEffect.play(); }
    void Stop() override { ItsEffect.stop(); }

private:
    QSoundEffect ItsEffect;
    int ItsVolume = 100;
};

class DeviceOutput : public platform::AudioOutput {
public:
    bool HasDevice() override
    {
        static const bool hasDevice = !QMediaDevices::audioOutputs().isEmpty();
        return hasDevice;
    }
    std::unique_ptr<platform::Sound> Open(const QString& path) override
    {
        return std::make_unique<EffectSound>(path);
    }
};

} // namespace

extern "C" Q_DECL_EXPORT platform::AudioOutput* CorvinelAudioOutput()
{
    static DeviceOutput output;
    return &output;
}
