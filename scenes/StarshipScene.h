#pragma once
#include "engine/World.h"

namespace scenes {

void BuildStarshipScene(engine::World& world);

}  // namespace scenes
