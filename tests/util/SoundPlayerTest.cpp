/*
 * Tests SoundPlayer's sound queue, its priority mode, its volume levels with their one-letter save
 * codes, and the filler sound that follows real sounds in silence. The fixture installs a clock
 * that returns Now, so each test moves time by adding microseconds to Now (500'000 is half a
 * second). Every sound comes from Sound(), which keeps ownership and logs each Play into Played.
 * TakePlayed drains the name log between steps. OpenPlayer reads the player's protected queue
 * bound and volume, which the tests check after each step.
 */
#include "util/SoundPlayer.h"

#include "platform/Clock.h"
#include "platform/SilentSound.h"
#include "platform/Sound.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Sounds that write their name and volume into a shared log when played.
struct Log {
    // Names in the order Play was called, across every NamedSound of the test.
    std::vector<std::string> played;
    // Parallel to played: the volume each sound held when it played.
    std::vector<int> volumes;
};

// Play writes to the shared log instead of reaching a device, and Stop does nothing.
class NamedSound : public platform::Sound {
public:
    NamedSound(std::string name, Log& log)
        : ItsName(std::move(name))
        , ItsLog(log)
    {
    }
    // Starts at -1, so a logged -1 would mean the player never set this sound's volume before
    // playing it.
    void SetVolume(int volume) override { ItsVolume = volume; }
    int Volume() const override { return ItsVolume; }
    void Play() override
    {
        ItsLog.played.push_back(ItsName);
        ItsLog.volumes.push_back(ItsVolume);
    }
    void Stop() override { }

private:
    std::string ItsName;
    Log& ItsLog;
    int ItsVolume = -1;
};

// Shows the player's queue length and volume.
class OpenPlayer : public SoundPlayer {
public:
    // The tests read this as the index of the last queued entry: -1 when empty, 15 with sixteen
    // entries.
    int Bound() const { return SoundQueueBound; }
    int Volume() const { return SoundVolume; }
};

class SoundPlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The lambda captures this, so later changes to Now reach the player's view of time.
        platform::SetClockForTest([this] { return Now; });
    }
    // Resets the clock so no later code calls a lambda that points into a destroyed fixture.
    void TearDown() override { platform::SetClockForTest(nullptr); }

    // The fixture owns each sound through unique_ptr, so the raw pointer handed to the player
    // stays valid until the test ends.
    NamedSound* Sound(const std::string& name)
    {
        Sounds.push_back(std::make_unique<NamedSound>(name, Played));
        return Sounds.back().get();
    }
    // Returns the names played since the last call and empties that log; the volume log is left as
    // it is.
    std::vector<std::string> TakePlayed() { return std::exchange(Played.played, {}); }

    double Now = 10'000'000;
    Log Played;
    std::vector<std::unique_ptr<NamedSound>> Sounds;
    OpenPlayer Player;
};

using Names = std::vector<std::string>;

} // namespace

// Higher priority plays first, and ties keep the order they were pushed: D(8), then A(5) and C(5),
// then B(2). Playing empties the queue, so Bound returns to -1.
TEST_F(SoundPlayerTest, QueueStartsHighestPriorityFirstAndEqualPrioritiesInTheirOrder)
{
    Player.PushQueue(Sound("A"), 5);
    Player.PushQueue(Sound("B"), 2);
    Player.PushQueue(Sound("C"), 5);
    Player.PushQueue(Sound("D"), 8);
    Player.PlayQueue();
    EXPECT_EQ(TakePlayed(), (Names { "D", "A", "C", "B" }));
    EXPECT_EQ(Player.Bound(), -1);
}

// A null sound and priorities of zero or below are not queued at all. Once sixteen are queued, a
// seventeenth is refused even at priority 9; it does not push out a lower one.
TEST_F(SoundPlayerTest, QueueIgnoresMissingSoundsLowPrioritiesAndASeventeenthSound)
{
    Player.PushQueue(nullptr, 5);
    Player.PushQueue(Sound("zero"), 0);
    Player.PushQueue(Sound("negative"), -1);
    EXPECT_EQ(Player.Bound(), -1);
    for (int i = 0; i < 16; ++i) {
        // Built apart: GCC 12 warns falsely (-Wrestrict) about "s" + a number.
        std::string name = "s";
        name += std::to_string(i);
        Player.PushQueue(Sound(name), 3);
    }
    Player.PushQueue(Sound("late"), 9);
    EXPECT_EQ(Player.Bound(), 15);
    Player.PlayQueue();
    const Names played = TakePlayed();
    EXPECT_EQ(played.size(), 16u);
    // All sixteen share priority 3, so the first one pushed comes first.
    EXPECT_EQ(played.front(), "s0");
    EXPECT_EQ(std::count(played.begin(), played.end(), "late"), 0);
}

