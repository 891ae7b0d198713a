// Plays FreeCell deal 1 on the running program, as a player would, and
// prints what its heartbeat costs and how soon it answers (bench/heartbeat.sh
// runs it; not part of the tests):
//
//   corvinel_heartbeat_watch PROGRAM SECONDS SHORT_PAUSES LONG_PAUSES [steady]
//
// Each figure is one line "name value":
//   idle_cpu, idle_wakes_main, idle_wakes_all      the dealt game standing still
//   latency_short_ms, latency_long_ms              click on a card to the first changed pixels,
//                                                  after 8 s (SHORT_PAUSES times) and 65 s (LONG_PAUSES
//                                                  times) without input: the median
//   blink_cpu, blink_wakes_main, blink_wakes_all   a selected card blinking
//   unmapped_cpu, unmapped_wakes_all               the window unmapped (as a window manager
//                                                  minimises it) with the card selected
//   blink_again                                    1 when the blink shows again once mapped
//   move_tail_ms                                   after a move: the last wake-up of the main thread
//                                                  after the last changed pixel of the field
//   win_tail_ms                                    the same after the winning move (the cleared display)
// CPU is in percent of one core, wake-ups are context switches a second (of
// the main thread, and of all threads). With "steady" (a build whose
// heartbeat never stops) the tails are left out. The program runs with a
// fresh preferences folder on the display that DISPLAY names, which no
// other program may use. CORVINEL_HEARTBEAT_SHOTS names a folder for a
// picture of the cleared display. Every move is checked against the deal
// played headless: a game out of step ends the watch with status 1, so that
// no figure comes from a game that was never won.
#include "EngineGame.h"
#include "FreeCellWin.h"
#include "InstalledProgram.h"
#include "Pixels.h"
#include "XSession.h"
#include "app/ResourceCatalogue.h"
#include "engine/GameView.h"
#include "platform/Picture.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

// Last: its macros clash with the names of Qt's headers.
#include <X11/Xlib.h>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

void Sleep(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// The process that this one started last.
pid_t ChildPid()
{
    pid_t found = 0;
    for (const QString& name : QDir("/proc").entryList(QDir::Dirs)) {
        bool number = false;
        const pid_t pid = name.toInt(&number);
        if (!number) {
            continue;
        }
        std::ifstream stat("/proc/" + name.toStdString() + "/stat");
        std::string line;
        std::getline(stat, line);
        const size_t close = line.rfind(')');
        if (close == std::string::npos) {
            continue;
        }
        std::istringstream rest(line.substr(close + 2));
        char state;
        pid_t parent = 0;
        rest >> state >> parent;
        if (parent == getpid()) {
            found = std::max(found, pid);
        }
    }
    return found;
}

long long Switches(const std::string& status)
{
    std::ifstream file(status);
    std::string line;
    long long sum = 0;
    while (std::getline(file, line)) {
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0
            || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0) {
            sum += std::atoll(line.c_str() + line.find(':') + 1);
        }
    }
    return sum;
}

struct Counters {
    long long cpuNs = 0;
    long long mainSwitches = 0;
    long long allSwitches = 0;
};

