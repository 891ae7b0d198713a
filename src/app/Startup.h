#pragma once

// The start routine. _Main runs the whole program once the Qt application
// exists: _Startup, the application's open step (before any window's), the
// event loop until the application quits, and the release of the
// application object and the menu bar.
int _Main();
void _Startup();
void _InitFileTypes();
void _NewAppInstance();
// Gives every window the program's icon: with `allSizes` false only the small
// sizes that a window's frame and the task bar show, which the first window
// waits for; with true every size the build drew, for the desktop's larger
// views.
void _SetApplicationIcon(bool allSizes = false);
// What the first window does not need, done once it is on the screen: Qt's
// own Japanese texts (wanted only by the first standard dialog, which also
// asks for them itself) and the larger icon sizes.
void _AfterFirstWindowShown();
void _ApplicationAddMenuHandlers();
void _MakeDefaultView();

// Drops the application object and the bar made by _Startup.
void _ReleaseApplication();
