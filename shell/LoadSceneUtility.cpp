/*
 * Covers and uncovers the screen with one image around a change of scene. Both directions go
 * through Fading, run as routines on a FadeRunner attached to that image, whose flags tell callers
 * what is under way. Fading out loads the next scene in the background and holds back its
 * activation until the cover is complete. Fading in unpauses the game, clears the image and then
 * deactivates it.
 */
#include "shell/LoadSceneUtility.h"

#include "engine/run/Engine.h"
#include "shell/MenuPanel.h"

namespace shell {

namespace {

// Runs fades on the fade image's own component, so they end with its scene.
class FadeRunner : public engine::Component {
  public:
    bool busy = false;
    bool leaving = false;  // fading out towards another scene
};

FadeRunner& RunnerOf(engine::Image& image) {
    if (auto* runner = image.GetComponent<FadeRunner>()) return *runner;
    return image.gameObject().AddComponent<FadeRunner>();
}

}  // namespace

bool LoadSceneUtility::Busy(const engine::Image& image) {
    const auto* runner = image.GetComponent<FadeRunner>();
    return runner && runner->busy;
}

bool LoadSceneUtility::Leaving(const engine::Image& image) {
    const auto* runner = image.GetComponent<FadeRunner>();
    return runner && runner->leaving;
}

engine::Routine LoadSceneUtility::Fading(engine::Image* image, engine::Color goal) {
    auto& engine = engine::Engine::Get();
    while (!engine::Approximately(image->color, goal)) {
        // Unscaled time keeps the fade moving while the time scale is 0.
        image->color = engine::MoveTowards(image->color, goal, 2 * engine.time.unscaledDeltaTime);
        // An alpha of 0.25 gives a volume of 0.75, and full cover gives silence.
        engine.audio.SetMasterVolume(1 - image->color.a);
        co_await engine::NextFrame();
    }
}

bool LoadSceneUtility::LoadLevelAsyncWithFade(engine::Image& image, int sceneBuildIdx) {
    // Two fades on one image would pull its colour both ways and never end.
    if (Busy(image)) return false;
    // FadeInRoutine leaves the image inactive, so it is shown again before it has to cover the
    // screen.
    image.gameObject().SetActive(true);
    FadeRunner& runner = RunnerOf(image);
    // Set before the routine starts, so a second call in the same frame is already refused.
    runner.busy = true;
    runner.leaving = true;
    runner.StartRoutine(LoadRoutine(&image, sceneBuildIdx));
    return true;
}

engine::Routine LoadSceneUtility::LoadRoutine(engine::Image* image, int sceneBuildIdx) {
    auto& engine = engine::Engine::Get();
    auto load = engine.world.LoadSceneAsync(sceneBuildIdx);
    // Without this the new scene could appear before the screen is covered.
    load->allowSceneActivation = false;
    FadeRunner& runner = RunnerOf(*image);
    co_await runner.StartRoutine(Fading(image, kFadeColor));
    // Both flags stay set: the switch is due, and further loads on this image are still refused.
    load->allowSceneActivation = true;
}

void LoadSceneUtility::FadeOnLevelLoaded(engine::Image& image) {
    image.gameObject().SetActive(true);
    FadeRunner& runner = RunnerOf(image);
    runner.busy = true;
    runner.StartRoutine(FadeInRoutine(&image));
}

engine::Routine LoadSceneUtility::FadeInRoutine(engine::Image* image) {
    MenuPanel::Unpause();
    image->color = kFadeColor;
    image->gameObject().SetActive(true);
    FadeRunner& runner = RunnerOf(*image);
    co_await runner.StartRoutine(Fading(image, kClearColor));
    // From here on LoadLevelAsyncWithFade accepts this image again.
    runner.busy = false;
    image->gameObject().SetActive(false);
}

}  // namespace shell
