/*
 * Sets up and tears down the application object. Its open step makes the settings store, the sound
 * player and the page printer, and its close step writes any pending settings. A single-shot timer
 * batches settings changes: SettingsChanged starts it and SaveSettingsNow stops it. Menu handlers
 * find items by name through the bar and act on the objects made at open, doing nothing while
 * those are absent.
 */
#include "app/Appl.h"

#include "app/ResourceCatalogue.h"
#include "app/WindowAccessors.h"
#include "platform/Dialog.h"
#include "platform/MenuBar.h"
#include "platform/Window.h"

namespace {

// Ten levels, matching the ten GameMenuSoundVol items indexed 0 to 9.
constexpr int SoundLevels = 10; // 0 the loudest .. 8 the softest, 9 off
constexpr int SilenceFillerTenths = 5;

// Null when there is no application, no menu bar, or no item with that name and index.
platform::MenuItem* FindItem(const char* name, int index = platform::MenuItem::NoIndex)
{
    platform::Application* app = platform::Application::Instance();
    platform::MenuBar* bar = app ? app->GetMenuBar() : nullptr;
    return bar ? bar->Find(QString::fromLatin1(name), index) : nullptr;
}

} // namespace

QString SettingsFileName()
{
    return QStringLiteral("Corvinelの設定");
}

QByteArray SettingsCreator()
{
    return QByteArrayLiteral("Kvtn");
}

Appl::Appl()
{
    ItsSettingsSaveTimer.setSingleShot(true);
    ItsSettingsSaveTimer.setInterval(SettingsSaveDelay);
    QObject::connect(&ItsSettingsSaveTimer, &QTimer::timeout, [this] { SaveSettingsNow(); });
}

Appl::~Appl() = default;

void Appl::Event_Open()
{
    // The busy cursor comes back on however this step ends.
    struct BusyCursorBack {
        Appl* app;
        ~BusyCursorBack() { app->SetAutomaticBusyCursor(true); }
    } busyCursorBack { this };
    SetAutomaticBusyCursor(false);
    ItsPrefs = std::make_unique<ApplPreferences>(SettingsFileName(), SettingsCreator());
    ItsPrefs->Restore();
    ItsPrefs->DefaultData(QByteArray(SettingsDefault));
    ItsSoundPlayer = std::make_unique<SoundPlayer>();
    // The player starts at the level saved at SoundCodePosition in the settings.
    ItsSoundPlayer->RestoreData(QString::fromLatin1(ItsPrefs->GetPartData(SoundCodePosition, 1)));
    ItsSoundPlayer->SetSacrifice(SilenceSnd(), SilenceFillerTenths);
    ItsPagePrinter = std::make_unique<PagePrinter>(false);
    SetAutoQuit(true);
}

void Appl::SettingsChanged()
{
    // A running timer is not restarted, so several changes in a row save 200 ms after the first of
    // them, not after the last.
    if (!ItsSettingsSaveTimer.isActive()) {
        ItsSettingsSaveTimer.start();
    }
}

bool Appl::SaveSettingsNow()
{
    ItsSettingsSaveTimer.stop();
    // With no store yet there is nothing to save, and that counts as success.
    return !ItsPrefs || ItsPrefs->Save();
}

void Appl::Event_Close()
{
    SaveSettingsNow();
}

void Appl::Event_EnableMenuItems()
{
    if (platform::MenuItem* item = FilePageSetup()) {
        item->Enable();
    }
    if (!ItsSoundPlayer) {
        return;
    }
    // A level outside 0 to 9 checks no item and enables all ten.
    const int level = ItsSoundPlayer->RefVolume();
    for (int i = 0; i < SoundLevels; ++i) {
        platform::MenuItem* item = GameMenuSoundVol(i);
        if (!item) {
            continue;
        }
        if (i == level) {
            // Marked and left disabled: the current level cannot be chosen again.
            item->SetChecked(true);
        } else {
            item->SetChecked(false);
            item->Enable();
        }
    }
}

bool Appl::_AppleAbout_Action()
{
    if (platform::Dialog* about = Single::AboutWindow()) {
        about->ShowModal();
    }
    return true;
}

bool Appl::_HelpApp_Action()
{
    if (platform::Window* help = Single::HelpWindow()) {
        help->Show();
    }
    return true;
}

bool Appl::_GameMenuSoundVol_Action(int index)
{
    if (!ItsSoundPlayer || !ItsPrefs) {
        return true;
    }
    ItsSoundPlayer->SetVolume(index);
    ItsSoundPlayer->Play(SoundVolSnd());
    // The new level goes back into the settings at the sound code position and is saved shortly
    // after, so it survives a crash.
    ItsPrefs->SetPartData(ItsSoundPlayer->SaveData().toLatin1(), SoundCodePosition);
    SettingsChanged();
    return true;
}

bool Appl::_FilePageSetup_Action()
{
    if (ItsPagePrinter) {
        ItsPagePrinter->SetupDialog();
    }
    return true;
}

Appl* App()
{
    // Null also when the registered application is not an Appl.
    return dynamic_cast<Appl*>(platform::Application::Instance());
}

platform::MenuItem* GameMenuSoundVol(int index)
{
    return FindItem("GameMenuSoundVol", index);
}

platform::MenuItem* FilePageSetup()
{
    return FindItem("FilePageSetup");
}

platform::MenuItem* FileClose()
{
    return FindItem("FileClose");
}