TEST_F(SoundPlayerTest, PriorityModePlaysUrgentDropsMinorAndKeepsMiddleForLaterActions)
{
    Player.SetPriorityMode(true);
    Player.PushQueue(Sound("A"), 5);
    Player.PushQueue(Sound("W"), 4);
    Player.PushQueue(Sound("B"), 2);
    Player.PushQueue(Sound("D"), 8);
    Player.PushQueue(Sound("E"), 9);
    // In priority mode one action plays every sound of 7 or more (E 9, D 8), drops those of 3 or
    // less when higher ones exist (B 2), and leaves 4 to 6 waiting, one per later action (A, then
    // W).
    Player.PlayQueue();
    EXPECT_EQ(TakePlayed(), (Names { "E", "D" }));
    Player.PlayQueue();
    EXPECT_EQ(TakePlayed(), (Names { "A" }));
    Player.PlayQueue();
    EXPECT_EQ(TakePlayed(), (Names { "W" }));
    EXPECT_EQ(Player.Bound(), -1);

    // A lone minor sound is the head, so it plays.
    Player.PushQueue(Sound("CardOff"), 2);
    Player.PlayQueue();
    EXPECT_EQ(TakePlayed(), (Names { "CardOff" }));

    // 7 plays at once, 3 is dropped, 6 and 4 wait; a sound queued after that
    // takes its place among the waiting ones by priority.
    for (auto [name, priority] :
        { std::pair { "H", 9 }, { "p7", 7 }, { "p6", 6 }, { "p4", 4 }, { "p3", 3 } }) {
        Player.PushQueue(Sound(name), priority);
    }
    Player.PlayQueue();
    EXPECT_EQ(TakePlayed(), (Names { "H", "p7" }));
    // p6 and p4 are still waiting, so the last index is 1.
    EXPECT_EQ(Player.Bound(), 1);
    // p5 is placed between the two waiting sounds by priority, so the heads come out as p6, p5,
    // p4.
    Player.PushQueue(Sound("p5"), 5);
    for (const char* head : { "p6", "p5", "p4" }) {
        Player.PlayQueue();
        EXPECT_EQ(TakePlayed(), (Names { head }));
    }
    EXPECT_EQ(Player.Bound(), -1);
}

// Levels 0 to 8 give a volume and a letter code ("A" to "I"). Level 9 is off, with volume 0 and
// code "0". Levels outside 0..9, such as -1 and 10, are stored as 9.
TEST_F(SoundPlayerTest, LevelsSetVolumeAndCodeAndEverythingElseIsOff)
{
    struct Case {
        int level;
        int volume;
        bool enabled;
        int index;
        const char* code;
    };
    const Case cases[] = {
        { 0, 100, true, 0, "A" },
        { 1, 70, true, 1, "B" },
        { 4, 25, true, 4, "E" },
        { 8, 6, true, 8, "I" },
        { 9, 0, false, 9, "0" },
        { -1, 0, false, 9, "0" },
        { 10, 0, false, 9, "0" },
    };
    // One player serves every case, so each SetVolume must fully replace the one before.
    for (const Case& c : cases) {
        Player.SetVolume(c.level);
        EXPECT_EQ(Player.Volume(), c.volume) << c.level;
        EXPECT_EQ(Player.RefEnable(), c.enabled) << c.level;
        EXPECT_EQ(Player.RefVolume(), c.index) << c.level;
        EXPECT_EQ(Player.SaveData(), QString::fromLatin1(c.code)) << c.level;
    }
}

// "A" to "I" restore levels 0 to 8 and "0" restores 9. Any other code, such as "1", "", "AB" or
// "J", restores level 0. SetVolume(5) before each case shows that the restore really changed the
// level.
TEST_F(SoundPlayerTest, RestoreDataKnowsTheTenCodesAndTakesAnythingElseAsFullVolume)
{
    struct Case {
        const char* code;
        int level;
    };
    const Case cases[]
        = { { "A", 0 }, { "C", 2 }, { "I", 8 }, { "0", 9 }, { "1", 0 }, { "", 0 }, { "AB", 0 }, { "J", 0 } };
    for (const Case& c : cases) {
        Player.SetVolume(5);
        Player.RestoreData(QString::fromLatin1(c.code));
        EXPECT_EQ(Player.RefVolume(), c.level) << '"' << c.code << '"';
    }
}

// Disabling stores 99 rather than 9, yet it still saves as "0". Enabling goes back to level 0,
// which is volume 100.
TEST_F(SoundPlayerTest, SetEnableSwitchesToFullVolumeOrToOff)
{
    Player.SetVolume(6);
    Player.SetEnable(false);
    EXPECT_EQ(Player.RefVolume(), 99);
    EXPECT_EQ(Player.SaveData(), QStringLiteral("0"));
    Player.SetEnable(true);
    EXPECT_EQ(Player.RefVolume(), 0);
    EXPECT_EQ(Player.Volume(), 100);
}

TEST_F(SoundPlayerTest, PlayGivesTheSoundTheLevelsVolume)
{
    Player.SetVolume(3);
    Player.Play(Sound("click"));
    // Level 3 sets the sound's volume to 35 before Play is called.
    EXPECT_EQ(Played.volumes, (std::vector<int> { 35 }));
}

