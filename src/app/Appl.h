#pragma once

#include "platform/Application.h"
#include "platform/MenuItem.h"
#include "util/ApplPreferences.h"
#include "util/PagePrinter.h"
#include "util/SoundPlayer.h"

#include <QTimer>

#include <memory>

// The application object: owns for the whole run the settings store, the
// sound player and the page printer, which every part reaches through App().
// They exist from its open step on. It also serves the about, help,
// sound-volume and page-setup commands, whatever window is in front.
class Appl : public platform::Application {
public:
    Appl();
    ~Appl() override;

    // Position 1 of the settings: the sound code.
    static constexpr int SoundCodePosition = 1;
    static constexpr const char* SettingsDefault = "1";

    std::unique_ptr<ApplPreferences> ItsPrefs;
    std::unique_ptr<SoundPlayer> ItsSoundPlayer;
    std::unique_ptr<PagePrinter> ItsPagePrinter;

    // A setting changed in memory: the settings file is saved shortly, so
    // that a crash loses nothing (several changes in a row save once).
    void SettingsChanged();
    // Saves now what is waiting; false when the file could not be written.
    bool SaveSettingsNow();

    void Event_Close() override;
    void Event_Open() override;
    void Event_EnableMenuItems() override;
    bool _AppleAbout_Action();
    bool _HelpApp_Action();
    bool _GameMenuSoundVol_Action(int index);
    bool _FilePageSetup_Action();

private:
    static constexpr int SettingsSaveDelay = 200; // milliseconds
    QTimer ItsSettingsSaveTimer;
};

// The registered application object; nullptr before the start routine has made it.
Appl* App();

// Items of the bar, searched by name (and index) through the whole bar.
platform::MenuItem* GameMenuSoundVol(int index);
platform::MenuItem* FilePageSetup();
platform::MenuItem* FileClose();

// The settings file's name in the preferences folder and its creator.
QString SettingsFileName();
QByteArray SettingsCreator();
