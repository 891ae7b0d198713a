// Saves killed at random instants. A separate program saves the records and
// the settings in a loop; it is killed with SIGKILL again and again (every
// other time just after a settings save has begun, so that both files are
// killed in the middle of a save), and after every kill each file must hold
// the content of the last finished save or of the one under way, read back
// whole, and the next restore must leave no shadow behind. It reports how
// many kills fell in a save of each file. CORVINEL_CRASH_KILLS sets the
// number of kills: 50 by default, 1000 for a thorough local run.
#include "RecordFixture.h"

#include "platform/Files.h"
#include "util/ApplPreferences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <random>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

const QString SettingsName = QStringLiteral("Corvinelの設定");
constexpr int SettingsDigits = 10;
constexpr int SettingsPadding = 246; // as the saving program completes its store
constexpr int ReadyWaitMs = 10000; // only against a hung child; never reached
constexpr int LongestKillDelayUs = 10000; // several saves of both files
// A settings save is over in a fraction of a records save, so a kill at any
// instant seldom finds one under way: every other kill waits for one to begin.
constexpr int LongestSettingsKillDelayUs = 1000;

// The file content after save k: deals 1..k started in turn, wrapping after
// the last deal number.
QByteArray RecordsAfter(int k)
{
    QByteArray s = "00" + TestRecord::NumPack(0, 4);
    for (int n = 0; n <= GameCardSet::LastDealNumber; ++n) {
        const int starts = (n >= 1 && n <= k) ? (k - n) / GameCardSet::LastDealNumber + 1 : 0;
        s += TestRecord::NumPack(GameRecord::RecordValueBias - starts, 4);
    }
    const int lastStarted = k == 0 ? -1 : (k - 1) % GameCardSet::LastDealNumber + 1;
    return s + TestRecord::NumPack(GameRecord::NewVersionStamp, 4) + TestRecord::NumPack(k, 8)
        + TestRecord::NumPack(0, 8) + TestRecord::NumPack(lastStarted, 8);
}

QByteArray SettingsAfter(int k)
{
    return "00" + QByteArray::number(k).rightJustified(SettingsDigits, '0')
        + QByteArray(SettingsPadding, '-');
}

// How far the saves of one file got, from the program's lines.
struct Progress {
    int done = 0; // last save known finished
    int begun = 0; // last save begun
    std::vector<int> Possible() const
    {
        return begun > done ? std::vector { done, begun } : std::vector { done };
    }
};

