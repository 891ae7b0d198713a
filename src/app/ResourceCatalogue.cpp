#include "app/ResourceCatalogue.h"

#include "platform/Picture.h"
#include "platform/ResourceCursor.h"
#include "platform/ResourceFolder.h"
#include "platform/Sound.h"

#include <QDir>

#include <memory>
#include <vector>

namespace {

struct SoundEntry {
    std::unique_ptr<platform::Sound> held;
    bool tried = false;
};

struct PictureEntry {
    std::unique_ptr<platform::Picture> held;
};

struct CursorEntry {
    std::unique_ptr<QCursor> held;
};

// Objects dropped by a test reset stay alive, so that pointers handed out
// before never dangle.
std::vector<std::unique_ptr<platform::Sound>>& DroppedSounds()
{
    static std::vector<std::unique_ptr<platform::Sound>> dropped;
    return dropped;
}
std::vector<std::unique_ptr<platform::Picture>>& DroppedPictures()
{
    static std::vector<std::unique_ptr<platform::Picture>> dropped;
    return dropped;
}
std::vector<std::unique_ptr<QCursor>>& DroppedCursors()
{
    static std::vector<std::unique_ptr<QCursor>> dropped;
    return dropped;
}

std::vector<SoundEntry*>& SoundEntries()
{
    static std::vector<SoundEntry*> entries;
    return entries;
}
std::vector<PictureEntry*>& PictureEntries()
{
    static std::vector<PictureEntry*> entries;
    return entries;
}
std::vector<CursorEntry*>& CursorEntries()
{
    static std::vector<CursorEntry*> entries;
    return entries;
}

QString ResourceFile(const QString& folder, const char* name, const char* extension)
{
    return QDir(folder).filePath(QString::fromLatin1(name) + QLatin1String(extension));
}

// A sound is tried once: a missing file stays missing for the whole run.
platform::Sound* LoadSound(SoundEntry& entry, const char* name)
{
    if (entry.tried) {
        return entry.held.get();
    }
    entry.tried = true;
    SoundEntries().push_back(&entry);
    const QString folder = platform::ResourceFolder();
    if (!folder.isEmpty()) {
        entry.held = platform::Sound::FromFile(ResourceFile(folder, name, ".wav"));
    }
    return entry.held.get();
}

// A missing picture is looked for again at the next call.
platform::Picture* LoadPicture(PictureEntry& entry, const char* name, bool transparent)
{
    if (entry.held) {
        return entry.held.get();
    }
    const QString folder = platform::ResourceFolder();
    if (folder.isEmpty()) {
        return nullptr;
    }
    entry.held = platform::Picture::FromFile(ResourceFile(folder, name, ".png"));
    if (entry.held) {
        entry.held->SetTransparent(transparent);
        PictureEntries().push_back(&entry);
    }
    return entry.held.get();
}

const QCursor* LoadCursor(CursorEntry& entry, int number)
{
    if (!entry.held) {
        entry.held = platform::LoadResourceCursor(number);
        if (entry.held) {
            CursorEntries().push_back(&entry);
        }
    }
    return entry.held.get();
}

constexpr bool Transparent = true;
constexpr bool Opaque = false;

} // namespace

// Sounds

platform::Sound* AlartSnd()
{
    static SoundEntry entry;
    return LoadSound(entry, "AlartSnd");
}

platform::Sound* BeepSnd()
{
    static SoundEntry entry;
    return LoadSound(entry, "BeepSnd");
}

platform::Sound* Card0Snd()
{
    static SoundEntry entry;
    return LoadSound(entry, "Card0Snd");
}

platform::Sound* Card1Snd()
{
    static SoundEntry entry;
    return LoadSound(entry, "Card1Snd");
}

platform::Sound* CardOffSnd()
{
    static SoundEntry entry;
    return LoadSound(entry, "CardOffSnd");
}

platform::Sound* ClearSnd()
{
    static SoundEntry entry;
    return LoadSound(entry, "ClearSnd");
}

platform::Sound* ClickSnd()
{
    static SoundEntry entry;
    return LoadSound(entry, "ClickSnd");
}

