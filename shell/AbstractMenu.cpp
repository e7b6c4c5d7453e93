/*
 * Slides menu panels in and out while freezing the game and dimming what lies behind them. SetUp
 * fetches the rect and stores the hidden place, so it must run before a slide. ActivateMenu pauses
 * at once and slides the panel in; DeactivateMenu slides it back and resumes play only when the
 * slide ends. Panels can share the fader and do share the engine's paused state, so holdsPause_
 * tells which of them still need the game stopped.
 */
#include "shell/AbstractMenu.h"

#include "engine/Engine.h"
#include "shell/AudioManager.h"
#include "shell/LoadSceneUtility.h"
#include "shell/PlayerOptions.h"
#include "shell/Scene.h"

namespace shell {

namespace {

// The time scale is written even when the paused flag already matches; the trace event is sent
// only on a real change.
void SetPaused(bool paused) {
    auto& engine = engine::Engine::Get();
    engine.time.timeScale = paused ? 0.0f : 1.0f;
    if (engine.time.paused == paused) return;
    engine.time.paused = paused;
    engine.trace.Event("pause", paused ? "on" : "off");
}

}  // namespace

void AbstractMenu::Pause() {
    SetPaused(true);
}
void AbstractMenu::Unpause() {
    SetPaused(false);
}

void AbstractMenu::SetUp() {
    rect = GetComponent<engine::RectTransform>();
    // Wherever the panel stands at set-up becomes its hidden place.
    notActivePos = rect->anchoredPosition;
    activPos = {0, 0};
}

void AbstractMenu::ActivateMenu() {
    if (moving) return;
    PlayMenuSound(world(), "clickPause");
    Pause();
    holdsPause_ = true;
    if (pauseButton) pauseButton->SetActive(false);
    StartRoutine(MoveToActivePosWithFadeIn());
}

void AbstractMenu::DeactivateMenu() {
    if (moving) return;
    PlayMenuSound(world(), "clickResume");
    StartRoutine(MoveToNotActivePosWithFadeOut());
}

bool AbstractMenu::OtherPanelHoldsPause() const {
    bool held = false;
    world().ForEach<AbstractMenu>([&](const AbstractMenu& menu) {
        if (&menu != this && menu.holdsPause_) held = true;
    });
    return held;
}

void AbstractMenu::ToMainMenu() {
    // A second press while the scene already fades out would only repeat the sound.
    if (!blackFadeQuitEnter || LoadSceneUtility::Busy(*blackFadeQuitEnter)) return;
    PlayMenuSound(world(), "Quit");
    LoadSceneUtility::LoadLevelAsyncWithFade(*blackFadeQuitEnter, Index(Scene::MainMenu));
}

engine::Routine AbstractMenu::MoveToActivePosWithFadeIn() {
    moving = true;
    const float total = (rect->anchoredPosition - activPos).Magnitude();
    while (!engine::Approximately(rect->anchoredPosition, activPos)) {
        const float d = (rect->anchoredPosition - activPos).Magnitude();
        // The fader darkens with the distance covered: halfway, d / total is 0.5 and alpha 0.425.
        // A total of zero never gets here, because the loop is skipped when the panel is already
        // in place.
        if (fader) fader->color.a = 0.85f - 0.85f * d / total;
        // The step is per frame, not per second, so the slide does not depend on the time scale
        // that Pause has set to 0.
        rect->anchoredPosition = engine::MoveTowards(rect->anchoredPosition, activPos, moveSpeed);
        co_await engine::NextFrame();
    }
    moving = false;
}

engine::Routine AbstractMenu::MoveToNotActivePosWithFadeOut() {
    moving = true;
    const float total = (rect->anchoredPosition - notActivePos).Magnitude();
    while (!engine::Approximately(rect->anchoredPosition, notActivePos)) {
        const float d = (rect->anchoredPosition - notActivePos).Magnitude();
        // The fader is shared: a panel that came in meanwhile keeps it dark.
        if (fader && !OtherPanelHoldsPause()) fader->color.a = 0.85f * d / total;
        rect->anchoredPosition =
            engine::MoveTowards(rect->anchoredPosition, notActivePos, 2 * moveSpeed);
        co_await engine::NextFrame();
    }
    moving = false;
    // The panel lets go before asking about the others: when two slide out together, the first to
    // finish leaves the pause alone and the last one lifts it.
    holdsPause_ = false;
    // The win menu may have come in while this panel slid out: the game stays under it.
    if (OtherPanelHoldsPause()) co_return;
    if (fader) fader->color = {0, 0, 0, 0};
    Unpause();
    if (pauseButton) pauseButton->SetActive(true);
}

void InGameMenuNew::SetUp() {
    AbstractMenu::SetUp();
    if (soundImg) soundImg->picture = OptionOn("sound") ? soundImgOn : soundImgOff;
    // Replaces the hidden place taken by the base class with one panel width to the side: a panel
    // 800 wide waits at (800, 0).
    notActivePos = {rect->size().x, 0};
    rect->anchoredPosition = notActivePos;
    // The help panel is set up first, so a game it pauses is left to it.
    if (focusLostBeforeSetUp_) OnFocusLost();
}

// The master volume itself is the switch: 0 becomes 1, 1 becomes 0, and a value in between changes
// nothing.
void InGameMenuNew::changeSound() {
    auto& engine = engine::Engine::Get();
    const float master = engine.audio.masterVolume();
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

void InGameMenuNew::OnFocusLost() {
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
    if (blackFadeQuitEnter) LoadSceneUtility::FadeOnLevelLoaded(*blackFadeQuitEnter);
    AbstractMenu::SetUp();
    if (OptionOn("helpMenus")) {
        engine::Engine::Get().time.timeScale = 0;
        ActivateMenu();
    }
}

}  // namespace shell
