#pragma once
// A scene that shows what the engine draws: sprites, text, a button, particles and a line.
#include "engine/run/Engine.h"

namespace scenes {

void RegisterDemoScene(engine::Engine& engine, int index);

}  // namespace scenes
