/*
 * Checks three things about sounds: they open only from well-formed PCM WAVE files, the silent
 * sound counts plays and clamps volume to 0..100, and the audio device is looked up only at the
 * first play. Wave builds a RIFF file in memory, and Write puts it in a temporary folder.
 * SetSilentForTest sets a process-wide mode that each test chooses.
 */
#include "platform/Sound.h"
#include "platform/SilentSound.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

using platform::Sound;

namespace {

QByteArray Le32(quint32 v)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(v, bytes.data());
    return bytes;
}

QByteArray Le16(quint16 v)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(v, bytes.data());
    return bytes;
}

// A short 16-bit mono PCM file, with a chunk before "fmt " to be skipped.
QByteArray Wave(quint16 formatTag = 1)
{
    // Tag, 1 channel, 8000 samples a second, 16000 bytes a second (8000 × 2), 2-byte frames, 16
    // bits.
    QByteArray format = Le16(formatTag) + Le16(1) + Le32(8000) + Le32(16000) + Le16(2) + Le16(16);
    QByteArray data(40, '\0');
    // The LIST chunk holds 3 bytes plus a pad byte, since RIFF chunks are padded to even size; a
    // reader must skip both to find "fmt ".
    QByteArray body = "WAVE" + QByteArray("LIST") + Le32(3) + QByteArray("abc") + QByteArray(1, '\0') + "fmt "
        + Le32(format.size()) + format + "data" + Le32(data.size()) + data;
    // The RIFF size counts everything after it: 88 bytes of body, 96 in all.
    return "RIFF" + Le32(body.size()) + body;
}

QString Write(const QTemporaryDir& dir, const char* name, const QByteArray& bytes)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    // The QFile closes as it goes out of scope, so the bytes are written before the caller opens
    // the path.
    return path;
}

} // namespace

TEST(Sound, OpensOnlyReadablePcmWaveFiles)
{
    Sound::SetSilentForTest(true);
    QTemporaryDir dir;
    struct Case {
        const char* name;
        QByteArray bytes;
        bool opens;
    };
    // Wave().left(30) stops two bytes into the "fmt " size field: 12 bytes of RIFF header, 12 of
    // LIST, 4 of chunk id.
    const Case cases[] = {
        { "good.wav", Wave(), true },
        { "compressed.wav", Wave(85), false },
        { "empty.wav", QByteArray(), false },
        { "text.wav", QByteArray("just some text, not a sound at all"), false },
        { "cut.wav", Wave().left(30), false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Sound::FromFile(Write(dir, c.name, c.bytes)) != nullptr, c.opens) << c.name;
    }
    EXPECT_EQ(Sound::FromFile(dir.filePath(QStringLiteral("missing.wav"))), nullptr);
    EXPECT_EQ(Sound::FromFile(QString()), nullptr);
}

TEST(Sound, SilentSoundCountsPlaysAtItsClampedVolume)
{
    platform::SilentSound sound;
    sound.SetVolume(250);
    sound.Play();
    sound.SetVolume(-5);
    sound.Play();
    EXPECT_EQ(sound.PlayCount(), 2);
    EXPECT_EQ(sound.LastPlayVolume(), 0);
}

TEST(Sound, LooksForTheAudioDeviceOnlyWhenASoundFirstPlays)
{
    Sound::SetSilentForTest(false);
    QTemporaryDir dir;
    std::unique_ptr<Sound> first = Sound::FromFile(Write(dir, "first.wav", Wave()));
    std::unique_ptr<Sound> second = Sound::FromFile(Write(dir, "second.wav", Wave()));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    first->SetVolume(140);
    second->Stop();
    EXPECT_FALSE(Sound::AudioDeviceLookedUp()) << "opening, setting the volume and stopping need no device";
    EXPECT_EQ(first->Volume(), 100);

    first->Play();
    EXPECT_TRUE(Sound::AudioDeviceLookedUp());
    first->SetVolume(30);
    EXPECT_EQ(first->Volume(), 30);
    first->Stop();
    // Restores silence so later tests do not reach the device.
    Sound::SetSilentForTest(true);
}
