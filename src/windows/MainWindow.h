#pragma once

#include "platform/Window.h"

// The program's one document window. For now it holds an empty field area
// below the shared menu bar; it completes the settings when it opens and
// closes every other window when it is closed alone.
class MainWindow : public platform::Window {
public:
    static constexpr int ContentWidth = 600;
    static constexpr int ContentHeight = 430;
    static constexpr const char* SettingsDefault = "10006600100*********0000001";

    MainWindow();

    // The open main window, made and shown when there is none.
    static MainWindow* Instance();

    void Layout();
    void CreateControls();
    void _CreateControls0();

    void Event_Open() override;
    bool Event_CancelClose(bool appQuitting) override;
    void Event_Close() override;
};
