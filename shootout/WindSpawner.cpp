#include "shootout/WindSpawner.h"

#include "engine/run/Engine.h"

namespace shootout {

void WindSpawner::Start() {
    StartRoutine(RandomlySpawnWind());
}

engine::Routine WindSpawner::RandomlySpawnWind() {
    auto& engine = engine::Engine::Get();
    while (true) {
        // The place is chosen before the wait, so that the draws keep their order.
        engine::Vec3 where{};
        if (camera) {
            const int px = engine.random.Range(0, camera->pixelWidth());
            const int py = engine.random.Range(0, camera->pixelHeight());
            where = camera->ScreenToWorldPoint({static_cast<float>(px), static_cast<float>(py), 0});
        }
        where.z = -1;
        float counter = 0;
        const float delay = engine.random.Range(0.0f, maxDelay);
        while (counter < delay) {
            counter += engine.time.deltaTime;
            co_await engine::NextFrame();
        }
        if (wind) world().Instantiate(wind, where);
        // A gust every frame at most, even with a zero wait.
        if (delay <= 0) co_await engine::NextFrame();
    }
}

}  // namespace shootout
