#include "platform/PrivateLocks.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {
QString& RunUserBase()
{
    static QString base;
    return base;
}

QString& TemporaryBase()
{
    static QString base;
    return base;
}

// A folder of the player's that no one else may enter, never through a link:
// another user could have made one of that name in /tmp.
bool IsPrivateFolder(const QByteArray& path, struct stat& info)
{
    return lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid()
        && (info.st_mode & 077) == 0;
}
} // namespace

QStringList PrivateRuntimeFolders()
{
    QList<QByteArray> candidates;
    if (const QByteArray given = qgetenv("XDG_RUNTIME_DIR"); given.startsWith('/')) {
        candidates << given;
    }
    // The same for every program of the player's, whether or not its
    // environment names a runtime folder.
    const QByteArray runUser
        = QFile::encodeName(RunUserBase().isEmpty() ? QStringLiteral("/run/user") : RunUserBase()) + '/'
        + QByteArray::number(geteuid());
    struct stat info;
    if (IsPrivateFolder(runUser, info)) {
        candidates << runUser;
    } else {
        const passwd* user = getpwuid(geteuid());
        const QByteArray temporary
            = QFile::encodeName(TemporaryBase().isEmpty() ? QStringLiteral("/tmp") : TemporaryBase())
            + "/runtime-" + (user ? QByteArray(user->pw_name) : QByteArray::number(geteuid()));
        mkdir(temporary.constData(), 0700); // there already, or refused: judged below
        candidates << temporary;
    }
    QStringList folders;
    QList<std::pair<dev_t, ino_t>> seen;
    for (const QByteArray& folder : candidates) {
        if (IsPrivateFolder(folder, info) && !seen.contains(std::pair(info.st_dev, info.st_ino))) {
            seen.append({ info.st_dev, info.st_ino });
            folders << QFile::decodeName(folder);
        }
    }
    return folders;
}

void SetRuntimeBasesForTest(const QString& runUser, const QString& temporary)
{
    RunUserBase() = runUser;
    TemporaryBase() = temporary;
}

namespace {
// A listener that has bound its name but not yet listens, or one whose
// queue is full, is asked again this many times before it is passed over.
constexpr int AskTimes = 10;
constexpr auto AskAgainAfter = std::chrono::milliseconds(10);
// Callers taken each time the program wakes for them; the rest wait a turn,
// so that no rate of calls keeps the program from its events.
constexpr int CallersAtOnce = 8;
constexpr auto CallersAgainAfter = std::chrono::milliseconds(20);

int NewSocket()
{
    return socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
}
} // namespace

AbstractName::AbstractName() = default;

AbstractName::~AbstractName()
{
    Release();
}

void AbstractName::Release()
{
    Callers.reset();
    if (Fd >= 0) {
        close(Fd);
        Fd = -1;
    }
}

AbstractName::Claim AbstractName::Take(const QByteArray& name, const QList<uid_t>& users)
{
    Release();
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // The leading zero byte puts the name in the abstract namespace: no file,
    // and it goes with the last descriptor, at any exit.
    if (name.isEmpty() || name.size() + 1 > qsizetype(sizeof address.sun_path)) {
        return Passed;
    }
    std::memcpy(address.sun_path + 1, name.constData(), name.size());
    const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    const auto* where = reinterpret_cast<const sockaddr*>(&address);
    for (int ask = 0; ask < AskTimes; ++ask) {
        const int fd = NewSocket();
        if (fd < 0) {
            return Passed;
        }
        if (bind(fd, where, length) == 0) {
            if (listen(fd, SOMAXCONN) != 0) {
                close(fd);
                return Passed;
            }
            Fd = fd;
            break;
        }
        const int bound = errno;
        close(fd);
        if (bound != EADDRINUSE) {
            return Passed;
        }
        // The kernel keeps the user that listens with the listener, taken
        // when it began to listen: no process number to go stale.
        const int probe = NewSocket();
        if (probe < 0) {
            return Passed;
        }
        const bool reached = ::connect(probe, where, length) == 0;
        const int reach = errno;
        ucred holder {};
        socklen_t size = sizeof holder;
        const bool told = reached && getsockopt(probe, SOL_SOCKET, SO_PEERCRED, &holder, &size) == 0;
        close(probe);
        if (told) {
            return users.contains(holder.uid) ? Held : Passed;
        }
        if (reached || (reach != ECONNREFUSED && reach != EAGAIN)) {
            return Passed;
        }
        std::this_thread::sleep_for(AskAgainAfter);
    }
    if (Fd < 0) {
        return Passed;
    }
    // Each refused start leaves its call queued; taken and dropped, so that
    // the queue does not fill and hide the holder from the next one. Where
    // it fills all the same, a start passes the name over and the file locks
    // decide.
    if (QCoreApplication::instance()) {
        Callers = std::make_unique<QSocketNotifier>(Fd, QSocketNotifier::Read);
        QSocketNotifier* notifier = Callers.get();
        QObject::connect(notifier, &QSocketNotifier::activated, [fd = Fd, notifier] {
            int taken = 0;
            for (int call; taken < CallersAtOnce && (call = accept4(fd, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;
                 ++taken) {
                close(call);
            }
            if (taken == CallersAtOnce) {
                notifier->setEnabled(false);
                QTimer::singleShot(CallersAgainAfter, notifier, [notifier] { notifier->setEnabled(true); });
            }
        });
    }
    return Taken;
}

} // namespace platform
