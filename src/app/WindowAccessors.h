#pragma once

#include <functional>

namespace platform {
class Dialog;
class Window;
} // namespace platform

// The single windows that the start routine and the application object
// reach. The windows themselves live in a layer above this one, which
// installs how to find or make each of them before the program starts; the
// layers below thus never name a window class.
struct WindowAccessors {
    std::function<platform::Window*()> mainWindow;
    std::function<platform::Dialog*()> aboutWindow;
    std::function<platform::Window*()> helpWindow;
};

void InstallWindowAccessors(WindowAccessors accessors);

namespace Single {

// Each returns the open window, creating it (with its controls) when none is
// open; nullptr only while no accessor has been installed.
platform::Window* MainWindow();
platform::Dialog* AboutWindow();
platform::Window* HelpWindow();

} // namespace Single
