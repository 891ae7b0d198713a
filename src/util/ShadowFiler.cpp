#include "util/ShadowFiler.h"

#include "platform/Files.h"

#include <QFileInfo>

namespace {
constexpr int ShadowBaseBytes = 25;
constexpr int ShadowDigits = 6;

bool IsContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}
} // namespace

QByteArray ShadowFiler::ShadowBase(const QString& targetName)
{
    QByteArray base = targetName.toUtf8();
    while (base.size() > ShadowBaseBytes) {
        // Drop one whole character: its continuation bytes, then its lead byte.
        while (!base.isEmpty() && IsContinuationByte(base.back())) {
            base.chop(1);
        }
        base.chop(1);
    }
    return base;
}

QString ShadowFiler::ShadowPrefix(const QString& target)
{
    const QFileInfo info(target);
    return info.path() + QLatin1Char('/') + QLatin1Char('.') + QString::fromUtf8(ShadowBase(info.fileName()));
}

namespace {
// The file a save replaces or makes at a destination; empty where it may not.
QString UsablePath(const platform::Destination& where, ShadowFiler::Kind kind)
{
    const bool usable = where.kind == platform::Destination::Exists
        || (where.kind == platform::Destination::Missing
            && (kind == ShadowFiler::Kind::Private || !where.throughLink));
    return usable ? where.path : QString();
}
} // namespace

QString ShadowFiler::ReplacedFile(const QString& target, Kind kind)
{
    return UsablePath(platform::FollowLinks(target), kind);
}

ShadowFiler::ShadowFiler(const QString& link, Kind kind)
    : ItsKind(kind)
{
    if (link.isEmpty() || platform::KindOf(link) == platform::EntryKind::Folder) {
        ItsStatus = TargetIsFolder;
        return;
    }
    // Replacing the link itself would cut it off from the file it stands for.
    const platform::Destination where = platform::FollowLinks(link);
    if (where.kind == platform::Destination::Refused) {
        ItsStatus = ForeignLink;
        return;
    }
    const QString target = UsablePath(where, kind);
    if (target.isEmpty()) {
        ItsStatus = where.throughLink ? BrokenLink : NoShadowFolder;
        return;
    }
    ItsBaseFile = target;
    if (platform::KindOf(QFileInfo(target).path()) != platform::EntryKind::Folder) {
        ItsStatus = NoShadowFolder;
        return;
    }
    // Hidden, in the target's own folder, so that the exchange never crosses
    // filesystems. Creating the candidate exclusively claims the name at once;
    // private until it is complete, whatever it becomes.
    const QString prefix = ShadowPrefix(target);
    for (int n = 1;; ++n) {
        const QString candidate = prefix + QStringLiteral("%1").arg(n, ShadowDigits, 10, QLatin1Char('0'));
        bool nameTaken = false;
        const int fd = platform::CreateExclusive(candidate, &nameTaken, 0600);
        if (fd >= 0) {
            // The lock tells RemoveLeftovers in any running instance that
            // this shadow is in use. Another instance may have removed the
            // file just before the lock was taken: then take another name.
            platform::LockFile(fd);
            if (platform::NamesOpenFile(candidate, fd)) {
                ItsShadowFile = candidate;
                ShadowFd = fd;
                LockFd = platform::DuplicateFd(fd);
                IsShadowAvail = true;
                ItsStatus = Ready;
                return;
            }
            platform::CloseFile(fd);
        } else if (!nameTaken) {
            ItsStatus = NoShadowFolder;
            return;
        }
        if (n > MaxShadowNumber) {
            ItsStatus = NoShadowName;
            return;
        }
    }
}

