#pragma once

#include "platform/MenuTarget.h"

#include <QObject>

#include <memory>
#include <vector>

class QCursor;

namespace platform {

class AnswerKey;
class FocusReturn;
class MenuBar;
class MenuRegistry;
class SignalBridge;
class TextEditCommands;
class WindowBase;

// The application object of the platform: the one menu bar and its
// commands, the open windows and the front window, the keyboard given back
// when one of them closes, the application-wide cursor, and the orderly way
// out. Its open step runs before any window's open step; its close step runs
// once, after the windows have closed.
// The program derives its own application object from it and makes exactly one.
class Application : public QObject, public MenuTarget {
    Q_OBJECT
public:
    Application();
    ~Application() override;

    // The registered application object, or nullptr while there is none.
    static Application* Instance();

    // The bar (not owned) whose commands come to this object and the front window.
    void SetMenuBar(MenuBar* bar);
    MenuBar* GetMenuBar() const { return ItsMenuBar; }
    MenuRegistry* Menus() const { return ItsMenus.get(); }
    // Runs the enabling pass now.
    void RefreshMenus();
    // The items by which the platform's cut, copy, paste and clear act on
    // the focused text field.
    void SetTextEditItems(
        const QString& cut, const QString& copy, const QString& paste, const QString& clear);

    // Runs the open step, then shows the windows that were waiting for it.
    void Open();
    bool IsOpened() const { return IsOpenDone; }

    // The orderly way out: every window closes through its own close path,
    // then the close step runs and the event loop ends. A window that
    // refuses to close stops the quit.
    void Quit();
    bool IsQuitting() const { return IsQuitRunning; }
    bool IsClosed() const { return IsCloseDone; }

    // Quit once the last window has closed.
    void SetAutoQuit(bool on) { IsAutoQuit = on; }
    bool AutoQuit() const { return IsAutoQuit; }
    // The platform shows no busy cursor of its own here; the switch is kept
    // so that the program's open step reads as it should.
    void SetAutomaticBusyCursor(bool on) { IsAutomaticBusyCursor = on; }
    bool AutomaticBusyCursor() const { return IsAutomaticBusyCursor; }

    // The application-wide cursor over every window; nullptr takes it away.
    void SetMouseCursor(const QCursor* cursor);
    bool HasMouseCursor() const { return IsCursorSet; }

    // Brings pending paints and cursor changes to the screen from inside a
    // long loop: no input, no timer and no signal is handled meanwhile.
    static void FlushDisplay();

    // Open windows, the front one first.
    int WindowCount() const { return static_cast<int>(ItsOpenWindows.size()); }
    WindowBase* WindowAt(int index) const;
    // A modal dialog, else the window most recently brought forward.
    WindowBase* FrontWindow() const;

    // SIGTERM, SIGINT and SIGHUP quit in order instead of killing the program.
    void InstallQuitSignals();

    virtual void Event_Open() { }
    virtual void Event_Close() { }

private:
    friend class WindowBase;
    void WindowCreated(WindowBase* window);
    void WindowActivated(WindowBase* window);
    void WindowClosed(WindowBase* window);
    void WindowGone(WindowBase* window);
    void Finish();
    void SessionEnding();

    MenuBar* ItsMenuBar = nullptr;
    std::unique_ptr<MenuRegistry> ItsMenus;
    std::unique_ptr<TextEditCommands> ItsTextCommands;
    std::unique_ptr<SignalBridge> ItsSignals;
    std::unique_ptr<FocusReturn> ItsFocusReturn;
    std::unique_ptr<AnswerKey> ItsAnswerKey;
    std::vector<WindowBase*> ItsWindows; // every live window
    std::vector<WindowBase*> ItsOpenWindows; // shown and not closed, front first
    bool IsOpenDone = false;
    bool IsQuitRunning = false;
    bool IsCloseDone = false;
    bool IsAutoQuit = false;
    bool IsAutomaticBusyCursor = true;
    bool IsCursorSet = false;
};

} // namespace platform
