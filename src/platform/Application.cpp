/*
 * Keeps two lists of windows that WindowBase fills through its friend calls: ItsWindows holds
 * every live window and ItsOpenWindows the shown ones, front first. Open runs Event_Open once,
 * then shows the windows that waited for it. Quit closes the open windows one by one through their
 * own Close and stops if one refuses. Finish then runs Event_Close once and ends the event loop.
 * The menu registry sends its commands to FrontWindow, and the enabling pass runs again whenever
 * that list changes.
 */
#include "platform/Application.h"

#include "platform/AnswerKey.h"
#include "platform/FocusReturn.h"
#include "platform/MenuBar.h"
#include "platform/MenuRegistry.h"
#include "platform/MenuStyle.h"
#include "platform/SignalBridge.h"
#include "platform/TextEditCommands.h"
#include "platform/WindowBase.h"

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>

#include <algorithm>
#include <csignal>

namespace platform {

namespace {
Application* registered = nullptr;
}

Application::Application()
{
    // Instance gives the last object built; the destructor clears it only while it still points
    // here.
    registered = this;
    MenuStyle::Install();
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // The platform's own quit on the last window would skip the close step.
        gui->setQuitOnLastWindowClosed(false);
        // A session manager asking to save runs the full quit, which may be refused; the loop
        // ending anyway runs SessionEnding.
        connect(gui, &QGuiApplication::commitDataRequest, this, [this] { Quit(); });
        connect(gui, &QCoreApplication::aboutToQuit, this, [this] { SessionEnding(); });
    }
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // The keyboard helpers need widgets, so they are made only under a QApplication.
        ItsFocusReturn = std::make_unique<FocusReturn>([this]() -> QWidget* {
            WindowBase* front = FrontWindow();
            return front ? front->Widget() : nullptr;
        });
        ItsAnswerKey = std::make_unique<AnswerKey>();
    }
}

Application::~Application()
{
    // Gives back the override cursor this object pushed, so none is left on Qt's stack.
    SetMouseCursor(nullptr);
    ItsMenus.reset();
    if (registered == this) {
        registered = nullptr;
    }
}

Application* Application::Instance()
{
    return registered;
}

void Application::SetMenuBar(MenuBar* bar)
{
    // The registry is built over the bar, so it goes before the bar changes; with nullptr none is
    // made and RefreshMenus does nothing.
    ItsMenus.reset();
    ItsMenuBar = bar;
    if (!bar) {
        return;
    }
    ItsMenus = std::make_unique<MenuRegistry>(*bar, *this, [this]() -> MenuTarget* { return FrontWindow(); });
    ItsMenus->SetQuitHandler([this] { Quit(); });
    ItsMenus->SetPlatformTarget(ItsTextCommands.get());
}

void Application::SetTextEditItems(
    const QString& cut, const QString& copy, const QString& paste, const QString& clear)
{
    // The old commands object is destroyed here, so the registry must be handed the new pointer.
    ItsTextCommands = std::make_unique<TextEditCommands>(cut, copy, paste, clear);
    if (ItsMenus) {
        ItsMenus->SetPlatformTarget(ItsTextCommands.get());
    }
}

void Application::RefreshMenus()
{
    if (ItsMenus) {
        ItsMenus->EnablingPass();
    }
}

void Application::Open()
{
    if (IsOpenDone) {
        return;
    }
    // IsOpened stays false during Event_Open, so windows it shows wait and are shown below.
    Event_Open();
    IsOpenDone = true;
    // Collected first, since RunOpen may create windows and push onto ItsWindows while it is
    // iterated.
    std::vector<WindowBase*> waiting;
    for (WindowBase* window : ItsWindows) {
        if (window->IsShowPending) {
            waiting.push_back(window);
        }
    }
    for (WindowBase* window : waiting) {
        window->RunOpen();
        window->ShowNow();
    }
    RefreshMenus();
}

void Application::Quit()
{
    if (IsQuitRunning || IsCloseDone) {
        return;
    }
    IsQuitRunning = true;
    // A copy, as each Close removes its window through WindowClosed; the check skips one already
    // closed by an earlier window's close.
    std::vector<WindowBase*> closing = ItsOpenWindows;
    for (WindowBase* window : closing) {
        if (std::find(ItsOpenWindows.begin(), ItsOpenWindows.end(), window) == ItsOpenWindows.end()) {
            continue;
        }
        if (!window->Close()) {
            // Cleared so that a later Quit can try again.
            IsQuitRunning = false;
            return;
        }
    }
    Finish();
}

