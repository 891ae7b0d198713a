#pragma once

#include "platform/MenuItem.h"

class QMenuBar;

namespace platform {

// The root of a menu tree: its children are the menu titles, shown left to
// right. One bar is shared by the application and every window; a window
// shows it through AttachTo.
class MenuBar : public MenuItem {
public:
    MenuBar();

    // Appends a menu title (made a menu at once) and returns it.
    MenuItem* AppendTitle(std::unique_ptr<MenuItem> title);
    // Appends an item under the title or submenu title found by name from
    // the bar downwards; nullptr when no such parent exists.
    MenuItem* AppendUnder(const QString& parentName, std::unique_ptr<MenuItem> item);

    // Shows the bar's menus in a window's Qt menu bar.
    void AttachTo(QMenuBar* qtBar) const;
};

} // namespace platform
