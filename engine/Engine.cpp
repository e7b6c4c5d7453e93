#include "engine/Engine.h"

#include <cassert>

namespace engine {

namespace {
Engine* current = nullptr;
}

Engine::Engine(const EngineConfig& config)
    : random(config.seed),
      prefs(),
      logToStderr(config.logToStderr),
      world(*this),
      previous_(current) {
    current = this;
    if (config.prefsFile) prefs = Preferences(*config.prefsFile);
}

Engine::~Engine() {
    // Components may reach the engine while they are destroyed, so the world goes first.
    world.DestroyAll();
    current = previous_;
}

Engine& Engine::Get() {
    assert(current && "no Engine is running");
    return *current;
}

bool Engine::HasCurrent() { return current != nullptr; }

void Engine::Frame(float realDeltaTime) {
    trace.SetFrame(time.frameCount);
    input.Dispatch();
    world.Frame(realDeltaTime);
}

}  // namespace engine
