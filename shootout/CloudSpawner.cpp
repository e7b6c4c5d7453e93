/*
 * Fills the strip between two markers with randomly chosen clouds and gives each one an endless
 * routine that moves it right. The routines hold plain pointers to the clouds, so a reset has to
 * stop them before it destroys the set and builds the next.
 */
#include "shootout/CloudSpawner.h"

#include "engine/run/Engine.h"
#include "shell/MenuPanel.h"

namespace shootout {

CloudSpawner::CloudSpawner() {
    OnMessage("Reset", [this] { Reset(); });
}

void CloudSpawner::Start() {
    clouds.clear();
    createClouds();
}

void CloudSpawner::createClouds() {
    auto& random = engine::Engine::Get().random;
    nbClouds = random.Range(minNbClouds, maxNbClouds);
    // With no templates or a marker unset, no cloud is made, though nbClouds keeps the number
    // drawn.
    if (nbClouds <= 0 || clouds_templates.empty() || !topLeftLimit || !topRightLimit) return;
    const engine::Vec3 a = topLeftLimit->position(), b = topRightLimit->position();
    for (int i = 0; i < nbClouds; ++i) {
        const float speed = random.Range(minSpeed, maxSpeed);
        const float x = random.Range(a.x, b.x);
        const float y = random.Range(a.y, b.y);
        const int which = random.Range(0, static_cast<int>(clouds_templates.size()));
        engine::GameObject& cloud =
            world().Instantiate(clouds_templates[static_cast<std::size_t>(which)], {x, y, 3});
        StartRoutine(MakeCloudMove(&cloud, speed));
        clouds.push_back(&cloud);
    }
}

engine::Routine CloudSpawner::MakeCloudMove(engine::GameObject* cloud, float speed) {
    // The goal is always one unit ahead of the present place, so the cloud never arrives; at speed
    // 0.01 a frame of 0.02 s moves it 0.0002 units. Only StopAllRoutines ends the loop.
    const auto& time = engine::Engine::Get().time;
    while (true) {
        if (!world().time().paused) {
            const engine::Vec3 here = cloud->position();
            cloud->SetPosition(
                engine::MoveTowards(here, here + engine::Vec3{1, 0, 0}, speed * time.deltaTime));
        }
        co_await engine::NextFrame();
    }
}

void CloudSpawner::Reset() {
    StopAllRoutines();
    for (engine::GameObject* cloud : clouds)
        world().Destroy(*cloud);
    clouds.clear();
    createClouds();
}

}  // namespace shootout
