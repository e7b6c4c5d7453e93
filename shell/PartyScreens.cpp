/*
 * Fades a series screen in and out, and times the sound and confetti of the champion's party. Both
 * components rely on the engine calling Start before Update.
 */
#include "shell/PartyScreens.h"

#include "engine/run/Engine.h"
#include "shell/AudioManager.h"
#include "shell/Confetti.h"
#include "shell/LoadSceneUtility.h"

namespace shell {

void SeriesScreen::Start() {
    if (blackFadeQuitEnter) LoadSceneUtility::FadeOnLevelLoaded(*blackFadeQuitEnter);
}

// Without a fade image, or while a fade runs, nothing happens and no sound plays.
bool SeriesScreen::GoTo(int sceneIndex) {
    if (!blackFadeQuitEnter || LoadSceneUtility::Busy(*blackFadeQuitEnter)) return false;
    PlayMenuSound(world(), "PlayRestart");
    return LoadSceneUtility::LoadLevelAsyncWithFade(*blackFadeQuitEnter, sceneIndex);
}

// With `every` at 2.2 the counter starts at 1.6, so the first burst comes about 0.6 seconds in,
// just after the sound at 0.5.
void ChampionCelebration::Start() {
    // The first burst waits for the fade-in, so that it is seen.
    sinceBurst_ = every - 0.6f;
}

void ChampionCelebration::Update() {
    const float dt = engine::Engine::Get().time.unscaledDeltaTime;
    age_ += dt;
    if (!announced_ && age_ >= 0.5f) {
        announced_ = true;
        PlayGameSound(world(), party ? "Fanfare" : "Consolation");
    }
    if (!party) return;
    sinceBurst_ += dt;
    if (sinceBurst_ < every) return;
    sinceBurst_ = 0;
    for (Confetti* each : confetti)
        if (each) each->Burst(colors);
}

}  // namespace shell