platform::Sound* RedoSnd()
{
    static SoundEntry entry;
    return LoadSound(entry, "RedoSnd");
}

platform::Sound* SilenceSnd()
{
    static SoundEntry entry;
    return LoadSound(entry, "SilenceSnd");
}

platform::Sound* SoundVolSnd()
{
    static SoundEntry entry;
    return LoadSound(entry, "SoundVolSnd");
}

platform::Sound* StopSnd()
{
    static SoundEntry entry;
    return LoadSound(entry, "StopSnd");
}

platform::Sound* UndoSnd()
{
    static SoundEntry entry;
    return LoadSound(entry, "UndoSnd");
}

platform::Sound* WelcomeSnd()
{
    static SoundEntry entry;
    return LoadSound(entry, "WelcomeSnd");
}

// Pictures

platform::Picture* IconPict()
{
    static PictureEntry entry;
    return LoadPicture(entry, "IconPict", Opaque);
}

platform::Picture* PallomarPict()
{
    static PictureEntry entry;
    return LoadPicture(entry, "PallomarPict", Opaque);
}

platform::Picture* TargetSystemPict()
{
    static PictureEntry entry;
    return LoadPicture(entry, "TargetSystemPict", Opaque);
}

platform::Picture* CardsPict0()
{
    static PictureEntry entry;
    return LoadPicture(entry, "CardsPict0", Opaque);
}

platform::Picture* CardsPict1()
{
    static PictureEntry entry;
    return LoadPicture(entry, "CardsPict1", Opaque);
}

platform::Picture* CardsPict2()
{
    static PictureEntry entry;
    return LoadPicture(entry, "CardsPict2", Opaque);
}

platform::Picture* ClearDsPict()
{
    static PictureEntry entry;
    return LoadPicture(entry, "ClearDsPict", Opaque);
}

platform::Picture* ClearGlPict()
{
    static PictureEntry entry;
    return LoadPicture(entry, "ClearGlPict", Transparent);
}

platform::Picture* ClearSvPict()
{
    static PictureEntry entry;
    return LoadPicture(entry, "ClearSvPict", Transparent);
}

platform::Picture* FcMasterPict()
{
    static PictureEntry entry;
    return LoadPicture(entry, "FcMasterPict", Transparent);
}

platform::Picture* Banner0Pict()
{
    static PictureEntry entry;
    return LoadPicture(entry, "Banner0Pict", Opaque);
}

platform::Picture* Banner1Pict()
{
    static PictureEntry entry;
    return LoadPicture(entry, "Banner1Pict", Opaque);
}

platform::Picture* Banner2Pict()
{
    static PictureEntry entry;
    return LoadPicture(entry, "Banner2Pict", Transparent);
}

platform::Picture* PanelPict()
{
    static PictureEntry entry;
    return LoadPicture(entry, "PanelPict", Opaque);
}

platform::Picture* GameButtonPictB()
{
    static PictureEntry entry;
    return LoadPicture(entry, "GameButtonPictB", Opaque);
}

platform::Picture* GameButtonPictN1()
{
    static PictureEntry entry;
    return LoadPicture(entry, "GameButtonPictN1", Transparent);
}

platform::Picture* GameButtonPictN2()
{
    static PictureEntry entry;
    return LoadPicture(entry, "GameButtonPictN2", Transparent);
}

platform::Picture* GameButtonPictN3()
{
    static PictureEntry entry;
    return LoadPicture(entry, "GameButtonPictN3", Transparent);
}

platform::Picture* GameButtonPictN4()
{
    static PictureEntry entry;
    return LoadPicture(entry, "GameButtonPictN4", Transparent);
}

platform::Picture* GameButtonPictR1()
{
    static PictureEntry entry;
    return LoadPicture(entry, "GameButtonPictR1", Transparent);
}

platform::Picture* GameButtonPictR2()
{
    static PictureEntry entry;
    return LoadPicture(entry, "GameButtonPictR2", Transparent);
}

