/*
 * Serves the program's sounds, pictures and cursors through one accessor function per resource.
 * Each accessor is made by a macro that owns a function-local static entry and passes it, with the
 * resource's name or number, to a shared loader. The loaders fill the entry on demand and record
 * the entries they fill, and every sound entry they try, in a list per kind. A test reset walks
 * those lists and moves what the entries hold into per-kind keep lists that last the whole run,
 * then clears the lists. The next call therefore loads afresh while earlier pointers stay valid.
 */
#include "app/ResourceCatalogue.h"

#include "platform/Picture.h"
#include "platform/ResourceCursor.h"
#include "platform/ResourceFolder.h"
#include "platform/Sound.h"

#include <QDir>

#include <memory>
#include <vector>

namespace {

// `tried` is set on the first call whatever the outcome, and it alone stops a failed sound from
// being looked for again; `held` may stay null.
struct SoundEntry {
    std::unique_ptr<platform::Sound> held;
    bool tried = false;
};

// A picture has no flag: a null `held` is itself the sign to look again.
struct PictureEntry {
    std::unique_ptr<platform::Picture> held;
};

struct CursorEntry {
    std::unique_ptr<QCursor> held;
};

// Objects dropped by a test reset stay alive, so that pointers handed out
// before never dangle.
template <typename Held> std::vector<std::unique_ptr<Held>>& Dropped()
{
    // One list per held type; only Forget adds to it and nothing here removes from it, so its
    // objects live until static destruction at exit.
    static std::vector<std::unique_ptr<Held>> dropped;
    return dropped;
}

// The entries holding something, or (sounds) tried, for a test reset.
template <typename Entry> std::vector<Entry*>& Used()
{
    // An entry enters at most once between resets: a sound on its first try, a picture or cursor
    // only when its load succeeds.
    static std::vector<Entry*> entries;
    return entries;
}

// Forgets what the entries of one kind hold.
template <typename Entry> void Forget()
{
    for (Entry* entry : Used<Entry>()) {
        if (entry->held) {
            // The element type comes from the entry's unique_ptr, so each kind goes to its own
            // keep list; moving out leaves `held` null, which makes the next call load again.
            Dropped<typename decltype(entry->held)::element_type>().push_back(std::move(entry->held));
        }
    }
    // Cleared so that a later load can register the same entry anew without a duplicate.
    Used<Entry>().clear();
}

QString ResourceFile(const QString& folder, const char* name, const char* extension)
{
    // Folder "/res", name "ClickSnd" and ".wav" give "/res/ClickSnd.wav"; the name is read as
    // Latin-1.
    return QDir(folder).filePath(QString::fromLatin1(name) + QLatin1String(extension));
}

// A sound is tried once: a missing file stays missing for the whole run.
platform::Sound* LoadSound(SoundEntry& entry, const char* name)
{
    if (entry.tried) {
        return entry.held.get();
    }
    // Marked and registered before any loading, so a failed try is remembered for the run and
    // still undone by a test reset.
    entry.tried = true;
    Used<SoundEntry>().push_back(&entry);
    const QString folder = platform::ResourceFolder();
    // With no resource folder the sound stays null for the rest of the run, unlike a picture.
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
    // Nothing is stored, so the next call asks for the folder again.
    if (folder.isEmpty()) {
        return nullptr;
    }
    entry.held = platform::Picture::FromFile(ResourceFile(folder, name, ".png"));
    if (entry.held) {
        // Set once, at load; the `transparent` argument of later calls is not read.
        entry.held->SetTransparent(transparent);
        // Only a successful load is registered; a null result stays unregistered and is retried
        // next call.
        Used<PictureEntry>().push_back(&entry);
    }
    return entry.held.get();
}

const QCursor* LoadCursor(CursorEntry& entry, int number)
{
    // Retried on every call while the load gives null; the number goes unchanged to
    // LoadResourceCursor.
    if (!entry.held) {
        entry.held = platform::LoadResourceCursor(number);
        if (entry.held) {
            Used<CursorEntry>().push_back(&entry);
        }
    }
    return entry.held.get();
}

constexpr bool Transparent = true;
constexpr bool Opaque = false;

} // namespace

