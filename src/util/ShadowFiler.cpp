#include "util/ShadowFiler.h"

#include "platform/Files.h"

#include <QFileInfo>

namespace {
constexpr int ShadowBaseBytes = 25;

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

ShadowFiler::ShadowFiler(const QString& target)
{
    if (target.isEmpty() || platform::KindOf(target) == platform::EntryKind::Folder) {
        ItsStatus = TargetIsFolder;
        return;
    }
    ItsBaseFile = target;
    const QFileInfo info(target);
    const QString folder = info.path();
    if (platform::KindOf(folder) != platform::EntryKind::Folder) {
        ItsStatus = NoShadowFolder;
        return;
    }
    // Hidden, in the target's own folder, so that the exchange never crosses
    // filesystems. Creating the candidate exclusively claims the name at once.
    const QString prefix
        = folder + QLatin1Char('/') + QLatin1Char('.') + QString::fromUtf8(ShadowBase(info.fileName()));
    for (int n = 1;; ++n) {
        const QString candidate = prefix + QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
        bool nameTaken = false;
        const int fd = platform::CreateExclusive(candidate, &nameTaken);
        if (fd >= 0) {
            ItsShadowFile = candidate;
            ShadowFd = fd;
            IsShadowAvail = true;
            ItsStatus = Ready;
            return;
        }
        if (!nameTaken) {
            ItsStatus = NoShadowFolder;
            return;
        }
        if (n > MaxShadowNumber) {
            ItsStatus = NoShadowName;
            return;
        }
    }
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
            if (!platform::NameTaken(ItsBaseFile)) {
                placed = platform::RenameFile(ItsShadowFile, ItsBaseFile);
            } else if (TbExchangeFiles(ItsBaseFile, ItsShadowFile)) {
                // The shadow now holds the old content.
                platform::RemoveFile(ItsShadowFile);
                placed = true;
            } else {
                // No exchange here: replace the target atomically instead of
                // deleting it first.
                placed = platform::RenameFile(ItsShadowFile, ItsBaseFile);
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

bool ShadowFiler::TbExchangeFiles(const QString& first, const QString& second)
{
    return platform::ExchangeFiles(first, second);
}

void ShadowFiler::Discard()
{
    ItsBaseFile.clear();
    ItsShadowFile.clear();
    IsShadowAvail = false;
    ShadowComplete = false;
}
