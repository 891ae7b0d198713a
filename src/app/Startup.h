#pragma once

// The start routine. _Main runs the whole program once the Qt application
// exists: _Startup, the application's open step (before any window's), the
// event loop until the application quits, and the release of the
// application object and the menu bar.
int _Main();
void _Startup();
void _InitFileTypes();
void _NewAppInstance();
// Gives every window the program's icon, at every size the build drew.
void _SetApplicationIcon();
void _ApplicationAddMenuHandlers();
void _MakeDefaultView();

// Drops the application object and the bar made by _Startup.
void _ReleaseApplication();
