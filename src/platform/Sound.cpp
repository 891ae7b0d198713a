#include "platform/Sound.h"

#include "platform/AudioOutput.h"
#include "platform/SilentSound.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>

namespace platform {

namespace {

bool ForcedSilent = false;

// A RIFF/WAVE file with a PCM "fmt " chunk and a "data" chunk; the sound
// layer would otherwise fail later and out of sight.
bool IsWaveFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray head = file.read(12);
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE") {
        return false;
    }
    bool hasFormat = false;
    while (true) {
        const QByteArray chunk = file.read(8);
        if (chunk.size() < 8) {
            return false;
        }
        const quint32 size = qFromLittleEndian<quint32>(chunk.constData() + 4);
        const QByteArray id = chunk.left(4);
        if (id == "fmt ") {
            const QByteArray format = file.read(std::min<quint32>(size, 16));
            if (format.size() < 16) {
                return false;
            }
            const quint16 tag = qFromLittleEndian<quint16>(format.constData());
            const quint16 channels = qFromLittleEndian<quint16>(format.constData() + 2);
            hasFormat = (tag == 1 || tag == 0xFFFE) && channels > 0;
            if (!hasFormat) {
                return false;
            }
            file.seek(file.pos() - format.size());
        } else if (id == "data") {
            return hasFormat;
        }
        // Chunks are padded to an even length.
        if (!file.seek(file.pos() + size + (size & 1))) {
            return false;
        }
    }
}

bool DeviceLookedUp = false;

// The device, or nullptr when the machine has none (or the module is missing).
AudioOutput* Device()
{
    static AudioOutput* const device = []() -> AudioOutput* {
        AudioOutput* output = AudioOutput::Load();
        const bool hasDevice = output && output->HasDevice();
        DeviceLookedUp = output != nullptr;
        return hasDevice ? output : nullptr;
    }();
    return device;
}

// Sounds are opened during start-up, but the audio device waits for the first
// sound that plays. Each sound then loads its file once, into the device or,
// without one, into silence.
class DeviceSound : public Sound {
public:
    explicit DeviceSound(const QString& path)
        : ItsPath(path)
    {
    }

    void SetVolume(int volume) override
    {
        ItsVolume = std::clamp(volume, 0, 100);
        if (ItsOutput) {
            ItsOutput->SetVolume(ItsVolume);
        }
    }
    int Volume() const override { return ItsVolume; }
    void Play() override
    {
        if (!ItsOutput) {
            if (AudioOutput* device = Device()) {
                ItsOutput = device->Open(ItsPath);
            } else {
                ItsOutput = std::make_unique<SilentSound>();
            }
            ItsOutput->SetVolume(ItsVolume);
        }
        ItsOutput->Play();
    }
    void Stop() override
    {
        if (ItsOutput) {
            ItsOutput->Stop();
        }
    }
    bool IsAudible() const override { return ItsOutput && ItsOutput->IsAudible(); }

private:
    QString ItsPath;
    int ItsVolume = 100;
    std::unique_ptr<Sound> ItsOutput;
};

} // namespace

std::unique_ptr<Sound> Sound::FromFile(const QString& path)
{
    if (path.isEmpty() || !IsWaveFile(path)) {
        return nullptr;
    }
    if (ForcedSilent) {
        return std::make_unique<SilentSound>();
    }
    return std::make_unique<DeviceSound>(path);
}

bool Sound::AudioDeviceLookedUp()
{
    return DeviceLookedUp;
}

void Sound::SetSilentForTest(bool silent)
{
    ForcedSilent = silent;
}

} // namespace platform
