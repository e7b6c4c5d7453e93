#pragma once
#include "engine/core/World.h"

namespace scenes {

/// The starship game: two turning ships that thrust on their player's button, wrap at the
/// edges, collect stars and power-ups and kill each other; 15 points win.
void BuildStarshipScene(engine::World& world);

}  // namespace scenes
