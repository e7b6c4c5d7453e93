#pragma once
#include "engine/core/World.h"
#include "starship/PowerUp.h"

namespace starship {

/// Launches a homing missile from behind the picking ship at the other ship.
class MissilePowerUp : public PowerUp {
  public:
    /// The missile; it carries a MissileBehavior and keeps the rotation the template gives it.
    engine::ObjectTemplate missileTemplate;
    /// World units behind the picking ship where the missile starts.
    float distance = 4;

    MissilePowerUp() { traceKind = "missile"; }
    void ActivatePowerUp(StarshipController& pickerStarship) override;
};

}  // namespace starship
