#pragma once

// Tells the layers below where the main window, the about box and the help
// window come from. The program calls it once before it starts.
void InstallWindows();
