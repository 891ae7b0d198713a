/*
 * Registers three factories with the lower layers. Each one calls Instance of the main window, the
 * about box or the help window and returns it as its platform base type.
 */
#include "windows/InstallWindows.h"

#include "app/WindowAccessors.h"
#include "windows/AboutWindow.h"
#include "windows/HelpWindow.h"
#include "windows/MainWindow.h"

void InstallWindows()
{
    InstallWindowAccessors(WindowAccessors {
        [] { return static_cast<platform::Window*>(MainWindow::Instance()); },
        [] { return static_cast<platform::Dialog*>(AboutWindow::Instance()); },
        [] { return static_cast<platform::Window*>(HelpWindow::Instance()); },
    });
}
