/*
 * Hooks the bar's two sinks to this registry, so that a menu about to show runs the enabling pass
 * and a chosen item goes through Choose. Choose runs the pass before the command, tries handlers
 * front window first, then the application, then the platform target, and runs the pass again
 * afterwards. The destructor replaces both sinks with empty functions, so the bar keeps no lambda
 * that captures a destroyed registry.
 */
#include "platform/MenuRegistry.h"

namespace platform {

MenuRegistry::MenuRegistry(MenuBar& bar, MenuTarget& application, FrontSource front)
    : ItsBar(bar)
    , ItsApplication(application)
    , ItsFront(std::move(front))
{
    ItsBar.SetChosenSink([this](MenuItem& item) { Choose(item); });
    ItsBar.SetAboutToShowSink([this] { EnablingPass(); });
}

MenuRegistry::~MenuRegistry()
{
    ItsBar.SetChosenSink({});
    ItsBar.SetAboutToShowSink({});
}

void MenuRegistry::EnablingPass()
{
    // An Event_EnableMenuItems that leads back into a pass returns here rather than recursing.
    if (IsInPass) {
        return;
    }
    IsInPass = true;
    MenuTarget* front = ItsFront ? ItsFront() : nullptr;
    ItsBar.ForEachDescendant([&](MenuItem& item) {
        bool on = false;
        if (item.AutoEnable()) {
            on = item.IsMenu() || item.IsSeparator() || item.GetKind() == MenuItem::Kind::Quit
                || (front && front->HasMenuHandler(item.Name()))
                || ItsApplication.HasMenuHandler(item.Name());
        }
        item.SetEnabled(on);
    });
    // A front window that is the application itself runs its enabling code only once per pass.
    if (front && front != &ItsApplication) {
        front->Event_EnableMenuItems();
    }
    ItsApplication.Event_EnableMenuItems();
    if (ItsPlatform) {
        ItsPlatform->Event_EnableMenuItems();
    }
    IsInPass = false;
}

bool MenuRegistry::Choose(MenuItem& item)
{
    // A shortcut can fire with no menu shown, so enabled state is brought up to date before it is
    // checked.
    EnablingPass();
    if (!item.Enabled()) {
        return false;
    }
    // Quit counts as handled even with no quit handler set.
    if (item.GetKind() == MenuItem::Kind::Quit) {
        if (ItsQuit) {
            ItsQuit();
        }
        return true;
    }
    bool handled = false;
    MenuTarget* front = ItsFront ? ItsFront() : nullptr;
    // The first handler that returns true stops the search.
    if (front && front != &ItsApplication) {
        handled = front->RunMenuHandler(item.Name(), item.Index());
    }
    if (!handled) {
        handled = ItsApplication.RunMenuHandler(item.Name(), item.Index());
    }
    if (!handled && ItsPlatform) {
        handled = ItsPlatform->RunMenuHandler(item.Name(), item.Index());
    }
    if (handled && ItsChosenListener) {
        ItsChosenListener();
    }
    // The command may have changed what should be enabled.
    EnablingPass();
    return handled;
}

} // namespace platform
