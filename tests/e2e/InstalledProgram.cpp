#include "InstalledProgram.h"

#include "Pixels.h"
#include "records/GameRecord.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int PollMs = 25;
// A picture that has landed stays some heartbeats: the game settles and
// commits a moment after its last card lands, and takes no click before.
constexpr int HoldMs = 250;
constexpr int MenuPauseMs = 150;
// Longer than the window manager and the program take to place a window.
constexpr int StillMs = 500;
constexpr int KeyPauseMs = 80;
// Menu captions: dark text, the titles further apart than their letters.
constexpr int DarkGray = 110;
constexpr int TitleGap = 8;
constexpr int StartTimeoutMs = 20000;
constexpr int QuitTimeoutMs = 10000;
constexpr QPoint AwayPoint(2, 2);
// Wider than the platform's double-click interval and distance.
constexpr int DoubleClickMs = 700;
constexpr int DoubleClickDistance = 12;
// How long a player looks for the first click of a move to show before
// making the next: a busy machine, or a window manager passing on the click
// that gave the window the focus, may take that long.
constexpr int ClickShownMs = 1500;

void Pause(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

QString FromEnvironment(const char* name, const QString& fallback)
{
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? fallback : value;
}

// The preferences folders of this run of the suite, new each run: nothing
// that an earlier run left, a program still running on its folder included,
// can refuse a scenario of this one. Open to the other users the scenarios
// run the program as.
QString RunFolder()
{
    static const QTemporaryDir folder(
        FromEnvironment("CORVINEL_E2E_SCRATCH", QDir::tempPath()) + "/corvinel-e2e-XXXXXX");
    static const bool open = chmod(QFile::encodeName(folder.path()).constData(), 0755) == 0;
    (void)open;
    return folder.path();
}

// What a folder holds, copied as far as it can be read, for a person to look at.
void CopyTree(const QString& from, const QString& to)
{
    const QFileInfo info(from);
    if (info.isSymLink()) {
        return;
    }
    if (info.isDir()) {
        QDir().mkpath(to);
        const auto names
            = QDir(from).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString& name : names) {
            CopyTree(from + "/" + name, to + "/" + name);
        }
    } else if (info.isFile()) {
        QFile::copy(from, to);
    }
}

} // namespace

QString InstalledProgram::ShotsRoot()
{
    return QDir(
        FromEnvironment("CORVINEL_E2E_SHOTS", QCoreApplication::applicationDirPath() + "/../e2e-shots"))
        .absolutePath();
}

QString InstalledProgram::ProgramPath()
{
    return FromEnvironment("CORVINEL_E2E_PROGRAM", QCoreApplication::applicationDirPath() + "/corvinel");
}

QString InstalledProgram::FolderName(const char* testName)
{
    return QString::fromUtf8(testName).replace('/', '-');
}

InstalledProgram::InstalledProgram(XSession& x, const QString& scenario)
    : ItsX(x)
    , ItsFolder(ShotsRoot() + "/" + scenario)
    , ItsConfig(RunFolder() + "/" + scenario + "/config")
{
    QDir(ItsFolder).removeRecursively();
    QDir().mkpath(ItsFolder);
    QDir(QFileInfo(ItsConfig).path()).removeRecursively();
    QDir().mkpath(ItsConfig);
}

InstalledProgram::~InstalledProgram()
{
    if (IsRunning()) {
        Kill();
    }
    CopyTree(ItsConfig, ItsFolder + "/config");
    if (!ItsUserHome.isEmpty()) {
        QDir(ItsUserHome).removeRecursively();
    }
}

bool InstalledProgram::RunAs(uid_t user)
{
    // A home of the user's own where every user may reach it, whatever
    // folder the scenario's pictures lie in.
    ItsUser = user;
    if (!ItsUserHome.isEmpty()) {
        return true; // the same home, as sudo keeps HOME
    }
    QByteArray home = QFile::encodeName(RunFolder() + "/home-XXXXXX");
    if (!mkdtemp(home.data()) || chmod(home.constData(), 0755) != 0) {
        return false;
    }
    ItsUserHome = QFile::decodeName(home);
    ItsConfig = ItsUserHome + "/config";
    return QDir().mkpath(ItsConfig) && chown(home.constData(), user, user) == 0
        && chown(QFile::encodeName(ItsConfig).constData(), user, user) == 0;
}

