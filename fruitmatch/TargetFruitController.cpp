#include "fruitmatch/TargetFruitController.h"

#include "engine/Engine.h"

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
    if (running) StopRoutine(changeRoutine_);
    changeRoutine_ = StartRoutine(ChangeFruit());
}

void TargetFruitController::End() {
    StopAllRoutines();
    running = false;
    StartRoutine(EndAnimation());
}

engine::Routine TargetFruitController::ChangeFruit() {
    running = true;
    auto& engine = engine::Engine::Get();
    engine::Vec3& scale = gameObject().localScale;
    const engine::Vec3 hidden{0, 0, initScale.z};
    while (!engine::Approximately(scale, hidden)) {
        scale = engine::MoveTowards(scale, hidden, speed * engine.time.deltaTime);
        co_await engine::NextFrame();
    }
    if (auto* image = GetComponent<engine::Image>(); image && !fruitSprites.empty())
        image->picture = fruitSprites[static_cast<std::size_t>(
            engine.random.Range(0, static_cast<int>(fruitSprites.size())))];
    while (!engine::Approximately(scale, initScale)) {
        scale = engine::MoveTowards(scale, initScale, speed * engine.time.deltaTime);
        co_await engine::NextFrame();
    }
    running = false;
}

engine::Routine TargetFruitController::EndAnimation() {
    auto& engine = engine::Engine::Get();
    engine::Vec3& scale = gameObject().localScale;
    const engine::Vec3 hidden{0, 0, initScale.z};
    while (!engine::Approximately(scale, hidden)) {
        scale = engine::MoveTowards(scale, hidden, speed * engine.time.deltaTime);
        co_await engine::NextFrame();
    }
    if (endTextHolder) {
        endTextHolder->color = {0, 0, 0, 1};
        endTextHolder->fontSize = 80;
        endTextHolder->text = "Finished !";
    }
}

}  // namespace fruitmatch
