#include "ManagedDisplay.h"

#include "XSession.h"

#include <QElapsedTimer>
#include <QProcessEnvironment>

#include <chrono>
#include <thread>

namespace {

constexpr int StartTimeoutMs = 10000;
constexpr int PollMs = 25;
constexpr int StopTimeoutMs = 3000;

void Stop(QProcess& process)
{
    if (process.state() == QProcess::NotRunning) {
        return;
    }
    process.terminate();
    if (!process.waitForFinished(StopTimeoutMs)) {
        process.kill();
        process.waitForFinished(StopTimeoutMs);
    }
}

} // namespace

ManagedDisplay::ManagedDisplay(QSize screen)
{
    if (StartServer(screen) && !StartWindowManager()) {
        ItsName.clear();
    }
}

ManagedDisplay::~ManagedDisplay()
{
    Stop(ItsManager);
    Stop(ItsServer);
}

bool ManagedDisplay::StartServer(QSize screen)
{
    // The server picks a free display number and writes it once it is ready.
    ItsServer.setProcessChannelMode(QProcess::SeparateChannels);
    ItsServer.start(QStringLiteral("Xvfb"),
        { QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
            QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()), QStringLiteral("-nolisten"),
            QStringLiteral("tcp") });
    if (!ItsServer.waitForStarted()) {
        ItsProblem = QStringLiteral("Xvfb did not start");
        return false;
    }
    QByteArray written;
    QElapsedTimer clock;
    clock.start();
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
    ItsName = QLatin1Char(':') + QString::fromLatin1(written.trimmed());
    return true;
}

bool ManagedDisplay::StartWindowManager()
{
    // Its own home, so that no one's openbox settings or session take part.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), ItsName);
    environment.insert(QStringLiteral("HOME"), ItsHome.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), ItsHome.path() + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), ItsHome.path() + QStringLiteral("/cache"));
    ItsManager.setProcessEnvironment(environment);
    ItsManager.setStandardOutputFile(ItsHome.path() + QStringLiteral("/openbox.log"));
    ItsManager.setStandardErrorFile(ItsHome.path() + QStringLiteral("/openbox.log"));
    ItsManager.start(QStringLiteral("openbox"), {});
    if (!ItsManager.waitForStarted()) {
        ItsProblem = QStringLiteral("openbox did not start; scripts/setup.sh installs it");
        return false;
    }
    XSession x(ItsName);
    QElapsedTimer clock;
    clock.start();
    while (x.IsOpen() && clock.elapsed() < StartTimeoutMs && ItsManager.state() == QProcess::Running) {
        if (x.HasWindowManager()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(PollMs));
    }
    ItsProblem = QStringLiteral("openbox did not take the screen");
    return false;
}
