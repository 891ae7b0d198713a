/*
 * Builds each named sound in a floating-point buffer by summing enveloped tones and filtered
 * noise, then Finish fades and scales it into 16-bit samples, and Wav wraps any sample vector in a
 * mono PCM WAV header. Samples tests the name in turn and places tones and noise at start times in
 * seconds in one shared buffer, so overlapping calls add together. Nothing reads a clock or a
 * global random source, so one name yields the same samples on each call.
 */
#include "resources/SoundSynth.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace {
using Buffer = std::vector<double>;

constexpr double Pi = 3.14159265358979323846;

// Truncates toward zero: 0.004 s is 176.4 frames, so 176.
int Frames(double seconds)
{
    return static_cast<int>(seconds * SoundSynth::Rate);
}

// A small fixed noise source, so that the files are the same on every build.
struct Noise {
    uint32_t state = 0x2545F491u;
    double Next()
    {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits span 0..16777215; dividing by 2^23 and subtracting 1 maps them to
        // roughly -1..1.
        return static_cast<double>(state >> 8) / 8388608.0 - 1.0;
    }
};

// A tone with a short attack and an exponential decay; partials give it a
// bell or wood character. Frequency may glide linearly to glideTo.
void AddTone(Buffer& out, double start, double length, double freq, double amp, double decay,
    std::initializer_list<std::pair<double, double>> partials = { { 1.0, 1.0 } }, double glideTo = 0)
{
    const int first = Frames(start), count = Frames(length);
    // Grows the buffer when a tone runs past its current end; each call adds onto what earlier
    // calls wrote rather than replacing it.
    if (static_cast<int>(out.size()) < first + count)
        out.resize(first + count, 0.0);
    const double attack = 0.004;
    double phase = 0;
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / SoundSynth::Rate;
        const double f = glideTo > 0 ? freq + (glideTo - freq) * t / length : freq;
        // Phase is accumulated rather than computed as f times t, so a gliding frequency keeps the
        // wave continuous with no jumps.
        phase += 2 * Pi * f / SoundSynth::Rate;
        double env = std::exp(-t / decay);
        // The 4 ms linear ramp multiplies the decay, so every tone starts from zero instead of a
        // step.
        if (t < attack)
            env *= t / attack;
        double v = 0;
        for (const auto& [ratio, weight] : partials)
            v += weight * std::sin(phase * ratio);
        out[first + i] += amp * env * v;
    }
}

// Filtered noise for the papery sounds of cards.
void AddNoise(Buffer& out, double start, double length, double amp, double attack, double decay,
    double smooth, bool highPass)
{
    const int first = Frames(start), count = Frames(length);
    if (static_cast<int>(out.size()) < first + count)
        out.resize(first + count, 0.0);
    // A fresh generator per call restarts the same sequence, so two calls with equal arguments add
    // identical noise.
    Noise noise;
    double low = 0;
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / SoundSynth::Rate;
        const double n = noise.Next();
        // One-pole low-pass: smooth near 1 follows the noise closely, near 0 keeps only slow
        // changes; subtracting it from the raw noise leaves the fast part.
        low += smooth * (n - low);
        const double v = highPass ? n - low : low;
        // Linear rise over attack seconds, then exponential decay counted from the end of the
        // attack, so the envelope peaks at 1 there.
        double env = t < attack ? t / attack : std::exp(-(t - attack) / decay);
        out[first + i] += amp * env * v;
    }
}

// The buffer is taken by value and faded in place; peak is the fraction of full scale the loudest
// sample reaches.
std::vector<int16_t> Finish(Buffer buffer, double peak = 0.7)
{
    // Fade the last 4 ms so that nothing ends with a step.
    const int fade = std::min<int>(Frames(0.004), static_cast<int>(buffer.size()));
    for (int i = 0; i < fade; ++i)
        buffer[buffer.size() - 1 - i] *= static_cast<double>(i) / fade;
    double top = 0;
    for (double v : buffer)
        top = std::max(top, std::abs(v));
    // With peak 0.55 the loudest sample becomes about 18022; an empty or all-zero buffer gives
    // scale 0 and zero samples instead of a division by zero.
    const double scale = top > 0 ? peak * 32767.0 / top : 0;
    std::vector<int16_t> samples(buffer.size());
    for (size_t i = 0; i < buffer.size(); ++i)
        samples[i] = static_cast<int16_t>(std::lround(std::clamp(buffer[i] * scale, -32767.0, 32767.0)));
    return samples;
}

// Each pair is a frequency ratio to the fundamental and its weight in AddTone's sum.
const std::initializer_list<std::pair<double, double>> Bell
    = { { 1.0, 1.0 }, { 2.0, 0.35 }, { 3.01, 0.12 }, { 4.2, 0.05 } };
const std::initializer_list<std::pair<double, double>> Wood = { { 1.0, 1.0 }, { 2.76, 0.4 } };
const std::initializer_list<std::pair<double, double>> Reed = { { 1.0, 1.0 }, { 3.0, 0.25 }, { 5.0, 0.08 } };
}

QStringList SoundSynth::Names()
{
    return { QStringLiteral("AlartSnd"), QStringLiteral("BeepSnd"), QStringLiteral("Card0Snd"),
        QStringLiteral("Card1Snd"), QStringLiteral("CardOffSnd"), QStringLiteral("ClearSnd"),
        QStringLiteral("ClickSnd"), QStringLiteral("RedoSnd"), QStringLiteral("SilenceSnd"),
        QStringLiteral("SoundVolSnd"), QStringLiteral("StopSnd"), QStringLiteral("UndoSnd"),
        QStringLiteral("WelcomeSnd") };
}

