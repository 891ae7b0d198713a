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
#include <optional>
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

// A folder of the user's that no one else may enter, never through a link:
// another user could have made one of that name in /tmp.
bool IsPrivateFolder(const QByteArray& path, uid_t user, struct stat& info)
{
    return lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == user
        && (info.st_mode & 077) == 0;
}

// The runtime folder every program of the user's finds whatever its
// environment; made where missing only for the player's own.
QByteArray FixedRuntimeFolder(uid_t user)
{
    const QByteArray runUser
        = QFile::encodeName(RunUserBase().isEmpty() ? QStringLiteral("/run/user") : RunUserBase()) + '/'
        + QByteArray::number(user);
    struct stat info;
    if (IsPrivateFolder(runUser, user, info)) {
        return runUser;
    }
    const passwd* entry = getpwuid(user);
    const QByteArray temporary
        = QFile::encodeName(TemporaryBase().isEmpty() ? QStringLiteral("/tmp") : TemporaryBase())
        + "/runtime-" + (entry ? QByteArray(entry->pw_name) : QByteArray::number(user));
    if (user == geteuid()) {
        mkdir(temporary.constData(), 0700); // there already, or refused: judged by the caller
    }
    return temporary;
}

QStringList PrivateFolders(const QList<QByteArray>& candidates, uid_t user)
{
    QStringList folders;
    QList<std::pair<dev_t, ino_t>> seen;
    struct stat info;
    for (const QByteArray& folder : candidates) {
        if (IsPrivateFolder(folder, user, info) && !seen.contains(std::pair(info.st_dev, info.st_ino))) {
            seen.append({ info.st_dev, info.st_ino });
            folders << QFile::decodeName(folder);
        }
    }
    return folders;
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
    candidates << FixedRuntimeFolder(geteuid());
    return PrivateFolders(candidates, geteuid());
}

QStringList PrivateRuntimeFoldersOf(uid_t user)
{
    return PrivateFolders({ FixedRuntimeFolder(user) }, user);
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

namespace {
struct NameAddress {
    sockaddr_un address {};
    socklen_t length = 0;
    const sockaddr* where() const { return reinterpret_cast<const sockaddr*>(&address); }
};

// The leading zero byte puts the name in the abstract namespace: no file,
// and it goes with the last descriptor, at any exit.
std::optional<NameAddress> AddressOf(const QByteArray& name)
{
    NameAddress named;
    named.address.sun_family = AF_UNIX;
    if (name.isEmpty() || name.size() + 1 > qsizetype(sizeof named.address.sun_path)) {
        return std::nullopt;
    }
    std::memcpy(named.address.sun_path + 1, name.constData(), name.size());
    named.length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    return named;
}

enum class Listener {
    OneOfUsers,
    Another, // another user's, or nothing here can tell
    NoOne, // no one listens: nobody holds it, or its holder does not listen yet
    Busy, // its queue is full
};

Listener AskListener(const NameAddress& named, const QList<uid_t>& users, pid_t* process = nullptr)
{
    // The kernel keeps the user that listens with the listener, taken when it
    // began to listen: no process number to go stale.
    const int probe = NewSocket();
    if (probe < 0) {
        return Listener::Another;
    }
    const bool reached = ::connect(probe, named.where(), named.length) == 0;
    const int reach = errno;
    ucred holder {};
    socklen_t size = sizeof holder;
    const bool told = reached && getsockopt(probe, SOL_SOCKET, SO_PEERCRED, &holder, &size) == 0;
    close(probe);
    if (told) {
        if (!users.contains(holder.uid)) {
            return Listener::Another;
        }
        if (process) {
            *process = holder.pid;
        }
        return Listener::OneOfUsers;
    }
    if (!reached && reach == ECONNREFUSED) {
        return Listener::NoOne;
    }
    return !reached && reach == EAGAIN ? Listener::Busy : Listener::Another;
}
} // namespace

AbstractName::Claim AbstractName::Probe(const QByteArray& name, const QList<uid_t>& users)
{
    const auto named = AddressOf(name);
    for (int ask = 0; named && ask < AskTimes; ++ask) {
        switch (AskListener(*named, users)) {
        case Listener::OneOfUsers:
            return Held;
        case Listener::Another:
        case Listener::NoOne:
            return Passed;
        case Listener::Busy:
            std::this_thread::sleep_for(AskAgainAfter);
        }
    }
    return Passed;
}

pid_t AbstractName::Holder(const QByteArray& name, const QList<uid_t>& users)
{
    const auto named = AddressOf(name);
    for (int ask = 0; named && ask < AskTimes; ++ask) {
        pid_t process = 0;
        switch (AskListener(*named, users, &process)) {
        case Listener::OneOfUsers:
            return process;
        case Listener::Another:
        case Listener::NoOne:
            return 0;
        case Listener::Busy:
            std::this_thread::sleep_for(AskAgainAfter);
        }
    }
    return 0;
}

AbstractName::Claim AbstractName::Take(const QByteArray& name, const QList<uid_t>& users)
{
    Release();
    const auto named = AddressOf(name);
    if (!named) {
        return Passed;
    }
    for (int ask = 0; ask < AskTimes; ++ask) {
        const int fd = NewSocket();
        if (fd < 0) {
            return Passed;
        }
        if (bind(fd, named->where(), named->length) == 0) {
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
        const Listener listener = AskListener(*named, users);
        if (listener == Listener::OneOfUsers) {
            return Held;
        }
        if (listener == Listener::Another) {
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
