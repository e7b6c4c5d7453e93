/*
 * Opens the menu scene with a fade-in and its theme, and leaves it for a chosen scene through the
 * same image, without which no level is loaded.
 */
#include "shell/MainMenu.h"

#include "engine/run/Engine.h"
#include "shell/AudioManager.h"
#include "shell/LoadSceneUtility.h"

namespace shell {

void MainMenu::Start() {
    if (blackFadeQuitEnter) blackFadeQuitEnter->gameObject().SetActive(true);
    if (blackFadeQuitEnter) LoadSceneUtility::FadeOnLevelLoaded(*blackFadeQuitEnter);
    if (AudioManager* game = GameSounds(world())) game->PlayMainTheme();
}

void MainMenu::LoadLevel(Scene scene) {
    // Checked before the sound, so a press during a fade stays silent.
    if (!blackFadeQuitEnter || LoadSceneUtility::Busy(*blackFadeQuitEnter)) return;
    PlayGameSound(world(), "PlayRestart");
    LoadSceneUtility::LoadLevelAsyncWithFade(*blackFadeQuitEnter, Index(scene));
}

}  // namespace shell
