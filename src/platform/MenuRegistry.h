#pragma once

#include "platform/MenuBar.h"
#include "platform/MenuTarget.h"

#include <functional>

namespace platform {

// Routes the bar's commands to the front window and then the application,
// and runs the enabling pass. Qt checks no enabled state before a shortcut
// fires, so the pass runs before every menu shows, whenever the owner asks
// (after anything that can change it), and once more before a command runs:
// a command that the pass leaves disabled is dropped.
class MenuRegistry {
public:
    using FrontSource = std::function<MenuTarget*()>;

    MenuRegistry(MenuBar& bar, MenuTarget& application, FrontSource front);
    ~MenuRegistry();

    MenuRegistry(const MenuRegistry&) = delete;
    MenuRegistry& operator=(const MenuRegistry&) = delete;

    MenuBar& Bar() const { return ItsBar; }

    // The pass: items with automatic enabling off start disabled; those with
    // it on are enabled when they lead to other items (titles, separators),
    // are the quit item, or have a handler in the front window or the
    // application. Then the front window's and the application's enabling
    // code run. Check marks keep what the last pass left.
    void EnablingPass();

    // Runs the command of an item as the user chose it; true when a handler took it.
    bool Choose(MenuItem& item);

    // The platform's own command: quitting.
    void SetQuitHandler(std::function<void()> quit) { ItsQuit = std::move(quit); }
    // The platform's own commands (text editing), asked after the application.
    void SetPlatformTarget(MenuTarget* target) { ItsPlatform = target; }
    // Told after every command that ran, whoever handled it.
    void SetChosenListener(std::function<void()> listener) { ItsChosenListener = std::move(listener); }

private:
    MenuBar& ItsBar;
    MenuTarget& ItsApplication;
    FrontSource ItsFront;
    std::function<void()> ItsQuit;
    MenuTarget* ItsPlatform = nullptr;
    std::function<void()> ItsChosenListener;
    bool IsInPass = false;
};

} // namespace platform
