/*
 * Changes the target's picture while it is scaled down to nothing, and ends with a last shrink and
 * a closing text. Both routines move the scale through ScaleStep, so only one may run at a time;
 * running tells whether changeRoutine_ is still under way.
 */
#include "fruitmatch/TargetFruitController.h"

#include "engine/run/Engine.h"

namespace fruitmatch {

void TargetFruitController::Start() {
    rect = GetComponent<engine::RectTransform>();
    initScale = gameObject().localScale;
}

const engine::Picture* TargetFruitController::picture() const {
    const auto* image = GetComponent<engine::Image>();
    return image ? image->picture : nullptr;
}

void TargetFruitController::ReactToGoodAnswer() {
    // Two changes at once would move the same scale, perhaps in opposite directions.
    if (running) StopRoutine(changeRoutine_);
    changeRoutine_ = StartRoutine(ChangeFruit());
}

void TargetFruitController::End() {
    StopAllRoutines();
    // A stopped ChangeFruit never gets to its own reset of this flag.
    running = false;
    StartRoutine(EndAnimation());
}

bool TargetFruitController::ScaleStep(engine::Vec3 goal) {
    engine::Vec3& scale = gameObject().localScale;
    if (engine::Approximately(scale, goal)) return false;
    scale = engine::MoveTowards(scale, goal, speed * engine::Engine::Get().time.deltaTime);
    return true;
}

engine::Routine TargetFruitController::ChangeFruit() {
    running = true;
    while (ScaleStep(Hidden()))
        co_await engine::NextFrame();
    // The draw covers the whole list, so the same picture can come up twice running.
    if (auto* image = GetComponent<engine::Image>(); image && !fruitSprites.empty())
        image->picture = fruitSprites[static_cast<std::size_t>(
            engine::Engine::Get().random.Range(0, static_cast<int>(fruitSprites.size())))];
    while (ScaleStep(initScale))
        co_await engine::NextFrame();
    running = false;
}

engine::Routine TargetFruitController::EndAnimation() {
    while (ScaleStep(Hidden()))
        co_await engine::NextFrame();
    if (endTextHolder) {
        endTextHolder->color = {0, 0, 0, 1};
        endTextHolder->fontSize = 80;
        const bool french = engine::Engine::Get().prefs.GetString("lang", "en") == "fr";
        endTextHolder->text = french ? "Terminé !" : "Finished !";
    }
}

}  // namespace fruitmatch