Counters Read(pid_t pid)
{
    Counters c;
    const std::string root = "/proc/" + std::to_string(pid);
    c.mainSwitches = Switches(root + "/task/" + std::to_string(pid) + "/status");
    for (const QString& task :
        QDir(QString::fromStdString(root + "/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const std::string folder = root + "/task/" + task.toStdString();
        c.allSwitches += Switches(folder + "/status");
        std::ifstream schedstat(folder + "/schedstat");
        long long ns = 0;
        schedstat >> ns;
        c.cpuNs += ns;
    }
    return c;
}

// CPU and wake-ups of the program over a span without input.
void Measure(pid_t pid, double seconds, const char* name)
{
    const Counters a = Read(pid);
    Sleep(seconds);
    const Counters b = Read(pid);
    std::printf("%s_cpu %.3f\n", name, (b.cpuNs - a.cpuNs) / (seconds * 1e7));
    std::printf("%s_wakes_main %.1f\n", name, (b.mainSwitches - a.mainSwitches) / seconds);
    std::printf("%s_wakes_all %.1f\n", name, (b.allSwitches - a.allSwitches) / seconds);
    std::fflush(stdout);
}

double Median(std::vector<double> values)
{
    if (values.empty()) {
        return -1;
    }
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

class Watch {
public:
    Watch(XSession& x, InstalledProgram& program, pid_t pid)
        : X(x)
        , Program(program)
        , Pid(pid)
    {
    }

    // Waits until the main thread has slept for `quiet` seconds (the
    // heartbeat stopped), or for `limit` seconds; false on the limit.
    bool WaitForQuiet(double quiet, double limit)
    {
        const auto start = Clock::now();
        auto lastWake = start;
        long long last = Read(Pid).mainSwitches;
        while (Seconds(start, Clock::now()) < limit) {
            Sleep(0.01);
            const long long now = Read(Pid).mainSwitches;
            if (now != last) {
                last = now;
                lastWake = Clock::now();
            } else if (Seconds(lastWake, Clock::now()) >= quiet) {
                return true;
            }
        }
        return false;
    }

    // Waits until the field has stayed the same for `quiet` seconds.
    void WaitForStill(double quiet, double limit = 20)
    {
        const auto start = Clock::now();
        auto lastChange = start;
        QImage last = Program.GrabField();
        while (Seconds(start, Clock::now()) < limit) {
            Sleep(0.02);
            QImage now = Program.GrabField();
            if (now != last) {
                last = std::move(now);
                lastChange = Clock::now();
            } else if (Seconds(lastChange, Clock::now()) >= quiet) {
                return;
            }
        }
    }

    // Clicks at a field point and times the first change of the pixels
    // around it, in milliseconds.
    double ClickLatency(QPoint fieldPoint)
    {
        const QPoint at = Program.ToScreen(fieldPoint);
        const QRect around(at - QPoint(40, 40), QSize(80, 80));
        const QImage before = X.Grab(around);
        const auto start = Clock::now();
        X.Click(at.x(), at.y());
        while (Seconds(start, Clock::now()) < 2) {
            if (X.Grab(around) != before) {
                return Seconds(start, Clock::now()) * 1000;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return -1;
    }

    // After the clicks just made: how long the main thread went on waking
    // after the field last changed, in milliseconds.
    double Tail(double quiet = 2, double limit = 30)
    {
        const auto start = Clock::now();
        auto lastWake = start;
        auto lastChange = start;
        long long switches = Read(Pid).mainSwitches;
        QImage field = Program.GrabField();
        int round = 0;
        while (Seconds(start, Clock::now()) < limit) {
            Sleep(0.005);
            const auto now = Clock::now();
            const long long s = Read(Pid).mainSwitches;
            if (s != switches) {
                switches = s;
                lastWake = now;
            }
            if (++round % 4 == 0) {
                QImage shown = Program.GrabField();
                if (shown != field) {
                    field = std::move(shown);
                    lastChange = Clock::now();
                }
            }
            if (Seconds(std::max(lastWake, lastChange), now) >= quiet) {
                break;
            }
        }
        return Seconds(lastChange, lastWake) * 1000;
    }

    // A move's clicks as a player makes them, a moment apart: a second click
    // right on the first one is not always taken.
    void Play(EngineGame& engine, const EngineGame::Clicks& clicks)
    {
        bool first = true;
        for (const EngineGame::Click& click : engine.Play(clicks)) {
            if (!first) {
                Sleep(ClickGap);
            }
            Program.ClickField(click.at);
            first = false;
        }
        Program.MouseAway();
    }

    // Whether the field shows the engine's position, as the end-to-end
    // suite checks each move.
    bool Shows(EngineGame& engine, const QString& name)
    {
        return Program.WaitForField(Expected(engine), name);
    }

    // Whether the field shows the cleared display over the engine's last
    // position: beyond the display and its shadow the field is unchanged.
    bool ShowsCleared(EngineGame& engine)
    {
        const platform::Picture* display = ClearSvPict();
        const QImage field = Program.GrabField();
        const QImage expected = Expected(engine);
        if (!display || field.width() < GameView::FieldWidth || field == expected) {
            return false;
        }
        const int scale = field.width() / GameView::FieldWidth;
        const QPoint at(
            (GameView::FieldWidth - display->Width()) / 2, (GameView::FieldHeight - display->Height()) / 2);
        const QRect covered
            = QRect(at, QSize(display->Width(), display->Height())).adjusted(0, 0, ShadowReach, ShadowReach);
        return Pixels::DifferingPixelsOutside(
                   field, expected, QRect(covered.topLeft() * scale, covered.size() * scale))
            == 0;
    }

    XSession& X;
    InstalledProgram& Program;
    pid_t Pid;

private:
    static constexpr double ClickGap = 0.1;
    // How far the cleared display's shadow may lie below and right of it.
    static constexpr int ShadowReach = 8;

    QImage Expected(EngineGame& engine) const
    {
        return engine.Render(InstalledProgram::DefaultBackground, Program.FieldSize());
    }
};

// Ends the watch: the game is out of step, and its figures would mean nothing.
int OutOfStep(const char* what, size_t move)
{
    std::fprintf(stderr, "the field does not show %s (move %zu)\n", what, move);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s PROGRAM SECONDS SHORT_PAUSES LONG_PAUSES [steady]\n", argv[0]);
        return 2;
    }
    const double seconds = std::atof(argv[2]);
    const int shortPauses = std::atoi(argv[3]);
    const int longPauses = std::atoi(argv[4]);
    const bool steady = argc > 5 && std::string(argv[5]) == "steady";
    constexpr double ShortPause = 8, LongPause = 65;

    QTemporaryDir work;
    setenv("CORVINEL_E2E_PROGRAM", argv[1], 1);
    setenv("CORVINEL_E2E_SHOTS", qPrintable(work.path()), 1);
    // The watcher's own pictures need no display; the program runs on DISPLAY.
    QTemporaryDir runtimeDir;
    PrepareTestEnvironment(runtimeDir, true);
    QApplication app(argc, argv);

    XSession x;
    if (!x.IsOpen()) {
        std::fprintf(stderr, "no display\n");
        return 2;
    }
    InstalledProgram program(x, QStringLiteral("run"));
    if (!program.Start()) {
        std::fprintf(stderr, "the program did not start\n");
        return 1;
    }
    const pid_t pid = ChildPid();
    Watch watch(x, program, pid);
    program.MouseAway();
    auto engine = EngineGame::Make(0, 1);
    const auto moves = FreeCellWin(1);
    const QPoint card = engine->PointOn(8, 1); // the foot of the first column
    const QPoint ground = engine->OpenGround();

    // The deal, its automatic moves and its sounds over.
    watch.WaitForStill(3, 30);
    if (!steady) {
        watch.WaitForQuiet(1, 10);
    }
    Measure(pid, seconds, "idle");

    // A click on the card after a pause, then one beside every pile that
    // cancels the selection.
    for (const auto& [pause, count, name] :
        { std::tuple { ShortPause, shortPauses, "short" }, std::tuple { LongPause, longPauses, "long" } }) {
        std::vector<double> latencies;
        for (int i = 0; i < count; ++i) {
            // Anywhere in the 50 ms between two steps of a running heartbeat.
            Sleep(pause + std::rand() % 50 / 1000.0);
            latencies.push_back(watch.ClickLatency(card));
            Sleep(1);
            program.ClickField(ground);
            program.MouseAway();
            watch.WaitForStill(1);
        }
        if (count > 0) {
            std::printf("latency_%s_ms %.1f\n", name, Median(latencies));
            std::printf("latency_%s_all", name);
            for (double l : latencies) {
                std::printf(" %.1f", l);
            }
            std::printf("\n");
            std::fflush(stdout);
        }
    }

    // The card selected and blinking, with the pointer resting on it.
    program.ClickField(card);
    Sleep(1);
    Measure(pid, seconds, "blink");

    // Unmapped, as a window manager minimises a window, and mapped again.
    if (auto window = x.FindWindow(QString::fromLatin1(InstalledProgram::MainTitle))) {
        Display* d = XOpenDisplay(nullptr);
        XUnmapWindow(d, window->id);
        XFlush(d);
        Sleep(1);
        const Counters a = Read(pid);
        Sleep(seconds);
        const Counters b = Read(pid);
        std::printf("unmapped_cpu %.3f\nunmapped_wakes_all %.1f\n", (b.cpuNs - a.cpuNs) / (seconds * 1e7),
            (b.allSwitches - a.allSwitches) / seconds);
        XMapWindow(d, window->id);
        XFlush(d);
        XCloseDisplay(d);
        Sleep(0.5);
        const QImage first = program.GrabField();
        bool changed = false;
        for (int i = 0; i < 40 && !changed; ++i) {
            Sleep(0.05);
            changed = program.GrabField() != first;
        }
        std::printf("blink_again %d\n", changed ? 1 : 0);
        std::fflush(stdout);
    }
    program.ClickField(ground);
    program.MouseAway();
    watch.WaitForStill(1);
    if (steady || moves.empty()) {
        return 0;
    }

    // A move: the tail after its last change.
    if (!watch.WaitForQuiet(1, 10)) {
        std::fprintf(stderr, "the heartbeat did not stop before the move\n");
    }
    watch.Play(*engine, moves.front());
    const double moveTail = watch.Tail();
    if (!watch.Shows(*engine, QStringLiteral("move001"))) {
        return OutOfStep("the first move", 1);
    }
    std::printf("move_tail_ms %.0f\n", moveTail);
    std::fflush(stdout);

    // Every move but the last, each once the field shows it, then the
    // winning one and the tail after the cleared display.
    for (size_t i = 1; i + 1 < moves.size(); ++i) {
        watch.Play(*engine, moves[i]);
        if (!watch.Shows(*engine, QStringLiteral("move%1").arg(i + 1, 3, 10, QLatin1Char('0')))) {
            return OutOfStep("the move", i + 1);
        }
    }
    watch.WaitForQuiet(1, 10);
    watch.Play(*engine, moves.back());
    const double winTail = watch.Tail();
    if (!watch.ShowsCleared(*engine)) {
        program.Shot(QStringLiteral("not-cleared"), program.GrabField());
        return OutOfStep("the cleared display", moves.size());
    }
    std::printf("win_tail_ms %.0f\n", winTail);
    std::fflush(stdout);
    // The cleared display, for a person to look at.
    if (const char* shots = std::getenv("CORVINEL_HEARTBEAT_SHOTS")) {
        program.GrabField().save(QDir(QString::fromLocal8Bit(shots)).filePath(QStringLiteral("cleared.png")));
    }
    return 0;
}
