#include "app/InstanceLock.h"

#include "platform/Files.h"
#include "platform/PrivateLocks.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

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
    Name.reset();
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

QByteArray InstanceLock::FolderDigest()
{
    // Named after the settings folder, so that only programs on the same
    // folder exclude each other: after what it is where it exists, however
    // its path is spelled (through a link, say), else after its path.
    const QString path = QDir::cleanPath(platform::PreferencesFolder());
    QByteArray folder = path.toUtf8();
    struct stat info;
    if (stat(QFile::encodeName(path).constData(), &info) == 0) {
        folder = "folder " + QByteArray::number(quint64(info.st_dev)) + ' '
            + QByteArray::number(quint64(info.st_ino));
    }
    return QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(16);
}

QStringList InstanceLock::RuntimeLockPaths()
{
    const QByteArray digest = FolderDigest();
    QStringList paths;
    for (const QString& runtime : platform::PrivateRuntimeFolders()) {
        paths << runtime + QStringLiteral("/corvinel-") + QString::fromLatin1(digest)
                + QStringLiteral(".lock");
    }
    return paths;
}

QString InstanceLock::AlreadyRunningText()
{
    return QStringLiteral(
        "Corvinelは既に起動しています。\n同じ設定フォルダ（%1）で二つ同時には遊べないため、終了します。")
        .arg(QDir::toNativeSeparators(platform::PreferencesFolder()));
}

bool InstanceLock::Claim()
{
    if (!Held.empty() || Name) {
        return true;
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
    // counts too, so that root's program and the player's exclude each other.
    const int folderFd = folder ? platform::OpenLockFolder(platform::PreferencesFolder()) : -1;
    const uid_t owner = folderFd >= 0 ? platform::OwnerOf(folderFd) : geteuid();
    if (!running) {
        Name = std::make_unique<platform::AbstractName>();
        const QList<uid_t> users { geteuid(), owner, 0 };
        const auto claim = Name->Take(QByteArrayLiteral("corvinel-") + FolderDigest(), users);
        running = claim == platform::AbstractName::Held;
        if (claim != platform::AbstractName::Taken) {
            Name.reset();
        }
    }
    // Every program of the folder's owner meets this one whatever its
    // environment, network namespace or spelling of the folder, and no other
    // user but root can open it; across machines on NFS only a file's lock
    // holds. Root's program on another's folder makes it where it is
    // missing, as the owner's: no other lock of root's is one the owner's
    // program meets.
    if (!running && folder) {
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
