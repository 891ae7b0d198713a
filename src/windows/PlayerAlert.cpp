/*
 * Plays the alert sound only when a sound player exists and is enabled. It then shows the text as
 * a notice, passing MainWindow::Existing() as its owner.
 */
#include "windows/PlayerAlert.h"

#include "app/Appl.h"
#include "app/ResourceCatalogue.h"
#include "platform/Notice.h"
#include "platform/Sound.h"
#include "util/SoundPlayer.h"
#include "windows/MainWindow.h"

void AlertPlayer(const QString& text)
{
    Appl* app = App();
    const bool soundOn = app && app->ItsSoundPlayer && app->ItsSoundPlayer->RefEnable();
    if (platform::Sound* alert = AlartSnd(); alert && soundOn) {
        alert->Play();
    }
    platform::ShowNotice(text, MainWindow::Existing());
}