// At the off level the queue is emptied and neither queued nor direct sounds reach the log.
TEST_F(SoundPlayerTest, SoundOffEmptiesTheQueueSilently)
{
    Player.SetVolume(9);
    Player.PushQueue(Sound("A"), 5);
    Player.Play(Sound("B"));
    Player.PlayQueue();
    EXPECT_TRUE(TakePlayed().empty());
    EXPECT_EQ(Player.Bound(), -1);
}

// After a real sound, a queue-less action plays the filler only once strictly more than 500'000 µs
// have passed. The filler resets that wait, and an action with queued sounds plays those instead.
// A null filler turns the feature off.
TEST_F(SoundPlayerTest, FillerPlaysOnlyAfterMoreThanItsIntervalOfSilence)
{
    NamedSound* silence = Sound("silence");
    Player.SetSacrifice(silence, 5);
    Player.Play(Sound("click"));
    TakePlayed();

    Now += 500'000;
    Player.PlayQueue();
    EXPECT_TRUE(TakePlayed().empty()) << "exactly half a second is not more";
    Now += 1;
    Player.PlayQueue();
    EXPECT_EQ(TakePlayed(), (Names { "silence" }));
    Player.PlayQueue();
    EXPECT_TRUE(TakePlayed().empty()) << "the filler itself counts as sound";

    // Never in an action that plays queued sounds.
    Now += 600'000;
    Player.PushQueue(Sound("card"), 5);
    Player.PlayQueue();
    EXPECT_EQ(TakePlayed(), (Names { "card" }));

    Player.SetSacrifice(nullptr, 5);
    Now += 600'000;
    Player.PlayQueue();
    EXPECT_TRUE(TakePlayed().empty());
}

TEST_F(SoundPlayerTest, FillerFollowsARealSoundForAShortSpanOnly)
{
    Player.SetSacrifice(Sound("silence"), 5);
    int told = 0;
    Player.SetActivityListener([&] { ++told; });
    // More than half a second since time zero, so the lack of any earlier sound is the only thing
    // holding the filler back.
    Now = 500'001;
    Player.PlayQueue();
    EXPECT_TRUE(TakePlayed().empty()) << "no sound yet, so no device to keep awake";
    EXPECT_FALSE(Player.RefPending());

    Player.Play(Sound("click"));
    TakePlayed();
    // Both playing a sound and pushing one count as activity for the listener; a filler does not.
    EXPECT_EQ(told, 1);
    const double start = Now;
    // The loop steps 50'000 µs past the span. Pending must hold exactly while elapsed ≤
    // FillerSpan. The first filler plays at 550'000, the first step more than half a second after
    // the click.
    for (; Now <= start + SoundPlayer::FillerSpan + 1'000'000; Now += 50'000) {
        EXPECT_EQ(Player.RefPending(), Now - start <= SoundPlayer::FillerSpan) << Now - start;
        Player.PlayQueue();
    }
    EXPECT_EQ(TakePlayed(), Names(5, "silence")) << "after each half second of silence, within the span";
    EXPECT_EQ(told, 1) << "the filler itself is no news";

    Player.PushQueue(Sound("card"), 5);
    EXPECT_EQ(told, 2);
    EXPECT_TRUE(Player.RefPending()) << "a queued sound waits for the next action";
    Player.PlayQueue();
    EXPECT_EQ(TakePlayed(), (Names { "card" }));

    // Sounds handed over while sound is off start no span.
    Now += 10'000'000;
    // A sound played at the off level starts no span, so 600'000 µs after sound is turned back on,
    // no filler follows.
    Player.SetVolume(SoundPlayer::OffLevel);
    Player.Play(Sound("click"));
    EXPECT_FALSE(Player.RefPending());
    Player.SetVolume(0);
    Now += 600'000;
    Player.PlayQueue();
    EXPECT_TRUE(TakePlayed().empty());
}

// A SilentSound never reaches a device, so playing it leaves RefFillerDue and RefPending false.
// Queuing that same sound still sets RefPending. Each case moves time ten seconds ahead so the
// previous case's span has ended.
TEST_F(SoundPlayerTest, OnlyASoundThatReachedADeviceIsFollowedByTheFiller)
{
    platform::SilentSound silent;
    struct Case {
        const char* what;
        platform::Sound* sound;
        bool follows;
    } cases[] = {
        { "a sound played on a device", Sound("click"), true },
        { "a silent sound: no device to keep awake", &silent, false },
    };
    Player.SetSacrifice(Sound("silence"), 5);
    for (const Case& c : cases) {
        Now += 10'000'000;
        Player.Play(c.sound);
        EXPECT_EQ(Player.RefFillerDue(), c.follows) << c.what;
        EXPECT_EQ(Player.RefPending(), c.follows) << c.what;
        Player.PushQueue(c.sound, 5);
        EXPECT_TRUE(Player.RefPending())
            << c.what << ": a queued sound waits for the next action all the same";
        Player.PlayQueue();
    }
}
