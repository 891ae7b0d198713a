#include "app/InstanceLock.h"
#include "app/Startup.h"
#include "platform/Files.h"
#include "platform/Notice.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QLockFile>
#include <QTemporaryDir>

#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class InstanceLockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Home.isValid());
        setenv("XDG_CONFIG_HOME", Home.path().toLocal8Bit().constData(), 1);
        platform::SetNoticeSinkForTest([this](const QString& text) { Told << text; });
    }
    void TearDown() override
    {
        StopOther(SIGKILL);
        platform::SetNoticeSinkForTest({});
    }

    // Another program on the same folder: a process that takes the lock and
    // holds it until it is stopped.
    void StartOther()
    {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        Other = fork();
        ASSERT_GE(Other, 0);
        if (Other == 0) {
            InstanceLock lock;
            const char result = lock.Claim() ? '1' : '0';
            (void)!write(ready[1], &result, 1);
            for (;;) {
                pause();
            }
        }
        close(ready[1]);
        char result = 0;
        ASSERT_EQ(read(ready[0], &result, 1), 1);
        close(ready[0]);
        ASSERT_EQ(result, '1');
    }
    void StopOther(int signal)
    {
        if (Other > 0) {
            kill(Other, signal);
            waitpid(Other, nullptr, 0);
            Other = 0;
        }
    }

    QTemporaryDir Home;
    pid_t Other = 0;
    QStringList Told;
};

TEST_F(InstanceLockTest, OneProgramPerFolderAndALockLeftByAKilledOneDoesNotCount)
{
    struct Case {
        const char* what;
        bool otherRunning;
        bool otherKilled;
        bool longAgo; // the lock was taken
        bool claimed;
    };
    const Case cases[] = {
        { "alone", false, false, false, true },
        { "another one running", true, false, false, false },
        { "another one running for hours", true, false, true, false },
        { "another one killed", true, true, false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.otherRunning) {
            StartOther();
        }
        if (c.longAgo) {
            QFile lockFile(InstanceLock::LockPath());
            ASSERT_TRUE(lockFile.open(QIODevice::ReadWrite));
            ASSERT_TRUE(lockFile.setFileTime(
                QDateTime::currentDateTime().addSecs(-3 * 3600), QFileDevice::FileModificationTime));
        }
        if (c.otherKilled) {
            StopOther(SIGKILL);
            ASSERT_TRUE(QFile::exists(InstanceLock::LockPath())) << "left behind";
        }
        {
            InstanceLock lock;
            EXPECT_EQ(lock.Claim(), c.claimed);
        }
        if (c.claimed) {
            EXPECT_FALSE(QFile::exists(InstanceLock::LockPath())) << "ours goes when we end";
        }
        StopOther(SIGKILL);
        QFile::remove(InstanceLock::LockPath());
    }
}

TEST_F(InstanceLockTest, ASecondStartSaysSoAndLeavesWithoutWritingAnything)
{
    StartOther();
    const QStringList before = platform::FolderEntryNames(platform::PreferencesFolder());
    EXPECT_NE(_Main(), 0);
    EXPECT_EQ(Told, QStringList { InstanceLock::AlreadyRunningText() });
    EXPECT_TRUE(InstanceLock::AlreadyRunningText().contains("既に起動しています"));
    EXPECT_EQ(platform::FolderEntryNames(platform::PreferencesFolder()), before);
    EXPECT_EQ(before, QStringList { "corvinel.lock" });
}

} // namespace
