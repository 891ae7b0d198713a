#pragma once

#include "platform/Window.h"

// The help window: modeless, one at a time, closed by its close box, by
// the close command or with the main window.
class HelpWindow : public platform::Window {
public:
    HelpWindow();

    // The open help window, or a new one.
    static HelpWindow* Instance();

    void AddMenuHandlers();
    void Event_EnableMenuItems() override;
    bool _FileClose_Action();
};
