// Starts a program on the X display and prints two figures on one line: the
// milliseconds from its exec until its first top-level window is mapped, and
// its resident memory in kilobytes a while later. Then it ends the program.
//
//   corvinel_startup_watch SETTLE_MS PROGRAM [ARGS...]
//
// The map is seen as an event on the root window, not by polling, so the
// figure is not rounded to a polling step. Needs a display without other
// programs mapping windows (a private Xvfb).
#include <X11/Xlib.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto MapTimeout = std::chrono::seconds(20);

long ResidentKilobytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

// Waits for the first MapNotify of a window that is not override-redirect
// (menus and tooltips are); false on timeout.
bool WaitForMap(Display* display, Clock::time_point deadline)
{
    const int fd = ConnectionNumber(display);
    while (Clock::now() < deadline) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect) {
                return true;
            }
        }
        pollfd wait { fd, POLLIN, 0 };
        poll(&wait, 1, 50);
    }
    return false;
}

void Stop(pid_t pid)
{
    kill(pid, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s SETTLE_MS PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const int settleMs = std::atoi(argv[1]);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the display\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True);

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        close(ConnectionNumber(display));
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    if (pid < 0 || !WaitForMap(display, start + MapTimeout)) {
        std::fprintf(stderr, "no window was mapped\n");
        if (pid > 0) {
            Stop(pid);
        }
        return 1;
    }
    const double mapMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    const long rss = ResidentKilobytes(pid);
    Stop(pid);
    std::printf("%.2f %ld\n", mapMs, rss);
    return rss < 0 ? 1 : 0;
}