qint64 InstalledProgram::ProcessId() const
{
    return ItsProcess ? ItsProcess->processId() : 0;
}

bool InstalledProgram::Start()
{
    ItsProcess = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", ItsConfig);
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("DISPLAY", ItsX.Name());
    QString program = ProgramPath();
    QStringList arguments;
    if (!ItsUserHome.isEmpty()) {
        environment.insert("HOME", ItsUserHome);
    }
    if (ItsUser && *ItsUser != geteuid()) {
        // As the user starts it from a shell: their own home, no runtime
        // folder.
        environment.remove("XDG_RUNTIME_DIR");
    }
    if (ItsUser && (*ItsUser != geteuid() || *ItsUser == 0)) {
        // Root's with root's own groups, group root among them, as sudo, su
        // and a login give them, whatever groups the suite has; anyone
        // else's with none. The new user's program is told again to end
        // with the suite.
        const QString id = QString::number(*ItsUser);
        arguments = QStringList { "--reuid=" + id, "--regid=" + id,
            *ItsUser == 0 ? "--init-groups" : "--clear-groups", "--pdeathsig=KILL", program };
        program = "setpriv";
    }
    // The program ends with the suite, however the suite ends.
    const pid_t suite = getpid();
    ItsProcess->setChildProcessModifier([suite] {
        if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != suite) {
            _exit(127);
        }
    });
    for (auto variable = ItsVariables.cbegin(); variable != ItsVariables.cend(); ++variable) {
        if (variable.value().isNull()) {
            environment.remove(variable.key());
        } else {
            environment.insert(variable.key(), variable.value());
        }
    }
    ItsProcess->setProcessEnvironment(environment);
    ItsProcess->setStandardOutputFile(ItsFolder + "/program.log", QIODevice::Append);
    ItsProcess->setStandardErrorFile(ItsFolder + "/program.log", QIODevice::Append);
    ItsProcess->start(program, arguments);
    if (!ItsProcess->waitForStarted()) {
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < StartTimeoutMs) {
        if (MainWindow()) {
            return true;
        }
        if (ItsProcess->waitForFinished(PollMs)) {
            return false;
        }
    }
    return false;
}

bool InstalledProgram::IsRunning() const
{
    return ItsProcess && ItsProcess->state() != QProcess::NotRunning;
}

bool InstalledProgram::Quit()
{
    if (const auto window = MainWindow()) {
        ItsX.Focus(window->id);
    }
    ItsX.Key("q", { "Control_L" });
    return WaitForEnd(QuitTimeoutMs);
}

bool InstalledProgram::WaitForEnd(int timeoutMs)
{
    if (!ItsProcess->waitForFinished(timeoutMs)) {
        return false;
    }
    return ItsProcess->exitStatus() == QProcess::NormalExit && ItsProcess->exitCode() == 0;
}

void InstalledProgram::Kill()
{
    ItsProcess->kill();
    ItsProcess->waitForFinished(QuitTimeoutMs);
}

std::optional<XSession::Window> InstalledProgram::MainWindow() const
{
    for (const XSession::Window& window : ItsX.Windows()) {
        if (window.title == MainTitle && window.rect.width() >= BaseWidth) {
            return window;
        }
    }
    return std::nullopt;
}

QRect InstalledProgram::WindowRect() const
{
    const auto window = MainWindow();
    return window ? window->rect : QRect();
}

QRect InstalledProgram::FrameRect() const
{
    const auto window = MainWindow();
    return window ? window->frame : QRect();
}

bool InstalledProgram::WaitForStillWindow(int timeoutMs) const
{
    QElapsedTimer clock;
    clock.start();
    QRect last = FrameRect();
    qint64 since = 0;
    while (clock.elapsed() < timeoutMs) {
        Pause(PollMs);
        const QRect now = FrameRect();
        if (now != last) {
            last = now;
            since = clock.elapsed();
        } else if (!now.isNull() && clock.elapsed() - since >= StillMs) {
            return true;
        }
    }
    return false;
}

int InstalledProgram::WindowSize() const
{
    return (WindowRect().width() - BaseWidth) / WidthStep;
}

