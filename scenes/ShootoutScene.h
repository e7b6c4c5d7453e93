/*
 * Declares the function through which a caller fills its world.
 */
#pragma once
#include "engine/core/World.h"

namespace scenes {

void BuildShootoutScene(engine::World& world);

}  // namespace scenes