platform::Picture* GameButtonPictR3()
{
    static PictureEntry entry;
    return LoadPicture(entry, "GameButtonPictR3", Transparent);
}

platform::Picture* GameButtonPictR4()
{
    static PictureEntry entry;
    return LoadPicture(entry, "GameButtonPictR4", Transparent);
}

platform::Picture* CtrlButtonPictB()
{
    static PictureEntry entry;
    return LoadPicture(entry, "CtrlButtonPictB", Opaque);
}

platform::Picture* CtrlButtonPictN1()
{
    static PictureEntry entry;
    return LoadPicture(entry, "CtrlButtonPictN1", Transparent);
}

platform::Picture* CtrlButtonPictN2()
{
    static PictureEntry entry;
    return LoadPicture(entry, "CtrlButtonPictN2", Transparent);
}

platform::Picture* CtrlButtonPictN3()
{
    static PictureEntry entry;
    return LoadPicture(entry, "CtrlButtonPictN3", Transparent);
}

platform::Picture* CtrlButtonPictN4()
{
    static PictureEntry entry;
    return LoadPicture(entry, "CtrlButtonPictN4", Transparent);
}

platform::Picture* CtrlButtonPictR1()
{
    static PictureEntry entry;
    return LoadPicture(entry, "CtrlButtonPictR1", Transparent);
}

platform::Picture* CtrlButtonPictR2()
{
    static PictureEntry entry;
    return LoadPicture(entry, "CtrlButtonPictR2", Transparent);
}

platform::Picture* CtrlButtonPictR3()
{
    static PictureEntry entry;
    return LoadPicture(entry, "CtrlButtonPictR3", Transparent);
}

platform::Picture* CtrlButtonPictR4()
{
    static PictureEntry entry;
    return LoadPicture(entry, "CtrlButtonPictR4", Transparent);
}

platform::Picture* ButtonPictM1()
{
    static PictureEntry entry;
    return LoadPicture(entry, "ButtonPictM1", Opaque);
}

platform::Picture* ButtonPictM2()
{
    static PictureEntry entry;
    return LoadPicture(entry, "ButtonPictM2", Opaque);
}

platform::Picture* ButtonPictM3()
{
    static PictureEntry entry;
    return LoadPicture(entry, "ButtonPictM3", Opaque);
}

platform::Picture* ButtonPictM4()
{
    static PictureEntry entry;
    return LoadPicture(entry, "ButtonPictM4", Opaque);
}

platform::Picture* MsgDigitPict()
{
    static PictureEntry entry;
    return LoadPicture(entry, "MsgDigitPict", Opaque);
}

platform::Picture* MsgGameTypePict()
{
    static PictureEntry entry;
    return LoadPicture(entry, "MsgGameTypePict", Opaque);
}

platform::Picture* MsgWelcomePict()
{
    static PictureEntry entry;
    return LoadPicture(entry, "MsgWelcomePict", Opaque);
}

platform::Picture* MsgNewYearPict()
{
    static PictureEntry entry;
    return LoadPicture(entry, "MsgNewYearPict", Opaque);
}

platform::Picture* MsgMarkPict()
{
    static PictureEntry entry;
    return LoadPicture(entry, "MsgMarkPict", Opaque);
}

platform::Picture* MsgRecordPict()
{
    static PictureEntry entry;
    return LoadPicture(entry, "MsgRecordPict", Opaque);
}

platform::Picture* MsgNaPict()
{
    static PictureEntry entry;
    return LoadPicture(entry, "MsgNaPict", Opaque);
}

platform::Picture* MsgMovePict()
{
    static PictureEntry entry;
    return LoadPicture(entry, "MsgMovePict", Opaque);
}

platform::Picture* MsgClearedPict()
{
    static PictureEntry entry;
    return LoadPicture(entry, "MsgClearedPict", Opaque);
}

platform::Picture* BlankCardPict()
{
    static PictureEntry entry;
    return LoadPicture(entry, "BlankCardPict", Transparent);
}

platform::Picture* BlankMarkPict0()
{
    static PictureEntry entry;
    return LoadPicture(entry, "BlankMarkPict0", Transparent);
}

