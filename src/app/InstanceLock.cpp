#include "app/InstanceLock.h"

#include "platform/Files.h"
#include "platform/GuestFolder.h"
#include "platform/PrivateLocks.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace {
const QByteArray NamePrefix = QByteArrayLiteral("corvinel-");
} // namespace

InstanceLock::InstanceLock() = default;

InstanceLock::~InstanceLock()
{
    // The files stay: removing one would let a start that opened it just
    // before lock an orphan while the next one locks a new file.
    Release();
}

void InstanceLock::Release()
{
    for (int fd : Held) {
        platform::CloseFile(fd);
    }
    Held.clear();
    Names.clear();
}

QString InstanceLock::LockPath()
{
    return platform::PreferencesFolder() + QStringLiteral("/corvinel.lock");
}

QString InstanceLock::PrivateLockPath(uid_t owner)
{
    // One a user: a run as root leaves its own, never the player's.
    return platform::PreferencesFolder() + QStringLiteral("/corvinel-%1.lock").arg(owner);
}

QList<QByteArray> InstanceLock::FolderDigests()
{
    // Named after the settings folder, so that only programs on the same
    // folder exclude each other: after its path, so that a folder removed and
    // made again, replaced or renamed away under a running program still keeps
    // a second start on that path out, and after what it is where it exists,
    // so that another spelling of its path (a link, a bind mount) does too. A
    // guest names it after the folder it judged.
    const QString path = QDir::cleanPath(platform::PreferencesFolder());
    const auto digest = [](const QByteArray& named) {
        return QCryptographicHash::hash(named, QCryptographicHash::Sha256).toHex().left(16);
    };
    QList<QByteArray> digests { digest(path.toUtf8()) };
    const platform::GuestFolder& guest = platform::Guest();
    struct stat info;
    const bool exists = guest.guest ? guest.folderFd >= 0 && fstat(guest.folderFd, &info) == 0
                                    : stat(QFile::encodeName(path).constData(), &info) == 0;
    if (exists) {
        digests << digest("folder " + QByteArray::number(quint64(info.st_dev)) + ' '
            + QByteArray::number(quint64(info.st_ino)));
    }
    return digests;
}

QStringList InstanceLock::RuntimeLockPaths(const QStringList& runtimes)
{
    QStringList paths;
    for (const QByteArray& digest : FolderDigests()) {
        for (const QString& runtime : runtimes) {
            paths << runtime + QStringLiteral("/corvinel-") + QString::fromLatin1(digest)
                    + QStringLiteral(".lock");
        }
    }
    return paths;
}

QStringList InstanceLock::RuntimeLockPaths()
{
    return RuntimeLockPaths(platform::PrivateRuntimeFolders());
}

QString InstanceLock::AlreadyRunningText()
{
    return QStringLiteral(
        "Corvinelは既に起動しています。\n同じ設定フォルダ（%1）で二つ同時には遊べないため、終了します。")
        .arg(QDir::toNativeSeparators(platform::PreferencesFolder()));
}

pid_t InstanceLock::RunningProcess()
{
    // Those whose program keeps this one out.
    const platform::GuestFolder& guest = platform::Guest();
    struct stat folder;
    const QList<uid_t> users = guest.guest ? QList<uid_t> { guest.owner }
        : stat(QFile::encodeName(platform::PreferencesFolder()).constData(), &folder) == 0
        ? QList<uid_t> { geteuid(), folder.st_uid, 0 }
        : QList<uid_t> { geteuid(), 0 };
    for (const QByteArray& digest : FolderDigests()) {
        if (const pid_t holder = platform::AbstractName::Holder(NamePrefix + digest, users)) {
            return holder;
        }
    }
    return 0;
}

