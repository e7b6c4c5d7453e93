#pragma once
#include "starship/PowerUp.h"

namespace starship {

/// One point for the picking ship.
class CollectibleStarPowerUp : public PowerUp {
  public:
    CollectibleStarPowerUp() { traceKind = "star"; }
    void Awake() override;
    void ActivatePowerUp(StarshipController& pickerStarship) override;
};

}  // namespace starship
