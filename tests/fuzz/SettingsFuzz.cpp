// A settings file of any content through the real store: every field reads
// without harm, the sound level comes out as one of the levels, and what a
// save writes reads back the same.
#include "FuzzHome.h"

#include "app/Appl.h"
#include "util/ApplPreferences.h"
#include "util/SoundPlayer.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzHome::Initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzHome::Clear();
    FuzzHome::Write(SettingsFileName(), data, size);
    ApplPreferences store(SettingsFileName(), SettingsCreator());
    store.Restore();
    store.DefaultData(QByteArray(Appl::SettingsDefault));
    SoundPlayer player;
    player.RestoreData(QString::fromLatin1(store.GetPartData(Appl::SoundCodePosition, 1)));
    FuzzHome::Expect(player.RefVolume() >= 0 && player.RefVolume() <= SoundPlayer::OffLevel, "a sound level");

    const int length = static_cast<int>(store.GetData().size());
    for (int pos = -1; pos <= length + 2; ++pos) {
        store.GetPartInteger(pos, 1 + (pos & 15));
        store.GetPartColor(pos);
        store.GetPartBoolean(pos);
        FuzzHome::Expect(store.GetTailData(pos).size() <= length, "a tail within the data");
    }
    const QByteArray held = store.GetData();
    FuzzHome::Expect(store.Save(), "the settings are saved");
    ApplPreferences again(SettingsFileName(), SettingsCreator());
    again.Restore();
    FuzzHome::Expect(again.GetData() == held, "the saved settings read back as they were held");
    return 0;
}
