#pragma once
#include "engine/World.h"

namespace scenes {

void BuildShootoutScene(engine::World& world);

}  // namespace scenes
