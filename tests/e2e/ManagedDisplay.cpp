/*
 * Starts a private Xvfb server and, unless the manager is None, a window manager on it; xfwm4 also
 * gets a session bus of its own. The constructor runs StartServer first, because its display name
 * feeds the manager's DISPLAY. If the server fails, no name is set, and if the manager fails, the
 * name is cleared, so an empty Name() always comes with a Problem(). Every child process is bound
 * to the suite's life. The destructor stops the manager, then the bus, then the server.
 */
#include "ManagedDisplay.h"

#include "XSession.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace {

// Each wait for the display number, the bus address, or the manager taking the screen gives up
// after this many milliseconds.
constexpr int StartTimeoutMs = 10000;
constexpr int PollMs = 25;
// Used once for the polite stop and once more after the hard kill, so stopping one process can
// take up to twice this.
constexpr int StopTimeoutMs = 3000;
constexpr int PanelSettleMs = 500;

// Each process here ends with the suite, however the suite ends.
void EndWithTheSuite(QProcess& process, bool ownGroup = false)
{
    // Taken in the suite, because the modifier runs in the forked child. There, a parent pid that
    // no longer matches means the suite died before prctl took hold, so the child would otherwise
    // outlive it.
    const pid_t suite = getpid();
    process.setChildProcessModifier([suite, ownGroup] {
        // With setpgid(0, 0), the child leads a new group whose id equals its pid, which lets Stop
        // signal the whole group. Any failed step exits with 127 before the program runs.
        if ((ownGroup && setpgid(0, 0) != 0) || prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != suite) {
            _exit(127);
        }
    });
}

// A window manager or the bus may start helpers of their own (the bus
// xfwm4's settings daemon): each runs in a process group of its own, and
// the whole group is ended.
void Stop(QProcess& process, bool group = false)
{
    // A process never started, or already ended, is left alone, which also keeps its pid of 0 from
    // ever reaching kill(-0), which would signal the suite's own group.
    if (process.state() == QProcess::NotRunning) {
        return;
    }
    const auto pid = static_cast<pid_t>(process.processId());
    // A negative pid signals every process in the group, including helpers that the process
    // started.
    if (group) {
        ::kill(-pid, SIGTERM);
    } else {
        process.terminate();
    }
    // If the process does not end in time, the group and the process are both killed outright. The
    // process is then waited on again so that it is reaped.
    if (!process.waitForFinished(StopTimeoutMs)) {
        if (group) {
            ::kill(-pid, SIGKILL);
        }
        process.kill();
        process.waitForFinished(StopTimeoutMs);
    }
}

} // namespace

QString ManagedDisplay::NameOf(Manager manager)
{
    // Besides its other uses, this name is the program run for Openbox and Icewm and the stem of
    // the manager's log file. The empty return is reached only by a value outside the enum.
    switch (manager) {
    case Manager::None:
        return QStringLiteral("none");
    case Manager::Openbox:
        return QStringLiteral("openbox");
    case Manager::Icewm:
        return QStringLiteral("icewm");
    case Manager::Xfwm4:
        return QStringLiteral("xfwm4");
    case Manager::OpenboxFocusOnly:
        return QStringLiteral("openbox_focus_only");
    case Manager::Xfwm4FocusOnly:
        return QStringLiteral("xfwm4_focus_only");
    }
    return {};
}

ManagedDisplay::ManagedDisplay(QSize screen, Manager manager, const QString& authority)
{
    // The manager starts only once the server is up. If the manager fails, the name is cleared,
    // but the server keeps running until destruction.
    if (StartServer(screen, authority) && manager != Manager::None && !StartWindowManager(manager)) {
        ItsName.clear();
    }
}

ManagedDisplay::~ManagedDisplay()
{
    Stop(ItsManager, true);
    Stop(ItsBus, true);
    Stop(ItsServer);
}

void ManagedDisplay::EndManager()
{
    // A later Stop of the same process in the destructor returns at once, because it is no longer
    // running.
    Stop(ItsManager, true);
}