// Each accessor keeps its own entry, so that a resource never used is never
// looked for.
#define CORVINEL_SOUND(name)                                                                                 \
    platform::Sound* name()                                                                                  \
    {                                                                                                        \
        static SoundEntry entry;                                                                             \
        return LoadSound(entry, #name);                                                                      \
    }
#define CORVINEL_PICTURE(name, transparency)                                                                 \
    platform::Picture* name()                                                                                \
    {                                                                                                        \
        static PictureEntry entry;                                                                           \
        return LoadPicture(entry, #name, transparency);                                                      \
    }
// A cursor is found by its catalogue number alone; the function's name plays no part in loading.
#define CORVINEL_CURSOR(name, number)                                                                        \
    const QCursor* name()                                                                                    \
    {                                                                                                        \
        static CursorEntry entry;                                                                            \
        return LoadCursor(entry, number);                                                                    \
    }

// Sounds

CORVINEL_SOUND(AlartSnd)
CORVINEL_SOUND(BeepSnd)
CORVINEL_SOUND(Card0Snd)
CORVINEL_SOUND(Card1Snd)
CORVINEL_SOUND(CardOffSnd)
CORVINEL_SOUND(ClearSnd)
CORVINEL_SOUND(ClickSnd)
CORVINEL_SOUND(RedoSnd)
CORVINEL_SOUND(SilenceSnd)
CORVINEL_SOUND(SoundVolSnd)
CORVINEL_SOUND(StopSnd)
CORVINEL_SOUND(UndoSnd)
CORVINEL_SOUND(WelcomeSnd)

// Pictures

CORVINEL_PICTURE(IconPict, Opaque)
CORVINEL_PICTURE(MakerLogoPict, Opaque)
CORVINEL_PICTURE(TargetSystemPict, Opaque)
CORVINEL_PICTURE(CardsPict0, Opaque)
CORVINEL_PICTURE(CardsPict1, Opaque)
CORVINEL_PICTURE(CardsPict2, Opaque)
CORVINEL_PICTURE(ClearDsPict, Opaque)
CORVINEL_PICTURE(ClearGlPict, Transparent)
CORVINEL_PICTURE(ClearSvPict, Transparent)
CORVINEL_PICTURE(FcMasterPict, Transparent)
CORVINEL_PICTURE(Banner0Pict, Opaque)
CORVINEL_PICTURE(Banner1Pict, Opaque)
CORVINEL_PICTURE(Banner2Pict, Transparent)
CORVINEL_PICTURE(PanelPict, Opaque)
CORVINEL_PICTURE(GameButtonPictB, Opaque)
CORVINEL_PICTURE(GameButtonPictN1, Transparent)
CORVINEL_PICTURE(GameButtonPictN2, Transparent)
CORVINEL_PICTURE(GameButtonPictN3, Transparent)
CORVINEL_PICTURE(GameButtonPictN4, Transparent)
CORVINEL_PICTURE(GameButtonPictR1, Transparent)
CORVINEL_PICTURE(GameButtonPictR2, Transparent)
CORVINEL_PICTURE(GameButtonPictR3, Transparent)
CORVINEL_PICTURE(GameButtonPictR4, Transparent)
CORVINEL_PICTURE(CtrlButtonPictB, Opaque)
CORVINEL_PICTURE(CtrlButtonPictN1, Transparent)
CORVINEL_PICTURE(CtrlButtonPictN2, Transparent)
CORVINEL_PICTURE(CtrlButtonPictN3, Transparent)
CORVINEL_PICTURE(CtrlButtonPictN4, Transparent)
CORVINEL_PICTURE(CtrlButtonPictR1, Transparent)
CORVINEL_PICTURE(CtrlButtonPictR2, Transparent)
CORVINEL_PICTURE(CtrlButtonPictR3, Transparent)
CORVINEL_PICTURE(CtrlButtonPictR4, Transparent)
CORVINEL_PICTURE(ButtonPictM1, Opaque)
CORVINEL_PICTURE(ButtonPictM2, Opaque)
CORVINEL_PICTURE(ButtonPictM3, Opaque)
CORVINEL_PICTURE(ButtonPictM4, Opaque)
CORVINEL_PICTURE(MsgDigitPict, Opaque)
CORVINEL_PICTURE(MsgGameTypePict, Opaque)
CORVINEL_PICTURE(MsgWelcomePict, Opaque)
CORVINEL_PICTURE(MsgNewYearPict, Opaque)
CORVINEL_PICTURE(MsgMarkPict, Opaque)
CORVINEL_PICTURE(MsgRecordPict, Opaque)
CORVINEL_PICTURE(MsgNaPict, Opaque)
CORVINEL_PICTURE(MsgMovePict, Opaque)
CORVINEL_PICTURE(MsgClearedPict, Opaque)
CORVINEL_PICTURE(BlankCardPict, Transparent)
CORVINEL_PICTURE(BlankMarkPict0, Transparent)
CORVINEL_PICTURE(BlankMarkPict1, Transparent)
CORVINEL_PICTURE(BlankMarkPict2, Transparent)
CORVINEL_PICTURE(GameMapBackPict, Opaque)
CORVINEL_PICTURE(GameMapZoomPict, Opaque)
CORVINEL_PICTURE(MenuIcon01Pict, Opaque)
CORVINEL_PICTURE(MenuIcon02Pict, Opaque)
CORVINEL_PICTURE(MenuIcon03Pict, Opaque)
CORVINEL_PICTURE(MenuIcon04Pict, Opaque)
CORVINEL_PICTURE(MenuIcon05Pict, Opaque)
CORVINEL_PICTURE(MenuIcon06Pict, Opaque)
CORVINEL_PICTURE(MenuIcon07Pict, Opaque)
CORVINEL_PICTURE(MenuIcon10Pict, Opaque)
CORVINEL_PICTURE(MenuIcon11Pict, Opaque)
CORVINEL_PICTURE(MenuIcon12Pict, Opaque)
CORVINEL_PICTURE(MenuIcon13Pict, Opaque)
CORVINEL_PICTURE(MenuIcon14Pict, Opaque)
CORVINEL_PICTURE(MenuIcon15Pict, Opaque)

// Cursors, by their number in the resource data

CORVINEL_CURSOR(SpadeCursor, 168)
CORVINEL_CURSOR(ButtonCursor, 169)
CORVINEL_CURSOR(CrossCursor, 170)
CORVINEL_CURSOR(NopCursor, 171)
CORVINEL_CURSOR(AutoCursor, 172)
CORVINEL_CURSOR(ClearCursor, 173)

#undef CORVINEL_SOUND
#undef CORVINEL_PICTURE
#undef CORVINEL_CURSOR

void ResetResourceCatalogueForTest()
{
    // Must come before the Forget calls, which clear the list these flags are reached through; in
    // the other order, tried sounds would stay marked and never reload.
    for (SoundEntry* entry : Used<SoundEntry>()) {
        entry->tried = false;
    }
    Forget<SoundEntry>();
    Forget<PictureEntry>();
    Forget<CursorEntry>();
}
