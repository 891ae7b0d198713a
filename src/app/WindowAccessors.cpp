/*
 * Keeps one installed set of window accessors and forwards each Single call to the matching
 * function, giving nullptr while that function is empty.
 */
#include "app/WindowAccessors.h"

namespace {
WindowAccessors installed;
}

void InstallWindowAccessors(WindowAccessors accessors)
{
    installed = std::move(accessors);
}

namespace Single {

platform::Window* MainWindow()
{
    return installed.mainWindow ? installed.mainWindow() : nullptr;
}

platform::Dialog* AboutWindow()
{
    return installed.aboutWindow ? installed.aboutWindow() : nullptr;
}

platform::Window* HelpWindow()
{
    return installed.helpWindow ? installed.helpWindow() : nullptr;
}

} // namespace Single