bool InstalledProgram::WaitForWindowSize(int size, int timeoutMs) const
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        if (WindowRect().width() == BaseWidth + WidthStep * size) {
            return true;
        }
        Pause(PollMs);
    }
    return false;
}

QRect InstalledProgram::FieldRect() const
{
    // The field fills the window's width between the menu bar and the strip.
    const QRect window = WindowRect();
    const int size = WindowSize();
    const int height = BaseFieldHeight + HeightStep * size;
    return QRect(window.x(), window.bottom() + 1 - StripHeight - height, window.width(), height);
}

QRect InstalledProgram::StripRect() const
{
    const QRect window = WindowRect();
    return QRect(window.x(), window.bottom() + 1 - StripHeight, window.width(), StripHeight);
}

QPoint InstalledProgram::ToScreen(QPoint fieldPoint) const
{
    // The middle of the screen pixels that the field scales back to the point.
    const QRect field = FieldRect();
    const int x = static_cast<int>((fieldPoint.x() + 0.5) * field.width() / BaseWidth);
    const int y = static_cast<int>((fieldPoint.y() + 0.5) * field.height() / BaseFieldHeight);
    return field.topLeft() + QPoint(x, y);
}

void InstalledProgram::ClickField(QPoint fieldPoint, int button)
{
    // The next click of a move waits, as a player's hand does, until the
    // field shows the last one (a selection, a card on its way), or for as
    // long as a player would look for it: clicks that follow each other at
    // once may otherwise be lost, to a busy machine or to a window manager
    // still passing on the click that focused the window.
    if (ItsLastClickClock.isValid()) {
        while (ItsLastClickClock.elapsed() < ClickShownMs && GrabField() == ItsBeforeLastClick) {
            Pause(PollMs);
        }
    }
    const QPoint at = ToScreen(fieldPoint);
    // Two presses close together in place and time are a double click, which
    // in some games moves a card: a player's next move waits a moment.
    if (ItsLastClickClock.isValid() && (at - ItsLastClick).manhattanLength() <= DoubleClickDistance) {
        const qint64 left = DoubleClickMs - ItsLastClickClock.elapsed();
        if (left > 0) {
            Pause(static_cast<int>(left));
        }
    }
    ItsBeforeLastClick = GrabField();
    ItsX.Click(at.x(), at.y(), button);
    ItsLastClick = at;
    ItsLastClickClock.start();
}

void InstalledProgram::WheelOverField(QPoint fieldPoint, int button)
{
    ClickField(fieldPoint, button);
}

void InstalledProgram::MouseAway()
{
    ItsX.MoveTo(AwayPoint.x(), AwayPoint.y());
}

QImage InstalledProgram::GrabField() const
{
    return ItsX.Grab(FieldRect());
}

QImage InstalledProgram::GrabStrip() const
{
    return ItsX.Grab(StripRect());
}

QImage InstalledProgram::GrabScreen() const
{
    return ItsX.Grab(ItsX.ScreenRect());
}

QString InstalledProgram::Shot(const QString& name, const QImage& image)
{
    const QString path = QStringLiteral("%1/%2-%3.png")
                             .arg(ItsFolder)
                             .arg(++ItsShotCount, 3, 10, QLatin1Char('0'))
                             .arg(name);
    image.save(path);
    return path;
}

bool InstalledProgram::WaitForField(const QImage& expected, const QString& name, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    QImage shown;
    qint64 matchedSince = -1;
    while (clock.elapsed() < timeoutMs) {
        shown = GrabField();
        if (!Pixels::Same(shown, expected)) {
            matchedSince = -1;
        } else if (matchedSince < 0) {
            matchedSince = clock.elapsed();
        } else if (clock.elapsed() - matchedSince >= HoldMs) {
            return true;
        }
        Pause(PollMs);
    }
    Shot(name + "-shown", shown);
    Shot(name + "-expected", expected);
    std::fprintf(stderr, "e2e: %s: %d pixels differ from what the field should show\n", qPrintable(name),
        Pixels::DifferingPixels(shown, expected));
    return false;
}

