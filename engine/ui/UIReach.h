#pragma once
// What a key or a pad may reach, shared by the interface's touch and pad halves.
#include "engine/core/Object.h"
#include "engine/ui/UI.h"

namespace engine {

/// Whether the button lies on the screen (a panel waiting off screen keeps its buttons).
bool OnScreen(const Button& button);
/// Whether nothing (a fade image, a panel's card) covers the centre of `object`.
bool Uncovered(const World& world, GameObject& object);

}  // namespace engine
