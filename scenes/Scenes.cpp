#include "scenes/Scenes.h"

#include "engine/Engine.h"

namespace scenes {

namespace {

// Stands in for the main menu until the game shell exists: it proves the frame loop, the
// random numbers and the trace are wired.
class Placeholder : public engine::Component {
    void Start() override { StartRoutine(Tick()); }
    engine::Routine Tick() {
        auto& e = engine::Engine::Get();
        for (int i = 0;; ++i) {
            co_await engine::Seconds(1.0f);
            engine::Log("placeholder tick " + std::to_string(i) + " roll " +
                        std::to_string(e.random.Range(0, 100)));
        }
    }
};

}  // namespace

void RegisterAll(engine::Engine& engine, const engine::Options&) {
    engine.world.RegisterScene(0, "placeholder", [](engine::World& world) {
        world.CreateObject("Placeholder").AddComponent<Placeholder>();
    });
}

}  // namespace scenes