// The saving program, started with its standard output on a pipe.
class SaveLoop {
public:
    SaveLoop()
    {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        char* argv[] = { const_cast<char*>(CORVINEL_SAVE_LOOP), nullptr };
        if (posix_spawn(&Pid, CORVINEL_SAVE_LOOP, &actions, nullptr, argv, environ) != 0) {
            Pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        Out = fds[0];
    }
    ~SaveLoop()
    {
        if (Pid > 0) {
            Kill();
        }
        if (Out >= 0) {
            close(Out);
        }
    }

    bool Started() const { return Pid > 0 && Out >= 0; }

    // The first line, or empty when the program never says it.
    std::string ReadyLine()
    {
        while (Text.find('\n') == std::string::npos) {
            pollfd ready { Out, POLLIN, 0 };
            if (poll(&ready, 1, ReadyWaitMs) <= 0 || !ReadMore()) {
                return {};
            }
        }
        const size_t end = Text.find('\n');
        std::string line = Text.substr(0, end);
        Text.erase(0, end + 1);
        return line;
    }

    // Waits until it has said a line that begins with the word; false when
    // it never does.
    bool Said(const std::string& word)
    {
        const std::string wanted = word + ' ';
        for (size_t seen = 0;;) {
            for (size_t end; (end = Text.find('\n', seen)) != std::string::npos; seen = end + 1) {
                if (Text.compare(seen, wanted.size(), wanted) == 0) {
                    return true;
                }
            }
            pollfd ready { Out, POLLIN, 0 };
            if (poll(&ready, 1, ReadyWaitMs) <= 0 || !ReadMore()) {
                return false;
            }
        }
    }

    // Kills it and returns whether SIGKILL, and nothing else, ended it.
    bool Kill()
    {
        kill(Pid, SIGKILL);
        int status = 0;
        while (waitpid(Pid, &status, 0) < 0 && errno == EINTR) { }
        Pid = -1;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    // Everything it said after the first line, once it is dead.
    std::string RestOfOutput()
    {
        while (ReadMore()) { }
        return Text;
    }

private:
    bool ReadMore()
    {
        char buffer[4096];
        ssize_t got;
        while ((got = read(Out, buffer, sizeof buffer)) < 0 && errno == EINTR) { }
        if (got > 0) {
            Text.append(buffer, static_cast<size_t>(got));
        }
        return got > 0;
    }

    pid_t Pid = -1;
    int Out = -1;
    std::string Text;
};

int KillCount()
{
    const char* text = std::getenv("CORVINEL_CRASH_KILLS");
    const int count = text ? std::atoi(text) : 0;
    return count > 0 ? count : 50;
}

class GameRecordCrash : public RecordFixture {
protected:
    QStringList Entries() const
    {
        return QDir(PrefPath({}))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    // Which of the possible saves the file holds, or -1 for none of them.
    static int Holds(const QByteArray& file, const Progress& progress, QByteArray (*after)(int))
    {
        for (int k : progress.Possible()) {
            if (file == after(k)) {
                return k;
            }
        }
        return -1;
    }
};

TEST_F(GameRecordCrash, EveryKillLeavesOldOrNewContentAndTheNextRestoreLeavesNoShadow)
{
    const unsigned seed = std::random_device {}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayUs(0, LongestKillDelayUs);
    std::uniform_int_distribution<int> settingsDelayUs(0, LongestSettingsKillDelayUs);

    ASSERT_TRUE(GameRecord(0).SaveRecord());
    ApplPreferences settings(SettingsName, "Kvtn");
    settings.Restore();
    settings.DefaultData(SettingsAfter(0).mid(2));
    ASSERT_TRUE(settings.Save());
    const QStringList files = { GameRecord::RecordFileName(0), SettingsName };
    Progress records;
    Progress stored;
    int killsWithShadows = 0;
    int shadowsLeft = 0;
    int killsInRecordsSave = 0;
    int killsInSettingsSave = 0;

    const int kills = KillCount();
    for (int kill = 1; kill <= kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        SaveLoop loop;
        ASSERT_TRUE(loop.Started());
        std::istringstream ready(loop.ReadyLine());
        std::string word;
        int restoredRecords = -1;
        int restoredSettings = -1;
        ready >> word >> restoredRecords >> restoredSettings;
        ASSERT_EQ(word, "ready");
        EXPECT_EQ(restoredRecords, records.done);
        EXPECT_EQ(restoredSettings, stored.done);
        if (kill % 2 == 0) {
            ASSERT_TRUE(loop.Said("S")) << "a settings save begins";
            std::this_thread::sleep_for(std::chrono::microseconds(settingsDelayUs(random)));
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        }
        ASSERT_TRUE(loop.Kill()) << "the saving program stopped by itself: a save failed";

        std::istringstream lines(loop.RestOfOutput());
        int k = 0;
        while (lines >> word >> k) {
            Progress& file = (word == "R" || word == "r") ? records : stored;
            (word == "R" || word == "S" ? file.begun : file.done) = k;
        }
        killsInRecordsSave += records.begun > records.done;
        killsInSettingsSave += stored.begun > stored.done;

        const QStringList before = Entries();
        const qsizetype shadows = std::count_if(
            before.begin(), before.end(), [](const QString& name) { return name.startsWith('.'); });
        killsWithShadows += shadows > 0;
        shadowsLeft += static_cast<int>(shadows);

        const int recordsSave = Holds(ReadBytes(RecordPath(0)), records, RecordsAfter);
        ASSERT_GE(recordsSave, 0) << "records neither old nor new: saves " << records.done << ", "
                                  << records.begun;
        const int settingsSave = Holds(ReadBytes(PrefPath(SettingsName)), stored, SettingsAfter);
        ASSERT_GE(settingsSave, 0) << "settings neither old nor new: saves " << stored.done << ", "
                                   << stored.begun;
        records = { recordsSave, recordsSave };
        stored = { settingsSave, settingsSave };

        // The next restore reads both back whole and clears what the kill left.
        EXPECT_EQ(GameRecord(0).GetTotalCount(), recordsSave);
        ApplPreferences restored(SettingsName, "Kvtn");
        restored.Restore();
        EXPECT_EQ(restored.GetPartInteger(1, SettingsDigits), settingsSave);
        QStringList after = Entries();
        after.sort();
        QStringList expected = files;
        expected.sort();
        ASSERT_EQ(after, expected) << "left before the restore: " << before.join(' ').toStdString();
    }
    RecordProperty("KillsInRecordsSave", killsInRecordsSave);
    RecordProperty("KillsInSettingsSave", killsInSettingsSave);
    std::printf(
        "%d kills in a records save, %d in a settings save\n", killsInRecordsSave, killsInSettingsSave);
    RecordProperty("KillsThatLeftShadows", killsWithShadows);
    RecordProperty("ShadowsLeftByKills", shadowsLeft);
    std::printf(
        "%d kills, %d left shadows (%d in all), every one removed by the next restore; last save %d\n", kills,
        killsWithShadows, shadowsLeft, records.done);
}

} // namespace
