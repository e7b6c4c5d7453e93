#pragma once
#include "engine/World.h"

namespace scenes {

/// A mini-game scene whose game is not built yet: three buttons end it with a result.
void BuildPlaceholderGame(engine::World& world, const char* title, const char* titleFR,
                          const char* help, const char* helpFR, const char* helpPicture);

}  // namespace scenes
