/*
 * Slides panels in and out and keeps the game's pause in step with them. ActivateMenu pauses at
 * once and starts the slide in; DeactivateMenu starts the slide out, and the game resumes when
 * that ends, provided no other panel holds the pause. The moving flag makes both calls do nothing
 * during a slide. SetUp has to come first, as it finds the rect and the two positions that the
 * slides use.
 */
#include "shell/MenuPanel.h"

#include "engine/run/Engine.h"
#include "shell/AudioManager.h"
#include "shell/LoadSceneUtility.h"
#include "shell/PlayerOptions.h"
#include "shell/Scene.h"

namespace shell {

namespace {

void SetPaused(bool paused) {
    auto& engine = engine::Engine::Get();
    // Written even if the paused flag already matches, since HelpMenu and PartyMenu set the time
    // scale on their own. The trace line comes just with a real change of the flag.
    engine.time.timeScale = paused ? 0.0f : 1.0f;
    if (engine.time.paused == paused) return;
    engine.time.paused = paused;
    engine.trace.Event("pause", paused ? "on" : "off");
}

}  // namespace

void MenuPanel::Pause() {
    SetPaused(true);
}
void MenuPanel::Unpause() {
    SetPaused(false);
}

void MenuPanel::SetUp() {
    rect = GetComponent<engine::RectTransform>();
    // The place the panel has in the scene becomes its waiting place; PauseMenu and PartyMenu
    // replace it afterwards.
    inactivePosition = rect->anchoredPosition;
    activePosition = {0, 0};
}

void MenuPanel::ActivateMenu() {
    if (moving) return;
    PlayMenuSound(world(), "clickPause");
    Pause();
    holdsPause_ = true;
    if (pauseButton) pauseButton->SetActive(false);
    StartRoutine(MoveToActivePosWithFadeIn());
}

void MenuPanel::DeactivateMenu() {
    if (moving) return;
    PlayMenuSound(world(), "clickResume");
    StartRoutine(MoveToNotActivePosWithFadeOut());
}

bool MenuPanel::OtherPanelHoldsPause() const {
    bool held = false;
    world().ForEach<MenuPanel>([&](const MenuPanel& menu) {
        // This panel is left out because its own hold is still set while it slides out.
        if (&menu != this && menu.holdsPause_) held = true;
    });
    return held;
}

void MenuPanel::ToMainMenu() {
    // A second press while the scene already fades out would only repeat the sound.
    if (!blackFadeQuitEnter || LoadSceneUtility::Busy(*blackFadeQuitEnter)) return;
    PlayMenuSound(world(), "Quit");
    LoadSceneUtility::LoadLevelAsyncWithFade(*blackFadeQuitEnter, Index(Scene::MainMenu));
}

engine::Routine MenuPanel::MoveToActivePosWithFadeIn() {
    moving = true;
    // The starting distance scales the fade. With 300 units to go the alpha is 0, at 150 it is
    // 0.425, and it nears 0.85 towards the goal. A panel already in place skips the loop, so a
    // total of 0 is not divided by.
    const float total = (rect->anchoredPosition - activePosition).Magnitude();
    while (!engine::Approximately(rect->anchoredPosition, activePosition)) {
        const float d = (rect->anchoredPosition - activePosition).Magnitude();
        if (fader) fader->color.a = 0.85f - 0.85f * d / total;
        rect->anchoredPosition =
            engine::MoveTowards(rect->anchoredPosition, activePosition, moveSpeed);
        co_await engine::NextFrame();
    }
    moving = false;
}

engine::Routine MenuPanel::MoveToNotActivePosWithFadeOut() {
    moving = true;
    // The way out takes double steps: 300 units at a moveSpeed of 15 need 10 frames instead of 20.
    const float total = (rect->anchoredPosition - inactivePosition).Magnitude();
    while (!engine::Approximately(rect->anchoredPosition, inactivePosition)) {
        const float d = (rect->anchoredPosition - inactivePosition).Magnitude();
        // The fader is shared: a panel that came in meanwhile keeps it dark.
        if (fader && !OtherPanelHoldsPause()) fader->color.a = 0.85f * d / total;
        rect->anchoredPosition =
            engine::MoveTowards(rect->anchoredPosition, inactivePosition, 2 * moveSpeed);
        co_await engine::NextFrame();
    }
    moving = false;
    // Held until now, so that another panel that finishes its slide-out meanwhile leaves the game
    // paused. Whichever panel ends last resumes it.
    holdsPause_ = false;
    // The win menu may have come in while this panel slid out: the game stays under it.
    if (OtherPanelHoldsPause()) co_return;
    if (fader) fader->color = {0, 0, 0, 0};
    Unpause();
    if (pauseButton) pauseButton->SetActive(true);
}

void PauseMenu::SetUp() {
    MenuPanel::SetUp();
    if (soundImg) soundImg->picture = OptionOn("sound") ? soundImgOn : soundImgOff;
    // Waits one panel width to the side: a width of 800 gives {800, 0}. The rect comes from
    // MenuPanel::SetUp, so that call has to precede this.
    inactivePosition = {rect->size().x, 0};
    rect->anchoredPosition = inactivePosition;
    // The help panel is set up first, so a game it pauses is left to it.
    if (focusLostBeforeSetUp_) OnFocusLost();
}

void PauseMenu::changeSound() {
    auto& engine = engine::Engine::Get();
    const float master = engine.audio.masterVolume();
    // Both comparisons are exact. While a scene fade holds the volume between 0 and 1 neither
    // branch matches, and the toggle does nothing.
    if (master == 0.0f) {
        if (soundImg) soundImg->picture = soundImgOn;
        engine.audio.SetMasterVolume(1);
        engine.prefs.SetInt("sound", 1);
    } else if (master == 1.0f) {
        if (soundImg) soundImg->picture = soundImgOff;
        engine.audio.SetMasterVolume(0);
        engine.prefs.SetInt("sound", 0);
    }
}

void PauseMenu::OnFocusLost() {
    // The scene's input comes before its components start: the panel has no place to slide yet.
    if (!rect) {
        focusLostBeforeSetUp_ = true;
        return;
    }
    focusLostBeforeSetUp_ = false;
    if (world().time().paused || moving || (pauseButton && !pauseButton->activeInHierarchy()))
        return;
    ActivateMenu();
}

void HelpMenu::SetUp() {
    // The fade-in unpauses the game, so it is started before ActivateMenu pauses it for the help
    // panel.
    if (blackFadeQuitEnter) LoadSceneUtility::FadeOnLevelLoaded(*blackFadeQuitEnter);
    MenuPanel::SetUp();
    if (opens && OptionOn("helpMenus")) {
        engine::Engine::Get().time.timeScale = 0;
        ActivateMenu();
    }
}

}  // namespace shell
