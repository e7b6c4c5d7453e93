#pragma once
#include "starship/PowerUp.h"

namespace starship {

/// The next thrust of the picking ship uses `newSpeed` as its impulse.
class SpeedBoost : public PowerUp {
  public:
    float newSpeed = 30;
    SpeedBoost() { traceKind = "speed"; }
    void ActivatePowerUp(StarshipController& pickerStarship) override;
};

}  // namespace starship
