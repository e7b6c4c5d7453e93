#pragma once
#include "engine/run/CommandLine.h"

namespace engine {
class Engine;
}

namespace scenes {

/// Registers every scene of the game with the engine.
void RegisterAll(engine::Engine& engine, const engine::Options& options);

}  // namespace scenes