std::vector<int16_t> SoundSynth::Samples(const QString& name)
{
    Buffer b;
    if (name == QLatin1String("SilenceSnd"))
        return std::vector<int16_t>(Frames(0.1), 0);
    if (name == QLatin1String("Card1Snd")) {
        // One deal step: a dry flick, well inside one 50 ms heartbeat.
        AddNoise(b, 0, 0.035, 1.0, 0.001, 0.006, 0.35, true);
        AddTone(b, 0, 0.035, 2300, 0.25, 0.005, Wood);
        return Finish(b, 0.55);
    }
    if (name == QLatin1String("Card0Snd")) {
        AddNoise(b, 0, 0.09, 1.0, 0.002, 0.018, 0.12, false);
        AddTone(b, 0, 0.09, 190, 0.6, 0.02, Wood);
        return Finish(b, 0.6);
    }
    if (name == QLatin1String("CardOffSnd")) {
        AddNoise(b, 0, 0.09, 1.0, 0.035, 0.02, 0.5, true);
        return Finish(b, 0.45);
    }
    if (name == QLatin1String("ClickSnd")) {
        AddTone(b, 0, 0.045, 1500, 1.0, 0.008, Wood);
        AddNoise(b, 0, 0.01, 0.2, 0.0005, 0.002, 0.4, true);
        return Finish(b, 0.55);
    }
    if (name == QLatin1String("BeepSnd")) {
        AddTone(b, 0, 0.09, 330, 1.0, 0.06, Reed);
        AddTone(b, 0.09, 0.12, 262, 1.0, 0.07, Reed);
        return Finish(b, 0.6);
    }
    if (name == QLatin1String("AlartSnd")) {
        AddTone(b, 0, 0.15, 880, 1.0, 0.08, Reed);
        // Starts 10 ms before the previous tone ends, so the two overlap and sum.
        AddTone(b, 0.14, 0.15, 740, 1.0, 0.08, Reed);
        AddTone(b, 0.28, 0.2, 622, 1.0, 0.1, Reed);
        return Finish(b, 0.65);
    }
    if (name == QLatin1String("ClearSnd")) {
        const double notes[4] = { 523.25, 659.26, 783.99, 1046.5 };
        // Notes start 0.11 s apart; the fourth lasts 0.8 s with decay 0.3, the others 0.5 s with
        // decay 0.15.
        for (int k = 0; k < 4; ++k)
            AddTone(b, 0.11 * k, k == 3 ? 0.8 : 0.5, notes[k], 1.0, k == 3 ? 0.3 : 0.15, Bell);
        // Starts together with the fourth note at 0.33 s, at half amplitude and lower pitch.
        AddTone(b, 0.33, 0.8, 523.25, 0.5, 0.3, Bell);
        return Finish(b, 0.7);
    }
    if (name == QLatin1String("UndoSnd")) {
        // Glides linearly from 900 Hz down to 480 Hz over 0.14 s; RedoSnd runs the same glide
        // upward.
        AddTone(b, 0, 0.14, 900, 1.0, 0.05, { { 1.0, 1.0 }, { 2.0, 0.2 } }, 480);
        return Finish(b, 0.55);
    }
    if (name == QLatin1String("RedoSnd")) {
        AddTone(b, 0, 0.14, 480, 1.0, 0.05, { { 1.0, 1.0 }, { 2.0, 0.2 } }, 900);
        return Finish(b, 0.55);
    }
    if (name == QLatin1String("WelcomeSnd")) {
        const double notes[4] = { 392.0, 493.88, 587.33, 783.99 };
        for (int k = 0; k < 4; ++k)
            AddTone(b, 0.07 * k, 1.2, notes[k], 1.0, 0.4, Bell);
        return Finish(b, 0.7);
    }
    if (name == QLatin1String("StopSnd")) {
        AddTone(b, 0, 0.16, 523.25, 1.0, 0.08, Bell);
        AddTone(b, 0.14, 0.22, 392.0, 1.0, 0.1, Bell);
        return Finish(b, 0.6);
    }
    if (name == QLatin1String("SoundVolSnd")) {
        AddTone(b, 0, 0.25, 880, 1.0, 0.08, Bell);
        return Finish(b, 0.7);
    }
    // Unknown names give an empty vector.
    return {};
}

QByteArray SoundSynth::Wav(const std::vector<int16_t>& samples)
{
    // Two bytes per 16-bit mono sample.
    const quint32 dataBytes = static_cast<quint32>(samples.size() * 2);
    QByteArray out;
    auto put32 = [&](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        out.append(b, 4);
    };
    auto put16 = [&](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        out.append(b, 2);
    };
    out.append("RIFF", 4);
    // The RIFF size counts everything after its own eight bytes: 36 header bytes plus the data, so
    // 100 samples give 236.
    put32(36 + dataBytes);
    out.append("WAVEfmt ", 8);
    put32(16);
    put16(1); // PCM
    put16(1); // mono
    put32(Rate);
    // Byte rate is Rate times two bytes per frame, 88200; the next fields are bytes per frame and
    // bits per sample.
    put32(Rate * 2);
    put16(2);
    put16(16);
    out.append("data", 4);
    put32(dataBytes);
    for (int16_t s : samples)
        put16(static_cast<quint16>(s));
    return out;
}
