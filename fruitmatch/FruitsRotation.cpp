/*
 * Fills a column of fruits with shuffled pictures, steps it downwards and shrinks it away at the
 * end. Start must have filled fruitArray before MakeAllFruitsMove, which starts one routine per
 * fruit; each routine starts its successor when it reaches a slot.
 */
#include "fruitmatch/FruitsRotation.h"

#include <utility>

#include "engine/draw/Sprite.h"
#include "engine/run/Engine.h"
#include "fruitmatch/FruitBehavior.h"

namespace fruitmatch {

void FruitsRotation::shuffle(Pictures& array) {
    auto& random = engine::Engine::Get().random;
    const int n = static_cast<int>(array.size());
    for (int i = 0; i < n; ++i) {
        // j may equal i, which leaves the element in place. Drawing from i onwards, not from 0, is
        // what keeps the orders equally likely.
        const int j = random.Range(i, n);
        std::swap(array[static_cast<std::size_t>(i)], array[static_cast<std::size_t>(j)]);
    }
}

void FruitsRotation::Start() {
    const int count = gameObject().childCount();
    fruitArray.assign(static_cast<std::size_t>(count), nullptr);
    shuffle(fruitsSprites);
    for (int i = 0; i < count; ++i) {
        engine::GameObject* child = gameObject().Child(i);
        // at() throws if the pictures run out before the children do, where [] would read past the
        // end.
        if (auto* sprite = child->GetComponent<engine::SpriteRenderer>())
            sprite->picture = fruitsSprites.at(static_cast<std::size_t>(i));
        fruitArray[static_cast<std::size_t>(i)] = child;
    }
    for (auto* fruit : fruitArray)
        fruit->AddComponent<FruitBehavior>();
}

void FruitsRotation::MakeAllFruitsMove() {
    for (auto* fruit : fruitArray)
        StartRoutine(MakeOneFruitMove(fruit));
}

void FruitsRotation::End() {
    StopAllRoutines();
    world().ForEach<FruitBehavior>([](FruitBehavior& fruit) { fruit.ending = true; });
    for (auto* fruit : fruitArray)
        StartRoutine(MakeOneFruitDisappear(fruit));
}

engine::Routine FruitsRotation::MakeOneFruitMove(engine::GameObject* fruit) {
    const engine::Vec3 start = fruit->position();
    const engine::Vec3 goal{start.x, start.y - distance, start.z};
    while (!engine::Approximately(fruit->position(), goal)) {
        // With the default speeds a step of 3 starts at 9 + 1 = 10 units per second and slows
        // towards 1. baseSpeed keeps the last stretch from crawling.
        const float remaining = (goal - fruit->position()).SqrMagnitude();
        const float step =
            (remaining * moveSpeed + baseSpeed) * engine::Engine::Get().time.deltaTime;
        fruit->SetPosition(engine::MoveTowards(fruit->position(), goal, step));
        co_await engine::NextFrame();
    }
    // Wrapping waits for the end of a step, since a jump during it would put the fruit far above
    // its goal. In steps of 3 a fruit from y = 6 gets to -9 and is then put back at 6.
    if (auto* behavior = fruit->GetComponent<FruitBehavior>()) behavior->CheckPosition();
    // The next step starts in this same frame, so the wheel never stops between slots.
    StartRoutine(MakeOneFruitMove(fruit));
}

engine::Routine FruitsRotation::MakeOneFruitDisappear(engine::GameObject* fruit) {
    const engine::Vec3 goal{0, 0, fruit->localScale.z};
    while (!engine::Approximately(fruit->localScale, goal)) {
        fruit->localScale = engine::MoveTowards(
            fruit->localScale, goal, disappearSpeed * engine::Engine::Get().time.deltaTime);
        co_await engine::NextFrame();
    }
}

}  // namespace fruitmatch