bool InstanceLock::OwnersProgramRuns(uid_t owner)
{
    // Only looked at: a lock taken and let go at once, a name asked and not
    // taken. The guest keeps no one out, since it writes nothing.
    const auto heldElsewhere = [](int fd) {
        const bool held = platform::TryLockFile(fd) == platform::LockResult::HeldElsewhere;
        platform::CloseFile(fd);
        return held;
    };
    if (heldElsewhere(platform::OpenGuestLockFile(QFileInfo(PrivateLockPath(owner)).fileName()))) {
        return true;
    }
    for (const QString& runtime : RuntimeLockPaths(platform::PrivateRuntimeFoldersOf(owner))) {
        if (heldElsewhere(platform::OpenPrivateLockFile(runtime, owner))) {
            return true;
        }
    }
    for (const QByteArray& digest : FolderDigests()) {
        if (platform::AbstractName::Probe(NamePrefix + digest, { owner }) == platform::AbstractName::Held) {
            return true;
        }
    }
    return false;
}

bool InstanceLock::Claim()
{
    if (!Held.empty() || !Names.empty()) {
        return true;
    }
    // Decided once, here, from the folder as opened now: a folder or link
    // put in its place afterwards changes nothing.
    if (const platform::GuestFolder& guest = platform::JudgeGuest(); guest.guest) {
        return !OwnersProgramRuns(guest.owner);
    }
    // Only locks that no other user can take decide: a folder or a file that
    // others may open, anyone may lock, and nothing the kernel tells of its
    // holder afterwards can be trusted (a taker's number passes to whatever
    // process gets it next). Nothing is made in the folder once a program
    // there is found.
    bool running = false;
    // Keeps the descriptor while it holds its lock, else closes it.
    const auto take = [this](int fd) {
        const platform::LockResult result = platform::TryLockFile(fd);
        if (result == platform::LockResult::Taken) {
            Held.push_back(fd);
        } else {
            platform::CloseFile(fd);
        }
        return result;
    };
    const auto decide
        = [&take, &running](int fd) { running = take(fd) == platform::LockResult::HeldElsewhere; };
    // These need no usable settings folder: two programs never run side by
    // side on a folder that is missing, a file, or closed to the player.
    const QStringList runtimes = RuntimeLockPaths();
    for (const QString& runtime : runtimes) {
        if (!running) {
            decide(platform::OpenPrivateLockFile(runtime, geteuid()));
        }
    }
    const bool folder = !running && platform::MakePreferencesFolder();
    // A folder made just now gives the names the next program looks for.
    for (const QString& runtime : RuntimeLockPaths()) {
        if (!running && !runtimes.contains(runtime)) {
            decide(platform::OpenPrivateLockFile(runtime, geteuid()));
        }
    }
    // Met even where no runtime folder is the player's; the folder's owner
    // counts too, so that root's program on its own folder and the owner's
    // exclude each other.
    const int folderFd = folder ? platform::OpenLockFolder(platform::PreferencesFolder()) : -1;
    const uid_t owner = folderFd >= 0 ? platform::OwnerOf(folderFd) : geteuid();
    for (const QByteArray& digest : FolderDigests()) {
        if (running) {
            break;
        }
        auto name = std::make_unique<platform::AbstractName>();
        const auto claim = name->Take(NamePrefix + digest, { geteuid(), owner, 0 });
        running = claim == platform::AbstractName::Held;
        if (claim == platform::AbstractName::Taken) {
            Names.push_back(std::move(name));
        }
    }
    // Every program of the folder's owner meets this one whatever its
    // environment, network namespace or spelling of the folder, and no other
    // user but root can open it; across machines on NFS only a file's lock
    // holds.
    if (!running && folderFd >= 0 && owner == geteuid()) {
        // The player's own folder keeps the player's lock file: whatever
        // else a copy made as root left at its name is replaced.
        int fd = -1;
        const platform::LockResult result = platform::TryOwnLockFile(folderFd, PrivateLockPath(owner), fd);
        if (result == platform::LockResult::Taken) {
            Held.push_back(fd);
        }
        running = result == platform::LockResult::HeldElsewhere;
    } else if (!running && folder) {
        decide(platform::OpenPrivateLockFile(PrivateLockPath(owner), owner));
    }
    if (running) {
        platform::CloseFile(folderFd);
        Release();
        return false;
    }
    // For an earlier version running beside this one, which looks only at
    // these; whoever else holds them changes nothing here.
    take(folderFd);
    if (folder) {
        take(platform::OpenLockFile(LockPath(), owner == geteuid()));
    }
    return true;
}
