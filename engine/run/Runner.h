#pragma once
// The executable's main loop: command line, engine set-up, frames until the end.
#include <functional>

#include "engine/core/World.h"
#include "engine/run/CommandLine.h"

namespace engine {

class Engine;

/// Registers the game's scenes, once the engine exists.
using GameSetup = std::function<void(Engine&, const Options&)>;

/// Runs the game with the command-line arguments; returns the process's exit status.
int RunGame(int argc, char** argv, const GameSetup& setup);

}  // namespace engine