platform::Picture* BlankMarkPict1()
{
    static PictureEntry entry;
    return LoadPicture(entry, "BlankMarkPict1", Transparent);
}

platform::Picture* BlankMarkPict2()
{
    static PictureEntry entry;
    return LoadPicture(entry, "BlankMarkPict2", Transparent);
}

platform::Picture* GameMapBackPict()
{
    static PictureEntry entry;
    return LoadPicture(entry, "GameMapBackPict", Opaque);
}

platform::Picture* GameMapZoomPict()
{
    static PictureEntry entry;
    return LoadPicture(entry, "GameMapZoomPict", Opaque);
}

platform::Picture* MenuIcon01Pict()
{
    static PictureEntry entry;
    return LoadPicture(entry, "MenuIcon01Pict", Opaque);
}

platform::Picture* MenuIcon02Pict()
{
    static PictureEntry entry;
    return LoadPicture(entry, "MenuIcon02Pict", Opaque);
}

platform::Picture* MenuIcon03Pict()
{
    static PictureEntry entry;
    return LoadPicture(entry, "MenuIcon03Pict", Opaque);
}

platform::Picture* MenuIcon04Pict()
{
    static PictureEntry entry;
    return LoadPicture(entry, "MenuIcon04Pict", Opaque);
}

platform::Picture* MenuIcon05Pict()
{
    static PictureEntry entry;
    return LoadPicture(entry, "MenuIcon05Pict", Opaque);
}

platform::Picture* MenuIcon06Pict()
{
    static PictureEntry entry;
    return LoadPicture(entry, "MenuIcon06Pict", Opaque);
}

platform::Picture* MenuIcon07Pict()
{
    static PictureEntry entry;
    return LoadPicture(entry, "MenuIcon07Pict", Opaque);
}

platform::Picture* MenuIcon10Pict()
{
    static PictureEntry entry;
    return LoadPicture(entry, "MenuIcon10Pict", Opaque);
}

platform::Picture* MenuIcon11Pict()
{
    static PictureEntry entry;
    return LoadPicture(entry, "MenuIcon11Pict", Opaque);
}

platform::Picture* MenuIcon12Pict()
{
    static PictureEntry entry;
    return LoadPicture(entry, "MenuIcon12Pict", Opaque);
}

platform::Picture* MenuIcon13Pict()
{
    static PictureEntry entry;
    return LoadPicture(entry, "MenuIcon13Pict", Opaque);
}

platform::Picture* MenuIcon14Pict()
{
    static PictureEntry entry;
    return LoadPicture(entry, "MenuIcon14Pict", Opaque);
}

platform::Picture* MenuIcon15Pict()
{
    static PictureEntry entry;
    return LoadPicture(entry, "MenuIcon15Pict", Opaque);
}

// Cursors, by their number in the resource data

const QCursor* SpadeCursor()
{
    static CursorEntry entry;
    return LoadCursor(entry, 168);
}

const QCursor* ButtonCursor()
{
    static CursorEntry entry;
    return LoadCursor(entry, 169);
}

const QCursor* CrossCursor()
{
    static CursorEntry entry;
    return LoadCursor(entry, 170);
}

const QCursor* NopCursor()
{
    static CursorEntry entry;
    return LoadCursor(entry, 171);
}

const QCursor* AutoCursor()
{
    static CursorEntry entry;
    return LoadCursor(entry, 172);
}

const QCursor* ClearCursor()
{
    static CursorEntry entry;
    return LoadCursor(entry, 173);
}

void ResetResourceCatalogueForTest()
{
    for (SoundEntry* entry : SoundEntries()) {
        if (entry->held) {
            DroppedSounds().push_back(std::move(entry->held));
        }
        entry->tried = false;
    }
    SoundEntries().clear();
    for (PictureEntry* entry : PictureEntries()) {
        DroppedPictures().push_back(std::move(entry->held));
    }
    PictureEntries().clear();
    for (CursorEntry* entry : CursorEntries()) {
        DroppedCursors().push_back(std::move(entry->held));
    }
    CursorEntries().clear();
}
