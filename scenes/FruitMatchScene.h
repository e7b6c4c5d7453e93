#pragma once
#include "engine/core/World.h"

namespace scenes {

/// The fruit-match game: two turning fruit wheels, a shared target fruit and a 30-second timer.
void BuildFruitMatchScene(engine::World& world);

}  // namespace scenes
