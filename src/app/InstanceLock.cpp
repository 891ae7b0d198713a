#include "app/InstanceLock.h"

#include "platform/Files.h"

#include <QDir>

InstanceLock::InstanceLock() = default;

InstanceLock::~InstanceLock()
{
    // The file stays: removing it would let a start that opened it just
    // before lock an orphan while the next one locks a new file.
    platform::CloseFile(LockFd);
}

QString InstanceLock::LockPath()
{
    return platform::PreferencesFolder() + QStringLiteral("/corvinel.lock");
}

QString InstanceLock::AlreadyRunningText()
{
    return QStringLiteral(
        "Corvinelは既に起動しています。\n同じ設定フォルダ（%1）で二つ同時には遊べないため、終了します。")
        .arg(QDir::toNativeSeparators(platform::PreferencesFolder()));
}

bool InstanceLock::Claim()
{
    if (LockFd >= 0) {
        return true;
    }
    if (!platform::MakePreferencesFolder()) {
        return true;
    }
    const int fd = platform::OpenLockFile(LockPath());
    if (fd < 0) {
        return true;
    }
    switch (platform::TryLockFile(fd)) {
    case platform::LockResult::Taken:
        LockFd = fd;
        return true;
    case platform::LockResult::HeldElsewhere:
        platform::CloseFile(fd);
        return false;
    case platform::LockResult::Unavailable:
        break;
    }
    platform::CloseFile(fd);
    return true;
}
