#include "util/SoundPlayer.h"

#include "platform/Clock.h"
#include "platform/Sound.h"

#include <QApplication>

namespace {

struct Level {
    int volume;
    const char* code;
};

// Levels 0 to 8; every other level is off, code "0".
constexpr Level Levels[] = {
    { 100, "A" },
    { 70, "B" },
    { 50, "C" },
    { 35, "D" },
    { 25, "E" },
    { 17, "F" },
    { 12, "G" },
    { 8, "H" },
    { 6, "I" },
};
constexpr int LevelCount = sizeof(Levels) / sizeof(Levels[0]);
constexpr const char* OffCode = "0";

// In priority mode, entries behind the head above this play at once...
constexpr int PlayAtOnceAbove = 6;
// ...and those below this are dropped; the rest wait for later actions.
constexpr int DropBelow = 4;

constexpr double MicrosecondsPerTenth = 100000;

} // namespace

SoundPlayer::SoundPlayer() = default;

void SoundPlayer::Play(platform::Sound* sound)
{
    if (!SoundEnable) {
        return;
    }
    if (sound) {
        sound->SetVolume(SoundVolume);
        sound->Play();
    }
    LastPlayTime = platform::MicrosecondClock();
    if (sound && sound != SacrificeSound) {
        LastSoundTime = LastPlayTime;
        IsLastSoundAudible = sound->IsAudible();
        TellActivity();
    }
}

// The filler keeps the audio device from suspending between sounds that
// follow closely, where the start of the next sound would be clipped while
// the device wakes up again. Played for ever it would keep the device, and
// the heartbeat that plays it, awake in a game left standing; the sound
// server keeps a device open for a few seconds of silence by itself, so a
// short span after the last real sound covers the pauses between moves.
bool SoundPlayer::IsFillerSpan(double now) const
{
    return SacrificeSound && now - LastSoundTime <= FillerSpan;
}

bool SoundPlayer::RefFillerDue() const
{
    return SoundEnable && IsLastSoundAudible && IsFillerSpan(platform::MicrosecondClock());
}

void SoundPlayer::TellActivity() const
{
    if (ItsActivityListener) {
        ItsActivityListener();
    }
}

void SoundPlayer::SetEnable(bool flag)
{
    SoundEnable = flag;
    SoundVolume = flag ? 100 : 0;
    SoundVolumeIndex = flag ? 0 : 99;
}

void SoundPlayer::Beep()
{
    if (SoundEnable) {
        QApplication::beep();
    }
}

void SoundPlayer::SetVolume(int level)
{
    if (level >= 0 && level < LevelCount) {
        SoundEnable = true;
        SoundVolume = Levels[level].volume;
        SoundVolumeIndex = level;
    } else {
        SoundEnable = false;
        SoundVolume = 0;
        SoundVolumeIndex = OffLevel;
    }
}

QString SoundPlayer::SaveData() const
{
    if (SoundVolumeIndex >= 0 && SoundVolumeIndex < LevelCount) {
        return QString::fromLatin1(Levels[SoundVolumeIndex].code);
    }
    return QString::fromLatin1(OffCode);
}

void SoundPlayer::RestoreData(const QString& code)
{
    for (int level = 0; level < LevelCount; ++level) {
        if (code == QLatin1String(Levels[level].code)) {
            SetVolume(level);
            return;
        }
    }
    SetVolume(code == QLatin1String(OffCode) ? OffLevel : 0);
}

void SoundPlayer::PushQueue(platform::Sound* sound, int priority)
{
    if (!sound || priority <= 0 || SoundQueueBound >= QueueSize - 1) {
        return;
    }
    // Behind every sound of the same or a higher priority, ahead of lower.
    int place = SoundQueueBound + 1;
    while (place > 0 && PriorityQueue[place - 1] < priority) {
        SoundQueue[place] = SoundQueue[place - 1];
        PriorityQueue[place] = PriorityQueue[place - 1];
        --place;
    }
    SoundQueue[place] = sound;
    PriorityQueue[place] = priority;
    ++SoundQueueBound;
    TellActivity();
}

void SoundPlayer::PlayQueue()
{
    if (SoundQueueBound < 0) {
        const double now = platform::MicrosecondClock();
        if (IsFillerSpan(now) && now - LastPlayTime > SacrificeInterval * MicrosecondsPerTenth) {
            Play(SacrificeSound);
        }
        return;
    }
    auto clear = [this](int i) {
        SoundQueue[i] = nullptr;
        PriorityQueue[i] = 0;
    };
    Play(SoundQueue[0]);
    clear(0);
    const int bound = SoundQueueBound;
    SoundQueueBound = -1;
    int kept = 0;
    for (int i = 1; i <= bound; ++i) {
        platform::Sound* sound = SoundQueue[i];
        const int priority = PriorityQueue[i];
        clear(i);
        if (!PriorityMode || priority > PlayAtOnceAbove) {
            Play(sound);
        } else if (priority >= DropBelow) {
            SoundQueue[kept] = sound;
            PriorityQueue[kept] = priority;
            SoundQueueBound = kept++;
        }
    }
}

void SoundPlayer::SetSacrifice(platform::Sound* sound, int interval)
{
    SacrificeSound = sound;
    SacrificeInterval = interval;
}