void Application::Finish()
{
    if (IsCloseDone) {
        return;
    }
    IsCloseDone = true;
    // Marked quitting so that WindowClosed under auto quit does not call Finish again.
    IsQuitRunning = true;
    Event_Close();
    QCoreApplication::exit(0);
}

void Application::SessionEnding()
{
    // The event loop is ending without our quit (end of the desktop session):
    // still close the windows in order and save.
    if (IsCloseDone) {
        return;
    }
    // Set before the closes so that emptying the list does not start Finish partway through.
    IsQuitRunning = true;
    std::vector<WindowBase*> closing = ItsOpenWindows;
    for (WindowBase* window : closing) {
        window->HandleClosed();
    }
    Finish();
}

void Application::SetMouseCursor(const QCursor* cursor)
{
    if (!cursor) {
        if (IsCursorSet) {
            QGuiApplication::restoreOverrideCursor();
            IsCursorSet = false;
        }
        return;
    }
    // Only one override is pushed and then changed in place, so a single restore takes it away.
    if (IsCursorSet) {
        QGuiApplication::changeOverrideCursor(*cursor);
    } else {
        QGuiApplication::setOverrideCursor(*cursor);
        IsCursorSet = true;
    }
}

namespace {

// Drops timer events while the display is flushed, so that no heartbeat
// runs inside a loop that has not returned to the event loop.
class TimerHold : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Timer; }
};

} // namespace

void Application::FlushDisplay()
{
    QCoreApplication* core = QCoreApplication::instance();
    if (!core) {
        return;
    }
    TimerHold hold;
    core->installEventFilter(&hold);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
    core->removeEventFilter(&hold);
}

WindowBase* Application::WindowAt(int index) const
{
    // With 2 open windows, index 2 or -1 gives nullptr.
    if (index < 0 || index >= WindowCount()) {
        return nullptr;
    }
    return ItsOpenWindows[static_cast<size_t>(index)];
}

WindowBase* Application::FrontWindow() const
{
    // A modal dialog that is not one of ours, such as Qt's own, falls through to the front window.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        for (WindowBase* window : ItsOpenWindows) {
            if (window->Widget() == modal) {
                return window;
            }
        }
    }
    return ItsOpenWindows.empty() ? nullptr : ItsOpenWindows.front();
}

void Application::InstallQuitSignals()
{
    ItsSignals = std::make_unique<SignalBridge>(
        std::initializer_list<int> { SIGTERM, SIGINT, SIGHUP }, [this](int) { Quit(); });
}

void Application::WindowCreated(WindowBase* window)
{
    ItsWindows.push_back(window);
}

void Application::WindowActivated(WindowBase* window)
{
    if (window->IsClosedDone) {
        return;
    }
    auto at = std::find(ItsOpenWindows.begin(), ItsOpenWindows.end(), window);
    // Already in front: the order and the menus stay as they are; otherwise [A,B] with B activated
    // becomes [B,A].
    if (at == ItsOpenWindows.begin() && at != ItsOpenWindows.end()) {
        return;
    }
    if (at != ItsOpenWindows.end()) {
        ItsOpenWindows.erase(at);
    }
    ItsOpenWindows.insert(ItsOpenWindows.begin(), window);
    RefreshMenus();
}

void Application::WindowClosed(WindowBase* window)
{
    auto at = std::find(ItsOpenWindows.begin(), ItsOpenWindows.end(), window);
    if (at != ItsOpenWindows.end()) {
        ItsOpenWindows.erase(at);
    }
    // Auto quit finishes only outside a quit; during Quit its own loop calls Finish.
    if (ItsOpenWindows.empty() && IsAutoQuit && !IsQuitRunning) {
        Finish();
        return;
    }
    RefreshMenus();
}

void Application::WindowGone(WindowBase* window)
{
    // Unlike WindowClosed, it neither refreshes the menus nor finishes.
    ItsOpenWindows.erase(
        std::remove(ItsOpenWindows.begin(), ItsOpenWindows.end(), window), ItsOpenWindows.end());
    ItsWindows.erase(std::remove(ItsWindows.begin(), ItsWindows.end(), window), ItsWindows.end());
}

} // namespace platform
