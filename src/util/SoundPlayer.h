#pragma once

#include <QString>

#include <array>
#include <functional>
#include <limits>

namespace platform {
class Sound;
}

// The program's sound service: nine volume levels and off, sounds played at
// once or queued by priority until the next heartbeat action, and a filler
// sound in the short silences after a sound. It holds the sounds it is handed
// only by reference; the resource catalogue keeps them alive for the whole run.
class SoundPlayer {
public:
    static constexpr int QueueSize = 16;
    static constexpr int OffLevel = 9;

    SoundPlayer();
    virtual ~SoundPlayer() = default;

    virtual QString VersionInfo() const { return QStringLiteral("2012-05-19,1"); }
    virtual void Play(platform::Sound* sound);
    virtual void SetEnable(bool flag);
    virtual bool RefEnable() const { return SoundEnable; }
    virtual void Beep();
    virtual void SetVolume(int level);
    virtual int RefVolume() const { return SoundVolumeIndex; }
    virtual QString SaveData() const;
    virtual void RestoreData(const QString& code);
    virtual void PushQueue(platform::Sound* sound, int priority);
    virtual void PlayQueue();
    virtual void SetSacrifice(platform::Sound* sound, int interval);
    virtual void SetPriorityMode(bool flag) { PriorityMode = flag; }

    // The filler follows a sound for this long at most (microseconds).
    static constexpr double FillerSpan = 3000000;
    // A sound waits in the queue for the next action.
    bool RefQueued() const { return SoundQueueBound >= 0; }
    // The filler may still follow the last sound: sound is on and that sound
    // reached an audio device (without one there is nothing to keep awake).
    bool RefFillerDue() const;
    // True while the coming actions have something to play.
    bool RefPending() const { return RefQueued() || RefFillerDue(); }
    // Told whenever a sound is queued or starts, so that whoever paces the
    // actions keeps them coming.
    void SetActivityListener(std::function<void()> listener) { ItsActivityListener = std::move(listener); }

    // Silence in tenths of a second after which the filler plays.
    int SacrificeInterval = 0;

protected:
    bool SoundEnable = true;
    int SoundVolume = 100;
    int SoundVolumeIndex = 0;
    std::array<platform::Sound*, QueueSize> SoundQueue {};
    int SoundQueueBound = -1;
    platform::Sound* SacrificeSound = nullptr;
    double LastPlayTime = 0;
    std::array<int, QueueSize> PriorityQueue {};
    bool PriorityMode = false;
    // Clock value when the last sound other than the filler started.
    double LastSoundTime = -std::numeric_limits<double>::infinity();
    bool IsLastSoundAudible = false;

private:
    bool IsFillerSpan(double now) const;
    void TellActivity() const;

    std::function<void()> ItsActivityListener;
};
