/*
 * Plays rule feedback sounds at once through the application's sound player.
 */
#include "games/RulesSound.h"

#include "app/Appl.h"
#include "app/ResourceCatalogue.h"
#include "util/SoundPlayer.h"

namespace {

void PlayNow(platform::Sound* sound)
{
    Appl* app = App();
    // Without an application or sound player, the sound is skipped.
    if (app && app->ItsSoundPlayer) {
        app->ItsSoundPlayer->Play(sound);
    }
}

} // namespace

namespace RulesSound {

void Click()
{
    PlayNow(ClickSnd());
}

void Beep()
{
    PlayNow(BeepSnd());
}

} // namespace RulesSound
