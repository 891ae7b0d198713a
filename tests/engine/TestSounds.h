#pragma once

#include "app/ResourceCatalogue.h"
#include "platform/ResourceFolder.h"
#include "platform/Sound.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QtEndian>

// Gives every sound of the catalogue a silent object of its own, so that tests
// can tell which sound a game asked for: a folder of tiny WAV files of our own
// making, opened as silent sounds.
class TestSounds {
public:
    static void Install() { static TestSounds sounds; }

private:
    TestSounds()
    {
        platform::Sound::SetSilentForTest(true);
        const QStringList names { "AlartSnd", "BeepSnd", "Card0Snd", "Card1Snd", "CardOffSnd", "ClearSnd",
            "ClickSnd", "RedoSnd", "SilenceSnd", "SoundVolSnd", "StopSnd", "UndoSnd", "WelcomeSnd" };
        for (const QString& name : names) {
            QFile file(ItsFolder.filePath(name + ".wav"));
            if (file.open(QIODevice::WriteOnly)) {
                file.write(TinyWave());
            }
        }
        platform::SetResourceFolderForTest(ItsFolder.path());
        ResetResourceCatalogueForTest();
    }

    // Eight samples of 16-bit mono silence at 8 kHz.
    static QByteArray TinyWave()
    {
        const quint32 samples = 8;
        const quint32 dataBytes = samples * 2;
        QByteArray wave;
        auto u32 = [&](quint32 v) {
            char b[4];
            qToLittleEndian(v, b);
            wave.append(b, 4);
        };
        auto u16 = [&](quint16 v) {
            char b[2];
            qToLittleEndian(v, b);
            wave.append(b, 2);
        };
        wave.append("RIFF");
        u32(36 + dataBytes);
        wave.append("WAVEfmt ");
        u32(16);
        u16(1); // PCM
        u16(1); // mono
        u32(8000);
        u32(8000 * 2);
        u16(2);
        u16(16);
        wave.append("data");
        u32(dataBytes);
        wave.append(QByteArray(static_cast<int>(dataBytes), '\0'));
        return wave;
    }

    QTemporaryDir ItsFolder;
};