bool ManagedDisplay::StartServer(QSize screen, const QString& authority)
{
    // The server picks a free display number and writes it once it is ready.
    ItsServer.setProcessChannelMode(QProcess::SeparateChannels);
    // Stdout carries only the display number, because -displayfd 1 makes the server write it to fd
    // 1; stderr is kept apart for the problem text.
    EndWithTheSuite(ItsServer);
    QStringList arguments { QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
        QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()),
        QStringLiteral("-nolisten"), QStringLiteral("tcp") };
    if (!authority.isEmpty()) {
        arguments << QStringLiteral("-auth") << authority;
    }
    ItsServer.start(QStringLiteral("Xvfb"), arguments);
    if (!ItsServer.waitForStarted()) {
        ItsProblem = QStringLiteral("Xvfb did not start");
        return false;
    }
    QByteArray written;
    QElapsedTimer clock;
    clock.start();
    // Stops at the first full line, the timeout, or the server's exit. Each read waits at most
    // PollMs, so the clock and the state are checked often.
    while (!written.contains('\n') && clock.elapsed() < StartTimeoutMs
        && ItsServer.state() == QProcess::Running) {
        ItsServer.waitForReadyRead(PollMs);
        written += ItsServer.readAllStandardOutput();
    }
    if (!written.contains('\n')) {
        ItsProblem = QStringLiteral("Xvfb named no display: ")
            + QString::fromLocal8Bit(ItsServer.readAllStandardError());
        return false;
    }
    // If the server writes "99\n", the name becomes ":99".
    ItsName = QLatin1Char(':') + QString::fromLatin1(written.trimmed());
    return true;
}