QImage InstalledProgram::Settle(
    const std::function<QImage()>& grab, int quietMs, const QImage& before, int timeoutMs) const
{
    QElapsedTimer clock;
    clock.start();
    QImage last = grab();
    bool changed = before.isNull() || last != before;
    qint64 lastChange = 0;
    while (clock.elapsed() < timeoutMs) {
        Pause(PollMs);
        const QImage next = grab();
        if (next != last) {
            last = next;
            lastChange = clock.elapsed();
        }
        changed = changed || last != before;
        if (changed && clock.elapsed() - lastChange >= quietMs) {
            break;
        }
    }
    return last;
}

void InstalledProgram::OpenMenu(int title)
{
    if (const auto window = MainWindow()) {
        ItsX.Focus(window->id);
    }
    ItsX.Key("Alt_L");
    Pause(MenuPauseMs);
    for (int i = 0; i < title; ++i) {
        ItsX.Key("Right");
    }
    ItsX.Key("Down");
    Pause(MenuPauseMs);
}

bool InstalledProgram::ClickMenuTitle(int title)
{
    const QRect window = WindowRect();
    const QRect bar(window.x(), window.y(), window.width(), FieldRect().y() - window.y());
    const QImage picture = ItsX.Grab(bar);
    if (picture.isNull()) {
        return false;
    }
    // Columns that hold dark pixels, grouped into captions by wider gaps.
    std::vector<std::pair<int, int>> captions;
    int gap = TitleGap;
    for (int x = 0; x < picture.width(); ++x) {
        bool dark = false;
        for (int y = 0; y < picture.height() && !dark; ++y) {
            dark = qGray(picture.pixel(x, y)) < DarkGray;
        }
        if (!dark) {
            ++gap;
            continue;
        }
        if (gap >= TitleGap) {
            captions.emplace_back(x, x);
        }
        captions.back().second = x;
        gap = 0;
    }
    if (title < 0 || title >= static_cast<int>(captions.size())) {
        return false;
    }
    const auto [left, right] = captions[static_cast<size_t>(title)];
    ItsX.Click(bar.x() + (left + right) / 2, bar.y() + bar.height() / 2);
    Pause(MenuPauseMs);
    return true;
}

void InstalledProgram::Keys(const std::vector<std::string>& keys)
{
    for (const std::string& key : keys) {
        ItsX.Key(key);
        Pause(KeyPauseMs);
    }
}

std::optional<XSession::Window> InstalledProgram::WaitForWindow(const QString& title, int timeoutMs) const
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        if (auto window = ItsX.FindWindow(title)) {
            return window;
        }
        Pause(PollMs);
    }
    return std::nullopt;
}

bool InstalledProgram::WaitForWindowGone(const QString& title, int timeoutMs) const
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        if (!ItsX.FindWindow(title)) {
            return true;
        }
        Pause(PollMs);
    }
    return false;
}

std::optional<XSession::Window> InstalledProgram::FindNotice() const
{
    for (const XSession::Window& window : ItsX.Windows()) {
        if (window.title == MainTitle && window.rect.width() < BaseWidth) {
            return window;
        }
    }
    return std::nullopt;
}

std::optional<XSession::Window> InstalledProgram::WaitForNotice(int timeoutMs) const
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        if (auto notice = FindNotice()) {
            return notice;
        }
        Pause(PollMs);
    }
    return std::nullopt;
}

QByteArray InstalledProgram::Settings() const
{
    QFile file(PreferencesFolder() + QStringLiteral("/Corvinelの設定"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void InstalledProgram::WriteSettings(const QByteArray& settingsString) const
{
    QDir().mkpath(PreferencesFolder());
    QFile file(PreferencesFolder() + QStringLiteral("/Corvinelの設定"));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write("00" + settingsString);
    }
}

QByteArray InstalledProgram::WaitForSettings(
    const std::function<bool(const QByteArray&)>& ready, int timeoutMs) const
{
    QElapsedTimer clock;
    clock.start();
    QByteArray settings = Settings();
    while (!ready(settings) && clock.elapsed() < timeoutMs) {
        Pause(PollMs);
        settings = Settings();
    }
    return settings;
}

std::unique_ptr<GameRecord> InstalledProgram::Records(int gameType) const
{
    // The records class reads the preferences folder that the environment names.
    setenv("XDG_CONFIG_HOME", ItsConfig.toLocal8Bit().constData(), 1);
    return std::make_unique<GameRecord>(gameType);
}
