#pragma once
#include "engine/World.h"

namespace scenes {

void BuildMainMenuScene(engine::World& world);

}  // namespace scenes
