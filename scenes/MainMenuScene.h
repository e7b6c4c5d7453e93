/*
 * Declares the function that builds the main menu scene into a world.
 */
#pragma once
#include "engine/core/World.h"

namespace scenes {

void BuildMainMenuScene(engine::World& world);

}  // namespace scenes