int ShadowFiler::RemoveLeftovers(const QString& link)
{
    const QString target = ReplacedFile(link);
    if (target.isEmpty()) {
        return 0;
    }
    const QString prefix = ShadowPrefix(target);
    const QString folder = QFileInfo(target).path();
    const QString namePrefix = prefix.mid(folder.size() + 1);
    int removed = 0;
    for (const QString& name : platform::FolderEntryNames(folder)) {
        if (name.size() != namePrefix.size() + ShadowDigits || !name.startsWith(namePrefix)) {
            continue;
        }
        bool digits = true;
        for (qsizetype i = namePrefix.size(); i < name.size(); ++i) {
            digits = digits && name[i] >= QLatin1Char('0') && name[i] <= QLatin1Char('9');
        }
        // A shadow that a running save holds is locked and stays.
        if (digits && platform::RemoveUnlockedFile(folder + QLatin1Char('/') + name)) {
            ++removed;
        }
    }
    return removed;
}

ShadowFiler::~ShadowFiler()
{
    if (ItsStatus == Ready) {
        Abort();
    }
}

QString ShadowFiler::RefShadowFile() const
{
    return IsShadowAvail ? ItsShadowFile : QString();
}

bool ShadowFiler::WriteShadow(const QByteArray& bytes)
{
    if (!IsShadowAvail || ShadowFd < 0) {
        return false;
    }
    const bool written = platform::WriteWhole(ShadowFd, bytes) && platform::SyncFile(ShadowFd);
    const bool closed = platform::CloseFile(ShadowFd);
    ShadowFd = -1;
    ShadowComplete = written && closed;
    return ShadowComplete;
}

bool ShadowFiler::CleanUp()
{
    bool placed = false;
    if (IsShadowAvail) {
        if (ShadowFd >= 0) {
            platform::CloseFile(ShadowFd);
            ShadowFd = -1;
        }
        if (ShadowComplete) {
            if (ItsKind == Kind::Document) {
                const int mode = platform::PermissionsOf(ItsBaseFile);
                platform::SetPermissions(LockFd, mode >= 0 ? mode : platform::NewDocumentMode());
            }
            if (!platform::NameTaken(ItsBaseFile)) {
                placed = platform::RenameFile(ItsShadowFile, ItsBaseFile);
            } else {
                placed = PutInPlace();
            }
        }
        if (placed) {
            platform::SyncFolderOf(ItsBaseFile);
        } else {
            platform::RemoveFile(ItsShadowFile);
        }
    }
    Discard();
    ItsStatus = CleanedUp;
    return placed;
}

void ShadowFiler::Abort()
{
    if (IsShadowAvail) {
        if (ShadowFd >= 0) {
            platform::CloseFile(ShadowFd);
            ShadowFd = -1;
        }
        platform::RemoveFile(ItsShadowFile);
    }
    Discard();
    ItsStatus = Aborted;
}

bool ShadowFiler::PutInPlace()
{
    // The exchange puts the old content at the shadow's name. Held open, and
    // locked where there are locks, it is still ours there and goes at once,
    // also where the filesystem has no locks; no other save can take the
    // name before it has gone.
    const int old = platform::OpenHeldFile(ItsBaseFile);
    const bool held = old >= 0 && platform::TryLockFile(old) != platform::LockResult::HeldElsewhere;
    bool placed = false;
    if (TbExchangeFiles(ItsBaseFile, ItsShadowFile)) {
        ReleaseLock();
        if (held) {
            platform::RemoveHeldFile(ItsShadowFile, old);
        } else {
            // Not ours to hold (another's lock, or not to be opened): it
            // goes only while unlocked, like any leftover.
            platform::RemoveUnlockedFile(ItsShadowFile);
        }
        placed = true;
    } else {
        // No exchange here: replace the target atomically instead of
        // deleting it first.
        placed = platform::RenameFile(ItsShadowFile, ItsBaseFile);
    }
    platform::CloseFile(old);
    return placed;
}

bool ShadowFiler::TbExchangeFiles(const QString& first, const QString& second)
{
    return platform::ExchangeFiles(first, second);
}

void ShadowFiler::ReleaseLock()
{
    if (LockFd >= 0) {
        platform::CloseFile(LockFd);
        LockFd = -1;
    }
}

void ShadowFiler::Discard()
{
    ReleaseLock();
    ItsBaseFile.clear();
    ItsShadowFile.clear();
    IsShadowAvail = false;
    ShadowComplete = false;
}
