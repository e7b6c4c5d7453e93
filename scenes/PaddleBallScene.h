#pragma once
#include "engine/core/World.h"

namespace scenes {

/// The paddle-ball game: two one-button paddles, an accelerating ball, first to 5 points.
void BuildPaddleBallScene(engine::World& world);

}  // namespace scenes
