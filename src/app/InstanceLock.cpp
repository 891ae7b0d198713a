#include "app/InstanceLock.h"

#include "platform/Files.h"

#include <QLockFile>

InstanceLock::InstanceLock() = default;

InstanceLock::~InstanceLock() = default;

QString InstanceLock::LockPath()
{
    return platform::PreferencesFolder() + QStringLiteral("/corvinel.lock");
}

QString InstanceLock::AlreadyRunningText()
{
    return QStringLiteral(
        "Corvinelは既に起動しています。\n同じ設定フォルダで二つ同時には遊べないため、終了します。");
}

bool InstanceLock::Claim()
{
    if (ItsLock && ItsLock->isLocked()) {
        return true;
    }
    if (!platform::MakePreferencesFolder()) {
        return true;
    }
    ItsLock = std::make_unique<QLockFile>(LockPath());
    // A game may run for days: only a holder that is gone makes a lock stale,
    // never its age.
    ItsLock->setStaleLockTime(0);
    if (ItsLock->tryLock(0)) {
        return true;
    }
    return ItsLock->error() != QLockFile::LockFailedError;
}
