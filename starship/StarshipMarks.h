#pragma once
#include "engine/core/Object.h"

namespace starship {

class StarshipController;

/// Shapes beside the outline colour, so that a ship's power-ups read without colour too (and
/// on the red ship): spikes while it carries the death touch, chevrons while a boost waits.
class StarshipMarks : public engine::Component {
  public:
    StarshipController* ship = nullptr;
    engine::GameObject* deathTouchMark = nullptr;
    engine::GameObject* boostMark = nullptr;

    void Update() override;
};

}  // namespace starship
