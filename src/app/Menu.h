#pragma once

#include "platform/MenuBar.h"

// The program's menu bar: file, edit, game and help menus, built in code
// once and shared by the application and every window. It holds no logic;
// commands go by item name to the handlers of the application object and
// the windows.
class Menu : public platform::MenuBar {
public:
    Menu();

    void Untitled1(); // file
    void Untitled2(); // edit
    void Untitled3(); // game
    void Untitled4(); // help
};

namespace Single {
// The one bar, built on the first call.
::Menu* Menu();
// Drops the bar at the end of the run, while the Qt application still exists.
void ReleaseMenu();
} // namespace Single
