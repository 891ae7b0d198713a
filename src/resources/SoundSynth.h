#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// Synthesizes the program's thirteen short sounds (44100 Hz, mono, 16-bit
// PCM) and writes them as WAV files. Every sound is enveloped (no clicks),
// normalized below full scale (no clipping) and deterministic.
class SoundSynth {
public:
    static constexpr int Rate = 44100;

    static QStringList Names();
    // An empty result for an unknown name.
    static std::vector<int16_t> Samples(const QString& name);
    static QByteArray Wav(const std::vector<int16_t>& samples);
};