bool ManagedDisplay::StartBus(QProcessEnvironment& environment)
{
    // A session bus of the display's own, which writes its address once it
    // is ready; what it starts for its callers stays in its process group.
    ItsBus.setProcessEnvironment(environment);
    ItsBus.setProcessChannelMode(QProcess::SeparateChannels);
    // The bus gets a group of its own, so that the services it starts, such as the settings
    // daemon, end with it.
    EndWithTheSuite(ItsBus, true);
    ItsBus.start(QStringLiteral("dbus-daemon"),
        { QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1") });
    if (!ItsBus.waitForStarted()) {
        ItsProblem = QStringLiteral("dbus-daemon did not start; scripts/setup.sh installs it");
        return false;
    }
    QByteArray written;
    QElapsedTimer clock;
    clock.start();
    while (
        !written.contains('\n') && clock.elapsed() < StartTimeoutMs && ItsBus.state() == QProcess::Running) {
        ItsBus.waitForReadyRead(PollMs);
        written += ItsBus.readAllStandardOutput();
    }
    if (!written.contains('\n')) {
        ItsProblem = QStringLiteral("dbus-daemon named no address: ")
            + QString::fromLocal8Bit(ItsBus.readAllStandardError());
        return false;
    }
    // Written into the caller's environment, which the manager must then be given again.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromLocal8Bit(written.trimmed()));
    return true;
}

bool ManagedDisplay::StartWindowManager(Manager manager)
{
    // Its own home, so that no one's openbox settings or session take part.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // This needs ItsName from StartServer, so the server must already be up.
    environment.insert(QStringLiteral("DISPLAY"), ItsName);
    environment.insert(QStringLiteral("HOME"), ItsHome.path());
    // These point into ItsHome, where WriteFocusOnlySettings puts its files before the manager
    // starts and reads them.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), ItsHome.path() + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), ItsHome.path() + QStringLiteral("/cache"));
    // No accessibility bus: nothing here would end it.
    environment.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1"));
    ItsManager.setProcessEnvironment(environment);
    if (!WriteFocusOnlySettings(manager)) {
        return false;
    }
    const bool xfwm4 = manager == Manager::Xfwm4 || manager == Manager::Xfwm4FocusOnly;
    const QString name = NameOf(manager);
    // Both xfwm4 variants run xfwm4, and OpenboxFocusOnly runs openbox; every other manager runs
    // under its NameOf name.
    const QString program = xfwm4              ? QStringLiteral("xfwm4")
        : manager == Manager::OpenboxFocusOnly ? QStringLiteral("openbox")
                                               : name;
    const QString log = ItsHome.path() + QLatin1Char('/') + name + QStringLiteral(".log");
    ItsManager.setStandardOutputFile(log);
    ItsManager.setStandardErrorFile(log);
    EndWithTheSuite(ItsManager, true);
    if (xfwm4) {
        // xfwm4 keeps its settings behind a session bus.
        if (!StartBus(environment)) {
            return false;
        }
        // Set again because StartBus added the bus address after the first setProcessEnvironment.
        ItsManager.setProcessEnvironment(environment);
        ItsManager.start(QStringLiteral("xfwm4"), { QStringLiteral("--compositor=off") });
    } else {
        ItsManager.start(program, {});
    }
    if (!ItsManager.waitForStarted()) {
        ItsProblem = program + QStringLiteral(" did not start; scripts/setup.sh installs it");
        return false;
    }
    // Up once it has announced itself and set the work area, which a
    // panel makes smaller than the screen.
    XSession x(ItsName);
    QElapsedTimer clock;
    clock.start();
    // Ends when the manager is up, the time runs out, the manager exits, or the X connection is
    // not open.
    while (x.IsOpen() && clock.elapsed() < StartTimeoutMs && ItsManager.state() == QProcess::Running) {
        if (x.HasWindowManager() && x.HasWorkArea()) {
            if (manager == Manager::Icewm) {
                // Its task bar sets the work area a moment after the manager.
                std::this_thread::sleep_for(std::chrono::milliseconds(PanelSettleMs));
            }
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(PollMs));
    }
    // Reached on timeout, on the manager's exit, or when the connection could not open.
    ItsProblem = name + QStringLiteral(" did not take the screen");
    return false;
}

bool ManagedDisplay::WriteFocusOnlySettings(Manager manager)
{
    const QString config = ItsHome.path() + QStringLiteral("/config");
    QString path;
    QByteArray settings;
    if (manager == Manager::OpenboxFocusOnly) {
        // Its stock settings without a single Raise: a click focuses alone.
        QFile stock(QStringLiteral("/etc/xdg/openbox/rc.xml"));
        if (!stock.open(QIODevice::ReadOnly)) {
            ItsProblem = QStringLiteral("openbox's stock settings are missing");
            return false;
        }
        // Lines holding the Raise action are dropped, and raiseOnFocus is turned off. Each kept
        // line gets back the newline that split removed.
        for (QByteArray line : stock.readAll().split('\n')) {
            if (!line.contains("<action name=\"Raise\"/>")) {
                settings
                    += line.replace("<raiseOnFocus>yes</raiseOnFocus>", "<raiseOnFocus>no</raiseOnFocus>")
                    + '\n';
            }
        }
        path = config + QStringLiteral("/openbox/rc.xml");
    } else if (manager == Manager::Xfwm4FocusOnly) {
        // Read by its settings daemon, which the session bus starts.
        settings = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<channel name=\"xfwm4\" version=\"1.0\">\n"
                   "  <property name=\"general\" type=\"empty\">\n"
                   "    <property name=\"raise_on_click\" type=\"bool\" value=\"false\"/>\n"
                   "    <property name=\"raise_on_focus\" type=\"bool\" value=\"false\"/>\n"
                   "  </property>\n"
                   "</channel>\n";
        path = config + QStringLiteral("/xfce4/xfconf/xfce-perchannel-xml/xfwm4.xml");
    } else {
        // Other managers need no file, so this counts as success.
        return true;
    }
    QFile file(path);
    // Missing directories are created first. A short write counts as a failure, just as a failed
    // open does.
    if (!QDir().mkpath(QFileInfo(path).path()) || !file.open(QIODevice::WriteOnly)
        || file.write(settings) != settings.size()) {
        ItsProblem = QStringLiteral("could not write ") + path;
        return false;
    }
    return true;
}
