/*
 * Runs two independent routines, one for power-ups and one for stars, which both place their items
 * through SpawnPowerUp. Each judges how much is in play by the child count of its holder, so items
 * must stay children of that holder for the limits to work. The draws come from the engine's
 * shared game random, so their number and order affect later draws elsewhere.
 */
#include "starship/PowerUpsSpawner.h"

#include "engine/draw/Camera.h"
#include "engine/run/Engine.h"
#include "shell/CameraShake.h"

namespace starship {

void PowerUpsSpawner::Start() {
    if (const auto* camera = engine::Camera::main(world())) {
        w = static_cast<float>(camera->pixelWidth());
        h = static_cast<float>(camera->pixelHeight());
    }
    StartRoutine(RandomlySpawnRandomPowerUp());
    StartRoutine(SpawnCollectibleStarWhenNone());
}

void PowerUpsSpawner::SpawnPowerUp(const engine::ObjectTemplate& toSpawn,
                                   engine::GameObject& parent) {
    auto& random = engine::Engine::Get().random;
    // Both draws happen before the check for a camera and a template, so a spawn that fails still
    // uses them up.
    const float x = random.Range(kMargin, w - kMargin);
    const float y = random.Range(kMargin, h - kMargin);
    const auto* camera = engine::Camera::main(world());
    if (!camera || !toSpawn) return;
    engine::Vec3 at = camera->ScreenToWorldPoint({x, y, kDepth});
    // A shaking camera is off its rest place; spawns keep to the field itself.
    if (const auto* shake = camera->GetComponent<shell::CameraShake>(); shake)
        at = at - (camera->gameObject().position() - shake->initPos);
    world().Instantiate(toSpawn, at, {}, &parent);
}

engine::Routine PowerUpsSpawner::RandomlySpawnRandomPowerUp() {
    auto& engine = engine::Engine::Get();
    float delay = engine.random.Range(minDelayPowerUp, maxDelayPowerUp);
    while (true) {
        counter += engine.time.deltaTime;
        const int onField = powerUpsHolder ? powerUpsHolder->childCount() : 0;
        if (counter >= delay && onField < maxPowerUpsOnField && !powerUps.empty()) {
            // The upper bound is excluded: with three kinds the index is 0, 1 or 2.
            const int index = engine.random.Range(0, static_cast<int>(powerUps.size()));
            if (powerUpsHolder) SpawnPowerUp(powerUps[index], *powerUpsHolder);
            counter = 0;
            delay = engine.random.Range(minDelayPowerUp, maxDelayPowerUp);
        } else if (onField >= maxPowerUpsOnField) {
            // A full field holds the timer at zero, so a freed place waits the whole delay again
            // instead of being refilled at once.
            counter = 0;
        }
        co_await engine::NextFrame();
    }
}

engine::Routine PowerUpsSpawner::SpawnCollectibleStarWhenNone() {
    auto& random = engine::Engine::Get().random;
    while (true) {
        if (!collectiblesStarHolder) co_return;
        // Two stars or more need nothing. Below that, one star is added per pass and the count is
        // taken again, so an empty field gets its two stars one after the other, each after its
        // own delay.
        if (collectiblesStarHolder->childCount() > 1) {
            co_await engine::NextFrame();
            continue;
        }
        co_await engine::Seconds(random.Range(minDelayStarSpawn, maxDelayStarSpawn));
        SpawnPowerUp(collectibleStar, *collectiblesStarHolder);
        co_await engine::NextFrame();
    }
}

}  // namespace starship
